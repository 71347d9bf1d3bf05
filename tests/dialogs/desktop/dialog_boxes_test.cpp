// Boxes opened from the donation window (which stays on top) and from the options dialog: on
// top with the focus, and afterwards the window they came from is still in front and answers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/web_address.h"
#include "dialogs/ui/options_window.h"
#include "dialogs/ui/paypal_window.h"
#include "support/desktop/desktop_fixture.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Clicks through the running program's windows on a desktop and checks the message boxes that come
// up. The fixture records a sighting of each box, with its text, stacking, focus and whether
// Return closed it, and the tests wait for a new sighting before judging it. Afterwards they check
// that the window the box came from can be used again.
class DialogBoxesTest : public DesktopFixture {
protected:
    void TearDown() override {
        // The opener is set through a free function and would outlast this fixture, so the one a
        // test installed is dropped before the base class cleans up.
        SetWebAddressOpener({});
        DesktopFixture::TearDown();
    }
    // Uses EXPECT throughout, so one run reports every property that failed.
    void expectOnTopAndAnswered(const desktop::BoxSighting& seen) {
        EXPECT_TRUE(seen.onTop) << "stacking, top first: " << seen.stackTopFirst.toStdString();
        EXPECT_TRUE(seen.active) << "the box is not the active window";
        EXPECT_TRUE(seen.focused) << "the box has no keyboard focus";
        EXPECT_TRUE(seen.closedByKey) << "Return did not reach the box";
    }
};

}  // namespace

TEST_F(DialogBoxesTest, TheDonationLinksBoxesAreAboveTheDonationWindow) {
    const struct {
        const char* name;
        QString updateSite;  // the donation page is found there
        const char* says;
    } cases[] = {
        {"no update site", QString(), "No donation page is configured"},
        {"no browser", QStringLiteral("http://127.0.0.1:1"), "No web browser could be started"},
    };
    // Plays a system where no browser starts: the second case gets its message from this result,
    // and no real browser opens.
    SetWebAddressOpener([](const QUrl&) { return false; });
    showProgram();
    TPaypal& paypal = program_->paypal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session().addresses.update = c.updateSite;
        paypal.show();
        ASSERT_TRUE(desktop::WaitManaged(&paypal));
        // Sightings add up over the cases, so a box counts as new only if the number grows past
        // this.
        const qsizetype before = boxes().sightings().size();
        ASSERT_TRUE(desktop::Click(paypal.findChild<QLabel*>(QStringLiteral("spSkinLinkImage1"))));
        ASSERT_TRUE(desktop::WaitUntil([&] { return boxes().sightings().size() > before; }, 5000)) << "no box";
        const desktop::BoxSighting& seen = boxes().sightings().last();
        EXPECT_TRUE(seen.text.startsWith(QLatin1String(c.says))) << seen.text.toStdString();
        if (!c.updateSite.isEmpty()) EXPECT_TRUE(seen.text.contains(c.updateSite)) << "the address is shown";
        expectOnTopAndAnswered(seen);
        // The donation window's Close button answers again.
        ASSERT_TRUE(desktop::Click(paypal.findChild<QPushButton*>(QStringLiteral("Bu_Close"))));
        // The window can hide only if the click reached it, so this also shows that the box no
        // longer blocks it. The next case shows it again.
        EXPECT_TRUE(desktop::WaitUntil([&] { return !paypal.isVisible(); }, 3000)) << "Close does nothing";
    }
}

TEST_F(DialogBoxesTest, ARefusedValueKeepsTheOptionsDialogInFront) {
    showProgram();
    TOptions& options = program_->options();
    options.show();
    ASSERT_TRUE(desktop::WaitManaged(&options));
    auto* port = options.findChild<QLineEdit*>(QStringLiteral("Ed_ftpport"));
    ASSERT_TRUE(port);
    // Not a number, so Apply must refuse the FTP port and open a box.
    port->setText(QStringLiteral("seventy"));
    ASSERT_TRUE(desktop::Click(options.findChild<QPushButton*>(QStringLiteral("Bu_apply"))));
    ASSERT_TRUE(desktop::WaitUntil([&] { return !boxes().sightings().isEmpty(); }, 5000)) << "no box";
    expectOnTopAndAnswered(boxes().sightings().first());

    // The options dialog, not the main window, is in front again and has the focus.
    ASSERT_TRUE(desktop::WaitUntil([&] { return desktop::ActiveWindow() == options.winId(); }, 3000))
        << "active: " << desktop::ActiveWindow() << ", stacking: "
        << desktop::Describe(desktop::ProgramWindowsTopFirst()).toStdString();
    // Having the focus and being topmost are separate states of a window, so the stacking is
    // checked as well.
    EXPECT_EQ(desktop::TopProgramWindow(), &options)
        << desktop::Describe(desktop::ProgramWindowsTopFirst()).toStdString();
}
