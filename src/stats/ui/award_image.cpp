/*
 * Shows one award picture at a fixed size, loading it on first paint, dropping it when hidden and
 * reporting left clicks by tag.
 */
#include "stats/ui/award_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "art/award_pictures.h"

namespace kelmora {

AwardImage::AwardImage(const QString& listName, int listIndex, int tag, QSize size, QWidget* parent)
    : QLabel(parent), list_(listName), listIndex_(listIndex), tag_(tag) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void AwardImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) picture_ = AwardListPicture(list_, listIndex_);
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), picture_);
}

void AwardImage::hideEvent(QHideEvent* event) {
    // Frees the pixmap while hidden; the null check in paintEvent fetches it again on the next
    // paint.
    picture_ = QPixmap();
    QLabel::hideEvent(event);
}

void AwardImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT clicked(tag_);
    QLabel::mousePressEvent(event);
}

}  // namespace kelmora
