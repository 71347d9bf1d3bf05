// The updater window stays on top. When a download fails, the message box must open above it
// with the focus; once answered, the window shows the failure and both its buttons answer
// real clicks again.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "sample_service.h"
#include "support/desktop/desktop_fixture.h"
#include "support/files.h"
#include "update/ui/updater_window.h"
#include "update/updater.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

class UpdaterFailureTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        ASSERT_TRUE(site_.isValid());
        for (const char* d : {"lng", "req"}) ASSERT_TRUE(QDir(site_.path()).mkpath(d));
        // The site has a newer language file than the program folder's.
        writeAll(site_.filePath("version.xml"), "0.96");
        writeAll(site_.filePath("lng/english.xml"), readAll(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml")));
        writeAll(site_.filePath("lng.xml"), "english.xml 29991231");
        sample::SampleServiceOptions options;
        options.siteRoot = site_.path().toStdString();
        site_service_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(site_service_->start(), 0);
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        if (site_service_) site_service_->stop();
    }

    QTemporaryDir site_;
    std::unique_ptr<sample::SampleService> site_service_;
};

QPushButton* button(const TUpdater& updater, const char* name) {
    return updater.findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

TEST_F(UpdaterFailureTest, AFailedDownloadsBoxIsOnTopAndTheWindowWorksAfterwards) {
    showProgram();
    session().addresses.update = QString::fromStdString(site_service_->baseUrl());
    TUpdater& updater = program_->updater();
    QList<Updater::Outcome> outcomes;
    QObject::connect(&updater.updater(), &Updater::finished, [&](Updater::Outcome o) { outcomes << o; });
    updater.show();
    ASSERT_TRUE(desktop::WaitManaged(&updater));

    ASSERT_TRUE(desktop::Click(button(updater, "Bu_version")));
    ASSERT_TRUE(desktop::WaitUntil([&] { return !outcomes.isEmpty(); }, 10000));
    ASSERT_EQ(outcomes.last(), Updater::Outcome::FilesAvailable);
    ASSERT_TRUE(button(updater, "Bu_update")->isEnabled());

    // The download is cut off halfway.
    ASSERT_TRUE(site_service_->setFault("/kelmora/lng/english.xml", "cut"));
    ASSERT_TRUE(desktop::Click(button(updater, "Bu_update")));
    ASSERT_TRUE(desktop::WaitUntil([&] { return outcomes.size() >= 2; }, 10000));
    EXPECT_EQ(outcomes.last(), Updater::Outcome::Failed);
    ASSERT_EQ(boxes().sightings().size(), 1);
    const desktop::BoxSighting& seen = boxes().sightings().first();
    EXPECT_TRUE(seen.onTop) << "stacking, top first: " << seen.stackTopFirst.toStdString();
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.focused);
    EXPECT_TRUE(seen.closedByKey) << "Return did not reach the box";

    // The window shows the failure, not the progress of the cut-off download, and its
    // buttons answer clicks.
    EXPECT_FALSE(updater.findChild<QLabel*>(QStringLiteral("La_status"))->text().contains(QStringLiteral("%"))) << updater.findChild<QLabel*>(QStringLiteral("La_status"))->text().toStdString();
    EXPECT_TRUE(button(updater, "Bu_version")->isEnabled());
    EXPECT_TRUE(button(updater, "Bu_update")->isEnabled());
    site_service_->clearFaults();
    ASSERT_TRUE(desktop::Click(button(updater, "Bu_update")));
    ASSERT_TRUE(desktop::WaitUntil([&] { return outcomes.size() >= 3; }, 10000)) << "the Update button does nothing";
    EXPECT_EQ(outcomes.last(), Updater::Outcome::FilesUpdated);
}
