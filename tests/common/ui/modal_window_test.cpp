// Modal showing of Kelmora's windows, interactive and non-interactive.
#include "common/ui/modal_window.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kelmora {
namespace {

// Shows a window modally in both modes and checks the state it is left in. Interactively the call
// does not return until the window closes, so a timer firing inside that wait does the looking and
// the closing; non-interactively the call itself closes the window.
TEST(ModalWindowTest, ReturnsOnceTheWindowIsClosedAndIsModalMeanwhile) {
    SetNonInteractive(false);
    QWidget window;
    bool wasModal = false;
    bool wasVisible = false;
    QTimer::singleShot(50, &window, [&] {
        wasModal = window.isModal();
        wasVisible = window.isVisible();
        window.close();
    });
    ShowModalWindow(&window);
    EXPECT_TRUE(wasVisible);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isModal()) << "it can be shown non-modally afterwards";
}

TEST(ModalWindowTest, NonInteractiveClosesTheWindowAtOnce) {
    SetNonInteractive(true);
    QWidget window;
    int shown = 0;
    // Show events are counted as they pass, because the window is already hidden again when the
    // call returns.
    struct Counter : QObject {
        int& n;
        explicit Counter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++n;
            return false;
        }
    } counter(shown);
    window.installEventFilter(&counter);
    ShowModalWindow(&window);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(window.isVisible());
    // The mode outlives the test, so it is put back.
    SetNonInteractive(false);
}

}  // namespace
}  // namespace kelmora
