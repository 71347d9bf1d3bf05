// The status bar's hints: what the mouse rests on shows there as one line, and leaving it
// gives the status bar's own text back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "common/ui/status_panel.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Checks the two ways a hint reaches the status panel: handed over directly, and through a router
// that filters the enter and leave events of several widgets. The panel's own text is set first in
// both tests and has to come back once no hint applies. A hint of several lines is joined with
// middle dots, without indentation or blank lines.
TEST(StatusPanel, HintsShowAsOneLineAndLeavingRestoresTheOwnText) {
    StatusPanel panel;
    panel.setText(QStringLiteral("Ready"));
    const struct {
        const char* hint;
        const char* shown;
    } cases[] = {
        {"Look the player up", "Look the player up"},
        // The tray icon's tooltip: a heading and one line per friend online.
        {"Kelmora\nFriends online:\n  RangerDanger (Wake Island)\n", "Kelmora \u00b7 Friends online: \u00b7 RangerDanger (Wake Island)"},
        {"first\n\n\nsecond", "first \u00b7 second"},
    };
    for (const auto& c : cases) {
        panel.showHint(QString::fromUtf8(c.hint));
        EXPECT_EQ(panel.text(), QString::fromUtf8(c.shown)) << c.hint;
        panel.showHint(QString());
        EXPECT_EQ(panel.text(), QStringLiteral("Ready"));
    }
}

TEST(StatusPanel, TheRouterShowsTheHintOfTheControlOrItsParentUnderTheMouse) {
    QWidget window;
    window.setToolTip(QStringLiteral("the window"));
    auto* inner = new QLabel(&window);
    auto* plain = new QLabel(&window);
    inner->setToolTip(QStringLiteral("two\nlines"));
    StatusPanel panel;
    panel.setText(QStringLiteral("Ready"));
    HintRouter router(panel);
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(inner), static_cast<QWidget*>(plain)})
        w->installEventFilter(&router);

    // The events are sent by hand, so neither a shown window nor a real mouse is needed.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(inner, &enter);
    EXPECT_EQ(panel.text(), QStringLiteral("two \u00b7 lines"));
    QCoreApplication::sendEvent(inner, &leave);
    // The mouse leaves the label for the window around it, so the parent's hint follows without an
    // enter event of its own.
    EXPECT_EQ(panel.text(), QStringLiteral("the window"));
    QCoreApplication::sendEvent(plain, &enter);
    // This label has no tooltip and takes its parent's.
    EXPECT_EQ(panel.text(), QStringLiteral("the window"));
    QCoreApplication::sendEvent(&window, &leave);
    EXPECT_EQ(panel.text(), QStringLiteral("Ready"));
}

}  // namespace
}  // namespace kelmora
