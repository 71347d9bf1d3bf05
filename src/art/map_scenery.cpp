// The scenery of the map tiles.
#include "art/map_scenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "art/painting.h"

namespace kelmora::painting::scenery {

// Covers the whole tile, so it belongs before the rest of the scenery. The gradient ends at y 60,
// and below that the horizon colour simply continues down to kH.
void Sky(QPainter& p, const QColor& top, const QColor& horizon) {
    QLinearGradient g(0, 0, 0, 60);
    g.setColorAt(0, top);
    g.setColorAt(1, horizon);
    Fill(p, Box(0, 0, kW, kH), g);
}

// Only the alpha falls off towards the rim. Beyond r the gradient stays at its transparent end, so
// filling the whole tile leaves the rest of the picture unchanged.
void Glow(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(1, clear);
    Fill(p, Box(0, 0, kW, kH), g);
}

// The halo comes first so that the disc lies on top. It reaches 3.5 radii, 21 for a radius of 6,
// and uses its own alpha of 110 in place of the one in `colour`.
void Sun(QPainter& p, QPointF c, qreal r, const QColor& colour) {
    Glow(p, c, r * 3.5, QColor(colour.red(), colour.green(), colour.blue(), 110));
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    Fill(p, disc, colour);
}

// The crescent is a disc with a second circle cut out, moved to the upper right, so the lit part
// is at the lower left. Cutting the path instead of painting over it keeps the sky and glow
// visible in the dark part.
void Moon(QPainter& p, QPointF c, qreal r) {
    Glow(p, c, r * 4, QColor(0xc8, 0xd8, 0xff, 70));
    QPainterPath moon;
    moon.addEllipse(c, r, r);
    QPainterPath bite;
    bite.addEllipse(c + QPointF(r * 0.45, -r * 0.25), r * 0.85, r * 0.85);
    Fill(p, moon.subtracted(bite), QColor(0xf4, 0xf0, 0xd8));
}

// Stars fall only in the upper 40 pixels, half the tile, with alphas from 90 to 229. The numbers
// come from the caller's generator, so another `count` also changes whatever is drawn from the
// same Dice afterwards.
void StarrySky(QPainter& p, Dice& dice, int count) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        p.setBrush(QColor(255, 255, 240, int(dice.between(90, 230))));
        p.drawEllipse(QPointF(dice.between(0, kW), dice.between(0, 40)), 0.55, 0.55);
    }
    p.restore();
}

// A jagged skyline of hills or mountains: y values around `base` within `amplitude`,
// `points` corners across the width, filled down to the bottom.
QPainterPath Ridge(Dice& dice, qreal base, qreal amplitude, int points, qreal bottom) {
    // `points` must be at least 1 because it divides the width. The loop sets points + 1 corners:
    // 4 gives x 0, 30, 60, 90 and 120.
    QPainterPath path;
    path.moveTo(0, bottom);
    for (int i = 0; i <= points; ++i) {
        // The two end corners get no shift, so the ridge meets both tile edges. The inner ones
        // move by up to 3, which keeps them in order from left to right for up to 20 points.
        const qreal x = kW * i / points + (i > 0 && i < points ? dice.between(-3, 3) : 0);
        // Corners only rise from `base`: base 50 with amplitude 10 gives y between 40 and 50.
        path.lineTo(x, base - dice.between(0, amplitude));
    }
    path.lineTo(kW, bottom);
    path.closeSubpath();
    return path;
}

// y1 and y2 are painter coordinates, not relative to the filled shape, so pass the shape's own top
// and bottom. Outside them the end colours continue.
QBrush Vertical(qreal y1, qreal y2, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, y1, 0, y2);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void Water(QPainter& p, const QPainterPath& area, const QColor& colour, Dice& dice, int ripples) {
    const QRectF r = area.boundingRect();
    Fill(p, area, Vertical(r.top(), r.bottom(), colour.lighter(115), colour.darker(125)));
    p.save();
    // Ripples are placed anywhere in the bounding rectangle, so the clip cuts off those that leave
    // an irregular area.
    p.setClipPath(area);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.7));
    for (int i = 0; i < ripples; ++i) {
        // x and y are separate declarators, which fixes the order in which the two numbers are
        // drawn.
        const qreal x = dice.between(r.left(), r.right()), y = dice.between(r.top() + 1, r.bottom());
        p.drawLine(QPointF(x, y), QPointF(x + dice.between(3, 8), y));
    }
    p.restore();
}

// A row of flat-roofed buildings standing on `base` between x1 and x2.
void Buildings(QPainter& p, Dice& dice, qreal x1, qreal x2, qreal base, qreal minH, qreal maxH,
               const QColor& colour, const QColor& window, bool ruined) {
    // Buildings are added until one starts at or past x2, so the last may stand out beyond x2 by
    // nearly its full width of up to 12.
    qreal x = x1;
    while (x < x2) {
        const qreal w = dice.between(6, 12), h = dice.between(minH, maxH);
        // A factor below 100 makes darker() return a lighter colour, so neighbours vary both ways
        // around `colour`.
        const QColor shade = colour.darker(int(dice.between(90, 125)));
        QPainterPath block;
        if (ruined) {
            // The broken roof line has four corners after the first, each drawing one number, so a
            // ruined row uses the generator differently from an intact one with the same seed.
            block.moveTo(x, base);
            block.lineTo(x, base - h);
            block.lineTo(x + w * 0.3, base - h + dice.between(1, 4));
            block.lineTo(x + w * 0.55, base - h - dice.between(-1, 2));
            block.lineTo(x + w * 0.8, base - h + dice.between(2, 6));
            block.lineTo(x + w, base - h + dice.between(0, 3));
            block.lineTo(x + w, base);
            block.closeSubpath();
        } else {
            block.addRect(QRectF(x, base - h, w, h));
        }
        Fill(p, block, shade);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(window);
        // The limits keep the 1.4 by 1.6 windows inside the block's width and above the ground.
        // One number is drawn for every position, and about 70 percent of them get a window.
        for (qreal wy = base - h + 2.5; wy < base - 2; wy += 3.5)
            for (qreal wx = x + 1.5; wx < x + w - 1.5; wx += 3)
                if (dice.next() < 0.7) p.drawRect(QRectF(wx, wy, 1.4, 1.6));
        p.restore();
        x += w + dice.between(0, 1.5);
    }
}

// The control points lie 1.5 r up, but the curve reaches only three quarters of that, so the dome
// is 1.125 r high: 9 for a radius of 8.
void Dome(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour) {
    QPainterPath dome;
    dome.moveTo(x - r, base);
    dome.cubicTo(x - r, base - r * 1.5, x + r, base - r * 1.5, x + r, base);
    dome.closeSubpath();
    Fill(p, dome, colour);
}

// `h` is the shaft alone and the cap adds 4. With h 20 the balcony's upper edge is 15 above the
// base and the tip 24. The widths do not scale.
void Minaret(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    Fill(p, Box(x - 1.2, base - h, x + 1.2, base), colour);
    Fill(p, Box(x - 2, base - h * 0.75, x + 2, base - h * 0.75 + 1.5), colour);
    QPainterPath cap = PolygonPath({x - 1.6, base - h, x, base - h - 4, x + 1.6, base - h});
    Fill(p, cap, colour);
}

void Palm(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    QPainterPath trunk;
    trunk.moveTo(x, base);
    trunk.quadTo(x + 1, base - h * 0.6, x + 3, base - h);
    p.save();
    // Without this the open curves of trunk and leaves would be filled with the caller's brush.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(130), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trunk);
    p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF top(x + 3, base - h);
    for (const qreal angle : {-160.0, -130.0, -95.0, -60.0, -25.0}) {
        const qreal a = qDegreesToRadians(angle);
        QPainterPath leaf;
        leaf.moveTo(top);
        // y grows downwards, so the negative angles point up. Adding 4 to at most 4 of rise keeps
        // every tip level with or below the crown, while the control point lies above it, which
        // makes the leaves arch and droop.
        const QPointF tip = top + QPointF(std::cos(a) * 8, std::sin(a) * 4 + 4);
        leaf.quadTo(top + QPointF(std::cos(a) * 5, std::sin(a) * 5 - 1), tip);
        p.drawPath(leaf);
    }
    p.restore();
}

void Pine(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    Fill(p, PolygonPath({x - h * 0.3, base, x, base - h, x + h * 0.3, base}), colour);
}

// The trunk reaches up to r while the crown starts at 0.4 r, so the crown, painted second, hides
// the trunk's end. The whole tree is 2.2 r high.
void RoundTree(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour) {
    Fill(p, Box(x - 0.5, base - r, x + 0.5, base), colour.darker(200));
    QPainterPath crown;
    crown.addEllipse(QPointF(x, base - r * 1.3), r, r * 0.9);
    Fill(p, crown, colour);
}

// A ship seen from the side, bow to the right.
void Ship(QPainter& p, qreal x, qreal y, qreal length, const QColor& colour, bool carrier,
          bool lights) {
    // y is the bottom of the hull and all heights are multiples of h: a length of 50 gives h 6 and
    // a carrier's mast top at 20.4 above y. The deck rises towards the bow, so superstructures
    // starting at y - h sink slightly into the hull and leave no gap.
    const qreal h = length * 0.12;
    Fill(p, PolygonPath({x, y - h, x + length, y - h * 1.2, x + length * 0.93, y, x + length * 0.05, y}),
         colour);
    if (carrier) {
        Fill(p, Box(x + length * 0.62, y - h * 2.6, x + length * 0.72, y - h), colour);
        Fill(p, Box(x + length * 0.66, y - h * 3.4, x + length * 0.67, y - h * 2.6), colour);
    } else {
        Fill(p, Box(x + length * 0.3, y - h * 2.2, x + length * 0.55, y - h), colour);
        Fill(p, Box(x + length * 0.4, y - h * 3.2, x + length * 0.44, y - h * 2.2), colour);
    }
    if (lights) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xe0, 0x90));
        // The step is a share of the length, so a ship of any positive length gets nine lights.
        for (qreal lx = x + length * 0.1; lx < x + length * 0.9; lx += length * 0.09)
            p.drawEllipse(QPointF(lx, y - h * 0.55), 0.6, 0.6);
        p.restore();
    }
}

void LatticeTower(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 0.9));
    p.drawLine(QPointF(x - 4, base), QPointF(x - 0.6, base - h));
    p.drawLine(QPointF(x + 4, base), QPointF(x + 0.6, base - h));
    // Six bays of crossed braces, t from 0.1 to 0.85. The half width 4 - 3.4 t follows the legs
    // from 4 at the base to 0.6 at the top, where the last bay ends at t 1. The limit 0.95 lies
    // between two steps, so rounding cannot add a seventh.
    for (qreal t = 0.1; t < 0.95; t += 0.15) {
        const qreal y1 = base - h * t, w1 = 4 - 3.4 * t;
        const qreal y2 = base - h * (t + 0.15), w2 = 4 - 3.4 * (t + 0.15);
        p.drawLine(QPointF(x - w1, y1), QPointF(x + w2, y2));
        p.drawLine(QPointF(x + w1, y1), QPointF(x - w2, y2));
    }
    p.drawLine(QPointF(x, base - h), QPointF(x, base - h - 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x30, 0x30));
    p.drawEllipse(QPointF(x, base - h - 5), 1, 1);
    p.restore();
}

// All distances scale with s but the pen widths do not. The beam passes about 7 s above the base
// at x, which is where the two legs meet, so moving either end of the beam lifts it off its
// support.
void Pumpjack(QPainter& p, qreal x, qreal base, qreal s, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 3 * s, base), QPointF(x, base - 7 * s));
    p.drawLine(QPointF(x + 3 * s, base), QPointF(x, base - 7 * s));
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x - 8 * s, base - 6 * s), QPointF(x + 7 * s, base - 8 * s));
    p.restore();
    Fill(p,
         PolygonPath({x + 7 * s, base - 10 * s, x + 10 * s, base - 8 * s, x + 8 * s, base - 4 * s, x + 6 * s,
                      base - 6 * s}),
         colour);
    Fill(p, Box(x - 9 * s, base - 6 * s, x - 8 * s, base), colour);
}

void Derrick(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 1.0));
    p.drawLine(QPointF(x - 4, base), QPointF(x, base - h));
    p.drawLine(QPointF(x + 4, base), QPointF(x, base - h));
    // Four rungs at t 0.2, 0.42, 0.64 and 0.86. Their half width 4 (1 - t) ends exactly on the
    // legs, which meet in a point at the top.
    for (qreal t = 0.2; t < 0.9; t += 0.22) {
        const qreal w = 4 * (1 - t);
        p.drawLine(QPointF(x - w, base - h * t), QPointF(x + w, base - h * t));
    }
    p.restore();
}

// The lighter lid is centred on the body's upper edge and painted after it, turning the straight
// edge into a round one. With r 10 the edge is 11 above the base and the lid reaches 14.
void Tank(QPainter& p, qreal x, qreal base, qreal r, const QColor& colour) {
    Fill(p, Box(x - r, base - r * 1.1, x + r, base), colour);
    QPainterPath top;
    top.addEllipse(QPointF(x, base - r * 1.1), r, r * 0.3);
    Fill(p, top, colour.lighter(120));
}

void Chimney(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour, const QColor& smoke) {
    Fill(p, PolygonPath({x - 2, base, x - 1.2, base - h, x + 1.2, base - h, x + 2, base}), colour);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QColor puff = smoke;
        // Replaces the alpha of `smoke`: 170, 142, 114, 86, 58 as the puffs drift right, rise and
        // grow. From an eighth puff on it would be negative.
        puff.setAlpha(170 - i * 28);
        p.setBrush(puff);
        p.drawEllipse(QPointF(x + i * 2.6, base - h - 2 - i * 2.2), 2 + i * 0.8, 1.6 + i * 0.6);
    }
    p.restore();
}

// `h` is the mast; the stays meet 3 above it, and the hook line hangs 7 below the arm. Only the
// mast's height varies, so the arm always spans from x - 6 to x + 16.
void Crane(QPainter& p, qreal x, qreal base, qreal h, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 1.3));
    p.drawLine(QPointF(x, base), QPointF(x, base - h));
    p.drawLine(QPointF(x - 6, base - h + 1), QPointF(x + 16, base - h + 1));
    p.setPen(QPen(colour, 0.6));
    p.drawLine(QPointF(x, base - h - 3), QPointF(x + 16, base - h + 1));
    p.drawLine(QPointF(x, base - h - 3), QPointF(x - 6, base - h + 1));
    p.drawLine(QPointF(x + 12, base - h + 1), QPointF(x + 12, base - h + 8));
    p.restore();
}

// Black smoke rising from a burning point.
void SmokeColumn(QPainter& p, qreal x, qreal base, qreal h, bool fire,
                 const QColor& smoke) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // Runs from 0 to 1 over the nine puffs, so the loop count and the divisor 8.0 belong
        // together. The sideways drift uses t squared: 3.5 at half height and 14 at the top, which
        // bends the column.
        const qreal t = i / 8.0;
        QColor puff = smoke;
        puff.setAlpha(int(220 - 120 * t));
        p.setBrush(puff);
        p.drawEllipse(QPointF(x + t * t * 14, base - t * h), 2.5 + 5 * t, 2.2 + 3.5 * t);
    }
    // Painted after the smoke so that the flame covers the lowest puff.
    if (fire) {
        p.setBrush(QColor(0xff, 0x90, 0x20));
        p.drawEllipse(QPointF(x, base - 1.5), 3, 2.2);
        p.setBrush(QColor(0xff, 0xe0, 0x60));
        p.drawEllipse(QPointF(x, base - 1), 1.5, 1.2);
    }
    p.restore();
}

// A road running from the bottom edge towards a vanishing point on the horizon.
void Road(QPainter& p, qreal vanishX, qreal horizon, qreal bottomWidth, const QColor& colour, bool lanes) {
    const qreal bottom = kH;
    // The near end is always centred on 60, the middle of the 120 wide tile, whatever vanishX is:
    // a bottomWidth of 40 spans 40 to 80. The lane line uses the same two centres and must change
    // with them.
    Fill(p,
         PolygonPath({vanishX - 1, horizon, vanishX + 1, horizon, 60 + bottomWidth / 2, bottom,
                      60 - bottomWidth / 2, bottom}),
         colour);
    if (lanes) {
        p.save();
        p.setPen(QPen(QColor(0xf0, 0xe0, 0x80), 0.9, Qt::DashLine));
        p.drawLine(QPointF(vanishX, horizon), QPointF(60, bottom));
        p.restore();
    }
}

// y1 and y2 bound the feet of the reeds; the tips reach up to 7 above y1.
void Reeds(QPainter& p, Dice& dice, qreal y1, qreal y2, int count, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 0.7));
    for (int i = 0; i < count; ++i) {
        const qreal x = dice.between(0, kW), y = dice.between(y1, y2), h = dice.between(3, 7);
        p.drawLine(QPointF(x, y), QPointF(x + dice.between(-1.5, 1.5), y - h));
    }
    p.restore();
}

void Rain(QPainter& p, Dice& dice) {
    p.save();
    p.setPen(QPen(QColor(0xb0, 0xc0, 0xd8, 110), 0.5));
    for (int i = 0; i < 70; ++i) {
        // Streaks run 2 left and 6 down, so starts reach beyond the right and upper edges to keep
        // those edges from looking bare.
        const qreal x = dice.between(0, kW + 10), y = dice.between(-5, kH);
        p.drawLine(QPointF(x, y), QPointF(x - 2, y + 6));
    }
    p.restore();
}

// Flakes cover the full tile and are nearly opaque, so this goes after the scenery they should
// fall in front of.
void Snowfall(QPainter& p, Dice& dice, int count) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < count; ++i)
        p.drawEllipse(QPointF(dice.between(0, kW), dice.between(0, kH)), 0.6, 0.6);
    p.restore();
}

}  // namespace kelmora::painting::scenery
