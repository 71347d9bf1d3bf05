// Drawing helpers shared by the picture painters.
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QtMath>

#include "art/painting.h"

namespace kelmora::painting {

qreal ScreenPixelRatio() {
    // Without an application object there is no screen to ask. A ratio of zero or less is replaced
    // too, because callers multiply image sizes by it and scale painters with it.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return ratio > 0 ? ratio : 1.0;
}

QPainterPath PolygonPath(std::initializer_list<qreal> xy) {
    QPainterPath path;
    bool first = true;
    // Takes two numbers per point. An odd number left at the end is ignored, and an empty list
    // gives an empty path.
    for (auto it = xy.begin(); it != xy.end() && std::next(it) != xy.end(); it += 2) {
        const QPointF point(*it, *std::next(it));
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                  qreal width) {
    p.save();
    // A QPen of width 0 would still draw a one-pixel line, so no outline needs NoPen.
    p.setPen(width > 0 ? QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QBrush MetalBrush(const QRectF& rect, const QColor& base) {
    // The gradient is fixed to the coordinates of `rect`, not to the shape later filled with it,
    // so callers pass the shape's own bounding rectangle. Both ends share the left edge, which
    // makes it run straight down.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, base.lighter(160));
    gradient.setColorAt(0.45, base);
    gradient.setColorAt(1.0, base.darker(150));
    return gradient;
}

QPainterPath Box(qreal x1, qreal y1, qreal x2, qreal y2) {
    QPainterPath path;
    path.addRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    return path;
}

QPainterPath Ellipse(qreal x, qreal y, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), rx, ry);
    return path;
}

void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
    p.restore();
}

}  // namespace kelmora::painting
