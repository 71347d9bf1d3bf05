#include "common/ui/modal_window.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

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
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->raise();
    window->activateWindow();
    if (window->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

}  // namespace kelmora
