/*
 * Traces the star as one closed path through ten corners.
 */
#include "art/star_shape.h"

#include <QtMath>
#include <cmath>

namespace kelmora {

QPainterPath StarPath(QPointF c, qreal r, qreal innerRatio) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? r : r * innerRatio;
        // With y growing downward, -90 degrees points straight up; i = 1 gives -54, the first
        // inner corner, to the upper right.
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

}  // namespace kelmora
