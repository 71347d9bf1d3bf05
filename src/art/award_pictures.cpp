/*
 * Paints badges, ribbons and medals as vector shapes from small tables that turn an index into
 * colours, shapes and emblems. The picture calls fetch an image at the screen's pixel ratio and
 * wrap it in a pixmap. The image calls check the index, then have a common renderer set up the
 * scaled canvas, run the painting and grey the result if asked. The "Into" calls make the same
 * check but paint straight into the caller's painter. The painting code below them trusts the
 * index and uses it in table lookups, so a new entry point has to check the range first.
 */
#include "art/award_pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "art/painting.h"
#include "stats/award_catalogue.h"
#include "stats/award_panels.h"

namespace kelmora {

using namespace painting;

namespace {

const QColor kOutline(0x20, 0x20, 0x20);
const QColor kBronze(0xb0, 0x70, 0x38);
const QColor kSilver(0xc4, 0xc8, 0xcc);
const QColor kGold(0xe0, 0xb4, 0x30);

// Levels 1 to 3 give bronze, silver and gold. Level 0 falls through to plain grey, so even an
// ungreyed base badge has a neutral rim.
QColor LevelMetal(int level) { return level == 1 ? kBronze : level == 2 ? kSilver : level == 3 ? kGold : QColor(0x90, 0x90, 0x90); }

// Turns a picture into its grey version: the same shapes, no colour, a little faded.
void MakeGrey(QImage& image) {
    // Reading the lines as QRgb relies on a format with 32 bits per pixel, which RenderImage
    // creates.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // Fully transparent pixels stay as they are, so the shape of the picture does not
            // change.
            if (a == 0) continue;
            // Premultiplied: grey from the premultiplied channels stays premultiplied.
            const int g = qGray(c);
            // Half the grey value plus 45% of the alpha lifts dark parts and narrows the contrast:
            // an opaque black becomes 0 + 114 = 114, an opaque white 127 + 114 = 241. The cap at
            // the alpha keeps the pixel valid, because a premultiplied channel may not exceed it.
            const int light = std::min(a, g / 2 + a * 45 / 100);
            line[x] = qRgba(light, light, light, a);
        }
    }
}

// Paints in design units of `design` scaled to `size` device-independent pixels at `ratio`
// pixels per unit. Touches no pixmap, so any thread may call it.
QImage RenderImage(QSize size, QSize design, qreal ratio, bool grey, const std::function<void(QPainter&)>& paint) {
    // Rounding up keeps a fractional last row or column: a 95 × 50 picture at ratio 1.5 needs
    // 142.5 × 75 pixels and gets 143 × 75.
    QImage image(QSize(std::ceil(size.width() * ratio), std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the area around the shapes would
    // show garbage.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are changed directly and the image is
        // returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Maps the design box onto the pixels: a badge designed on 100 units and shown at 96 gets
        // a factor of 1.92 at ratio 2, so 100 units cover 192 pixels.
        p.scale(ratio * size.width() / design.width(), ratio * size.height() / design.height());
        paint(p);
    }
    if (grey) MakeGrey(image);
    // Set only after painting. QPainter applies an image's pixel ratio by itself, so setting it
    // earlier would scale the drawing twice.
    image.setDevicePixelRatio(ratio);
    return image;
}

// Paints `painter` (which draws into a w × h box at the origin) centred into `target`.
void Fit(QPainter& p, const QRectF& target, qreal w, qreal h, const std::function<void(QPainter&)>& painter) {
    // The smaller factor keeps the proportions. A 150 × 50 weapon in a 44 × 32 target is limited
    // by its width: 44 / 150 = 0.293, which leaves it about 14.7 high and centred vertically.
    const qreal scale = std::min(target.width() / w, target.height() / h);
    p.save();
    // The shift comes before the scaling because it is measured in the target's units; `w * scale`
    // is the size the drawing has there.
    p.translate(target.center().x() - w * scale / 2, target.center().y() - h * scale / 2);
    p.scale(scale, scale);
    painter(p);
    p.restore();
}

// The 150 × 50 box has to match the units PaintWeapon draws in, as the 60 × 60 box below has to
// match PaintVehicle; a different box would shift and stretch the fit.
void Weapon(QPainter& p, const QRectF& r, int id) {
    Fit(p, r, 150, 50, [id](QPainter& q) { PaintWeapon(q, id); });
}
void Vehicle(QPainter& p, const QRectF& r, int id) {
    Fit(p, r, 60, 60, [id](QPainter& q) { PaintVehicle(q, id); });
}

// ---- badges --------------------------------------------------------------------------------

enum class Emblem { Kit, Weapon, Vehicle, Star, Wrench, Cross, Crate, Hook, Zipline, Grenade };
struct BadgeLook {
    Emblem emblem;
    int id;       // kit, weapon or vehicle id
    QColor field;
};

// Picks emblem and field colour for a badge number. Badges 0 to 6 and 20 to 26 go through the same
// kit table and differ only in the field, so 1 and 21 both show kit 6. A negative number would
// read before the table; the callers' range checks rule that out.
BadgeLook LookOf(int badge) {
    const QColor kit(0x4e, 0x5a, 0x30), weapon(0x70, 0x24, 0x20), vehicle(0x24, 0x3c, 0x68),
        team(0x80, 0x60, 0x18), sf(0x1c, 0x4c, 0x50);
    static constexpr int kKitOf[] = {2, 6, 3, 4, 1, 0, 5};
    if (badge < 7) return {Emblem::Kit, kKitOf[badge], kit};
    if (badge >= 20 && badge < 27) return {Emblem::Kit, kKitOf[badge - 20], sf};
    switch (badge) {
        case 7: return {Emblem::Weapon, 9, weapon};
        case 8: return {Emblem::Weapon, 5, weapon};
        case 9: return {Emblem::Vehicle, 6, vehicle};
        case 10: return {Emblem::Weapon, 11, weapon};
        case 11: return {Emblem::Star, 0, team};
        case 12: return {Emblem::Wrench, 0, team};
        case 13: return {Emblem::Cross, 0, team};
        case 14: return {Emblem::Crate, 0, team};
        case 15: return {Emblem::Vehicle, 2, vehicle};
        case 16: return {Emblem::Vehicle, 0, vehicle};
        case 17: return {Emblem::Vehicle, 1, vehicle};
        case 18: return {Emblem::Vehicle, 3, vehicle};
        case 19: return {Emblem::Vehicle, 4, vehicle};
        case 27: return {Emblem::Grenade, 0, sf};
        case 28: return {Emblem::Hook, 0, sf};
        // Takes 29 and whatever lies above it, so a badge added at the end shows the zipline until
        // it gets its own case.
        default: return {Emblem::Zipline, 0, sf};
    }
}

// Expects a roughly square `r`. Several emblems are drawn on a grid of 40 units, with `s` as the
// size of one unit: a 42 wide box gives s = 1.05.
void PaintEmblem(QPainter& p, const BadgeLook& look, const QRectF& r) {
    switch (look.emblem) {
        case Emblem::Kit: PaintKitBadge(p, look.id, r); break;
        // Weapons are three times as wide as high, so the width limits them. Eight more units on
        // each side raise the scale in a 42 wide box from 0.28 to about 0.39.
        case Emblem::Weapon: Weapon(p, r.adjusted(-8, 0, 8, 0), look.id); break;
        case Emblem::Vehicle: Vehicle(p, r, look.id); break;
        case Emblem::Star: FillOutlined(p, StarPath(r.center(), r.width() * 0.48), kGold, kOutline, 1.2); break;
        case Emblem::Wrench: {
            p.save();
            // With the origin at the centre, the wrench can be described upright and then tilted
            // as a whole.
            p.translate(r.center());
            p.rotate(-45);
            const qreal s = r.width() / 40;
            QPainterPath wrench = Box(-3 * s, -14 * s, 3 * s, 14 * s);
            wrench.addEllipse(QPointF(0, -15 * s), 7 * s, 7 * s);
            wrench.addEllipse(QPointF(0, 15 * s), 6 * s, 6 * s);
            // simplified() joins shaft and heads into one outline, so no inner edges are stroked.
            // Only then is the jaw cut, from above the upper head down to its centre at -15.
            wrench = wrench.simplified().subtracted(Box(-2.5 * s, -24 * s, 2.5 * s, -15 * s));
            FillOutlined(p, wrench, kSilver, kOutline, 1.0);
            p.restore();
            break;
        }
        case Emblem::Cross: {
            const QPointF c = r.center();
            // `a` is half the thickness of an arm and `b` its length from the centre. In a 42 wide
            // box they are about 6.7 and 17.6, so the corners of the arms lie 18.9 out, inside the
            // white disc of radius 21.6.
            const qreal a = r.width() * 0.16, b = r.width() * 0.42;
            QPainterPath cross = Box(c.x() - a, c.y() - b, c.x() + a, c.y() + b);
            cross.addPath(Box(c.x() - b, c.y() - a, c.x() + b, c.y() + a));
            FillOutlined(p, Ellipse(c.x(), c.y(), b + 4, b + 4), Qt::white, kOutline, 1.0);
            FillOutlined(p, cross.simplified(), QColor(0xc8, 0x18, 0x18), kOutline, 1.0);
            break;
        }
        case Emblem::Crate: {
            const QRectF box = r.adjusted(r.width() * 0.12, r.height() * 0.2, -r.width() * 0.12, -r.height() * 0.12);
            FillOutlined(p, Box(box.left(), box.top(), box.right(), box.bottom()), QColor(0x8a, 0x6a, 0x34),
                         kOutline, 1.2);
            p.save();
            p.setPen(QPen(kOutline, 1.2));
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
            p.restore();
            FillOutlined(p, Box(box.left() - 2, box.top() - 5, box.right() + 2, box.top()), QColor(0x6a, 0x50, 0x24),
                         kOutline, 1.0);
            break;
        }
        case Emblem::Zipline: {
            // A cable running down to the right with a trolley and its handle bar.
            const qreal s = r.width() / 40;
            // On the 40 unit grid the cable runs from (2, 8) to (38, 28). The trolley sits at its
            // middle, (20, 18), and the handle bar hangs 14 units lower.
            const QPointF a(r.left() + 2 * s, r.top() + 8 * s), b(r.right() - 2 * s, r.bottom() - 12 * s);
            p.save();
            p.setPen(QPen(QColor(0xd8, 0xd8, 0xd0), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, b);
            const QPointF t = (a + b) / 2;
            FillOutlined(p, Ellipse(t.x(), t.y(), 4 * s, 4 * s), kSilver, kOutline, 1.0);
            p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6 * s));
            p.drawLine(t, t + QPointF(0, 14 * s));
            p.setPen(QPen(QColor(0xe0, 0xb0, 0x40), 3 * s, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(t + QPointF(-8 * s, 14 * s), t + QPointF(8 * s, 14 * s));
            p.restore();
            break;
        }
        case Emblem::Grenade: {
            // A flash grenade: a can with its lever and ring, and rays around it.
            const QPointF c = r.center();
            const qreal s = r.width() / 40;
            p.save();
            p.setPen(QPen(QColor(0xf0, 0xe0, 0x80), 1.5 * s, Qt::SolidLine, Qt::RoundCap));
            // Eight rays, 45 degrees apart, run from 13 to 19 units out: they start beyond the
            // can, which ends 11 below the centre, and stay within the 20 units to the edge of the
            // box.
            for (int k = 0; k < 8; ++k) {
                const qreal angle = k * M_PI / 4;
                p.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * 13 * s,
                           c + QPointF(std::cos(angle), std::sin(angle)) * 19 * s);
            }
            p.restore();
            FillOutlined(p, Box(c.x() - 6 * s, c.y() - 8 * s, c.x() + 6 * s, c.y() + 11 * s), QColor(0x50, 0x58, 0x48),
                         kOutline, 1.0);
            FillOutlined(p, Box(c.x() - 3 * s, c.y() - 12 * s, c.x() + 3 * s, c.y() - 8 * s), kSilver, kOutline, 0.8);
            FillOutlined(p, Box(c.x() + 3 * s, c.y() - 11 * s, c.x() + 8 * s, c.y() + 2 * s), kSilver, kOutline, 0.8);
            break;
        }
        case Emblem::Hook: {
            p.save();
            p.setPen(QPen(kSilver, 3.5, Qt::SolidLine, Qt::RoundCap));
            const QPointF c = r.center();
            const qreal s = r.width() / 40;
            p.drawLine(QPointF(c.x(), c.y() - 16 * s), QPointF(c.x(), c.y() + 8 * s));
            // The sign of `side` mirrors the claw, so both halves come from one curve and stay
            // symmetrical.
            for (int side : {-1, 1}) {
                QPainterPath claw(QPointF(c.x(), c.y() + 8 * s));
                claw.quadTo(QPointF(c.x() + side * 14 * s, c.y() + 10 * s), QPointF(c.x() + side * 12 * s, c.y() - 2 * s));
                p.drawPath(claw);
            }
            p.setPen(QPen(QColor(0xd8, 0xc8, 0x98), 2));
            // drawArc counts in sixteenths of a degree, so 360 * 16 is a full ring. It ends 14
            // units above the centre and the shaft starts at 16, so the two overlap.
            p.drawArc(QRectF(c.x() - 6 * s, c.y() - 24 * s, 12 * s, 10 * s), 0, 360 * 16);
            p.restore();
            break;
        }
    }
}

// Paints in a 100 × 100 box and splits the picture number into badge and level. Number 87 is 21 ×
// 4 + 3: badge 21 at level 3, a golden octagon with kit 6 and three stars. Level 0 is not greyed
// here; BadgeImage asks for that.
void PaintBadge(QPainter& p, int image) {
    const int badge = image / awards::kBadgeLevels;
    const int level = image % awards::kBadgeLevels;
    const BadgeLook look = LookOf(badge);
    const QColor metal = LevelMetal(level);
    const bool sf = badge >= 20;
    // Bf2 badges are shields, Special Forces badges octagons.
    const QPainterPath outer = sf ? PolygonPath({30, 3, 70, 3, 97, 30, 97, 70, 70, 97, 30, 97, 3, 70, 3, 30})
                                  : PolygonPath({8, 4, 92, 4, 92, 52, 50, 97, 8, 52});
    const QPainterPath inner = sf ? PolygonPath({33, 10, 67, 10, 90, 33, 90, 67, 67, 90, 33, 90, 10, 67, 10, 33})
                                  : PolygonPath({15, 11, 85, 11, 85, 50, 50, 88, 15, 50});
    FillOutlined(p, outer, MetalBrush(QRectF(0, 0, 100, 100), metal), kOutline, 1.5);
    // The centre of the glow lies up and to the left of the middle, which makes the field look lit
    // from there.
    QRadialGradient field(QPointF(45, 35), 70);
    field.setColorAt(0, look.field.lighter(150));
    field.setColorAt(1, look.field.darker(130));
    FillOutlined(p, inner, field, metal.darker(160), 1.0);
    // The emblem ends at 62 on octagons and at 56 on shields, which leaves room below it for the
    // stars centred at 75 and 68.
    const QRectF emblem = sf ? QRectF(28, 18, 44, 44) : QRectF(29, 14, 42, 42);
    PaintEmblem(p, look, emblem);
    // One to three stars in the rim's metal tell the level apart at a glance.
    for (int s = 0; s < level; ++s) {
        // Centres the row on x = 50 with 15 units between stars: one star at 50, two at 42.5 and
        // 57.5, three at 35, 50 and 65. The division by 2.0 keeps the half step that integers
        // would lose.
        const qreal x = 50 + (s - (level - 1) / 2.0) * 15;
        FillOutlined(p, StarPath(QPointF(x, sf ? 75 : 68), 6.5), metal.lighter(115), kOutline, 0.8);
    }
}

// ---- ribbons -------------------------------------------------------------------------------

struct Stripes {
    // Written without alpha. QColor ignores the alpha of a QRgb and makes the colour opaque, so
    // 0x3a7fd0 paints solid.
    QRgb colours[3];
    int pattern;
};

// Indexed by ribbon number, but medals use it too, for their drapes and the band on the shields:
// changing or reordering a row also changes medals. A missing row would be filled with zeros and
// paint all black.
const Stripes kRibbonStripes[awards::kRibbonCount] = {
    {{0x3a7fd0, 0xffffff, 0xc0282a}, 0}, {{0x6b4a24, 0x3e6a2a, 0xe8d8a8}, 1}, {{0x1a3a80, 0xf0c020, 0xffffff}, 2},
    {{0x80202a, 0xf0c020, 0x1a3a80}, 3}, {{0x58a0e0, 0xffffff, 0x203060}, 1}, {{0x404a28, 0xc09030, 0x101010}, 0},
    {{0xc06020, 0x202020, 0xf0e0c0}, 2}, {{0x902030, 0xffffff, 0x1a3a80}, 3}, {{0xd02020, 0xf0d020, 0x203020}, 0},
    {{0xc8a060, 0x206030, 0x101010}, 2}, {{0x305878, 0xd0d0d0, 0x202020}, 1}, {{0xc02828, 0xf0c020, 0x1a3a80}, 0},
    {{0x1a3a80, 0xc02828, 0xffffff}, 1}, {{0x2a60b0, 0xffffff, 0x70a8e0}, 2}, {{0x1a3a80, 0xc02828, 0xf0c020}, 3},
    {{0xc02828, 0xffffff, 0x206030}, 2}, {{0x802040, 0xffffff, 0xf0c020}, 0}, {{0x203060, 0xf0c020, 0x802020}, 1},
    {{0x101820, 0xf0c020, 0x305078}, 0}, {{0x4a2040, 0x6a90c0, 0x101010}, 1}, {{0x203a70, 0xffffff, 0xc02828}, 2},
    {{0x206030, 0xffffff, 0x101010}, 3}, {{0x70502a, 0xc02828, 0x1a1a1a}, 0}, {{0x5a5a30, 0xd0b070, 0x2a2a18}, 1},
    {{0x505860, 0xf08020, 0x101010}, 2}, {{0x3a4a2a, 0xa0a0a0, 0xf0c020}, 3}, {{0x1a3a80, 0xffffff, 0xc02828}, 3},
    {{0x2a5070, 0xf0c020, 0xa0a0a0}, 0},
};

// Stripe widths across half a ribbon (the other half mirrors it), as colour indexes 0..2.
void PaintStripes(QPainter& p, const QRectF& r, const Stripes& s) {
    // Each pair is a colour index and a width. The widths of each pattern add up to 32, though the
    // code sums them itself, so a new pattern may have another total. The table is built once, on
    // first use, and C++ makes that initialisation safe across threads.
    static const std::vector<std::pair<int, int>> kPatterns[] = {
        {{0, 10}, {1, 4}, {2, 6}, {1, 4}, {0, 8}},
        {{1, 4}, {0, 12}, {2, 4}, {0, 6}, {1, 6}},
        {{2, 6}, {1, 3}, {0, 10}, {1, 3}, {2, 10}},
        {{0, 4}, {1, 4}, {0, 4}, {2, 12}, {1, 8}},
    };
    const auto& pattern = kPatterns[s.pattern % 4];
    qreal total = 0;
    for (const auto& [c, w] : pattern) total += w;
    const qreal unit = r.width() / (2 * total);
    qreal x = r.left();
    for (int half = 0; half < 2; ++half) {
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            // The second half reads the pattern backwards, so the last stripe meets its mirror
            // image in the middle: in pattern 0 the closing 8 becomes one stripe of 16 out of 64
            // units.
            const auto& [c, w] = half == 0 ? pattern[k] : pattern[pattern.size() - 1 - k];
            // The extra 0.3 lets neighbours overlap, so no thin gap shows through at the smoothed
            // edges. `x` moves on by the exact width, so the overlap does not add up.
            Fill(p, Box(x, r.top(), x + w * unit + 0.3, r.bottom()), QColor(s.colours[c]));
            x += w * unit;
        }
    }
}

void PaintRibbon(QPainter& p, int ribbon) {
    const QRectF r(2, 6, 91, 38);
    PaintStripes(p, r, kRibbonStripes[ribbon]);
    // Special Forces and Euro/Armored Fury ribbons carry a small device in the middle.
    if (ribbon >= 18) FillOutlined(p, StarPath(r.center(), 7), kGold, kOutline, 0.8);
    // Light at the top and dark at the bottom give the flat stripes a curve. Painted after the
    // star, so the star is shaded with the cloth; the outline comes last and stays crisp.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(255, 255, 255, 70));
    shade.setColorAt(0.5, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 70));
    Fill(p, Box(r.left(), r.top(), r.right(), r.bottom()), shade);
    FillOutlined(p, Box(r.left(), r.top(), r.right(), r.bottom()), Qt::NoBrush, kOutline, 1.2);
}

// ---- medals --------------------------------------------------------------------------------

enum class Pendant { Star, Heart, Disc, Cross, Crescent, Shield };
struct MedalLook {
    Pendant shape;
    QColor metal;
    Emblem emblem;  // inside a disc or shield; Kit means none
    // Weapon or vehicle id for those emblems. On a star pendant the value 1 selects the blue inner
    // star instead, and -1 goes with medals that have no emblem.
    int id;
};

// Medals 0 to 17 are listed one by one; higher numbers share the shield and take their weapon from
// a table. Medal 20 uses entry 2, weapon 7, and the remainder keeps the lookup inside the seven
// entries, so medal 25 starts again at weapon 9.
MedalLook MedalLookOf(int m) {
    switch (m) {
        case 0: return {Pendant::Star, kGold, Emblem::Kit, -1};
        case 1: return {Pendant::Star, kSilver, Emblem::Kit, -1};
        case 2: return {Pendant::Star, kBronze, Emblem::Kit, -1};
        case 3: return {Pendant::Heart, QColor(0x70, 0x28, 0x90), Emblem::Kit, -1};
        case 4: return {Pendant::Disc, kGold, Emblem::Star, 0};
        case 5: return {Pendant::Disc, kBronze, Emblem::Weapon, 0};
        case 6: return {Pendant::Disc, kSilver, Emblem::Weapon, 4};
        case 7: return {Pendant::Disc, kGold, Emblem::Weapon, 4};
        case 8: return {Pendant::Cross, kBronze, Emblem::Kit, -1};
        case 9: return {Pendant::Crescent, kGold, Emblem::Kit, -1};
        case 10: return {Pendant::Disc, QColor(0xc8, 0x28, 0x20), Emblem::Star, 0};
        case 11: return {Pendant::Star, kGold, Emblem::Star, 1};
        case 12: return {Pendant::Disc, kBronze, Emblem::Weapon, 2};
        case 13: return {Pendant::Disc, kSilver, Emblem::Vehicle, 3};
        case 14: return {Pendant::Disc, kSilver, Emblem::Vehicle, 1};
        case 15: return {Pendant::Disc, kSilver, Emblem::Vehicle, 0};
        case 16: return {Pendant::Disc, kBronze, Emblem::Cross, 0};
        case 17: return {Pendant::Cross, kGold, Emblem::Star, 0};
        default: {
            // Special Forces and Euro Forces: a shield with the army's typical weapon.
            static constexpr int kWeaponOf[] = {9, 4, 7, 2, 8, 1, 0};
            return {Pendant::Shield, m == 24 ? QColor(0x28, 0x40, 0xa0) : QColor(0x30, 0x48, 0x40), Emblem::Weapon,
                    kWeaponOf[(m - 18) % 7]};
        }
    }
}

// Paints in a 105 × 105 box: drape, ring, then the pendant over both. The drape borrows a row of
// the ribbon table, 7 rows further for each medal: medal 0 takes row 3, medal 1 row 10.
void PaintMedal(QPainter& p, int m) {
    // The drape: a short ribbon folded to a point above the pendant.
    const Stripes& stripes = kRibbonStripes[(m * 7 + 3) % awards::kRibbonCount];
    p.save();
    // The clip cuts the rectangular stripes to the pointed drape. It is dropped before the same
    // polygon is outlined, since it would otherwise hide the outer half of the line.
    p.setClipPath(PolygonPath({30, 2, 75, 2, 75, 38, 52.5, 48, 30, 38}));
    PaintStripes(p, QRectF(30, 2, 45, 46), stripes);
    p.restore();
    FillOutlined(p, PolygonPath({30, 2, 75, 2, 75, 38, 52.5, 48, 30, 38}), Qt::NoBrush, kOutline, 1.2);

    const MedalLook look = MedalLookOf(m);
    const QPointF c(52.5, 72);
    const QBrush metal = MetalBrush(QRectF(20, 44, 65, 58), look.metal);
    FillOutlined(p, Ellipse(52.5, 47, 5, 4), kGold, kOutline, 1.0);  // the ring
    switch (look.shape) {
        case Pendant::Star:
            FillOutlined(p, StarPath(c, 31, 0.45), metal, kOutline, 1.4);
            if (look.id == 1) FillOutlined(p, StarPath(c, 12, 0.45), QColor(0x20, 0x40, 0x90), kOutline, 0.8);
            else FillOutlined(p, StarPath(c, 10, 0.45), look.metal.lighter(125), kOutline, 0.6);
            return;
        case Pendant::Heart: {
            QPainterPath heart;
            // Starts at the lower tip, runs up the left side to the notch and back down the right.
            // The x values mirror around 52.5, so a left and its right partner add up to 105, such
            // as 20 and 85.
            heart.moveTo(52.5, 98);
            heart.cubicTo(20, 78, 22, 50, 40, 50);
            heart.cubicTo(48, 50, 52.5, 57, 52.5, 60);
            heart.cubicTo(52.5, 57, 57, 50, 65, 50);
            heart.cubicTo(83, 50, 85, 78, 52.5, 98);
            FillOutlined(p, heart, MetalBrush(QRectF(20, 48, 65, 52), look.metal), kGold, 2.5);
            return;
        }
        case Pendant::Cross: {
            QPainterPath cross = PolygonPath({44, 44, 61, 44, 58, 63, 80, 60, 80, 78, 58, 75, 61, 100, 44, 100, 47, 75,
                                              25, 78, 25, 60, 47, 63});
            FillOutlined(p, cross, metal, kOutline, 1.3);
            // The side arms are centred on y = 69, not on the pendant's centre at 72, so the
            // middle ornament goes to 69 to sit on the crossing.
            if (look.emblem == Emblem::Star) FillOutlined(p, StarPath(QPointF(52.5, 69), 9), kGold, kOutline, 0.7);
            else FillOutlined(p, Ellipse(52.5, 69, 7, 7), QColor(0x20, 0x40, 0x90), kOutline, 0.8);
            return;
        }
        case Pendant::Crescent: {
            // Cutting a smaller circle, shifted up and to the right, leaves a crescent that is
            // thickest at the lower left. The star then sits in the opening.
            QPainterPath moon = Ellipse(52.5, 73, 26, 26).subtracted(Ellipse(62, 67, 22, 22));
            FillOutlined(p, moon, metal, kOutline, 1.3);
            FillOutlined(p, StarPath(QPointF(62, 70), 8), kGold, kOutline, 0.7);
            return;
        }
        case Pendant::Disc:
        case Pendant::Shield: {
            const QPainterPath body = look.shape == Pendant::Disc
                                          ? Ellipse(c.x(), c.y(), 28, 28)
                                          : PolygonPath({26, 48, 79, 48, 79, 78, 52.5, 101, 26, 78});
            FillOutlined(p, body, metal, kOutline, 1.4);
            const QPainterPath face = look.shape == Pendant::Disc
                                          ? Ellipse(c.x(), c.y(), 22, 22)
                                          : PolygonPath({32, 54, 73, 54, 73, 76, 52.5, 94, 32, 76});
            FillOutlined(p, face, look.metal.darker(125), look.metal.darker(170), 1.0);
            // The area for the emblem, 32 units square around the pendant's centre. Weapons get 6
            // more on each side because their width limits them.
            const QRectF inner(c.x() - 16, c.y() - 16, 32, 32);
            if (look.emblem == Emblem::Weapon) Weapon(p, inner.adjusted(-6, 0, 6, 0), look.id);
            else if (look.emblem == Emblem::Vehicle) Vehicle(p, inner, look.id);
            else if (look.emblem == Emblem::Star) FillOutlined(p, StarPath(c, 14), kGold, kOutline, 0.8);
            else if (look.emblem == Emblem::Cross) PaintEmblem(p, {Emblem::Cross, 0, {}}, inner.adjusted(4, 4, -4, -4));
            if (look.shape == Pendant::Shield) {  // the Special Forces' army colour as a band
                // The row lies between 18 and 24: medal 18 gives 18 + 4 = 22. The band fills the
                // top of the face, from 54 to 59, above the weapon, which is only about 15 units
                // high around 72.
                FillOutlined(p, Box(32, 54, 73, 59), QColor(kRibbonStripes[18 + m % 7].colours[0]), Qt::transparent, 0);
            }
            return;
        }
    }
}

}  // namespace

// An index out of range passes through as a null image and comes back as a null pixmap. Nothing is
// kept here, so each call paints the picture again.
QPixmap BadgePicture(int image) { return QPixmap::fromImage(BadgeImage(image, painting::ScreenPixelRatio())); }

QPixmap RibbonPicture(int ribbon, bool coloured) {
    return QPixmap::fromImage(RibbonImage(ribbon, coloured, painting::ScreenPixelRatio()));
}

QPixmap MedalPicture(int medal, bool coloured) {
    return QPixmap::fromImage(MedalImage(medal, coloured, painting::ScreenPixelRatio()));
}

QImage BadgeImage(int image, qreal ratio) {
    // This check protects the table lookups in the painting code, which do not test the index
    // themselves.
    if (image < 0 || image >= awards::kBadgeImages) return {};
    // A remainder of 0 marks the base picture of a badge, which is the one shown in grey: image 8
    // is badge 2 in grey, image 11 the same badge in gold.
    return RenderImage(kBadgePictureSize, QSize(100, 100), ratio, image % awards::kBadgeLevels == 0,
                       [=](QPainter& p) { PaintBadge(p, image); });
}

QImage RibbonImage(int ribbon, bool coloured, qreal ratio) {
    if (ribbon < 0 || ribbon >= awards::kRibbonCount) return {};
    // Design size and picture size are equal, so one design unit is one device-independent pixel;
    // medals do the same.
    return RenderImage(kRibbonPictureSize, kRibbonPictureSize, ratio, !coloured, [=](QPainter& p) { PaintRibbon(p, ribbon); });
}

QImage MedalImage(int medal, bool coloured, qreal ratio) {
    if (medal < 0 || medal >= awards::kMedalCount) return {};
    return RenderImage(kMedalPictureSize, kMedalPictureSize, ratio, !coloured, [=](QPainter& p) { PaintMedal(p, medal); });
}

bool PaintBadgeInto(QPainter& p, int image, const QRectF& target) {
    if (image < 0 || image >= awards::kBadgeImages) return false;
    // Smoothing is up to the caller here: RenderImage sets its render hints on its own painter,
    // not on this one.
    Fit(p, target, 100, 100, [=](QPainter& q) { PaintBadge(q, image); });
    return true;
}

bool PaintRibbonInto(QPainter& p, int ribbon, const QRectF& target) {
    if (ribbon < 0 || ribbon >= awards::kRibbonCount) return false;
    Fit(p, target, kRibbonPictureSize.width(), kRibbonPictureSize.height(), [=](QPainter& q) { PaintRibbon(q, ribbon); });
    return true;
}

bool PaintMedalInto(QPainter& p, int medal, const QRectF& target) {
    if (medal < 0 || medal >= awards::kMedalCount) return false;
    Fit(p, target, kMedalPictureSize.width(), kMedalPictureSize.height(), [=](QPainter& q) { PaintMedal(q, medal); });
    return true;
}

QPixmap AwardListPicture(const QString& listName, int index) {
    if (listName == QLatin1String(kBadgePictureList)) return BadgePicture(index);
    // The second half of the list repeats the ribbons in grey: index kRibbonCount + 5 is ribbon 5
    // without colour. The medal list below works the same way.
    if (listName == QLatin1String(kRibbonPictureList))
        return RibbonPicture(index % awards::kRibbonCount, index < awards::kRibbonCount);
    if (listName == QLatin1String(kMedalPictureList))
        return MedalPicture(index % awards::kMedalCount, index < awards::kMedalCount);
    return {};
}

int AwardListCount(const QString& listName) {
    if (listName == QLatin1String(kBadgePictureList)) return awards::kBadgeImages;
    // Twice the number of ribbons, for the coloured and the grey set. Badges are not doubled,
    // since their grey pictures are already counted as level 0. This has to stay in step with the
    // index split in AwardListPicture.
    if (listName == QLatin1String(kRibbonPictureList)) return 2 * awards::kRibbonCount;
    if (listName == QLatin1String(kMedalPictureList)) return 2 * awards::kMedalCount;
    return 0;
}

}  // namespace kelmora
