// Favourite vehicles and the kit emblems.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "art/equipment_parts.h"
#include "art/painting.h"

namespace kelmora::painting {
namespace {

using namespace parts;

// ---- Vehicles (60 × 60) ----

void Tracks(QPainter& p, qreal x1, qreal x2, qreal top) {
    // The radius of 6.5 is half the height of 13, which makes both ends of the track fully round.
    Part(p, Rect(x1, top, x2, top + 13, 6.5), QColor(0x2a, 0x2c, 0x2a));
    // The first and last wheels sit 6.5 in from the ends with five equal steps between them, so
    // six are drawn: for x1 = 3 and x2 = 55 the step is 7.8 and they run from 9.5 to 48.5. The
    // limit x2 - 6 leaves half a unit of slack, so rounding in the repeated addition can't drop
    // the last wheel. The span must be wider than 13, or the step is not positive.
    for (qreal x = x1 + 6.5; x <= x2 - 6; x += (x2 - x1 - 13) / 5)
        FillOutlined(p, Circle(x, top + 6.5, 4), QColor(0x70, 0x74, 0x6c), kOutline, 0.8);
}

// Parts are painted from back to front, because each one covers what lies beneath it. Reordering
// the calls would bring hidden ends and edges into view.
void Tank(QPainter& p) {
    const QColor armour(0x66, 0x70, 0x3c);
    Tracks(p, 3, 55, 37);
    Part(p, PolygonPath({3, 38, 8, 29, 51, 29, 58, 36, 56, 39}), armour);
    // The barrel begins at x = 40, inside the turret's outline, so the turret painted next hides
    // its root.
    Part(p, Rect(40, 22.5, 59, 25.5), armour.darker(110));
    Part(p, PolygonPath({16, 29, 19, 19, 38, 18, 46, 23, 44, 29}), armour);
    Part(p, Rect(25, 14, 32, 18.5, 1), armour.darker(110));
    Line(p, {31, 14.5}, {40, 14.5}, kOutline, 1.4);
}

// Seen from above and symmetrical about x = 30: a point at x on one side has its partner at 60 -
// x, such as 55 and 5. Change both polygons of a pair together.
void Jet(QPainter& p) {
    const QColor grey(0x8a, 0x92, 0x9c);
    Part(p, PolygonPath({34, 24, 55, 38, 55, 42, 35, 40}), grey);
    Part(p, PolygonPath({26, 24, 5, 38, 5, 42, 25, 40}), grey);
    Part(p, PolygonPath({34, 46, 45, 53, 45, 56, 33, 54}), grey);
    Part(p, PolygonPath({26, 46, 15, 53, 15, 56, 27, 54}), grey);
    // The fuselage comes after the wings and tailplanes to cover their inner edges.
    Part(p, PolygonPath({30, 2, 33, 10, 34, 20, 35, 44, 33, 57, 27, 57, 25, 44, 26, 20, 27, 10}), grey);
    Part(p, PolygonPath({32, 42, 37, 50, 36, 52, 32, 48}), grey.darker(120), 0.8);
    Part(p, PolygonPath({28, 42, 23, 50, 24, 52, 28, 48}), grey.darker(120), 0.8);
    QPainterPath canopy;
    canopy.addEllipse(QPointF(30, 15), 2.4, 6);
    FillOutlined(p, canopy, kGlass, kOutline, 0.8);
}

void AirDefence(QPainter& p) {
    const QColor armour(0x66, 0x70, 0x3c);
    Tracks(p, 3, 55, 41);
    Part(p, PolygonPath({3, 42, 7, 34, 52, 34, 57, 40, 55, 43}), armour);
    // Twin cannon raised towards the sky.
    EdgedLine(p, {38, 25}, {53, 9}, kGunmetal, 2.0);
    // Same direction as the first barrel, shifted by (3, 3) to keep the two parallel. Both start
    // inside the turret, which is painted afterwards and hides their lower ends.
    EdgedLine(p, {41, 28}, {56, 12}, kGunmetal, 2.0);
    Part(p, PolygonPath({14, 34, 16, 22, 40, 21, 45, 27, 44, 34}), armour);
    // Radar dish on a mast at the back of the turret.
    Line(p, {20, 22}, {20, 13}, kOutline, 1.8);
    QPainterPath dish;
    // Two curves share the end points (12, 6) and (28, 12) but bend by different amounts, leaving
    // a thin crescent between them.
    dish.moveTo(12, 6);
    dish.quadTo(17, 16, 28, 12);
    dish.quadTo(20, 10, 12, 6);
    Part(p, dish, QColor(0x9a, 0xa0, 0x90), 0.9);
}

void Helicopter(QPainter& p) {
    const QColor green(0x4e, 0x5a, 0x3a);
    // Skids.
    EdgedLine(p, {22, 38}, {20, 46}, kGunmetal, 1.2);
    EdgedLine(p, {44, 38}, {46, 46}, kGunmetal, 1.2);
    QPainterPath skid;
    skid.moveTo(14, 46);
    skid.lineTo(50, 46);
    skid.quadTo(54, 46, 55, 43);
    // The skid is an open line stroked directly on the painter, so the pen and brush are saved
    // first. Without NoBrush, drawPath would also fill the area between the curve and its chord.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(skid);
    p.restore();
    // Tail boom, fin and rotor.
    Part(p, PolygonPath({18, 26, 3, 24, 3, 28, 18, 33}), green);
    Part(p, PolygonPath({2, 16, 6, 16, 8, 27, 3, 28}), green);
    p.save();
    p.setPen(QPen(kOutline, 1.0));
    // An alpha of 90 out of 255 lets the fin show through the spinning rotor disc.
    p.setBrush(QColor(0x40, 0x40, 0x40, 90));
    p.drawEllipse(QPointF(5, 18), 5, 5);
    p.restore();
    QPainterPath body;
    body.moveTo(14, 27);
    body.lineTo(22, 22);
    body.lineTo(42, 21);
    body.quadTo(56, 25, 56, 33);
    body.quadTo(54, 38, 46, 38);
    body.lineTo(20, 38);
    body.lineTo(14, 33);
    body.closeSubpath();
    // Covers the front of the tail boom, which reaches to x = 18 while the body begins at x = 14.
    Part(p, body, green);
    Part(p, PolygonPath({43, 23, 50, 25.5, 54, 31, 43, 31}), kGlass, 0.8);
    Part(p, Rect(28, 16, 36, 22, 1), green.darker(120));
    Part(p, Rect(30, 13.5, 33, 16.5), kGunmetal, 0.8);
    // Painted last so that the blade lies over the top of its mast; it spans nearly the whole
    // 60-unit width.
    Part(p, Rect(2, 12.5, 58, 14.5, 1), kGunmetal, 0.8);
}

void Transport(QPainter& p) {
    const QColor sand(0xa8, 0x94, 0x64);
    // Roof gun.
    Part(p, Rect(27, 11, 34, 18, 1), kGunmetal, 0.8);
    Part(p, Rect(34, 13, 47, 14.8), kGunmetal, 0.8);
    Part(p, PolygonPath({3, 29, 9, 27, 17, 18, 42, 18, 46, 27, 57, 29, 57, 41, 3, 41}), sand);
    Part(p, PolygonPath({19, 20, 29, 20, 29, 27, 14, 27}), kGlass, 0.8);
    Part(p, PolygonPath({31, 20, 40, 20, 43, 27, 31, 27}), kGlass, 0.8);
    Line(p, {30, 28}, {30, 40}, sand.darker(160), 1.0);
    Line(p, {45, 28}, {45, 40}, sand.darker(160), 1.0);
    // Wheels follow the body because they overlap its lower edge: centred at y = 42 with radius
    // 8.5, they reach from 33.5 to 50.5, while the body ends at 41.
    for (const qreal x : {15.0, 46.0}) {
        FillOutlined(p, Circle(x, 42, 8.5), QColor(0x22, 0x22, 0x22), kOutline, 1.0);
        FillOutlined(p, Circle(x, 42, 4), QColor(0x88, 0x88, 0x80), kOutline, 0.8);
    }
}

void GroundDefence(QPainter& p) {
    // Heavy machine gun on a tripod behind a row of sandbags.
    EdgedLine(p, {28, 35}, {14, 50}, kGunmetal, 1.6);
    EdgedLine(p, {28, 35}, {44, 50}, kGunmetal, 1.6);
    EdgedLine(p, {28, 35}, {29, 50}, kGunmetal, 1.6);
    Part(p, Rect(36, 28, 58, 31), kGunmetal);
    Part(p, Rect(36, 26.5, 46, 32.5, 1.5), kGunmetal);
    Part(p, Rect(16, 24, 37, 34, 1.5), kGunmetal);
    // Also hides the point (28, 35) where the three tripod legs meet.
    Part(p, Rect(20, 34, 30, 41, 1), QColor(0x55, 0x5a, 0x3c));
    Part(p, Rect(11, 25, 16, 33, 1), kPolymer);
    Part(p, Rect(22, 20, 26, 24), kGunmetal, 0.8);
    const QColor bag(0xb4, 0x9c, 0x6c);
    // Four bags, each 14 wide, fill x = 2 to 58. The upper row starts half a bag further in, at 9,
    // and is painted second, overlapping the lower row by one unit like laid bricks.
    for (int i = 0; i < 4; ++i) Part(p, Rect(2 + i * 14, 49, 16 + i * 14, 57, 4), bag);
    for (int i = 0; i < 3; ++i) Part(p, Rect(9 + i * 14, 43, 23 + i * 14, 50, 3.5), bag);
}

// ---- Kit emblems, drawn on a 100 × 100 grid ----

const QColor kEmblem(0xee, 0xe4, 0xc4);

void AntiTankEmblem(QPainter& p) {
    p.save();
    // With the origin at the centre of the grid, the rocket can be designed upright around (0, 0);
    // the 45 degree turn then points it to the upper right.
    p.translate(50, 50);
    p.rotate(45);
    // The flame starts at y = 30, and the rocket painted over it ends at y = 32, so no gap shows
    // between them.
    QPainterPath flame = PolygonPath({-6, 30, 0, 46, 6, 30});
    FillOutlined(p, flame, QColor(0xf0, 0x90, 0x20), kOutline, 1.5);
    QPainterPath rocket;
    rocket.moveTo(0, -40);
    rocket.quadTo(8, -30, 8, -20);
    rocket.lineTo(8, 22);
    rocket.lineTo(16, 32);
    rocket.lineTo(-16, 32);
    rocket.lineTo(-8, 22);
    rocket.lineTo(-8, -20);
    rocket.quadTo(-8, -30, 0, -40);
    FillOutlined(p, rocket, kEmblem, kOutline, 2.0);
    p.setPen(QPen(kOutline, 2));
    p.drawLine(QPointF(-8, -16), QPointF(8, -16));
    p.restore();
}

void AssaultEmblem(QPainter& p) {
    // A rifle held diagonally, muzzle up.
    p.save();
    p.translate(50, 52);
    // The rifle is laid out along the x axis with its muzzle at x = 44; a negative angle turns
    // counter-clockwise on screen and lifts that end to the upper right.
    p.rotate(-45);
    QPainterPath rifle =
        PolygonPath({-42, -6, -20, -4, -20, -6, 26, -6, 26, -3, 44,  -3, 44,  1,  20,  1, 20,  4,
                     6,   4,  10,  18, 2,   18, -2, 4,  -8, 4,  -10, 14, -16, 14, -16, 4, -42, 8});
    FillOutlined(p, rifle, kEmblem, kOutline, 2.0);
    p.restore();
}

void EngineerEmblem(QPainter& p) {
    // Wrench crossed with a hammer.
    p.save();
    p.translate(50, 50);
    p.rotate(45);
    QPainterPath hammerHandle = Rect(-4, -20, 4, 40, 3);
    FillOutlined(p, hammerHandle, QColor(0xc8, 0xa0, 0x70), kOutline, 2.0);
    FillOutlined(p, Rect(-18, -34, 18, -20, 2), kEmblem, kOutline, 2.0);
    // Rotations add up: 45 - 90 gives -45 degrees, so the wrench leans left across the hammer.
    p.rotate(-90);
    QPainterPath wrench = Rect(-5, -24, 5, 38, 4);
    QPainterPath jaw = Circle(0, -30, 13);
    // The notch begins at y = -46, above the circle's top at -43, so the jaw is open at the end.
    // It stops at -28, short of the handle at -24, so joining the two does not fill it again.
    jaw = jaw.subtracted(Rect(-5, -46, 5, -28));
    wrench = wrench.united(jaw);
    FillOutlined(p, wrench, kEmblem, kOutline, 2.0);
    p.restore();
}

void MedicEmblem(QPainter& p) {
    FillOutlined(p, Circle(50, 50, 33), QColor(0xf4, 0xf4, 0xf0), kOutline, 2.0);
    // Joining the bars into one path keeps the outline from running through the middle of the
    // cross.
    QPainterPath cross = Rect(42, 28, 58, 72).united(Rect(28, 42, 72, 58));
    FillOutlined(p, cross, QColor(0xd8, 0x1c, 0x1c), QColor(0x60, 0, 0), 1.5);
}

void SpecOpsEmblem(QPainter& p) {
    // A dagger, point up, over spread wings.
    const QPainterPath wing = PolygonPath({46, 46, 14, 36, 22, 44, 12, 46, 22, 52, 14, 56, 46, 58});
    FillOutlined(p, wing, kEmblem.darker(115), kOutline, 1.6);
    // Maps x to 100 - x, so 14 becomes 86 and 46 becomes 54. The blade painted later covers the
    // inner edges of both wings.
    QTransform mirror(-1, 0, 0, 1, 100, 0);
    FillOutlined(p, mirror.map(wing), kEmblem.darker(115), kOutline, 1.6);
    QPainterPath blade = PolygonPath({50, 10, 57, 24, 56, 62, 44, 62, 43, 24});
    QLinearGradient steel(44, 0, 57, 0);
    steel.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
    steel.setColorAt(1, QColor(0x98, 0x9e, 0xa8));
    FillOutlined(p, blade, steel, kOutline, 1.8);
    FillOutlined(p, Rect(34, 62, 66, 68, 2), kEmblem, kOutline, 1.8);
    FillOutlined(p, Rect(45, 68, 55, 86, 2), QColor(0x50, 0x44, 0x38), kOutline, 1.8);
    FillOutlined(p, Circle(50, 89, 5), kEmblem, kOutline, 1.6);
}

void SupportEmblem(QPainter& p) {
    // Three cartridges standing side by side.
    for (int i = 0; i < 3; ++i) {
        const qreal x = 30 + i * 20;
        QPainterPath bullet;
        bullet.moveTo(x - 6, 40);
        bullet.quadTo(x - 6, 22, x, 16);
        bullet.quadTo(x + 6, 22, x + 6, 40);
        bullet.closeSubpath();
        FillOutlined(p, bullet, QColor(0xc8, 0x84, 0x48), kOutline, 1.8);
        // Gradient coordinates are absolute, so each cartridge needs its own gradient around its x
        // (30, 50 or 70) to get the same shine.
        QLinearGradient brass(x - 7, 0, x + 7, 0);
        brass.setColorAt(0, QColor(0xf8, 0xe0, 0x80));
        brass.setColorAt(1, QColor(0xb0, 0x88, 0x28));
        FillOutlined(p, Rect(x - 7, 40, x + 7, 80, 1.5), brass, kOutline, 1.8);
        FillOutlined(p, Rect(x - 8, 80, x + 8, 85, 1), brass, kOutline, 1.5);
    }
}

void SniperEmblem(QPainter& p) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // A dark stroke of width 8 under a light one of width 5 leaves a border of 1.5 on either side
    // of the ring.
    p.setPen(QPen(kOutline, 8));
    p.drawEllipse(QPointF(50, 50), 30, 30);
    p.setPen(QPen(kEmblem, 5));
    p.drawEllipse(QPointF(50, 50), 30, 30);
    for (const auto& [a, b] : {std::pair{QPointF(50, 12), QPointF(50, 40)},
                               {QPointF(50, 60), QPointF(50, 88)},
                               {QPointF(12, 50), QPointF(40, 50)},
                               {QPointF(60, 50), QPointF(88, 50)}}) {
        // Flat caps stop each arm exactly at its end points, keeping the gap from 40 to 60 free
        // around the red dot.
        p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
        p.setPen(QPen(kEmblem, 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
    }
    p.restore();
    FillOutlined(p, Circle(50, 50, 4), QColor(0xe0, 0x20, 0x20), kOutline, 1.2);
}

}  // namespace

// Paints at the painter's current origin in 60 × 60 units and does no scaling, so the caller must
// set the transform first. Returns false, with nothing drawn, for an id that is not in the table.
bool PaintVehicle(QPainter& p, int id) {
    // Vehicle id 5 is not used.
    static constexpr struct {
        // Ids are stored beside the functions because they have a gap and can't serve as array
        // indexes.
        int id;
        void (*paint)(QPainter&);
    } kVehicles[] = {{0, Tank}, {1, Jet}, {2, AirDefence}, {3, Helicopter}, {4, Transport}, {6, GroundDefence}};
    for (const auto& vehicle : kVehicles) {
        if (vehicle.id != id) continue;
        vehicle.paint(p);
        return true;
    }
    return false;
}

bool PaintKitBadge(QPainter& p, int id, const QRectF& rect) {
    using Painter = void (*)(QPainter&);
    // The kit id is the index into this table, so the order of the entries must not change.
    static constexpr Painter kKits[] = {AntiTankEmblem, AssaultEmblem, EngineerEmblem, MedicEmblem,
                                        SpecOpsEmblem,  SupportEmblem, SniperEmblem};
    if (id < 0 || id >= int(std::size(kKits))) return false;
    p.save();
    p.translate(rect.topLeft());
    // Width and height scale separately, so a rect that is not square stretches the badge. With a
    // 50 × 50 rect at (10, 20), grid point (100, 100) lands at (60, 70).
    p.scale(rect.width() / 100.0, rect.height() / 100.0);
    QRadialGradient field(QPointF(40, 35), 60);
    field.setColorAt(0, QColor(0x6e, 0x78, 0x48));
    field.setColorAt(1, QColor(0x32, 0x38, 0x1c));
    FillOutlined(p, Circle(50, 50, 48), QColor(0xc8, 0xb0, 0x70), kOutline, 2.0);
    // A radius of 43 over the disc of 48 leaves a sand-coloured rim 5 units wide.
    FillOutlined(p, Circle(50, 50, 43), field, QColor(0x28, 0x2a, 0x18), 1.5);
    kKits[id](p);
    p.restore();
    return true;
}

}  // namespace kelmora::painting
