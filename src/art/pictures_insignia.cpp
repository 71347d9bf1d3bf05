// Rank insignia (Marine Corps style, on a shield) and the requirement status icons.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "art/painting.h"

namespace kelmora::painting {
namespace {

// Rank insignia are designed on a 100 × 100 grid and scaled to the requested size.
constexpr qreal kGrid = 100.0;

// Base tones; the painting functions derive highlights and shadows from them with lighter() and
// darker().
const QColor kGold(0xe0, 0xb0, 0x40);
const QColor kSilver(0xcc, 0xd0, 0xd6);
const QColor kInk(0x1a, 0x14, 0x08);
const QColor kNavy(0x1f, 0x2d, 0x52);
const QColor kScarlet(0x9e, 0x1b, 0x22);
const QColor kGrey(0x6c, 0x70, 0x78);

// Builds the outline clockwise from the top left. Inset 0 spans x = 10 to 90 and ends at y = 97;
// inset 5 spans 15 to 85 and ends at 89, as the tip moves by 1.6 times the inset. PaintEnlisted
// clips to the inset of 5, so it must stay equal to the one used for the field in PaintShield.
QPainterPath ShieldPath(qreal inset) {
    const qreal l = 10 + inset, r = 90 - inset, t = 5 + inset, b = 97 - inset * 1.6;
    QPainterPath path;
    path.moveTo(l + 4, t);
    path.lineTo(r - 4, t);
    path.quadTo(r, t, r, t + 4);
    path.lineTo(r, 60);
    path.cubicTo(r, 78, 68, 88, 50, b);
    path.cubicTo(32, 88, l, 78, l, 60);
    path.lineTo(l, t + 4);
    path.quadTo(l, t, l + 4, t);
    path.closeSubpath();
    return path;
}

// The shield every insignia sits on: a coloured field with a gold rim.
void PaintShield(QPainter& p, const QColor& field, const QColor& rim) {
    QLinearGradient shade(0, 0, 100, 100);
    shade.setColorAt(0, field.lighter(135));
    shade.setColorAt(1, field.darker(140));
    // The rim is a full shield in the rim colour; the smaller field painted on top leaves only its
    // border visible.
    FillOutlined(p, ShieldPath(0), rim, rim.darker(220), 1.5);
    FillOutlined(p, ShieldPath(5), shade, rim.darker(160), 1.0);
}

QBrush GoldBrush(const QRectF& r) { return MetalBrush(r, kGold); }
QBrush SilverBrush(const QRectF& r) { return MetalBrush(r, kSilver); }

// Enlisted stripes: chevrons point up; their arms and the rockers below run out to the
// shield's edge, as on a sewn patch (the shield's inner edge lies at x = 15 and x = 85).
constexpr qreal kStripe = 5.5;      // thickness of a chevron or rocker
// With stripes 5.5 thick, this leaves a gap of 2.5 between neighbours.
constexpr qreal kStripeStep = 8.0;  // distance between neighbouring stripes
constexpr qreal kSlope = 0.45;      // drop of a chevron arm per unit of width
constexpr qreal kRockerSag = 14.0;  // how much lower a rocker's middle is than its ends

// The arms run the full width of the grid, past the shield, and rely on the clip in PaintEnlisted
// to trim them. For apexY = 8 the upper edge goes from (50, 8) to y = 30.5 at x = 0 and x = 100,
// and the lower edge lies 5.5 below it.
QPainterPath ChevronPath(qreal apexY) {
    const qreal drop = 50 * kSlope;
    return PolygonPath({0, apexY + drop, 50, apexY, 100, apexY + drop, 100, apexY + drop + kStripe, 50,
                        apexY + kStripe, 0, apexY + drop + kStripe});
}

// A rocker whose ends (at the shield's edge) lie at endY.
QPainterPath RockerPath(qreal endY) {
    // A quadratic curve's middle lies halfway to its control point, hence twice the sag.
    QPainterPath path;
    // Ends at x = 10 and 90 lie 5 units outside the field, so the clip cuts them flush with its
    // edge.
    path.moveTo(10, endY);
    // With endY = 40 the control point is at 68 and the curve's middle at 54, which is 14 lower
    // than the ends.
    path.quadTo(50, endY + 2 * kRockerSag, 90, endY);
    path.lineTo(90, endY + kStripe);
    path.quadTo(50, endY + 2 * kRockerSag + kStripe, 10, endY + kStripe);
    path.closeSubpath();
    return path;
}

enum class Device { None, Rifles, Diamond, Bomb, Star, Emblem };

// One row of the rank table. PaintEnlisted derives all positions from these values, so a new rank
// needs no coordinates; it expects at least one chevron, while rockers may be 0.
struct Enlisted {
    int chevrons;
    int rockers;
    Device device;
};

// Ranks 1 to 11: Private First Class to Sergeant Major of the Marine Corps.
constexpr Enlisted kEnlisted[] = {
    {1, 0, Device::None},   {1, 0, Device::Rifles}, {2, 0, Device::Rifles}, {3, 0, Device::Rifles},
    {3, 1, Device::Rifles}, {3, 2, Device::Rifles}, {3, 3, Device::Rifles}, {3, 3, Device::Diamond},
    {3, 3, Device::Bomb},   {3, 3, Device::Star},   {3, 3, Device::Emblem},
};

// Muzzle and butt must be different points, since their distance is the divisor for the unit
// vector.
void PaintRifle(QPainter& p, QPointF muzzle, QPointF butt) {
    // Drawn as a thin barrel with a wider stock towards the butt.
    const QPointF along = (muzzle - butt) / std::hypot(muzzle.x() - butt.x(), muzzle.y() - butt.y());
    // The unit vector turned by 90 degrees; steps along it give the stock its width, 7.2 at the
    // butt narrowing to 3.2 after 12 units.
    const QPointF across(-along.y(), along.x());
    const QPointF stockEnd = butt + along * 12;
    QPainterPath stock = PolygonPath({butt.x() + across.x() * 3.6, butt.y() + across.y() * 3.6,
                                      butt.x() - across.x() * 3.6, butt.y() - across.y() * 3.6,
                                      stockEnd.x() - across.x() * 1.6, stockEnd.y() - across.y() * 1.6,
                                      stockEnd.x() + across.x() * 1.6, stockEnd.y() + across.y() * 1.6});
    p.save();
    // Ink of width 5.2 under gold of width 2.6 leaves a dark edge of 1.3 on both sides of the
    // barrel.
    p.setPen(QPen(kInk, 5.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(butt, muzzle);
    p.setPen(QPen(kGold, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(butt, muzzle);
    p.restore();
    FillOutlined(p, stock, kGold, kInk, 1.2);
}

void PaintDevice(QPainter& p, Device device, QPointF c) {
    // The box only places the metal shading and limits nothing: the bomb's flame rises 20 above c
    // and the emblem's side stars reach 23 to either side.
    const QRectF box(c.x() - 14, c.y() - 14, 28, 28);
    switch (device) {
        case Device::None:
            break;
        case Device::Rifles:
            // The two calls mirror each other about c.x; the second rifle lies on top where they
            // cross.
            PaintRifle(p, {c.x() + 11, c.y() - 12}, {c.x() - 10, c.y() + 11});
            PaintRifle(p, {c.x() - 11, c.y() - 12}, {c.x() + 10, c.y() + 11});
            break;
        case Device::Diamond:
            FillOutlined(
                p, PolygonPath({c.x(), c.y() - 14, c.x() + 9, c.y(), c.x(), c.y() + 14, c.x() - 9, c.y()}),
                GoldBrush(box), kInk, 1.4);
            break;
        case Device::Bomb: {
            QPainterPath flame;
            flame.moveTo(c.x() - 6, c.y() - 1);
            flame.cubicTo(c.x() - 12, c.y() - 10, c.x() - 6, c.y() - 12, c.x() - 6, c.y() - 17);
            flame.cubicTo(c.x() - 2, c.y() - 12, c.x() - 1, c.y() - 16, c.x(), c.y() - 20);
            flame.cubicTo(c.x() + 2, c.y() - 15, c.x() + 3, c.y() - 13, c.x() + 6, c.y() - 17);
            flame.cubicTo(c.x() + 7, c.y() - 11, c.x() + 12, c.y() - 9, c.x() + 6, c.y() - 1);
            flame.closeSubpath();
            FillOutlined(p, flame, GoldBrush(box), kInk, 1.2);
            // The ball's top is at c.y - 4, so it covers the flat base of the flame at c.y - 1.
            QPainterPath ball;
            ball.addEllipse(QPointF(c.x(), c.y() + 5), 9, 9);
            FillOutlined(p, ball, GoldBrush(box), kInk, 1.4);
            break;
        }
        case Device::Star:
            FillOutlined(p, StarPath(c + QPointF(0, 1), 14), GoldBrush(box), kInk, 1.4);
            break;
        case Device::Emblem: {
            // Globe over an anchor with a small spread eagle on top, between two stars.
            const QPointF g = c + QPointF(0, 3);
            p.save();
            // The whole anchor is stroked in ink first and then in thinner gold, so no dark edge
            // cuts across the gold where shank and arms meet.
            p.setPen(QPen(kInk, 4.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(g + QPointF(0, -11), g + QPointF(0, 13));
            // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Starting at 200 and spanning 140 degrees gives the lower part of the
            // ellipse, the curved arms of the anchor.
            p.drawArc(QRectF(g.x() - 10, g.y() + 1, 20, 13), 200 * 16, 140 * 16);
            p.setPen(QPen(kGold, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(g + QPointF(0, -11), g + QPointF(0, 13));
            p.drawArc(QRectF(g.x() - 10, g.y() + 1, 20, 13), 200 * 16, 140 * 16);
            p.restore();
            QPainterPath globe;
            globe.addEllipse(g, 7.5, 7.5);
            FillOutlined(p, globe, GoldBrush(box), kInk, 1.3);
            p.save();
            p.setPen(QPen(kInk, 0.9));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(g, 3.5, 7.5);
            p.drawLine(g + QPointF(-7.5, 0), g + QPointF(7.5, 0));
            p.restore();
            // The eagle overlaps the upper end of the anchor's shank at g.y - 11 and hides it.
            FillOutlined(p,
                         PolygonPath({g.x(), g.y() - 8, g.x() - 9, g.y() - 15, g.x() - 4, g.y() - 12, g.x(),
                                      g.y() - 14, g.x() + 4, g.y() - 12, g.x() + 9, g.y() - 15}),
                         GoldBrush(box), kInk, 1.1);
            FillOutlined(p, StarPath(c + QPointF(-17, 4), 6), GoldBrush(box), kInk, 1.0);
            FillOutlined(p, StarPath(c + QPointF(17, 4), 6), GoldBrush(box), kInk, 1.0);
            break;
        }
    }
}

void PaintEnlisted(QPainter& p, const Enlisted& rank) {
    // Lay the stripes and the device out from y = 0, then move the whole set to the shield's
    // middle.
    const qreal lastApex = (rank.chevrons - 1) * kStripeStep;
    const qreal innerApex = lastApex + kStripe;
    // Height of the last chevron's lower edge where it meets the field's side: x = 15 is 35 units
    // from the middle, a drop of 15.75.
    const qreal armEndAtEdge = lastApex + 35 * kSlope + kStripe;
    // The extra 2.5 repeats the gap between neighbouring stripes (kStripeStep - kStripe).
    const qreal firstRocker = armEndAtEdge + 2.5;
    qreal deviceY = innerApex + 15;
    qreal bottom;
    if (rank.rockers > 0) {
        // Lowest point of the last rocker, in its middle. For three chevrons and three rockers,
        // firstRocker is 39.75 and bottom is 39.75 + 16 + 14 + 5.5 = 75.25.
        bottom = firstRocker + (rank.rockers - 1) * kStripeStep + kRockerSag + kStripe;
        // Rockers leave a taller space under the chevrons, so the device sits 4.5 lower than it
        // does without them.
        deviceY = innerApex + 19.5;
    } else if (rank.device != Device::None) {
        bottom = deviceY + 14;
    } else {
        // With chevrons alone, only 60 percent of the arms' drop counts towards the height. One
        // chevron gives 5.5 + 13.5 = 19.
        bottom = innerApex + 50 * kSlope * 0.6;
    }
    // Centres the set in the band from y = 12 to 86. A height of 19 gives 39.5; the tallest set,
    // 75.25, gives 11.375 and so slightly overfills the band.
    const qreal top = 12 + (74 - bottom) / 2;

    p.save();
    // The clip must be set before the translation, because Qt reads the path in the coordinates in
    // force at that moment. Set afterwards, it would shift down with the stripes.
    p.setClipPath(ShieldPath(5));
    p.translate(0, top);
    for (int i = 0; i < rank.chevrons; ++i)
        FillOutlined(p, ChevronPath(i * kStripeStep), GoldBrush(QRectF(0, i * kStripeStep, 100, 30)), kInk,
                     1.3);
    for (int i = 0; i < rank.rockers; ++i) {
        const qreal y = firstRocker + i * kStripeStep;
        FillOutlined(p, RockerPath(y), GoldBrush(QRectF(0, y, 100, 20)), kInk, 1.3);
    }
    PaintDevice(p, rank.device, QPointF(50, deviceY));
    p.restore();
}

// x is the left edge of an 18-unit bar: 41 centres a single one, while 27 and 55 place a pair
// evenly around x = 50.
void PaintBar(QPainter& p, qreal x, const QColor& metal) {
    const QRectF bar(x, 20, 18, 58);
    QLinearGradient shine(bar.topLeft(), bar.topRight());
    shine.setColorAt(0, metal.darker(130));
    shine.setColorAt(0.4, metal.lighter(140));
    shine.setColorAt(1, metal.darker(150));
    QPainterPath path;
    path.addRoundedRect(bar, 3, 3);
    FillOutlined(p, path, shine, kInk, 1.5);
    p.save();
    p.setPen(QPen(metal.darker(170), 1.0));
    // The engraved line is only stroked; a brush left on the painter would fill over the shine.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bar.adjusted(3.5, 3.5, -3.5, -3.5), 1.5, 1.5);
    p.restore();
}

void PaintOakLeaf(QPainter& p, const QColor& metal) {
    QPainterPath leaf;
    leaf.addEllipse(QPointF(50, 47), 13, 30);
    const struct {
        // Height of a lobe pair, its radius, and its distance from the middle line. The same table
        // places the veins further down, so they follow when a lobe moves.
        qreal y, r, dx;
    } lobes[] = {{26, 7, 9}, {36, 9.5, 13}, {48, 11, 15}, {60, 9.5, 13}, {70, 7, 9}};
    for (const auto& lobe : lobes) {
        QPainterPath left, right;
        left.addEllipse(QPointF(50 - lobe.dx, lobe.y), lobe.r, lobe.r * 0.9);
        right.addEllipse(QPointF(50 + lobe.dx, lobe.y), lobe.r, lobe.r * 0.9);
        // Merging everything into one path gives a single outer outline, without circle edges
        // inside the leaf.
        leaf = leaf.united(left).united(right);
    }
    QPainterPath stem = PolygonPath({47.5, 74, 52.5, 74, 54, 90, 46, 90});
    leaf = leaf.united(stem);
    FillOutlined(p, leaf, MetalBrush(QRectF(20, 15, 60, 75), metal), kInk, 1.5);
    p.save();
    p.setPen(QPen(metal.darker(180), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 20), QPointF(50, 86));
    for (const auto& lobe : lobes) {
        // Each vein rises outwards from the midrib and stops inside its lobe: for {48, 11, 15} it
        // goes from (50, 53) to (29.5, 47), while the lobe reaches out to 24.
        p.drawLine(QPointF(50, lobe.y + 5), QPointF(50 - lobe.dx - lobe.r * 0.5, lobe.y - 1));
        p.drawLine(QPointF(50, lobe.y + 5), QPointF(50 + lobe.dx + lobe.r * 0.5, lobe.y - 1));
    }
    p.restore();
}

void PaintEagle(QPainter& p) {
    // One brush serves all parts, which spreads the metal shading over the whole bird instead of
    // restarting it in each piece.
    const QBrush silver = SilverBrush(QRectF(10, 15, 80, 75));
    // Wings raised and spread, with feather tips along their lower edge.
    QPainterPath left = PolygonPath(
        {46, 48, 36, 54, 33, 47, 25, 50, 23, 42, 15, 43, 15, 35, 9, 33, 11, 20, 24, 27, 36, 32, 45, 38});
    // Mirror image of the left wing, with x replaced by 100 - x; keep both lists in step.
    QPainterPath right = PolygonPath(
        {54, 48, 64, 54, 67, 47, 75, 50, 77, 42, 85, 43, 85, 35, 91, 33, 89, 20, 76, 27, 64, 32, 55, 38});
    FillOutlined(p, left, silver, kInk, 1.4);
    FillOutlined(p, right, silver, kInk, 1.4);
    // Tail fan and body.
    FillOutlined(p, PolygonPath({44, 66, 56, 66, 62, 84, 50, 80, 38, 84}), silver, kInk, 1.4);
    QPainterPath body;
    // The body covers the inner ends of the wings and the top edge of the tail, so it has to
    // follow them.
    body.addEllipse(QPointF(50, 52), 9, 17);
    FillOutlined(p, body, silver, kInk, 1.4);
    // Head turned to its right with a hooked beak.
    QPainterPath head;
    head.addEllipse(QPointF(51, 31), 6.5, 6);
    head = head.united(PolygonPath({55, 28, 63, 31, 57, 35}));
    FillOutlined(p, head, silver, kInk, 1.3);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(53.5, 30), 1.3, 1.3);
    // Feather lines on the breast.
    p.setPen(QPen(kSilver.darker(170), 1.0));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(45, 47 + i * 6), QPointF(55, 47 + i * 6));
    p.restore();
}

// Count must be 1 to 4, as it picks the layout without a check; PaintRank passes index - 17 for
// indexes 18 to 21.
void PaintStars(QPainter& p, int count) {
    struct Star {
        qreal x, y, r;
    };
    // Built once, on the first call. The stars shrink from radius 28 to 14 as their number grows,
    // to fit on the shield.
    static const std::vector<Star> layouts[] = {
        {{50, 48, 28}},
        {{50, 29, 17}, {50, 66, 17}},
        {{50, 27, 15}, {31, 58, 15}, {69, 58, 15}},
        {{32, 32, 14}, {68, 32, 14}, {32, 62, 14}, {68, 62, 14}},
    };
    for (const Star& s : layouts[count - 1])
        FillOutlined(p, StarPath(QPointF(s.x, s.y + 1), s.r, 0.4),
                     MetalBrush(QRectF(s.x - s.r, s.y - s.r, 2 * s.r, 2 * s.r), QColor(0xe8, 0xea, 0xee)),
                     kInk, 1.4);
}

void PaintUnknownRank(QPainter& p) {
    PaintShield(p, kGrey, QColor(0xa0, 0xa4, 0xaa));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(64);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    // Text starts at its baseline, and its extent depends on the font in use. Measuring the
    // finished path and moving its centre to (50, 47) keeps the mark centred even with a
    // substitute font.
    const QRectF bounds = mark.boundingRect();
    mark.translate(50 - bounds.center().x(), 47 - bounds.center().y());
    FillOutlined(p, mark, QColor(0xe4, 0xe6, 0xea), QColor(0x30, 0x32, 0x36), 2.0);
}

}  // namespace

// Draws at the painter's origin, scaling the 100-unit grid to size; size 50 halves every
// coordinate. An index outside 0 to 22 or a size that is not positive returns false before the
// painter is touched.
bool PaintRank(QPainter& p, int index, qreal size) {
    if (index < 0 || index > 22 || size <= 0) return false;
    p.save();
    p.scale(size / kGrid, size / kGrid);
    // Has to be tested before the range from 18 up, or index 22 would ask PaintStars for a fifth
    // layout.
    if (index == 22) {
        PaintUnknownRank(p);
    } else if (index >= 18) {
        // Generals: silver stars on a scarlet field.
        PaintShield(p, kScarlet, kGold);
        PaintStars(p, index - 17);
    } else {
        PaintShield(p, kNavy, kGold);
        // Row 0 of the table belongs to index 1. Indexes 1 to 11 are finished here and then fall
        // to the default case below.
        if (index >= 1 && index <= 11) PaintEnlisted(p, kEnlisted[index - 1]);
        switch (index) {
            case 12:
                PaintBar(p, 41, kGold);
                break;
            case 13:
                PaintBar(p, 41, kSilver);
                break;
            case 14:
                PaintBar(p, 27, kSilver);
                PaintBar(p, 55, kSilver);
                break;
            case 15:
            case 16:
                // Shrinks the leaf around the grid's centre: its stem end moves from y = 90 to
                // 86.8, above the field's tip at 89. The final restore() undoes the transform.
                p.translate(50, 50);
                p.scale(0.92, 0.92);
                p.translate(-50, -50);
                PaintOakLeaf(p, index == 15 ? kGold : kSilver);
                break;
            case 17:
                // At 0.84 the wing tips move from x = 9 and 91 to about 15.6 and 84.4, just inside
                // the field's edges at 15 and 85.
                p.translate(50, 52);
                p.scale(0.84, 0.84);
                p.translate(-50, -52);
                PaintEagle(p);
                break;
            default:
                break;  // 0: a private wears no insignia
        }
    }
    p.restore();
    return true;
}

// Icons are drawn unscaled around (8, 8), within a square of 16 units at the painter's origin. An
// unknown index draws nothing and returns false.
bool PaintStatusIcon(QPainter& p, int index) {
    const QPointF c(8, 8);
    p.save();
    switch (index) {
        case 0:
            p.setPen(QPen(QColor(0x80, 0x84, 0x8a), 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 4.5, 4.5);
            break;
        case 1:
            p.setPen(QPen(QColor(0x50, 0x54, 0x5a), 1.0));
            p.setBrush(QColor(0x9a, 0x9e, 0xa4));
            p.drawEllipse(c, 4.5, 4.5);
            break;
        case 3: {
            // The gradient's centre sits up and to the left of the disc's, which makes it look
            // like a lit ball.
            QRadialGradient glow(c - QPointF(1.5, 1.5), 6);
            glow.setColorAt(0, QColor(0xff, 0xe0, 0x80));
            glow.setColorAt(1, QColor(0xe0, 0x98, 0x10));
            p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1.0));
            p.setBrush(glow);
            p.drawEllipse(c, 5, 5);
            break;
        }
        case 2: {
            // A right-pointing arrow: this is what the rank needs.
            QRadialGradient glow(c - QPointF(2, 2), 9);
            glow.setColorAt(0, QColor(0x6a, 0xa8, 0xf0));
            glow.setColorAt(1, QColor(0x1c, 0x58, 0xb0));
            p.setPen(QPen(QColor(0x0e, 0x30, 0x68), 1.0));
            p.setBrush(glow);
            p.drawEllipse(c, 7.2, 7.2);
            p.setPen(QPen(QColor(0x0e, 0x30, 0x68), 0.6));
            p.setBrush(Qt::white);
            // Symmetrical about y = 8: a shaft from 6.6 to 9.4 and a head from 3.8 to 12.2 with
            // its point at x = 12.6.
            p.drawPath(PolygonPath({3.8, 6.6, 8.2, 6.6, 8.2, 3.8, 12.6, 8, 8.2, 12.2, 8.2, 9.4, 3.8, 9.4}));
            break;
        }
        case 4: {
            // A red cross: requirement not met.
            QPainterPath cross;
            // Both strokes belong to one path, so the dark pass is complete before the red one
            // starts and no dark edge crosses the centre.
            cross.moveTo(3.5, 3.5);
            cross.lineTo(12.5, 12.5);
            cross.moveTo(12.5, 3.5);
            cross.lineTo(3.5, 12.5);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0x60, 0x00, 0x00), 4.2, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(cross);
            p.setPen(QPen(QColor(0xe0, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(cross);
            break;
        }
        case 5: {
            // A green tick: requirement met.
            QPainterPath tick;
            tick.moveTo(2.8, 8.6);
            tick.lineTo(6.4, 12.2);
            tick.lineTo(13.2, 3.8);
            // The tick is an open path; with a brush set, drawPath would fill the triangle between
            // its ends.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0x0c, 0x48, 0x10), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
            p.setPen(QPen(QColor(0x2c, 0xc0, 0x38), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
            break;
        }
        default:
            // Balances the save() above the switch before leaving early; otherwise the caller's
            // own restore() would return to the wrong state.
            p.restore();
            return false;
    }
    p.restore();
    return true;
}

}  // namespace kelmora::painting
