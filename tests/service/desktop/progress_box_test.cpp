// The progress window stays on top of the program's windows. When a lookup fails, the message
// box must open above it with the keyboard focus, and once answered the progress window must
// take input again (its Close button closes it).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "service/ui/load_window.h"
#include "support/desktop/desktop_fixture.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

class ProgressBoxTest : public DesktopFixture {
protected:
    void lookUp(const QString& text) {
        auto* box = main().findChild<QComboBox*>(QStringLiteral("Ed_Username"));
        ASSERT_TRUE(box);
        box->setEditText(text);
        main().Ed_EingabeClick();
    }
};

}  // namespace

TEST_F(ProgressBoxTest, AFailedLookupsBoxOpensAboveTheProgressWindowAndGivesItBackItsInput) {
    const struct {
        const char* name;
        const char* path;
        const char* fault;  // nullptr: nothing listens at the service's address
    } cases[] = {
        {"status 500", "/ASP/getplayerinfo.aspx", "status:500"},
        {"garbage", "/ASP/getplayerinfo.aspx", "garbage"},
        {"dropped connection", "/ASP/searchforplayers.aspx", "drop"},
        {"nothing listening", nullptr, nullptr},
    };
    showProgram();
    TLoad& load = program_->load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.clearFaults();
        session().addresses.stats = serviceUrl();
        if (c.fault)
            ASSERT_TRUE(service_.setFault(c.path, c.fault));
        else
            session().addresses.stats = kClosedSite;
        const qsizetype before = boxes().sightings().size();
        lookUp(QStringLiteral("Havoc_Ranger"));
        ASSERT_TRUE(desktop::WaitUntil([&] { return boxes().sightings().size() > before; }, 20000))
            << "no message box";
        const desktop::BoxSighting& seen = boxes().sightings().last();
        EXPECT_TRUE(seen.onTop) << "stacking, top first: " << seen.stackTopFirst.toStdString();
        EXPECT_TRUE(seen.active) << "the box is not the active window";
        EXPECT_TRUE(seen.focused) << "the box has no keyboard focus";
        EXPECT_TRUE(seen.closedByKey) << "Return did not reach the box";

        // The progress window shows the failure with its Close button, which now answers.
        ASSERT_TRUE(desktop::WaitUntil([&] { return load.isVisible() && load.Bu_schliessen->isVisible(); }, 3000));
        ASSERT_TRUE(desktop::WaitManaged(&load));
        EXPECT_TRUE(desktop::Click(load.Bu_schliessen));

        EXPECT_TRUE(desktop::WaitUntil([&] { return !load.isVisible(); }, 3000))
            << "the progress window's Close button does nothing";
    }
}
