#pragma once
// The scenery the map tiles are built from: sky, hills, water, buildings, trees, ships and
// industry, each painted into a tile of kW × kH with the generator's numbers where it varies.
#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace kelmora::painting::scenery {

inline constexpr qreal kW = 120, kH = 80;

// A small deterministic generator so every map looks the same on every run.
class Dice {
public:
    explicit Dice(int seed) : state_(0x9e3779b9u ^ (seed * 2654435761u)) { next(); }
    qreal next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / qreal(0x1000000);
    }
    qreal between(qreal lo, qreal hi) { return lo + (hi - lo) * next(); }

private:
    quint32 state_;
};

// The sky: a gradient from `top` to `horizon` over the upper 60 pixels.
void Sky(QPainter& p, const QColor& top, const QColor& horizon);
// A soft light fading out from `c` over radius `r`.
void Glow(QPainter& p, QPointF c, qreal r, const QColor& colour);
void Sun(QPainter& p, QPointF c, qreal r, const QColor& colour);
void Moon(QPainter& p, QPointF c, qreal r);
void StarrySky(QPainter& p, Dice& dice, int count);

// A jagged skyline of hills or mountains: y values around `base` within `amplitude`,
// `points` corners across the width, filled down to the bottom.
QPainterPath Ridge(Dice& dice, qreal base, qreal amplitude, int points, qreal bottom = kH);
// A vertical gradient between y1 and y2.
QBrush Vertical(qreal y1, qreal y2, const QColor& top, const QColor& bottom);
// `area` filled as water with a few white ripples.
void Water(QPainter& p, const QPainterPath& area, const QColor& colour, Dice& dice, int ripples = 10);

// A row of flat-roofed buildings standing on `base` between x1 and x2.
void Buildings(QPainter& p, Dice& dice, qreal x1, qreal x2, qreal base, qreal minH, qreal maxH,
               const QColor& colour, const QColor& window, bool ruined = false);
void Dome(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour);
void Minaret(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);
void Palm(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);
void Pine(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);
void RoundTree(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour);

// A ship seen from the side, bow to the right.
void Ship(QPainter& p, qreal x, qreal y, qreal length, const QColor& colour, bool carrier,
          bool lights = false);
void LatticeTower(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);
void Pumpjack(QPainter& p, qreal x, qreal base, qreal s, const QColor& colour);
void Derrick(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);
void Tank(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour);
void Chimney(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour, const QColor& smoke);
void Crane(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour);

// Black smoke rising from a burning point.
void SmokeColumn(QPainter& p, qreal x, qreal base, qreal h, bool fire,
                 const QColor& smoke = QColor(0x22, 0x20, 0x1e));

// A road running from the bottom edge towards a vanishing point on the horizon.
void Road(QPainter& p, qreal vanishX, qreal horizon, qreal bottomWidth, const QColor& colour, bool lanes);
void Reeds(QPainter& p, Dice& dice, qreal y1, qreal y2, int count, const QColor& colour);
void Rain(QPainter& p, Dice& dice);
void Snowfall(QPainter& p, Dice& dice, int count);

}  // namespace kelmora::painting::scenery
