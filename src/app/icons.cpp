/*
 * Paints the program's icons in code with QPainter, so no image files are needed. The button icons
 * go through Painted(), which supplies a transparent 16-pixel canvas. The emblem is a list of
 * shapes in a unit square, which ProgramIconImage() scales to the wanted size and ProgramIcon()
 * collects at three sizes.
 */
#include "app/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "art/star_shape.h"

namespace kelmora {

namespace {

template <typename Paint>
QIcon Painted(int size, Paint paint) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, static_cast<double>(size));
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

QIcon Plus(const QColor& color) {
    return Painted(16, [&](QPainter& p, double s) {
        QPainterPath plus;
        // Edges lie on half pixels, here 1.5 to 14.5 for s = 16, so the one-pixel outline fills
        // whole pixels and stays sharp.
        plus.addRoundedRect(QRectF(6.5, 1.5, 3, s - 3), 1, 1);
        plus.addRoundedRect(QRectF(1.5, 6.5, s - 3, 3), 1, 1);
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        // simplified() merges the two bars into one shape; otherwise their outlines would cross in
        // the middle.
        p.drawPath(plus.simplified());
    });
}

}  // namespace

std::vector<EmblemShape> ProgramEmblem() {
    QPainterPath shield;
    shield.moveTo(0.5, 0.04);
    shield.lineTo(0.92, 0.18);
    shield.quadTo(0.9, 0.72, 0.5, 0.96);
    shield.quadTo(0.1, 0.72, 0.08, 0.18);
    shield.closeSubpath();

    const QPainterPath star = StarPath(QPointF(0.5, 0.48), 0.26, 0.11 / 0.26);

    return {{shield, QColor(0x55, 0x6B, 0x2F), QColor(0x33, 0x40, 0x1C), 1.0 / 24},
            {star, QColor(0xE0, 0xB4, 0x30), QColor(), 0}};
}

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform scale = QTransform::fromScale(size, size);
    // With the shield's width of 1/24, size 16 gives 0.67 and is raised to 1, while size 64 gives
    // 2.67.
    for (const EmblemShape& shape : ProgramEmblem()) {
        // An outline never gets thinner than one pixel, so the small icons keep their edge.
        p.setPen(shape.outline.isValid() ? QPen(shape.outline, std::max(1.0, size * shape.outlineWidth))
                                         : QPen(Qt::NoPen));
        p.setBrush(shape.fill);
        // The path is scaled rather than the painter, so the pen width stays in pixels.
        p.drawPath(scale.map(shape.path));
    }
    p.end();
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

QIcon AddIcon() { return Plus(QColor(0x3C, 0x9A, 0x3C)); }

QIcon RemoveIcon() {
    return Painted(16, [](QPainter& p, double s) {
        const QColor color(0xC0, 0x39, 0x2B);
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(1.5, 6.5, s - 3, 3), 1, 1);
    });
}

QIcon SearchIcon() {
    return Painted(16, [](QPainter& p, double) {
        p.setPen(QPen(QColor(0x33, 0x40, 0x4C), 2));
        p.setBrush(QColor(0xDD, 0xEE, 0xF8));
        p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
        p.setPen(QPen(QColor(0x33, 0x40, 0x4C), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
    });
}

}  // namespace kelmora
