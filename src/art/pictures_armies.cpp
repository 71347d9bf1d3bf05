// Favourite army and kit: a soldier of the army, in its uniform and headgear, in front of
// the army's colours, with the kit's emblem in the lower right corner.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "art/painting.h"

namespace kelmora::painting {
namespace {

// The drawing area in units. It must match kArmyKitPictureSize, and the fixed coordinates below
// assume it.
constexpr qreal kW = 80, kH = 100;
const QColor kLine(0x14, 0x12, 0x10);
// Spans 49 to 78 across and 69 to 98 down, two units short of the right and bottom edges.
const QRectF kKitBadge(49, 69, 29, 29);

enum class Headgear { Helmet, Beret, Boonie, GasMask, Balaclava, Bandana, Keffiyeh };
enum class Camo { None, Pixels, Blobs };

// One row of kArmies. The camo colours are read only when the pattern is not None. What gearDetail
// colours depends on the headgear: the helmet's side lines, the beret's star, the boonie's band,
// the bandana's dots or the scarf's weave.
struct Army {
    void (*colours)(QPainter&);
    QColor uniform;
    QColor camo[3];
    Camo pattern;
    QColor skin;
    Headgear headgear;
    QColor gear;  // helmet, beret, hat, mask or cloth colour
    QColor gearDetail;
};

// Equal horizontal bands from top to bottom; three colours give bands of 33.3 units. Each band
// reaches 0.5 further down and the next one paints over that, so no antialiased seam shows between
// them.
void Stripes(QPainter& p, std::initializer_list<QColor> colours) {
    const qreal h = kH / colours.size();
    qreal y = 0;
    for (const QColor& c : colours) {
        Fill(p, Box(0, y, kW, y + h + 0.5), c);
        y += h;
    }
}

// ---- Army colours behind the soldier ----

void UsaColours(QPainter& p) {
    // Thirteen bands of about 7.7 units. Even numbers are red, so the first and the last are red,
    // and the extra 0.3 hides the seams.
    for (int i = 0; i < 13; ++i)
        Fill(p, Box(0, i * kH / 13, kW, (i + 1) * kH / 13 + 0.3),
             i % 2 ? QColor(0xf0, 0xf0, 0xf0) : QColor(0xb8, 0x22, 0x34));
    // Seven bands high, about 53.8 units, so its lower edge meets the edge of a band.
    Fill(p, Box(0, 0, 36, 7 * kH / 13), QColor(0x2a, 0x34, 0x6c));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    // Odd rows shift by half a step. The last dot of such a row is centred at 4 + 28 + 3.5 = 35.5,
    // just within the blue field's width of 36.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) p.drawEllipse(QPointF(4 + c * 7 + (r % 2) * 3.5, 4 + r * 7.3), 1, 1);
    p.restore();
}

void MecColours(QPainter& p) {
    Stripes(p, {QColor(0x1e, 0x7a, 0x3a), QColor(0xf0, 0xf0, 0xe8), QColor(0x20, 0x20, 0x20)});
    // Painted after the stripes because it lies on top of them.
    Fill(p, PolygonPath({0, 0, 26, 50, 0, 100}), QColor(0xb0, 0x20, 0x24));
}

void PlaColours(QPainter& p) {
    Fill(p, Box(0, 0, kW, kH), QColor(0xc8, 0x1c, 0x18));
    const QColor gold(0xf8, 0xd8, 0x30);
    Fill(p, StarPath(QPointF(14, 16), 10), gold);
    Fill(p, StarPath(QPointF(28, 6), 3.2), gold);
    Fill(p, StarPath(QPointF(32, 12), 3.2), gold);
    Fill(p, StarPath(QPointF(32, 20), 3.2), gold);
    Fill(p, StarPath(QPointF(28, 26), 3.2), gold);
}

void SealColours(QPainter& p) {
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(0x18, 0x28, 0x58));
    g.setColorAt(1, QColor(0x08, 0x10, 0x28));
    Fill(p, Box(0, 0, kW, kH), g);
    // A trident rising behind the soldier.
    const QColor gold(0xc8, 0xa0, 0x40);
    Fill(p, Box(38, 4, 42, 60), gold);
    Fill(p, PolygonPath({16, 28, 64, 28, 64, 32, 16, 32}), gold);
    // Each prong stands on the upper edge of the crossbar at y = 28, and the middle one continues
    // the shaft.
    for (const qreal x : {18.0, 40.0, 62.0}) Fill(p, PolygonPath({x - 4, 28, x, 3, x + 4, 28}), gold);
}

void SasColours(QPainter& p) {
    Fill(p, Box(0, 0, kW, kH), QColor(0xc8, 0xb8, 0x90));
    Fill(p, PolygonPath({0, 60, 80, 20, 80, 100, 0, 100}), QColor(0x1c, 0x1c, 0x20));
    // The lower edge of this band is the upper edge of the dark area above, so the two must be
    // moved together.
    Fill(p, PolygonPath({0, 56, 80, 16, 80, 20, 0, 60}), QColor(0x2a, 0x5a, 0x9a));
}

void SpeznasColours(QPainter& p) {
    Stripes(p, {QColor(0xf4, 0xf4, 0xf4), QColor(0x1c, 0x44, 0xa8), QColor(0xd0, 0x20, 0x20)});
}

void MecsfColours(QPainter& p) {
    Fill(p, Box(0, 0, kW, kH), QColor(0x1c, 0x4a, 0x28));
    Fill(p, PolygonPath({0, 30, 80, 70, 80, 100, 0, 60}), QColor(0x18, 0x18, 0x18));
    // Cutting a smaller circle, shifted right and up, out of the larger one leaves a crescent open
    // towards the upper right.
    QPainterPath crescent = Ellipse(64, 16, 10, 10).subtracted(Ellipse(68, 14, 8.5, 8.5));
    Fill(p, crescent, QColor(0xe0, 0xc0, 0x40));
}

void RebelColours(QPainter& p) {
    QLinearGradient g(0, 0, kW, kH);
    g.setColorAt(0, QColor(0x9a, 0x3a, 0x24));
    g.setColorAt(1, QColor(0x50, 0x1c, 0x14));
    Fill(p, Box(0, 0, kW, kH), g);
    // Partly transparent, so the gradient stays visible through the dark band.
    Fill(p, PolygonPath({0, 0, 30, 0, 80, 70, 80, 100, 70, 100, 0, 20}), QColor(0x18, 0x18, 0x18, 200));
    Fill(p, StarPath(QPointF(64, 18), 11), QColor(0xf0, 0xe8, 0xd0));
}

void InsurgentColours(QPainter& p) {
    Fill(p, Box(0, 0, kW, kH), QColor(0xc8, 0xb0, 0x78));
    Fill(p, Box(0, 0, kW, 22), QColor(0x20, 0x20, 0x1c));
    Fill(p, Box(0, 22, kW, 28), QColor(0x5a, 0x6a, 0x30));
    p.save();
    p.setPen(QPen(QColor(0xa8, 0x90, 0x60), 1.0));
    // Each line rises by 4 units to the right. The first ends at y = 32, still below the green
    // band that stops at 28.
    for (qreal y = 36; y < kH; y += 6) p.drawLine(QPointF(0, y), QPointF(kW, y - 4));
    p.restore();
}

void EuroColours(QPainter& p) {
    Fill(p, Box(0, 0, kW, kH), QColor(0x1c, 0x3c, 0x98));
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees around (40, 40). As y grows downwards, star 0 is at (67, 40) and
        // star 3 at (40, 67), below the centre.
        const qreal a = qDegreesToRadians(i * 30.0);
        Fill(p, StarPath(QPointF(40 + std::cos(a) * 27, 40 + std::sin(a) * 27), 3.6),
             QColor(0xf8, 0xd8, 0x20));
    }
}

// ---- Soldier ----

QPainterPath TorsoPath() {
    QPainterPath torso;
    // The lower corners lie one unit below the picture, which keeps the outline along the bottom
    // edge out of sight.
    torso.moveTo(4, 101);
    torso.lineTo(7, 86);
    torso.cubicTo(9, 76, 18, 72, 29, 69);
    torso.lineTo(51, 69);
    torso.cubicTo(62, 72, 71, 76, 73, 86);
    torso.lineTo(76, 101);
    torso.closeSubpath();
    return torso;
}

// Camouflage over `area`, from a fixed seed so each army keeps its pattern.
void Camouflage(QPainter& p, const QPainterPath& area, const Army& army, int seed) {
    // Armies without a pattern leave their camo colours unset, so they must not get past this
    // point.
    if (army.pattern == Camo::None) return;
    // The shifts below could never leave a state of zero. Soldier passes seeds 1 to 10 and the
    // headgear adds at most 11; the products stay far below 2166136261, so the start value is not
    // zero.
    quint32 state = 2166136261u ^ (seed * 16777619u);
    // Each call advances the shared state, so an added or removed draw changes every spot that
    // follows it.
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 16 bits give a number from 0 up to, but not including, 1.
        return (state & 0xffff) / 65536.0;
    };
    const QRectF r = area.boundingRect();
    p.save();
    // Intersecting keeps the card's clip in force; replacing it would let spots on the torso spill
    // over the rounded corners.
    p.setClipPath(area, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // The three colours take turns, which spreads them evenly over the 70 spots.
        p.setBrush(army.camo[i % 3]);
        const QPointF at(r.left() + next() * r.width(), r.top() + next() * r.height());
        if (army.pattern == Camo::Pixels) {
            const qreal s = 1.6 + next() * 1.6;
            // The factor is 1 or 2, so a block is either square or twice as wide as high, with a
            // height from 1.6 to just under 3.2.
            p.drawRect(QRectF(at, QSizeF(s * (1 + int(next() * 2)), s)));
        } else {
            p.drawEllipse(at, 2 + next() * 3, 1.5 + next() * 2);
        }
    }
    p.restore();
}

// Draws the whole face, or with `eyesOnly` just the eyes and brows for headgear that has already
// painted a slit of skin. The eye positions are the same in both cases, so the slits must lie
// around y = 47.
void Face(QPainter& p, const Army& army, bool eyesOnly) {
    const QColor skin = army.skin;
    if (!eyesOnly) {
        // The ears come first, so the head's oval, whose left edge is at x = 27, covers their
        // inner halves.
        Fill(p, Ellipse(27, 48, 2.5, 4), skin.darker(112));
        Fill(p, Ellipse(53, 48, 2.5, 4), skin.darker(112));
        // The centre lies up and left of the middle of the face, which puts the light on that
        // side.
        QRadialGradient shade(QPointF(37, 42), 18);
        shade.setColorAt(0, skin.lighter(108));
        shade.setColorAt(1, skin.darker(115));
        FillOutlined(p, Ellipse(40, 47, 13, 15.5), shade, skin.darker(170), 0.8);
    }
    Fill(p, Ellipse(35, 47, 1.5, 1.2), kLine);
    Fill(p, Ellipse(45, 47, 1.5, 1.2), kLine);
    p.save();
    p.setPen(QPen(skin.darker(200), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32.5, 43.5), QPointF(37.5, 43.8));
    p.drawLine(QPointF(42.5, 43.8), QPointF(47.5, 43.5));
    if (!eyesOnly) {
        p.setPen(QPen(skin.darker(140), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 48.5), QPointF(39, 53));
        p.drawLine(QPointF(39, 53), QPointF(41, 53));
        p.setPen(QPen(skin.darker(170), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36.5, 57), QPointF(43.5, 57));
    }
    p.restore();
}

void Helmet(QPainter& p, const Army& army, int seed) {
    QPainterPath helmet;
    helmet.moveTo(23, 45);
    helmet.cubicTo(21, 22, 59, 22, 57, 45);
    // The front edge arches up to y = 41.5 in the middle, which leaves the brows at about 43.5
    // uncovered.
    helmet.quadTo(40, 38, 23, 45);
    helmet.closeSubpath();
    FillOutlined(p, helmet, MetalBrush(helmet.boundingRect(), army.gear), kLine, 1.0);
    // The offset gives the helmet a different pattern from the torso in the same colours.
    Camouflage(p, helmet, army, seed + 7);
    p.save();
    p.setPen(QPen(army.gearDetail, 1.2));
    p.drawLine(QPointF(25, 44), QPointF(33, 60));
    p.drawLine(QPointF(55, 44), QPointF(47, 60));
    p.restore();
}

void Beret(QPainter& p, const Army& army) {
    QPainterPath beret;
    beret.moveTo(26, 39);
    beret.cubicTo(20, 30, 34, 22, 50, 25);
    beret.cubicTo(62, 27, 62, 36, 55, 39);
    beret.closeSubpath();
    FillOutlined(p, beret, MetalBrush(beret.boundingRect(), army.gear), kLine, 1.0);
    // The band covers the lower edge of the beret at y = 39, so it has to follow it.
    FillOutlined(p, Box(26, 37, 54, 40.5), army.gear.darker(140), kLine, 0.8);
    FillOutlined(p, StarPath(QPointF(32, 33), 2.8), army.gearDetail, kLine, 0.5);
}

void Boonie(QPainter& p, const Army& army, int seed) {
    QPainterPath crown;
    crown.addRoundedRect(QRectF(27, 27, 26, 13), 6, 6);
    QPainterPath brim = Ellipse(40, 40, 21, 4.2);
    // The brim goes first and the crown then hides its middle, so the hat appears to sit on the
    // head.
    FillOutlined(p, brim, army.gear.darker(110), kLine, 1.0);
    FillOutlined(p, crown, army.gear, kLine, 1.0);
    // One pattern over the joined shape runs across crown and brim without a break. The band comes
    // afterwards and stays plain.
    Camouflage(p, crown.united(brim), army, seed + 11);
    Fill(p, Box(27, 36, 53, 38.5), army.gearDetail);
    // Face paint stripes.
    p.save();
    // These stripes lie on the cheeks and are visible only because Soldier paints the face before
    // the headgear.
    p.setPen(QPen(QColor(0x30, 0x40, 0x28, 200), 1.6));
    p.drawLine(QPointF(30, 50), QPointF(36, 52));
    p.drawLine(QPointF(44, 52), QPointF(50, 50));
    p.restore();
}

void Hood(QPainter& p, const Army& army) {
    // Joining the head and neck shapes gives a single outline with no line between them. The hood
    // covers the neck itself, which is why its two users have `neck` off in kHeadgear.
    QPainterPath hood = Ellipse(40, 46, 14.5, 17).united(Box(32, 56, 48, 72));
    FillOutlined(p, hood, MetalBrush(hood.boundingRect(), army.gear), kLine, 1.0);
}

void GasMask(QPainter& p, const Army& army) {
    Hood(p, army);
    QPainterPath mask;
    mask.addRoundedRect(QRectF(27.5, 39, 25, 20), 8, 8);
    FillOutlined(p, mask, QColor(0x40, 0x42, 0x44), kLine, 1.0);
    for (const qreal x : {34.0, 46.0}) {
        // The highlight sits one unit left of and 1.5 above the lens centre, so the glass looks
        // rounded.
        QRadialGradient lens(QPointF(x - 1, 45), 5);
        lens.setColorAt(0, QColor(0xa0, 0xc8, 0xe0));
        lens.setColorAt(1, QColor(0x30, 0x48, 0x60));
        FillOutlined(p, Ellipse(x, 46.5, 4.3, 4.3), lens, kLine, 1.2);
    }
    FillOutlined(p, Ellipse(40, 59, 5.5, 5), QColor(0x58, 0x5a, 0x5c), kLine, 1.0);
    p.save();
    p.setPen(QPen(kLine, 0.7));
    for (qreal x = 37; x <= 43; x += 2) p.drawLine(QPointF(x, 56), QPointF(x, 62));
    p.restore();
}

void Balaclava(QPainter& p, const Army& army) {
    Hood(p, army);
    QPainterPath slit;
    slit.addRoundedRect(QRectF(29, 42, 22, 9), 4, 4);
    // The opening is a patch of skin painted on top of the hood, not a hole in it; the eyes are
    // then drawn on the patch.
    FillOutlined(p, slit, army.skin, kLine, 0.8);
    Face(p, army, true);
}

void Bandana(QPainter& p, const Army& army) {
    QPainterPath hair;
    hair.moveTo(27, 44);
    hair.cubicTo(24, 28, 56, 28, 53, 44);
    hair.closeSubpath();
    Fill(p, hair, QColor(0x2a, 0x20, 0x18));
    QPainterPath band;
    band.moveTo(26, 40);
    band.cubicTo(30, 33, 50, 33, 54, 40);
    band.lineTo(54, 43);
    band.cubicTo(50, 37, 30, 37, 26, 43);
    band.closeSubpath();
    FillOutlined(p, band, army.gear, kLine, 0.8);
    // The loose end starts at the band's right edge, between y = 40 and 43.
    FillOutlined(p, PolygonPath({54, 40, 60, 44, 58, 46, 54, 43}), army.gear.darker(115), kLine, 0.6);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(army.gearDetail);
    for (const qreal x : {31.0, 37.0, 43.0, 49.0}) p.drawEllipse(QPointF(x, 38.5), 0.9, 0.9);
    // Stubble along the jaw.
    p.setBrush(QColor(0x30, 0x24, 0x18, 90));
    // Qt counts in sixteenths of a degree, with negative angles clockwise. This runs from -20 to
    // -160 degrees, so the chord cuts off the lower part of the oval, where the jaw is.
    p.drawChord(QRectF(28, 42, 24, 20), -20 * 16, -140 * 16);
    p.restore();
}

void Keffiyeh(QPainter& p, const Army& army) {
    QPainterPath cloth = Ellipse(40, 45, 15.5, 18).united(PolygonPath({26, 52, 54, 52, 62, 76, 18, 76}));
    FillOutlined(p, cloth, army.gear, kLine, 1.0);
    // Woven check pattern.
    p.save();
    // This replaces the card's clip until the restore. The cloth lies wholly inside the card, so
    // nothing can leak out, and the long slanted lines are trimmed to the cloth.
    p.setClipPath(cloth);
    p.setPen(QPen(army.gearDetail, 1.0));
    for (qreal x = 14; x < 66; x += 3.2) p.drawLine(QPointF(x, 26), QPointF(x + 8, 80));
    for (qreal y = 24; y < 80; y += 3.2) p.drawLine(QPointF(14, y), QPointF(66, y - 4));
    p.restore();
    QPainterPath slit;
    slit.addRoundedRect(QRectF(29.5, 42, 21, 8), 3.5, 3.5);
    FillOutlined(p, slit, army.skin, kLine, 0.8);
    Face(p, army, true);
}

// How each headgear (in the order of the enum) is worn: over the whole face, or as a mask or
// wrap that paints the eyes itself; whether the neck shows; and the striped undershirt that
// goes with the balaclava.
struct HeadgearLook {
    // A plain function pointer. Painters that need no seed are wrapped in lambdas without
    // captures, which convert to it.
    void (*paint)(QPainter&, const Army&, int seed);
    bool face;
    bool neck;
    bool undershirt;
};

// Indexed by the enum's value, so the rows must keep the enum's order; the assertion below checks
// their number, not their order.
const HeadgearLook kHeadgear[] = {
    {Helmet, true, true, false},
    {[](QPainter& p, const Army& a, int) { Beret(p, a); }, true, true, false},
    {Boonie, true, true, false},
    {[](QPainter& p, const Army& a, int) { GasMask(p, a); }, false, false, false},
    {[](QPainter& p, const Army& a, int) { Balaclava(p, a); }, false, false, true},
    {[](QPainter& p, const Army& a, int) { Bandana(p, a); }, true, true, false},
    {[](QPainter& p, const Army& a, int) { Keffiyeh(p, a); }, false, true, false},
};
// Compares with the last enumerator by name, so a headgear added after Keffiyeh has to be named
// here too.
static_assert(std::size(kHeadgear) == int(Headgear::Keffiyeh) + 1, "one look per headgear");

// Paints from back to front: torso and pattern, straps, collar, neck, undershirt, face and finally
// headgear. Each layer relies on covering the edges of those before it, so the order cannot be
// changed freely.
void Soldier(QPainter& p, const Army& army, int seed) {
    const QPainterPath torso = TorsoPath();
    FillOutlined(p, torso, army.uniform, kLine, 1.0);
    Camouflage(p, torso, army, seed);
    // Collar, shoulder straps and vest edges.
    p.save();
    p.setClipPath(torso);
    p.setPen(QPen(army.uniform.darker(160), 3.0));
    p.drawLine(QPointF(22, 70), QPointF(26, 101));
    p.drawLine(QPointF(58, 70), QPointF(54, 101));
    p.restore();
    FillOutlined(p, PolygonPath({29, 69, 40, 80, 51, 69, 47, 67, 40, 74, 33, 67}), army.uniform.darker(125),
                 kLine, 0.8);
    const HeadgearLook& look = kHeadgear[int(army.headgear)];
    // Painted before the face, whose oval reaches down to y = 62.5 and hides the top of the neck.
    if (look.neck) FillOutlined(p, Box(34, 58, 46, 71), army.skin.darker(112), army.skin.darker(170), 0.8);
    if (look.undershirt) {
        // A striped undershirt at the collar.
        p.save();
        // A V that narrows to a point at (40, 76). The hood is painted later and reaches down to y
        // = 72, so only the tip below it stays visible.
        p.setClipPath(PolygonPath({33, 68, 40, 76, 47, 68}));
        Fill(p, Box(30, 64, 50, 80), QColor(0xf0, 0xf0, 0xf0));
        p.setPen(QPen(QColor(0x20, 0x40, 0xa0), 1.4));
        for (qreal y = 66; y < 80; y += 3) p.drawLine(QPointF(30, y), QPointF(50, y));
        p.restore();
    }
    // Headgear that covers the face draws its own eyes, so the full face is left out for it.
    if (look.face) Face(p, army, false);
    look.paint(p, army, seed);
}

// The position in this table is the army number that PaintArmyKit takes, and it also seeds the
// camouflage. Moving a row changes which army a control name shows as well as the pattern of its
// uniform.
const Army kArmies[] = {
    // USMC: woodland digital pattern and helmet.
    {UsaColours,
     QColor(0x6a, 0x6c, 0x4a),
     {QColor(0x44, 0x4c, 0x30), QColor(0x8c, 0x7c, 0x56), QColor(0x2c, 0x2e, 0x22)},
     Camo::Pixels,
     QColor(0xe4, 0xb4, 0x90),
     Headgear::Helmet,
     QColor(0x6a, 0x6c, 0x4a),
     QColor(0x30, 0x30, 0x24)},
    // MEC: desert pattern and tan helmet.
    {MecColours,
     QColor(0xc8, 0xb0, 0x88),
     {QColor(0x8e, 0x72, 0x50), QColor(0x6c, 0x58, 0x3e), QColor(0xe0, 0xd0, 0xb0)},
     Camo::Blobs,
     QColor(0xc0, 0x8c, 0x64),
     Headgear::Helmet,
     QColor(0xb4, 0x9c, 0x70),
     QColor(0x50, 0x40, 0x2c)},
    // PLA: green digital pattern and helmet.
    {PlaColours,
     QColor(0x5a, 0x6a, 0x44),
     {QColor(0x3a, 0x48, 0x2c), QColor(0x7c, 0x7a, 0x50), QColor(0x2a, 0x30, 0x20)},
     Camo::Pixels,
     QColor(0xec, 0xc4, 0x9c),
     Headgear::Helmet,
     QColor(0x4c, 0x5a, 0x36),
     QColor(0x28, 0x2c, 0x1c)},
    // Navy SEALs: dark green, boonie hat, face paint.
    {SealColours,
     QColor(0x3c, 0x44, 0x34),
     {QColor(0x28, 0x2e, 0x24), QColor(0x56, 0x5a, 0x40), QColor(0x1c, 0x20, 0x1a)},
     Camo::Blobs,
     QColor(0xd8, 0xa8, 0x80),
     Headgear::Boonie,
     QColor(0x4a, 0x52, 0x38),
     QColor(0x22, 0x26, 0x1c)},
    // SAS: black assault suit, hood and respirator.
    {SasColours,
     QColor(0x24, 0x24, 0x28),
     {},
     Camo::None,
     QColor(0xe0, 0xb8, 0x98),
     Headgear::GasMask,
     QColor(0x1c, 0x1c, 0x20),
     QColor(0x40, 0x40, 0x44)},
    // Spetsnaz: urban grey pattern, balaclava and striped undershirt.
    {SpeznasColours,
     QColor(0x6c, 0x74, 0x80),
     {QColor(0x48, 0x4e, 0x5a), QColor(0x9a, 0xa0, 0xaa), QColor(0x30, 0x34, 0x3c)},
     Camo::Blobs,
     QColor(0xe8, 0xc0, 0xa0),
     Headgear::Balaclava,
     QColor(0x24, 0x26, 0x2a),
     QColor(0x40, 0x40, 0x44)},
    // MEC special forces: black uniform and green beret.
    {MecsfColours,
     QColor(0x2c, 0x2c, 0x2e),
     {},
     Camo::None,
     QColor(0xb8, 0x84, 0x5c),
     Headgear::Beret,
     QColor(0x2a, 0x6a, 0x34),
     QColor(0xe0, 0xc0, 0x40)},
    // Rebels: leather jacket and a red bandana.
    {RebelColours,
     QColor(0x6a, 0x48, 0x2c),
     {},
     Camo::None,
     QColor(0xd4, 0xa4, 0x7c),
     Headgear::Bandana,
     QColor(0xb0, 0x20, 0x20),
     QColor(0xf0, 0xe8, 0xe0)},
    // Insurgents: drab jacket, face wrapped in a black-and-white scarf.
    {InsurgentColours,
     QColor(0x6c, 0x6a, 0x58),
     {},
     Camo::None,
     QColor(0xbc, 0x8c, 0x64),
     Headgear::Keffiyeh,
     QColor(0xe8, 0xe4, 0xd8),
     QColor(0x20, 0x20, 0x20)},
    // Euro forces: spotted pattern, helmet with a blue band.
    {EuroColours,
     QColor(0x7a, 0x7a, 0x5a),
     {QColor(0x48, 0x58, 0x36), QColor(0x5c, 0x42, 0x30), QColor(0x26, 0x28, 0x1e)},
     Camo::Blobs,
     QColor(0xec, 0xc4, 0xa4),
     Headgear::Helmet,
     QColor(0x5a, 0x60, 0x48),
     QColor(0x1c, 0x3c, 0x98)},
};

void Frame(QPainter& p) {
    p.save();
    p.setPen(QPen(kLine, 1.0));
    p.setBrush(Qt::NoBrush);
    // A line one unit wide, centred half a unit inside the edge, covers exactly the outermost unit
    // and is not cut off. Card uses the same rectangle and radius, so the frame hides the clip's
    // edge; change both together.
    p.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 4, 4);
    p.restore();
}

QPainterPath Card() {
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 4, 4);
    return card;
}

}  // namespace

bool PaintArmyKit(QPainter& p, int army, int kit) {
    // Tested before anything is drawn, because a refused id must leave the painter untouched.
    if (army < 0 || army >= int(std::size(kArmies)) || kit < 0 || kit > 6) return false;
    const Army& a = kArmies[army];
    p.save();
    // Holds for the colours and the soldier. The restore below lifts it before the badge and frame
    // are painted on top.
    p.setClipPath(Card());
    a.colours(p);
    // Darken the colours a little so the soldier stands out.
    Fill(p, Box(0, 0, kW, kH), QColor(0, 0, 0, 40));
    Soldier(p, a, army + 1);
    p.restore();
    PaintKitBadge(p, kit, kKitBadge);
    Frame(p);
    return true;
}

void PaintArmyUnknown(QPainter& p) {
    p.save();
    p.setClipPath(Card());
    QLinearGradient g(0, 0, 0, kH);
    g.setColorAt(0, QColor(0x9c, 0xa0, 0xa6));
    g.setColorAt(1, QColor(0x60, 0x64, 0x6a));
    Fill(p, Box(0, 0, kW, kH), g);
    const QColor shadow(0x48, 0x4c, 0x52);
    // The three parts share one colour and have no outline, so they merge into a single silhouette
    // in the same pose as the soldiers.
    Fill(p, TorsoPath(), shadow);
    Fill(p, Box(33, 56, 47, 72), shadow);
    Fill(p, Ellipse(40, 44, 15, 18), shadow);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A size in pixels is measured in the painter's units, whereas a point size would depend on
    // the device's resolution.
    font.setPixelSize(26);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    // The text path starts at its baseline, and its extent depends on the font found, so the mark
    // is moved by its measured centre to (40, 45).
    mark.translate(40 - mark.boundingRect().center().x(), 45 - mark.boundingRect().center().y());
    FillOutlined(p, mark, QColor(0xe8, 0xea, 0xee), QColor(0x20, 0x22, 0x26), 1.2);
    p.restore();
    Frame(p);
}

}  // namespace kelmora::painting
