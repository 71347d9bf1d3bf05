#include "common/ui/deferred_picture.h"

#include <QEvent>
#include <QLabel>

namespace kelmora {

namespace {

// Watches one label until it is shown, paints its picture, then removes itself.
class FirstShowPainter : public QObject {
public:
    FirstShowPainter(QLabel* label, std::function<QPixmap()> paint)
        : QObject(label), label_(label), paint_(std::move(paint)) {
        label->installEventFilter(this);
    }

    // Sets the picture unless one was set meanwhile; ends the watch either way.
    void paintNow() {
        label_->removeEventFilter(this);
        if (label_->pixmap().isNull()) label_->setPixmap(paint_());
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == label_ && event->type() == QEvent::Show) paintNow();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
    std::function<QPixmap()> paint_;
};

}  // namespace

void PaintOnFirstShow(QLabel* label, std::function<QPixmap()> paint) {
    if (!label || !paint) return;
    auto* painter = new FirstShowPainter(label, std::move(paint));
    if (label->isVisible()) painter->paintNow();
}

}  // namespace kelmora
