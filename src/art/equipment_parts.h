#pragma once
// The colours and parts the weapon, vehicle and kit pictures are drawn with.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "art/painting.h"

namespace kelmora::painting::parts {

inline const QColor kOutline(0x0c, 0x0d, 0x0f);
inline const QColor kGunmetal(0x3a, 0x3f, 0x46);
inline const QColor kPolymer(0x26, 0x29, 0x2e);
inline const QColor kWood(0x7a, 0x4b, 0x26);
inline const QColor kSteel(0xb8, 0xbe, 0xc6);
inline const QColor kGlass(0x7f, 0xb6, 0xd8);

// One part of a weapon or vehicle: a shaded fill with a thin dark outline.
inline void Part(QPainter& p, const QPainterPath& path, const QColor& colour, qreal outline = 1.0) {
    FillOutlined(p, path, MetalBrush(path.boundingRect(), colour), kOutline, outline);
}

inline QPainterPath Rect(qreal x1, qreal y1, qreal x2, qreal y2, qreal radius = 0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), radius, radius);
    return path;
}

inline QPainterPath Circle(qreal x, qreal y, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

inline void Line(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width) {
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.restore();
}

// A line with a dark edge: drawn twice, wide and dark, then narrower in its colour.
inline void EdgedLine(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width) {
    Line(p, a, b, kOutline, width + 2);
    Line(p, a, b, colour, width);
}

}  // namespace kelmora::painting::parts
