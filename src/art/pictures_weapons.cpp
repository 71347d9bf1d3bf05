// Favourite weapons: side views, muzzle to the right, 150 × 50.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "art/equipment_parts.h"
#include "art/painting.h"

namespace kelmora::painting {
namespace {

using namespace parts;

// Paints side views of weapons from overlapping parts at fixed coordinates; PaintWeapon uses the
// id as an index into its table of painters. Parts painted later cover the ends of earlier ones,
// so stocks, grips and magazines usually come before the receiver that hides their joints, and
// moving a call changes what is visible. The firearms share TriggerGuard, which hangs an open
// curve between x1 and x2 whose lowest point is 5.25 below y, three quarters of the control
// points' 7. Code that sets pens or brushes directly does so between save and restore, so that
// settings do not reach the next part.
void TriggerGuard(QPainter& p, qreal x1, qreal x2, qreal y) {
    QPainterPath guard;
    guard.moveTo(x1, y);
    guard.cubicTo(x1, y + 7, x2, y + 7, x2, y);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(guard);
    p.restore();
}

void AssaultRifle(QPainter& p) {
    Part(p, PolygonPath({6, 17, 12, 16, 44, 20, 44, 30, 12, 36, 6, 37}), kPolymer);
    Part(p, PolygonPath({50, 29, 58, 29, 55, 42, 47, 41}), kPolymer);
    TriggerGuard(p, 57, 65, 30);
    Part(p, PolygonPath({64, 30, 74, 30, 77, 44, 67, 46}), kGunmetal);
    QPainterPath handle = PolygonPath({49, 18, 52, 10, 77, 10, 79, 18});
    // The opening is cut out of the shape and not painted over, so the background shows through
    // the carrying handle.
    handle = handle.subtracted(Rect(55, 12.5, 73, 16.5, 1));
    Part(p, handle, kGunmetal);
    // The receiver spans y 18 to 30 and is painted after the stock, grip, trigger guard and
    // magazine, so it covers their upper ends.
    Part(p, Rect(44, 18, 86, 30), kGunmetal);
    Part(p, Rect(114, 22.5, 139, 25.5), kGunmetal);
    Part(p, PolygonPath({111, 21, 113, 11, 116, 11, 118, 21}), kGunmetal);
    Part(p, Rect(86, 19, 115, 29, 2), kPolymer);
    // Six ribs at x 90 to 110, kept inside the handguard, which is painted just before them and
    // spans x 86 to 115.
    for (qreal x = 90; x < 112; x += 4) Line(p, {x, 20.5}, {x, 27.5}, QColor(0x44, 0x48, 0x4e), 1.2);
    // This collar lies across x 86, where the receiver and the handguard meet, and hides the seam.
    Part(p, Rect(84, 18, 88, 30), kGunmetal);
    Part(p, Rect(138, 21.5, 145, 26.5), kGunmetal);
}

void GrenadeLauncher(QPainter& p) {
    Part(p, PolygonPath({6, 15, 12, 14, 52, 20, 54, 30, 14, 38, 6, 39}), kWood);
    Part(p, PolygonPath({64, 27, 104, 27, 104, 35, 70, 35}), kWood);
    Part(p, PolygonPath({50, 18, 66, 18, 66, 31, 54, 31}), kGunmetal);
    TriggerGuard(p, 54, 64, 31);
    // Folding leaf sight.
    QPainterPath sight = PolygonPath({70, 15, 72, 6, 80, 6, 80, 15});
    // As the window is subtracted from the leaf, whatever lies behind the sight stays visible
    // through it.
    sight = sight.subtracted(Rect(73.5, 8, 78, 13));
    Part(p, sight, kGunmetal);
    // The barrel comes after the stock, the fore-end and the sight, and covers the edges where
    // they touch it.
    Part(p, Rect(62, 15, 132, 29, 2), kGunmetal);
    Part(p, Rect(129, 13.5, 135, 30.5, 1.5), kGunmetal);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    // A translucent dark ellipse on the muzzle ring suggests the bore. It has no pen, as an
    // outline would make it look like a separate part.
    p.drawEllipse(QRectF(132, 16, 3, 11));
    p.restore();
}

void Carbine(QPainter& p) {
    Part(p, Rect(38, 20, 52, 25), kPolymer);
    // The stock is painted over the left end of the tube before it, and the receiver later covers
    // the right end from x 50, so the tube shows only between them.
    Part(p, PolygonPath({20, 15, 26, 15, 42, 19, 42, 26, 26, 33, 20, 36}), kPolymer);
    Part(p, PolygonPath({55, 29, 63, 29, 60, 42, 52, 41}), kPolymer);
    TriggerGuard(p, 62, 70, 30);
    Part(p, PolygonPath({69, 30, 78, 30, 80, 43, 71, 45}), kGunmetal);
    Part(p, Rect(50, 17, 88, 30), kGunmetal);
    // Top rail with a red-dot sight.
    Part(p, Rect(50, 14, 112, 17.5), kPolymer, 0.8);
    // The notches run from x 52 to 108 in steps of 3.5 and stay within the rail, which ends at x
    // 112.
    for (qreal x = 52; x < 111; x += 3.5) Line(p, {x, 14.6}, {x, 16.8}, QColor(0x4a, 0x4e, 0x56), 1.0);
    Part(p, Rect(60, 5, 76, 14, 3), kPolymer);
    // The lens overlaps the front of the sight body by two units and sticks out one unit beyond it
    // at x 77.
    Part(p, Rect(74, 6.5, 77, 12.5, 1), kGlass.darker(130), 0.6);
    Part(p, Rect(88, 18, 112, 29, 1.5), kPolymer);
    for (qreal x = 91; x < 110; x += 4) Line(p, {x, 20}, {x, 27}, QColor(0x44, 0x48, 0x4e), 1.2);
    Part(p, PolygonPath({106, 14, 108, 7, 110, 7, 112, 14}), kGunmetal);
    Part(p, Rect(112, 22.5, 126, 25.5), kGunmetal);
    Part(p, Rect(125, 21.5, 131, 26.5), kGunmetal);
}

void LightMachineGun(QPainter& p) {
    QPainterPath stock = PolygonPath({4, 16, 10, 15, 40, 19, 40, 30, 10, 37, 4, 38});
    // The inner polygon is cut out to leave a skeleton stock with the background visible through
    // it.
    stock = stock.subtracted(PolygonPath({14, 20, 32, 22, 32, 27, 14, 31}));
    Part(p, stock, kPolymer);
    Part(p, PolygonPath({44, 29, 52, 29, 49, 42, 41, 41}), kPolymer);
    TriggerGuard(p, 51, 59, 30);
    // Soft ammunition box under the receiver.
    Part(p, Rect(58, 29, 80, 45, 2.5), QColor(0x55, 0x5a, 0x3c));
    Line(p, {60, 35}, {78, 35}, QColor(0x3a, 0x3e, 0x28), 1.0);
    Part(p, PolygonPath({40, 15, 80, 15, 88, 19, 88, 30, 40, 30}), kGunmetal);
    QPainterPath carry;
    carry.moveTo(62, 15);
    carry.cubicTo(62, 6, 80, 6, 80, 15);
    p.save();
    p.setBrush(Qt::NoBrush);
    // The handle is an open curve, so it gets its outline from two strokes: 3.4 wide in the
    // outline colour, then 1.6 in metal, which leaves 0.9 of rim on each side. The brush must be
    // off, or the arch would be filled.
    p.setPen(QPen(kOutline, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(carry);
    p.setPen(QPen(kGunmetal.lighter(130), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(carry);
    p.restore();
    // Bipod folded down in front.
    EdgedLine(p, {118, 27}, {111, 46}, kGunmetal, 1.8);
    EdgedLine(p, {120, 27}, {126, 46}, kGunmetal, 1.8);
    // This tube spans y 26 to 28.5 and is painted after the bipod, so it covers the tops of both
    // legs at y 27.
    Part(p, Rect(88, 26, 120, 28.5), kGunmetal, 0.8);
    Part(p, Rect(88, 21, 141, 25), kGunmetal);
    Part(p, Rect(88, 17.5, 112, 22, 1), kPolymer);
    for (qreal x = 91; x < 110; x += 4) Line(p, {x, 18.5}, {x, 21}, QColor(0x55, 0x59, 0x60), 1.2);
    Part(p, PolygonPath({131, 21, 133, 13, 135, 13, 136, 21}), kGunmetal);
    Part(p, Rect(140, 19.5, 147, 26.5), kGunmetal);
}

void SniperRifle(QPainter& p) {
    QPainterPath stock =
        PolygonPath({4, 18, 10, 17, 34, 23, 58, 23, 60, 31, 50, 31, 44, 40, 36, 40, 38, 32, 10, 38, 4, 39});
    Part(p, stock, QColor(0x4b, 0x52, 0x3a));
    Part(p, PolygonPath({58, 23, 84, 23, 84, 30, 60, 31}), kGunmetal);
    TriggerGuard(p, 54, 64, 31);
    Part(p, PolygonPath({84, 24, 108, 25, 106, 31, 84, 31}), QColor(0x4b, 0x52, 0x3a));
    // The barrel is one long part from the receiver to the muzzle. It is painted after the
    // fore-end and lies over its upper edge.
    Part(p, PolygonPath({84, 24, 146, 25, 146, 27, 84, 28}), kGunmetal);
    // Bolt handle.
    EdgedLine(p, {66, 28}, {62, 35}, kGunmetal, 1.6);
    // The knob is centred close to the lower end of the bolt handle at (62, 35) and painted after
    // it, so it hides the line's end.
    Part(p, Circle(61.5, 36, 2.4), kGunmetal);
    // Telescopic sight on two rings.
    Part(p, Rect(64, 15, 67, 23), kGunmetal);
    Part(p, Rect(84, 15, 87, 24), kGunmetal);
    // The tube spans y 12 to 16.5 and covers the tops of the rings, which start at y 15, so it
    // seems to rest in them.
    Part(p, Rect(56, 12, 98, 16.5, 2), kPolymer);
    Part(p, PolygonPath({50, 10, 58, 11, 58, 17.5, 50, 18.5}), kPolymer);
    Part(p, PolygonPath({94, 12, 99, 9, 106, 9, 106, 19.5, 99, 19.5, 94, 16.5}), kPolymer);
    Part(p, Rect(73, 7.5, 78, 12), kPolymer);
    Part(p, Rect(105, 10, 107, 19, 0.8), kGlass, 0.6);
}

void Pistol(QPainter& p) {
    Part(p, PolygonPath({54, 22, 68, 22, 66, 44, 62, 46, 50, 46, 47, 44}), kPolymer);
    for (qreal y = 28; y < 44; y += 3.5) Line(p, {53, y}, {63, y}, QColor(0x3c, 0x40, 0x46), 1.0);
    TriggerGuard(p, 66, 82, 27);
    Part(p, PolygonPath({52, 21, 104, 21, 102, 27, 66, 28, 56, 27}), kGunmetal);
    Part(p, Rect(103, 14.5, 108, 20.5), kGunmetal);
    // The slide follows the frame and the barrel tip. It covers the upper edge of the frame and
    // one unit of the barrel, which then sticks out from x 104 to 108.
    Part(p, PolygonPath({48, 12, 104, 12, 104, 22, 50, 22}), kGunmetal);
    // Five grooves at x 54 to 64, two units short of the slide's upper and lower edges.
    for (qreal x = 54; x < 66; x += 2.5) Line(p, {x, 14}, {x, 20}, QColor(0x22, 0x25, 0x2a), 0.9);
    Part(p, PolygonPath({44, 10, 49, 9, 50, 16, 46, 16}), kGunmetal);
    Part(p, Rect(52, 9.5, 56, 12), kGunmetal, 0.7);
    Part(p, Rect(98, 9.5, 101, 12), kGunmetal, 0.7);
    // The trigger is a single stroke that ends at (77, 28), inside the guard, which runs from x 66
    // to 82.
    Line(p, {79, 22.5}, {77, 28}, kOutline, 1.6);
}

void Launcher(QPainter& p) {
    const QColor tube(0x5c, 0x66, 0x3e);
    Part(p, PolygonPath({58, 30, 67, 30, 64, 43, 56, 42}), kPolymer);
    TriggerGuard(p, 66, 74, 30);
    Part(p, Rect(86, 30, 93, 40, 1.5), kPolymer);
    Part(p, Rect(40, 28, 56, 34, 1), kPolymer);
    // The tube is painted after the grips and the rest below it, so their upper ends disappear
    // behind it.
    Part(p, Rect(14, 17, 136, 30, 4), tube);
    // Both end pieces reach 2.5 units above and below the tube and overlap its ends, so no seam
    // shows.
    Part(p, Rect(6, 14.5, 20, 32.5, 2.5), tube.darker(120));
    Part(p, Rect(130, 14.5, 145, 32.5, 2.5), tube.darker(120));
    Part(p, Rect(68, 7, 86, 17, 2), kPolymer);
    Part(p, Rect(84, 8.5, 87, 15.5, 1), kGlass.darker(130), 0.6);
    Part(p, Rect(62, 10, 68, 14, 1), kPolymer);
    p.save();
    p.setPen(QPen(QColor(0xd8, 0xc8, 0x40), 1.4));
    // The stripes run from y 18.5 to 28.5 and so stay clear of the tube's edges at 17 and 30.
    p.drawLine(QPointF(104, 18.5), QPointF(104, 28.5));
    p.drawLine(QPointF(108, 18.5), QPointF(108, 28.5));
    p.restore();
}

void SubmachineGun(QPainter& p) {
    // Retracted stock: two struts ending in a butt plate.
    QPainterPath stock = PolygonPath(
        {22, 15, 28, 15, 28, 19, 44, 19, 44, 22, 28, 22, 28, 27, 44, 27, 44, 30, 28, 31, 28, 34, 22, 34});
    Part(p, stock, kGunmetal);
    Part(p, PolygonPath({50, 27, 60, 27, 58, 43, 48, 42}), kPolymer);
    TriggerGuard(p, 59, 68, 30);
    Part(p, Rect(44, 26, 70, 31, 1), kPolymer);
    QPainterPath magazine;
    // The sides are curves, so the magazine bends forward. The last curve returns to the starting
    // point (74, 27), and the outline is closed without a further call.
    magazine.moveTo(74, 27);
    magazine.lineTo(82, 27);
    magazine.quadTo(84, 38, 92, 45);
    magazine.lineTo(84, 48);
    magazine.quadTo(75, 40, 74, 27);
    Part(p, magazine, kGunmetal);
    // The receiver reaches down to y 27, exactly where the grip and magazine begin, and is painted
    // after them and the stock.
    Part(p, Rect(42, 16, 98, 27, 3), kGunmetal);
    Part(p, Rect(46, 10.5, 53, 16, 1.5), kGunmetal);
    Part(p, Rect(94, 9.5, 100, 16, 1.5), kGunmetal);
    Part(p, Rect(88, 12.5, 100, 16), kGunmetal, 0.8);
    Part(p, Rect(90, 23, 112, 32, 4), kPolymer);
    Part(p, Rect(98, 18.5, 122, 22.5), kGunmetal);
    Part(p, Rect(116, 17, 122, 24), kGunmetal);
}

void Shotgun(QPainter& p) {
    Part(p, PolygonPath({6, 16, 12, 15, 46, 21, 48, 30, 14, 38, 6, 39}), kWood);
    Part(p, Rect(46, 19, 74, 30, 1.5), kGunmetal);
    Line(p, {54, 22}, {68, 22}, kOutline, 1.2);
    TriggerGuard(p, 52, 64, 30);
    Part(p, Rect(72, 24, 130, 28.5), kGunmetal);
    Part(p, Rect(72, 19.5, 143, 23.5), kGunmetal);
    // The bead is centred one unit above the barrel's upper edge, so it sits partly on the barrel.
    Part(p, Circle(141.5, 18.5, 1.4), kSteel, 0.6);
    // The pump spans y 22.5 to 31 and wraps the tube below the barrel (24 to 28.5) and the
    // barrel's lower edge at 23.5, so it has to come after both.
    Part(p, Rect(84, 22.5, 114, 31, 2.5), kWood);
    for (qreal x = 88; x < 112; x += 3.5) Line(p, {x, 24.5}, {x, 29.5}, kWood.darker(150), 1.0);
}

void Knife(QPainter& p) {
    QPainterPath blade;
    blade.moveTo(62, 19);
    blade.lineTo(116, 19);
    blade.quadTo(132, 19, 144, 26);
    blade.quadTo(128, 32, 112, 32);
    blade.lineTo(62, 32);
    blade.closeSubpath();
    // The gradient runs from y 19 to 32, the spine and the edge of the blade. If the blade changes
    // height, these values must follow.
    QLinearGradient steel(0, 19, 0, 32);
    steel.setColorAt(0, QColor(0xe8, 0xec, 0xf0));
    steel.setColorAt(0.5, QColor(0xb0, 0xb6, 0xbe));
    steel.setColorAt(1, QColor(0x70, 0x76, 0x80));
    FillOutlined(p, blade, steel, kOutline, 1.0);
    Line(p, {66, 24}, {112, 24}, QColor(0x80, 0x86, 0x90), 1.6);
    // Saw teeth on the spine near the guard.
    QPainterPath teeth;
    teeth.moveTo(66, 19);
    // Each pass adds one tooth 4 units wide and 2.5 high. With x from 66 to 86 that makes six,
    // ending at x 90, and closing the path runs straight back along the spine.
    for (qreal x = 66; x < 88; x += 4) {
        teeth.lineTo(x + 2, 16.5);
        teeth.lineTo(x + 4, 19);
    }
    teeth.closeSubpath();
    FillOutlined(p, teeth, QColor(0xb0, 0xb6, 0xbe), kOutline, 0.8);
    QPainterPath handle;
    handle.moveTo(16, 20);
    handle.lineTo(56, 20.5);
    handle.lineTo(56, 31.5);
    // Four curves run back along the underside and end at x 42, 34, 26 and 18, which forms the
    // finger grooves. The first is longer, as it starts from x 56.
    for (qreal x = 50; x > 18; x -= 8) handle.quadTo(x - 4, 34.5, x - 8, 31.5);
    handle.lineTo(16, 32);
    handle.closeSubpath();
    Part(p, handle, kPolymer);
    Part(p, Rect(8, 18.5, 17, 33.5, 3), kGunmetal);
    // The guard is painted last and fills x 56 to 62, between the end of the handle and the root
    // of the blade.
    Part(p, Rect(56, 14, 62, 37, 1.5), kGunmetal);
}

void Paddle(QPainter& p, qreal x, bool mirrored) {
    const qreal dir = mirrored ? -1 : 1;
    // Turns an offset into a position counted from the paddle's outer edge, to the right or, when
    // mirrored, to the left. With x 6 the paddle covers 6 to 40; with x 144 and mirrored it covers
    // 144 down to 110.
    auto X = [&](qreal dx) { return x + dir * dx; };
    QPainterPath body = PolygonPath({X(2), 34, X(32), 34, X(28), 22, X(6), 22});
    Part(p, body, QColor(0x30, 0x33, 0x38));
    QPainterPath grip;
    grip.moveTo(X(8), 22);
    grip.cubicTo(X(8), 10, X(26), 10, X(26), 22);
    p.save();
    p.setBrush(Qt::NoBrush);
    // The wide dark stroke under the narrower orange one leaves an outline of one unit along both
    // sides of the grip.
    p.setPen(QPen(kOutline, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grip);
    p.setPen(QPen(QColor(0xd0, 0x6a, 0x18), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(grip);
    p.restore();
    // When mirrored, X(34) is 110 and X(0) is 144, so the two are sorted to pass the left edge
    // first, as the other calls to Rect do.
    Part(p, Rect(qMin(X(0), X(34)), 34, qMax(X(0), X(34)), 38, 1.5), kSteel);
}

void Defibrillator(QPainter& p) {
    // Cables from both paddles meet below the charge bolt.
    QPainterPath cables;
    // The second moveTo below starts a new subpath, so one path holds both cables and a single
    // stroke draws them. They meet at (75, 47).
    cables.moveTo(24, 34);
    cables.cubicTo(22, 50, 60, 40, 75, 47);
    cables.moveTo(126, 34);
    cables.cubicTo(128, 50, 90, 40, 75, 47);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cables);
    p.restore();
    // The paddles come after the cables and cover their upper ends at y 34. The x values 6 and 144
    // lie equally far from the middle at 75, which keeps the pair symmetrical.
    Paddle(p, 6, false);
    Paddle(p, 144, true);
    QPainterPath bolt = PolygonPath({80, 3, 64, 26, 74, 26, 68, 46, 88, 19, 77, 19, 86, 3});
    QLinearGradient charge(0, 3, 0, 46);
    charge.setColorAt(0, QColor(0xff, 0xf0, 0x60));
    charge.setColorAt(1, QColor(0xf0, 0xa0, 0x10));
    // The bolt is painted last so that it stands in front of the paddles, and its gradient covers
    // its full height from y 3 to 46.
    FillOutlined(p, bolt, charge, QColor(0x60, 0x40, 0x00), 1.2);
}

void Explosives(QPainter& p) {
    // C4 charge with a detonator.
    const QColor putty(0xb8, 0xae, 0x82);
    Part(p, Rect(6, 20, 46, 38, 2), putty);
    Part(p, Rect(6, 26, 46, 31), QColor(0x58, 0x5e, 0x3a), 0.8);
    // The detonator reaches one unit into the top of the charge at y 20, so the two look joined.
    Part(p, Rect(22, 11, 28, 21, 1), kSteel, 0.8);
    QPainterPath wires;
    wires.moveTo(25, 11);
    wires.cubicTo(25, 3, 36, 4, 40, 10);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 1.6));
    p.drawPath(wires);
    p.setPen(QPen(QColor(0x20, 0x80, 0x30), 1.6));
    // The green wire is the red curve moved 2 units left and half a unit down, so both follow the
    // same bend.
    p.drawPath(wires.translated(-2, 0.5));
    p.restore();
    // Claymore: a curved case on scissor legs.
    const QColor olive(0x62, 0x6c, 0x3a);
    EdgedLine(p, {61, 34}, {57, 45}, kGunmetal, 1.3);
    EdgedLine(p, {65, 34}, {69, 45}, kGunmetal, 1.3);
    EdgedLine(p, {89, 34}, {85, 45}, kGunmetal, 1.3);
    EdgedLine(p, {93, 34}, {97, 45}, kGunmetal, 1.3);
    QPainterPath claymore;
    claymore.moveTo(56, 16);
    // Both long edges have their control point 6 units above their ends and so bow upwards by 3,
    // which gives the case its curved look at an even height of 19.
    claymore.quadTo(77, 10, 98, 16);
    claymore.lineTo(98, 35);
    claymore.quadTo(77, 29, 56, 35);
    claymore.closeSubpath();
    Part(p, claymore, olive);
    Part(p, Rect(74, 9, 80, 14, 1), olive.darker(120), 0.8);
    Line(p, {62, 24}, {92, 24}, olive.lighter(140), 1.2);
    Line(p, {62, 28}, {92, 28}, olive.lighter(140), 1.2);
    // Anti-tank mine: a flat drum with a pressure plate.
    Part(p, PolygonPath({102, 32, 106, 25, 142, 25, 146, 32, 146, 39, 102, 39}), olive.darker(110));
    // The pressure plate overlaps the drum's top edge by half a unit, and the different darker
    // factors keep the mine's parts apart although all are based on olive.
    Part(p, Rect(112, 20, 136, 25.5, 1.5), olive.darker(140));
    Part(p, Rect(120, 16.5, 128, 20.5, 1), kGunmetal, 0.8);
    Line(p, {104, 34}, {144, 34}, olive.darker(170), 1.0);
}

void HandGrenade(QPainter& p) {
    // The centre of the gradient lies up and left of the body's centre at (75, 31), so the
    // highlight looks lit from that side. Beyond the radius of 20 the darkest colour simply
    // continues.
    QRadialGradient body(QPointF(70, 24), 20);
    body.setColorAt(0, QColor(0x8a, 0x94, 0x5a));
    body.setColorAt(1, QColor(0x3a, 0x42, 0x20));
    FillOutlined(p, Circle(75, 31, 15), body, kOutline, 1.0);
    Part(p, Rect(69, 11, 81, 18, 1.5), kSteel);
    // Safety lever along the right side of the body.
    QPainterPath lever;
    lever.moveTo(78, 11);
    lever.lineTo(88, 13);
    lever.quadTo(94, 24, 90, 38);
    lever.lineTo(87, 37);
    lever.quadTo(90, 25, 85, 16);
    lever.lineTo(78, 15);
    lever.closeSubpath();
    // The lever is painted after the body and the cap, so it lies over both where they overlap.
    Part(p, lever, kSteel, 0.9);
    // Pull ring and pin.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 3.0));
    // The ring is stroked twice on the same ellipse, 3.0 wide and then 1.6, which leaves 0.7 of
    // outline on either side of the steel. With the brush off, the middle stays open.
    p.drawEllipse(QPointF(60, 12), 6, 6);
    p.setPen(QPen(kSteel, 1.6));
    p.drawEllipse(QPointF(60, 12), 6, 6);
    p.restore();
    // The pin starts at x 66, the right edge of the ring, and ends on the cap, which begins at x
    // 69.
    EdgedLine(p, {66, 13}, {71, 14}, kSteel, 1.2);
}

}  // namespace

// Returns false and paints nothing for an id outside the table. No clip is set here, so only the
// coordinates keep a drawing within its area.
bool PaintWeapon(QPainter& p, int id) {
    using Painter = void (*)(QPainter&);
    // The position in this array is the weapon's id, starting with 0 for AssaultRifle. Inserting
    // or reordering entries would give existing ids another picture, so new painters belong at the
    // end.
    static constexpr Painter kWeapons[] = {
        AssaultRifle,  GrenadeLauncher, Carbine, LightMachineGun, SniperRifle, Pistol,     Launcher,
        SubmachineGun, Shotgun,         Knife,   Defibrillator,   Explosives,  HandGrenade};
    // The negative test must stay beside the upper one, as the id is used directly as an index.
    // The table's size is taken from the array, so the limit follows when a painter is added.
    if (id < 0 || id >= int(std::size(kWeapons))) return false;
    kWeapons[id](p);
    return true;
}

}  // namespace kelmora::painting
