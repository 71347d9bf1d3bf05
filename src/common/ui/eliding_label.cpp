/*
 * Draws the text itself, cut to the contents width, and compares the cut text with the whole one
 * to decide on a tooltip.
 */
#include "common/ui/eliding_label.h"

#include <QPainter>

namespace kelmora {

QString ElidingLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    updateToolTip();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidingLabel::updateToolTip() {
    const QString tip = shownText() == text() ? QString() : text();
    // Setting even an equal tip sends a change event, here on every paint.
    if (toolTip() != tip) setToolTip(tip);
}

}  // namespace kelmora
