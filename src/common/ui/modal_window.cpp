/*
 * Shows windows modally by running a nested event loop until they are hidden or destroyed, and
 * places secondary windows over their owner. Event filters do the watching: one ends the loop, the
 * other centres a window each time the program shows it. A process-wide flag makes modal showing
 * return without waiting.
 */
#include "common/ui/modal_window.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace kelmora {

namespace {

bool nonInteractive = false;

// Ends the nested event loop once the watched window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

// Centres its window over the owner whenever the program opens it.
class CentreOnShow : public QObject {
public:
    CentreOnShow(QWidget* window, const QWidget* owner) : QObject(window), window_(window), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the window system, for instance on restoring a
        // minimized window, and must not move it.
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous() && owner_ &&
            owner_->isVisible() && !owner_->isMinimized())
            CenterOver(window_, owner_);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QPointer<const QWidget> owner_;
};

}  // namespace

void SetNonInteractive(bool on) { nonInteractive = on; }
bool NonInteractive() { return nonInteractive; }

void ShowModalWindow(QWidget* window) {
    if (!window) return;
    if (nonInteractive) {
        window->show();
        window->close();
        return;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->hide();  // modality can only change while hidden
    window->setWindowModality(Qt::ApplicationModal);
    window->installEventFilter(&watcher);
    // Covers a window deleted while the loop runs; guard then turns null and the cleanup below is
    // skipped.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->raise();
    window->activateWindow();
    // A window closed while being shown has already called quit, which does nothing before exec,
    // so the loop would then wait forever.
    if (window->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

void CenterOver(QWidget* window, const QWidget* owner) {
    if (!window || !owner) return;
    QRect frame(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        // Right and bottom are limited first, so that a window larger than the screen ends with
        // its top left corner visible.
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveBottom(std::min(frame.bottom(), area.bottom()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    window->move(frame.topLeft());
}

void MakeSecondaryWindow(QWidget* window, const QWidget* owner) {
    if (!window) return;
    // Call this once per window: a second call would add another Escape shortcut, and Qt does not
    // emit activated for ambiguous keys.
    window->installEventFilter(new CentreOnShow(window, owner));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

}  // namespace kelmora
