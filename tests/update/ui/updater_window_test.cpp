// The updater window in the running program: its controls, the states it shows (saved as
// pictures), the language reload after an update, the installer hand-over that ends the
// program, closing during a download, and the start-up check without an update site.
#include "update/ui/updater_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>

#include "app/main_form.h"
#include "app/program.h"
#include "common/ui/style.h"
#include "common/messages.h"
#include "sample_service.h"
#include "session/session.h"
#include "support/files.h"
#include "support/program_fixture.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"
#include "update_site.h"

namespace kelmora {
namespace {

using test::readAll;
using test::writeAll;

// Runs the event loop until cond holds or the time is up. processEvents leaves deleteLater objects
// alone, so their deletion is sent by hand; without that, objects waiting to be deleted would stay
// alive during the wait. cond is called once more for the result, so it must stay true once it is
// true and have no side effects.
bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!cond() && elapsed.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return cond();
}

// Builds a complete small language file, used both for the program folder and for the site. Two
// calls with the same arguments give the same bytes, which lets a test compare a stored file with
// a fresh call. date goes into La_langdate, and description is the text by which a test sees which
// file is loaded.
QByteArray languageFile(const char* date, const char* description) {
    QByteArray vars;
    const char* texts[] = {"Checking version...", "Download complete", "Nothing new", "New version available",
                           "Version received", "Fetching mirrors...", "Request failed", "Ready",
                           "Mirrors received", "Choosing a mirror...", "Downloading Kelmora ", " from ",
                           "The installer download failed"};
    // The position in texts is the number in the variable's name: "Nothing new" becomes
    // arlanguage2 and "Ready" arlanguage7. A text inserted in the middle shifts all later ones to
    // other messages, and the bound 12 has to grow with the array.
    for (int i = 0; i <= 12; ++i)
        vars += QByteArray("<V Name=\"arlanguage") + QByteArray::number(i) + "\" Value=\"" + texts[i] + "\"/>";
    vars += "<V Name=\"arlanguage25\" Value=\"Updates available\"/><V Name=\"arlanguage26\" Value=\"All files "
            "updated\"/><V Name=\"arlanguage27\" Value=\"Downloading\"/>";
    return QByteArray("<?xml version=\"1.0\"?>\n<Kelmora>\n<Options><La_langdate Caption=\"") + date +
           "\"/></Options>\n<Updater><La_captiondesc Caption=\"" + description +
           "\"/></Updater>\n<MainForm><Variables>" + vars + "</Variables></MainForm>\n</Kelmora>\n";
}

// Runs a whole Program on a temporary folder against a sample service on this machine. home is the
// program folder and site is what the service hands out; a test changes files under site, presses
// the window's buttons and waits for the next entry in outcomes_. Messages go to sink_ and
// installer paths to opened_.
class UpdaterWindowTest : public ::testing::Test {
protected:
    // The order matters: the files are written first, then the folder scope is set, then the
    // service is started so that its address is known, and the program is built and started last.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        home_ = root_.filePath("home");
        site_ = root_.filePath("site");
        for (const char* d : {"home/lng", "home/data", "site/lng", "site/req", "site/dl"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(d));
        writeAll(home_ + "/Settings.ini", "[General]\nupdatecheck=0\nshowpaypalform=0\n");
        writeAll(home_ + "/lng/english.xml", languageFile("20240101", "Old description"));
        writeAll(home_ + "/data/r.csv", "k;1;kill;\n20240301\n");
        writeAll(site_ + "/lng/english.xml", languageFile("20240101", "Old description"));
        writeAll(site_ + "/req/r.csv", "k;1;kill;\n20240301\n");
        writeAll(site_ + "/version.xml", "0.96");
        // The dates repeat those inside the files in home, so a first check finds nothing new. A
        // test that wants an update has to change this list, not only the file it names.
        writeAll(site_ + "/lng.xml", "english.xml 20240101 r.csv 20240301");
        folder_.emplace(home_);

        sample::SampleServiceOptions options;
        options.siteRoot = site_.toStdString();
        options.signingSeedHex = sample::ReadSigningSeed(KELMORA_FIXTURE_DIR "/update/test-signing-key.secret");
        service_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(service_->start(), 0);

        program_ = std::make_unique<Program>(QStringList(), clock_, &sink_);
        // The addresses are replaced between building the program and start(), so that whatever
        // start() requests already goes to the test's addresses. Only the update address leads to
        // the running service.
        ServiceAddresses& a = program_->mainForm().session().addresses;
        a.stats = a.gameMonitor = a.bf2Monitor = a.serverList = test::kClosedSite;
        a.update = QString::fromStdString(service_->baseUrl());
        // The release key cannot sign test packages: a window with the test key stands in for
        // the program's own in the installer test.
        updater().setOpener([this](const QString& path) {
            // Returning true tells the updater that the installer was opened. The path is only
            // recorded and nothing is launched.
            opened_ << path;
            return true;
        });
        // Connected before start(), so no outcome can be missed and the counts in the tests begin
        // at zero.
        QObject::connect(&updater().updater(), &Updater::finished, [this](Updater::Outcome o) { outcomes_ << o; });
        program_->start();
        waitUntil([&] { return program_->mainForm().isVisible(); }, 2000);
    }
    void TearDown() override {
        // The program goes first, while its folder scope is still set and the service still runs.
        // service_ is destroyed later with the fixture's members, and root_, declared first, is
        // removed last.
        program_.reset();
        folder_.reset();
    }

    TUpdater& updater() { return program_->updater(); }
    template <typename T>
    T* control(const char* name) {
        // Looks the control up by object name and type together. A renamed control, or one of
        // another class, is reported by name.
        T* found = updater().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // count is the total since SetUp, not the number of new outcomes. A test therefore waits for
    // 1, 2, 3 in turn, and leaving out a step would make the next wait return at once.
    bool waitForOutcome(qsizetype count) {
        return waitUntil([&] { return outcomes_.size() >= count; });
    }
    QColor statusColour() { return control<QLabel>("La_status")->palette().color(QPalette::WindowText); }
    void picture(const char* state) {
        // Handles pending events first, so that changes still waiting in the queue are in the
        // picture. The picture is not compared with anything; only a failed save fails the test.
        QApplication::processEvents();
        const QString folder = QStringLiteral(KELMORA_BINARY_DIR "/pictures");
        QDir().mkpath(folder);
        EXPECT_TRUE(updater().grab().save(folder + QStringLiteral("/updater_%1.png").arg(QLatin1String(state))));
    }

    QTemporaryDir root_;
    QString home_, site_;
    std::optional<test::ProgramFolderScope> folder_;
    std::unique_ptr<sample::SampleService> service_;
    test::RecordingSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Program> program_;
    QList<Updater::Outcome> outcomes_;
    QStringList opened_;
};

// Goes through three outcomes in one window: the unchanged site gives NothingNew, a newer date in
// the list gives FilesAvailable, and the download gives FilesUpdated. Each stage starts from the
// state the one before has left, so they cannot be reordered.
TEST_F(UpdaterWindowTest, ControlsCheckAndUpdateWithTheNewLanguageShownAfterwards) {
    EXPECT_EQ(updater().windowTitle(), "Kelmora Updater");
    EXPECT_TRUE(updater().windowFlags() & Qt::WindowStaysOnTopHint);
    for (const char* name : {"Panel1", "Im_bg", "Image1", "La_caption2", "La_Statusbg"})
        EXPECT_NE(updater().findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(control<QLabel>("La_caption")->text(), "Updater");
    EXPECT_TRUE(control<QLabel>("La_status")->font().bold());
    EXPECT_EQ(control<QPushButton>("Bu_version")->text(), "&Check Version");
    EXPECT_EQ(control<QPushButton>("Bu_update")->text(), "&Update");
    // Update stays disabled until a check has found something to fetch.
    EXPECT_FALSE(control<QPushButton>("Bu_update")->isEnabled());
    EXPECT_EQ(control<QProgressBar>("PB_fortschritt")->value(), 0);

    updater().show();
    EXPECT_EQ(control<QLabel>("La_status")->text(), "Ready");
    EXPECT_EQ(control<QLabel>("La_Statusbg")->text(), "Ready");
    EXPECT_EQ(control<QLabel>("La_captiondesc")->text(), "Old description");
    picture("idle");

    control<QPushButton>("Bu_version")->click();
    ASSERT_TRUE(waitForOutcome(1));
    EXPECT_EQ(outcomes_.last(), Updater::Outcome::NothingNew);
    EXPECT_EQ(control<QLabel>("La_status")->text(), "Nothing new");
    EXPECT_EQ(statusColour(), StatusTextColor(static_cast<int>(StatusColor::Red)));
    EXPECT_TRUE(updater().isVisible()) << "only the check at start closes the window";
    picture("nothing_new");

    // A changed language file on the site.
    writeAll(site_ + "/lng/english.xml", languageFile("20240202", "New description"));
    // Only the date of english.xml moves, from 20240101 to 20240202, while r.csv keeps its own.
    // The list makes the check report an update; the file written above supplies the new
    // description that proves the reload.
    writeAll(site_ + "/lng.xml", "english.xml 20240202 r.csv 20240301");
    control<QPushButton>("Bu_version")->click();
    ASSERT_TRUE(waitForOutcome(2));
    EXPECT_EQ(outcomes_.last(), Updater::Outcome::FilesAvailable);
    EXPECT_EQ(control<QLabel>("La_status")->text(), "Updates available");
    EXPECT_EQ(statusColour(), StatusTextColor(static_cast<int>(StatusColor::Lime)));
    EXPECT_TRUE(control<QPushButton>("Bu_update")->isEnabled());
    picture("files_available");

    control<QPushButton>("Bu_update")->click();
    ASSERT_TRUE(waitForOutcome(3));
    EXPECT_EQ(outcomes_.last(), Updater::Outcome::FilesUpdated);
    EXPECT_EQ(control<QLabel>("La_status")->text(), "All files updated");
    EXPECT_EQ(control<QLabel>("La_captiondesc")->text(), "New description") << "the language file was reloaded";
    EXPECT_FALSE(control<QPushButton>("Bu_update")->isEnabled());
    // After a finished update both buttons are off, unlike after a check, which leaves Update
    // enabled when files are waiting.
    EXPECT_FALSE(control<QPushButton>("Bu_version")->isEnabled());
    EXPECT_EQ(control<QProgressBar>("PB_fortschritt")->value(), control<QProgressBar>("PB_fortschritt")->maximum());
    picture("files_updated");
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.texts().join('\n').toStdString();
}

// The same package is offered twice, first to the program's own window and then to one that holds
// the test key. Only the key differs, so the two outcomes show that the key decides.
TEST_F(UpdaterWindowTest, OnlyAnInstallerSignedWithTheKeyOfTheBuildIsOpenedAndEndsTheProgram) {
    const QByteArray package(40000, 'p');
    writeAll(site_ + "/dl/kelmora-0.97-linux-x86_64.tar.gz", package);
    // 0.97 replaces the 0.96 from SetUp, which makes the check offer an installer instead of
    // single files. The number appears in brackets behind the text of arlanguage3.
    writeAll(site_ + "/version.xml", "0.97");
    // The program's release key did not sign it: refused, the program keeps running.
    updater().show();
    control<QPushButton>("Bu_version")->click();
    ASSERT_TRUE(waitForOutcome(1));
    EXPECT_EQ(control<QLabel>("La_status")->text(), "New version available (0.97)");
    picture("new_version");
    control<QPushButton>("Bu_update")->click();
    ASSERT_TRUE(waitForOutcome(2));
    EXPECT_EQ(outcomes_.last(), Updater::Outcome::InstallerRefused);
    EXPECT_EQ(control<QLabel>("La_status")->text(), "The installer download failed");
    // A refused package must leave no trace: the opener is not called, the main form stays, and no
    // copy remains in the program folder.
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(program_->mainForm().isVisible());
    EXPECT_FALSE(QFile::exists(home_ + "/kelmora-0.97-linux-x86_64.tar.gz"));
    picture("installer_refused");
    updater().close();

    // A window whose build carries the test key: the package goes to the opener, the program ends.
    const QByteArray key = readAll(KELMORA_FIXTURE_DIR "/update/test-signing-key.public");
    // Uses the running program's session, and with it the same update address and program folder.
    // It needs an opener and connections of its own, because those made in SetUp belong to the
    // program's window.
    TUpdater own(program_->mainForm().session(), SignatureVerifier::FromHex(QString::fromLatin1(key)));
    own.setOpener([this](const QString& path) {
        opened_ << path;
        return true;
    });
    int ends = 0;
    // The request to end is only counted here, so the program lives on until TearDown.
    QObject::connect(&own, &TUpdater::programEndRequested, [&] { ++ends; });
    QList<Updater::Outcome> outcomes;
    QObject::connect(&own.updater(), &Updater::finished, [&](Updater::Outcome o) { outcomes << o; });
    own.show();
    // Calls the click handlers directly. The outcomes go to the local list, which starts at zero,
    // while outcomes_ stays at 2.
    own.Bu_versionClick();
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 1; }));
    own.Bu_updateClick();
    ASSERT_TRUE(waitUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes.last(), Updater::Outcome::InstallerStarted);
    // Exactly one path, so the refused attempt above added nothing.
    EXPECT_EQ(opened_, QStringList({home_ + "/kelmora-0.97-linux-x86_64.tar.gz"}));
    EXPECT_EQ(readAll(opened_.value(0)), package);
    EXPECT_EQ(ends, 1);
}

TEST_F(UpdaterWindowTest, ClosingTheWindowDuringADownloadKeepsTheOldFile) {
    writeAll(site_ + "/lng/english.xml", languageFile("20240202", "New description"));
    writeAll(site_ + "/lng.xml", "english.xml 20240202 r.csv 20240301");
    updater().show();
    control<QPushButton>("Bu_version")->click();
    ASSERT_TRUE(waitForOutcome(1));
    // Set after the check, so that only the download is held back and the window can be closed
    // while it is still running.
    service_->setFault("/kelmora/lng/english.xml", "delay:20000");
    // The check has already made requests. Without clearing them, the wait below would be
    // satisfied before the download had begun.
    service_->clearRequestLog();
    control<QPushButton>("Bu_update")->click();
    ASSERT_TRUE(service_->waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_EQ(control<QLabel>("La_status")->text(), "Downloading english.xml");
    picture("downloading");
    updater().close();
    ASSERT_TRUE(waitForOutcome(2));
    EXPECT_EQ(outcomes_.last(), Updater::Outcome::Aborted);
    // The outcome alone does not show that the worker has ended. The folder is examined only once
    // no worker is left that could still write to it.
    EXPECT_TRUE(waitUntil([&] { return updater().updater().client().liveWorkers() == 0; }));
    EXPECT_EQ(readAll(home_ + "/lng/english.xml"), languageFile("20240101", "Old description"));
    // QDir::Hidden also lists names that start with a dot, so a partial download left under such a
    // name would be noticed.
    EXPECT_EQ(QDir(home_ + "/lng").entryList(QDir::Files | QDir::Hidden), QStringList({"english.xml"}));
    EXPECT_TRUE(sink_.messages.isEmpty());

    // Shown again: a fresh start.
    updater().show();
    EXPECT_EQ(control<QLabel>("La_status")->text(), "Ready");
    EXPECT_TRUE(control<QPushButton>("Bu_version")->isEnabled());
}

// The address is emptied after SetUp, so the running service can prove that nothing was sent. The
// start-up check has to end with the window hidden and start-up mode off, while a click by the
// user gets a visible answer.
TEST_F(UpdaterWindowTest, WithoutAnUpdateSiteTheCheckSaysSoAndTheStartUpCheckIsSkipped) {
    program_->mainForm().session().addresses.update.clear();
    updater().StartVersionCheck(true);
    EXPECT_FALSE(updater().isVisible());
    EXPECT_FALSE(updater().startupMode());
    updater().show();
    control<QPushButton>("Bu_version")->click();
    // Read right after the click without waiting: the text is set within the click itself, as
    // there is no request to wait for.
    EXPECT_EQ(control<QLabel>("La_status")->text(), Updater::kNoUpdateSiteText);
    EXPECT_TRUE(control<QPushButton>("Bu_version")->isEnabled());
    picture("no_update_site");
    EXPECT_TRUE(service_->requestLog().empty());
}

}  // namespace
}  // namespace kelmora
