/*
 * Paints a fixed-size banner from back to front: gradient ground, ribbon, star medal, then a title
 * and a wrapped body text. The coordinates are absolute, with the drawing kept left of x 96 where
 * the texts start, so a change of kDonationPictureSize needs them moved by hand.
 */
#include "art/donation_picture.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "art/star_shape.h"

namespace kelmora {

QPixmap DonationPicture() {
    QPixmap picture(kDonationPictureSize);
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kDonationPictureSize.height());
    sky.setColorAt(0, QColor(0x2b, 0x33, 0x24));
    sky.setColorAt(1, QColor(0x0c, 0x0e, 0x0a));
    p.fillRect(picture.rect(), sky);

    // A ribbon and a gold star medal on the left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x1c, 0x1c));
    p.drawRect(QRectF(34, 6, 28, 38));
    // The white stripe is 8 wide inside the 28 wide ribbon, leaving 10 of red on each side.
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(44, 6, 8, 38));
    const QPainterPath star = StarPath(QPointF(48, 66), 26, 11.0 / 26.0);
    // Runs over the star's centre 66 less and plus its size 26, so 40 to 92; it has to move with
    // the star.
    QLinearGradient gold(0, 40, 0, 92);
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    gold.setColorAt(1, QColor(0xb8, 0x86, 0x0b));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x6b, 0x4e, 0x07), 1.2));
    p.drawPath(star);

    QFont title = QGuiApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xe0, 0x7a));
    p.drawText(QRectF(96, 14, 370, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Support Kelmora, Soldier!"));
    QFont body = QGuiApplication::font();
    p.setFont(body);
    p.setPen(QColor(0xe6, 0xe6, 0xe6));
    p.drawText(QRectF(96, 50, 370, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Kelmora is free. A donation keeps it up to date - click here."));
    return picture;
}

}  // namespace kelmora
