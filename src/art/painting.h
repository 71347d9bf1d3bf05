#pragma once
// The painters behind pictures.h. Each paints one picture in device-independent pixels into
// a painter whose origin is the picture's top-left corner, and returns false when the id has
// no picture (the painter is then left untouched).
#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <initializer_list>

#include "art/star_shape.h"

class QPainter;

namespace kelmora::painting {

bool PaintRank(QPainter& p, int index, qreal size);
bool PaintStatusIcon(QPainter& p, int index);
bool PaintWeapon(QPainter& p, int id);
bool PaintVehicle(QPainter& p, int id);
// A kit emblem inside `rect` (a round badge); used alone and in the army pictures' corner.
bool PaintKitBadge(QPainter& p, int id, const QRectF& rect);
bool PaintMap(QPainter& p, int id);
bool PaintArmyKit(QPainter& p, int army, int kit);
void PaintArmyUnknown(QPainter& p);

// Shared drawing helpers.

// Pixels per device-independent pixel of the primary screen (1 without one); pictures are
// painted at that density so they stay sharp on high-density screens.
qreal ScreenPixelRatio();

// The one star shape of every picture.
using kelmora::StarPath;
// A closed polygon path through `points` (x, y pairs).
QPainterPath PolygonPath(std::initializer_list<qreal> xy);
// Fills `path` with `fill` and strokes it with `outline` of width `width`.
void FillOutlined(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                  qreal width);
// The rectangle between two corners, and an ellipse by centre and radii, as paths.
QPainterPath Box(qreal x1, qreal y1, qreal x2, qreal y2);
QPainterPath Ellipse(qreal x, qreal y, qreal rx, qreal ry);
// Fills `path` with `brush` without an outline.
void Fill(QPainter& p, const QPainterPath& path, const QBrush& brush);
// A vertical metal gradient (light top, dark bottom) over `rect`, around the colour `base`.
QBrush MetalBrush(const QRectF& rect, const QColor& base);

}  // namespace kelmora::painting
