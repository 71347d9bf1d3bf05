/*
 * Paints a certificate from back to front: paper and borders, chevrons, title, wrapped text, then
 * seal and signature. The upper parts are placed from the top edge and the last two from the
 * bottom edge, at fixed pixel distances that do not scale. A larger size therefore only widens the
 * gaps, while a small one makes the parts overlap.
 */
#include "art/field_promotion_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "art/star_shape.h"

namespace kelmora {

QPixmap FieldPromotionPicture(QSize size) {
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, and the margin outside the border is not painted again.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4 pixel inset leaves room for the outer half of the 4 pixel border, which is centred on
    // the edge of r.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);

    // Parchment with a double olive border.
    QLinearGradient paper(r.topLeft(), r.bottomRight());
    paper.setColorAt(0, QColor(0xF8, 0xF0, 0xD8));
    paper.setColorAt(1, QColor(0xEA, 0xDB, 0xB4));
    p.setBrush(paper);
    p.setPen(QPen(QColor(0x55, 0x6B, 0x2F), 4));
    p.drawRoundedRect(r, 10, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x55, 0x6B, 0x2F), 1.5));
    p.drawRoundedRect(r.adjusted(10, 10, -10, -10), 6, 6);

    // Three gold chevrons: the promotion itself.
    const QPointF top(r.center().x(), r.top() + 34);
    p.setPen(QPen(QColor(0x8A, 0x6A, 0x10), 2));
    p.setBrush(QColor(0xE0, 0xB4, 0x30));
    // Each band is 10 thick and they repeat every 16, leaving gaps of 6. The last ends at 34 + 32
    // + 24 = 90 below r.top(), just above the title at 100; a fourth would run into it.
    for (int i = 0; i < 3; ++i) {
        QPainterPath chevron;
        const double y = top.y() + i * 16;
        chevron.moveTo(top.x() - 40, y + 14);
        chevron.lineTo(top.x(), y);
        chevron.lineTo(top.x() + 40, y + 14);
        chevron.lineTo(top.x() + 40, y + 24);
        chevron.lineTo(top.x(), y + 10);
        chevron.lineTo(top.x() - 40, y + 24);
        chevron.closeSubpath();
        p.drawPath(chevron);
    }

    p.setPen(QColor(0x3A, 0x30, 0x20));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(r.left(), r.top() + 100, r.width(), 44), Qt::AlignCenter,
               QStringLiteral("Field Promotion"));

    QFont body(QStringLiteral("DejaVu Serif"));
    body.setPixelSize(15);
    body.setItalic(true);
    p.setFont(body);
    p.drawText(QRectF(r.left() + 40, r.top() + 150, r.width() - 80, 110), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("This certifies that the bearer, having read every last figure on this page "
                              "without once asking for a medic, is hereby promoted in the field to\n"
                              "Honorary Statistician First Class."));

    // Seal and signature line.
    const QPointF seal(r.left() + 90, r.bottom() - 70);
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 2));
    p.setBrush(QColor(0xB0, 0x20, 0x20));
    // The ratio is written with doubles because 22 / 34 in integers would be 0.
    p.drawPath(StarPath(seal, 34, 22.0 / 34.0));
    p.setPen(QPen(QColor(0x3A, 0x30, 0x20), 1));
    p.drawLine(QPointF(r.right() - 230, r.bottom() - 60), QPointF(r.right() - 50, r.bottom() - 60));
    // The painter keeps its own copy of the font, so the changed one must be set again.
    body.setItalic(false);
    body.setPixelSize(13);
    p.setFont(body);
    p.drawText(QRectF(r.right() - 230, r.bottom() - 56, 180, 20), Qt::AlignCenter,
               QStringLiteral("Kelmora High Command"));
    return pixmap;
}

}  // namespace kelmora
