#pragma once
// The five-pointed star every picture of Kelmora draws: medals, the program icon, seals.
#include <QPainterPath>
#include <QPointF>

namespace kelmora {

// A star with its centre at `c`, outer radius `r` and inner radius `r * innerRatio`, one
// point straight up.
QPainterPath StarPath(QPointF c, qreal r, qreal innerRatio = 0.42);

}  // namespace kelmora
