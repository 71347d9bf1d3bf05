// Secondary windows open centred over the main window, where the user looks, and Escape closes
// each of them: placement and keys as the window manager handles them.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QScreen>

#include "community/ui/login_window.h"
#include "community/ui/playersearch_window.h"
#include "community/ui/serverinfo_window.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/options_window.h"
#include "support/desktop/desktop_fixture.h"
#include "update/ui/updater_window.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

// Moves the main window to the middle of the screen, so that every window fits around its
// centre (a window larger than the room left is kept on the screen instead).
void CentreOnScreen(TMainForm& form) {
    const QRect screen = form.screen()->availableGeometry();
    QRect frame = form.frameGeometry();
    frame.moveCenter(screen.center());
    form.move(frame.topLeft());
    ASSERT_TRUE(desktop::WaitUntil([&] { return form.frameGeometry().center() == screen.center(); }, 3000))
        << "the main window did not move";
}

// Whether `window`'s frame is centred over the main window's, within 40 pixels, once the
// window manager has reported its final place.
void ExpectCentredOver(const QWidget* window, const TMainForm& form) {
    const auto offset = [&] { return window->frameGeometry().center() - form.frameGeometry().center(); };
    desktop::WaitUntil([&] { return std::abs(offset().x()) <= 40 && std::abs(offset().y()) <= 40; }, 3000);
    const QRect w = window->frameGeometry();
    const QRect m = form.frameGeometry();
    const std::string where = QStringLiteral("window %1,%2 %3x%4, main window %5,%6 %7x%8")
                                  .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())
                                  .arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height())
                                  .toStdString();
    EXPECT_LE(std::abs(offset().x()), 40) << where;
    EXPECT_LE(std::abs(offset().y()), 40) << where;
}

QWidget* OpenedByAction(TMainForm& form, const char* action, const char* window) {
    QAction* a = form.findChild<QAction*>(QString::fromLatin1(action));
    if (!a) return nullptr;
    a->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(window) && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

TEST_F(DesktopFixture, SecondaryWindowsOpenCentredOverTheMainWindowAndEscapeClosesThem) {
    TMainForm& form = showProgram();
    ASSERT_NO_FATAL_FAILURE(CentreOnScreen(form));

    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"player search", [&] { return static_cast<QWidget*>(&program_->playersearch()); }},
        {"server information", [&] { return static_cast<QWidget*>(&program_->serverinfo()); }},
        {"login", [&] { return static_cast<QWidget*>(&program_->login()); }},
        {"options", [&] { return static_cast<QWidget*>(&program_->options()); }},
        {"updater", [&] { return static_cast<QWidget*>(&program_->updater()); }},
        {"about", [&] { return static_cast<QWidget*>(&program_->about()); }},
        {"career history", [&] { return OpenedByAction(form, "MI_History", "History"); }},
        {"compare players", [&] { return OpenedByAction(form, "MI_Compare", "Compare"); }},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open();
        ASSERT_TRUE(window);
        window->show();
        ASSERT_TRUE(desktop::WaitManaged(window));
        ExpectCentredOver(window, form);

        ASSERT_TRUE(desktop::WaitUntil([&] { return desktop::ActiveWindow() == window->winId(); }, 3000))
            << "the new window is not active";
        ASSERT_TRUE(desktop::Key(QStringLiteral("Escape")));
        EXPECT_TRUE(desktop::WaitUntil([&] { return !window->isVisible(); }, 3000)) << "Escape did not close it";
    }
}

// The search window is made by the first search that finds players, which also shows it: made
// and shown at once, it opens centred as well.
TEST_F(DesktopFixture, TheSearchWindowMadeByASearchOpensCentredOverTheMainWindow) {
    TMainForm& form = showProgram();
    ASSERT_NO_FATAL_FAILURE(CentreOnScreen(form));
    form.findChild<QComboBox*>(QStringLiteral("Ed_Username"))->setEditText(QStringLiteral("ranger"));
    form.findChild<QPushButton*>(QStringLiteral("Bu_Playersearch"))->click();
    QWidget* window = nullptr;
    ASSERT_TRUE(desktop::WaitUntil(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("Playersearch") && w->isVisible()) window = w;
            return window != nullptr;
        },
        10000))
        << "no search window";
    ASSERT_TRUE(desktop::WaitManaged(window));
    ExpectCentredOver(window, form);
}
