// Favourite map tiles: a small landscape per map with its name lettered along the bottom.
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <functional>
#include <vector>

#include "art/map_scenery.h"
#include "art/painting.h"
#include "stats/reference_tables.h"

namespace kelmora::painting {
namespace {

using namespace scenery;

// Paints a map's picture in layers on one QPainter. PaintMap finds the id in kMapTiles, clips to
// the tile, builds a Dice from that id and calls the scene function; Lettering and the frame then
// go over the result. Every scene starts with its sky and works towards the viewer, because later
// fills cover earlier ones, so the order of calls inside a scene is its depth order. One Dice is
// passed by reference through the helpers of a scene, so adding, removing or moving a call that
// takes it can change the scenery painted after it.
const QColor kEdge(0x10, 0x10, 0x10);

// ---- The scenes ----

void KubraDam(QPainter& p, Dice& d) {
    Sky(p, QColor(0x6a, 0xa8, 0xe0), QColor(0xd8, 0xe8, 0xf0));
    Fill(p, Ridge(d, 26, 12, 8), QColor(0xa0, 0x80, 0x58));
    // The reservoir reaches down to y 36, two units past the top of the wall at 34, so the wall
    // overlaps it and no gap opens between them.
    Water(p, Box(0, 27, kW, 36), QColor(0x3a, 0x78, 0xa8), d, 6);
    // The dam wall with its spillway and the river below it.
    Fill(p, PolygonPath({0, 34, kW, 34, kW, 48, 0, 48}),
         Vertical(34, 48, QColor(0xc8, 0xc4, 0xb8), QColor(0x88, 0x84, 0x7c)));
    p.save();
    p.setPen(QPen(QColor(0x70, 0x6c, 0x64), 0.6));
    // Joints stand at x 8, 20, 32 and so on, and stay one unit inside the wall's edges at 34 and
    // 48. The spillway is filled afterwards and covers the joint at x 56.
    for (qreal x = 8; x < kW; x += 12) p.drawLine(QPointF(x, 35), QPointF(x, 47));
    p.restore();
    Fill(p, Box(52, 35, 68, 48), Vertical(35, 48, QColor(0xe8, 0xf4, 0xff), QColor(0x90, 0xb8, 0xd8)));
    Fill(p, Box(0, 48, kW, kH), QColor(0x9c, 0x84, 0x5c));
    // The river starts at the foot of the spillway, slightly wider than it (50 to 70 against 52 to
    // 68), and spreads to 40 to 80 at the bottom to suggest depth.
    Water(p, PolygonPath({50, 48, 70, 48, 80, 80, 40, 80}), QColor(0x40, 0x80, 0xa8), d, 5);
}

void MashtuurCity(QPainter& p, Dice& d) {
    Sky(p, QColor(0x98, 0xc0, 0xe0), QColor(0xf0, 0xe4, 0xc8));
    const QColor stone(0xd4, 0xbc, 0x8c);
    // The minaret and dome come before the row of buildings, so that the houses stand in front of
    // them.
    Minaret(p, 30, 46, 28, stone.darker(110));
    Dome(p, 70, 36, 9, QColor(0x3c, 0x8c, 0x9c));
    Buildings(p, d, 0, kW, 50, 8, 22, stone, QColor(0x5a, 0x48, 0x30));
    Fill(p, Box(0, 50, kW, kH), QColor(0xc8, 0xb0, 0x80));
    Road(p, 60, 50, 40, QColor(0x6c, 0x64, 0x5c), true);
}

void CleanSweep(QPainter& p, Dice& d) {
    Sky(p, QColor(0x50, 0x98, 0xe0), QColor(0xc8, 0xe4, 0xf4));
    Water(p, Box(0, 28, kW, 58), QColor(0x28, 0x88, 0xb0), d, 14);
    Ship(p, 70, 35, 34, QColor(0x60, 0x68, 0x70), true);
    Fill(p, PolygonPath({0, 46, 30, 50, 70, 56, 120, 60, 120, 80, 0, 80}), QColor(0xe0, 0xcc, 0x98));
    Buildings(p, d, 2, 28, 50, 5, 9, QColor(0xe8, 0xdc, 0xc0), QColor(0x50, 0x48, 0x40));
    // The nearer sand starts one to four units lower than the lighter sand before it (50 against
    // 46 at the left edge, 62 against 60 at the right), which leaves a thin pale strip of beach in
    // view.
    Fill(p, PolygonPath({0, 50, 30, 51, 70, 58, 120, 62, 120, 80, 0, 80}), QColor(0xd8, 0xc0, 0x88));
}

void ZatarWetlands(QPainter& p, Dice& d) {
    Sky(p, QColor(0x88, 0xb8, 0xd8), QColor(0xe0, 0xe8, 0xd8));
    Fill(p, Box(0, 34, kW, kH), QColor(0x6a, 0x86, 0x40));
    // Trees are spaced 24 apart and shifted by up to 4 either way, so neighbouring centres stay at
    // least 16 apart and the row looks irregular without clumping.
    for (int i = 0; i < 5; ++i)
        RoundTree(p, 10 + i * 24 + d.between(-4, 4), 35, 3.5, QColor(0x3c, 0x5c, 0x24));
    // The outline runs along the far bank from left to right, then back along the near bank from
    // right to left. Both banks must keep these directions, or the shape would cross itself.
    QPainterPath channel;
    channel.moveTo(0, 44);
    channel.cubicTo(30, 40, 50, 54, 80, 48);
    channel.cubicTo(100, 44, 110, 50, kW, 47);
    channel.lineTo(kW, 53);
    channel.cubicTo(100, 56, 90, 52, 78, 56);
    channel.cubicTo(50, 62, 30, 48, 0, 52);
    channel.closeSubpath();
    Water(p, channel, QColor(0x58, 0x88, 0x90), d, 6);
    Water(p, PolygonPath({20, 80, 44, 58, 54, 58, 46, 80}), QColor(0x58, 0x88, 0x90), d, 3);
    Reeds(p, d, 38, 80, 90, QColor(0x9c, 0xa8, 0x50));
}

void StrikeAtKarkand(QPainter& p, Dice& d) {
    Sky(p, QColor(0xa8, 0x9c, 0x88), QColor(0xe8, 0xc8, 0x98));
    // This column is painted before the buildings, so they can hide its foot; the one at the end
    // of the scene rises in front of them from the street.
    SmokeColumn(p, 84, 40, 36, false, QColor(0x40, 0x3c, 0x38));
    Buildings(p, d, 0, kW, 54, 12, 30, QColor(0xb0, 0x9c, 0x78), QColor(0x30, 0x28, 0x20), true);
    Fill(p, Box(0, 54, kW, kH), QColor(0x8c, 0x7c, 0x64));
    Road(p, 60, 54, 60, QColor(0x5a, 0x54, 0x4c), false);
    SmokeColumn(p, 38, 56, 20, true);
}

void SharqiPeninsula(QPainter& p, Dice& d) {
    Sky(p, QColor(0x60, 0xa0, 0xe0), QColor(0xd0, 0xe4, 0xf0));
    Water(p, Box(0, 40, kW, kH), QColor(0x20, 0x70, 0xa8), d, 14);
    Fill(p, PolygonPath({0, 36, 30, 32, 60, 34, 76, 42, 70, 56, 40, 64, 0, 66}), QColor(0xc8, 0xa8, 0x70));
    // The first four points retrace the lower edge of the plateau above, and the rest run back a
    // few units further down, which gives a darker cliff face. Move the shared points in both
    // polygons together, or a gap or overlap appears.
    Fill(p, PolygonPath({0, 66, 40, 64, 70, 56, 76, 42, 80, 46, 76, 60, 44, 72, 0, 74}),
         QColor(0x98, 0x7c, 0x50));
    LatticeTower(p, 34, 33, 26, QColor(0x50, 0x50, 0x58));
    Buildings(p, d, 44, 62, 36, 3, 6, QColor(0xe8, 0xe0, 0xd0), QColor(0x40, 0x40, 0x40));
}

void GulfOfOman(QPainter& p, Dice& d) {
    Sky(p, QColor(0x40, 0x50, 0x90), QColor(0xf8, 0xa0, 0x50));
    Sun(p, QPointF(84, 36), 7, QColor(0xff, 0xd8, 0x70));
    // The sea begins at y 38, two units below the sun's centre at 36, and is filled after the sun,
    // so it cuts off the lower part and the sun appears to be setting.
    Water(p, Box(0, 38, kW, 60), QColor(0x40, 0x58, 0x80), d, 12);
    Ship(p, 18, 42, 40, QColor(0x38, 0x38, 0x48), true);
    Fill(p, PolygonPath({0, 58, 50, 54, 120, 60, 120, 80, 0, 80}), QColor(0xd8, 0xb0, 0x78));
    Palm(p, 92, 60, 18, QColor(0x30, 0x48, 0x20));
    Palm(p, 104, 62, 14, QColor(0x30, 0x48, 0x20));
}

void DaqingOilfields(QPainter& p, Dice& d) {
    Sky(p, QColor(0x90, 0xb0, 0xc8), QColor(0xf0, 0xe0, 0xb8));
    Fill(p, Ridge(d, 38, 4, 6), QColor(0x90, 0x98, 0x60));
    Fill(p, Box(0, 40, kW, kH), QColor(0xa8, 0xa0, 0x58));
    Tank(p, 84, 42, 6, QColor(0xc8, 0xc8, 0xc0));
    Tank(p, 98, 42, 5, QColor(0xb8, 0xb8, 0xb0));
    Derrick(p, 70, 42, 22, QColor(0x50, 0x40, 0x30));
    // The scale grows with the y position to give depth: 0.9 at y 50, 1.3 at y 56 and 1.5 at y 62.
    Pumpjack(p, 24, 56, 1.3, QColor(0x30, 0x28, 0x20));
    Pumpjack(p, 54, 50, 0.9, QColor(0x40, 0x36, 0x2a));
    Pumpjack(p, 100, 62, 1.5, QColor(0x30, 0x28, 0x20));
}

void DalianPlant(QPainter& p, Dice& d) {
    Sky(p, QColor(0x90, 0x98, 0xa0), QColor(0xc8, 0xcc, 0xd0));
    const QColor concrete(0x78, 0x7c, 0x80);
    Chimney(p, 22, 40, 26, QColor(0x8c, 0x50, 0x48), QColor(0xd0, 0xd0, 0xd0));
    Chimney(p, 32, 40, 22, QColor(0x8c, 0x50, 0x48), QColor(0xd0, 0xd0, 0xd0));
    Crane(p, 90, 44, 26, QColor(0xe0, 0xa0, 0x20));
    Buildings(p, d, 4, 76, 44, 8, 16, concrete, QColor(0x40, 0x44, 0x48));
    // This strip fills the eight units between the base line of the buildings at 44 and the water
    // at 52.
    Fill(p, Box(0, 44, kW, 52), QColor(0x60, 0x64, 0x60));
    Water(p, Box(0, 52, kW, kH), QColor(0x48, 0x68, 0x78), d, 12);
}

void DragonValley(QPainter& p, Dice& d) {
    Sky(p, QColor(0x78, 0xb0, 0xd8), QColor(0xe0, 0xec, 0xf0));
    // Steep karst peaks.
    for (const auto& [x, h, w] :
         {std::tuple{14.0, 30.0, 12.0}, {34, 22, 10}, {60, 34, 14}, {88, 26, 12}, {108, 32, 12}}) {
        // Each tuple holds the centre x, the height h and the half width w of a peak standing on y
        // 48. The first one, 14, 30, 12, spans x 2 to 26 and has its summit at y 18.
        QPainterPath peak;
        peak.moveTo(x - w, 48);
        // The second control point is level with the summit, so both halves arrive there
        // horizontally and meet in a rounded top instead of a point. For the first peak the
        // controls are (8, 42) and (6.8, 18), which makes the flank steep.
        peak.cubicTo(x - w * 0.5, 48 - h * 0.2, x - w * 0.6, 48 - h, x, 48 - h);
        peak.cubicTo(x + w * 0.6, 48 - h, x + w * 0.5, 48 - h * 0.2, x + w, 48);
        peak.closeSubpath();
        Fill(p, peak, Vertical(48 - h, 48, QColor(0x5c, 0x88, 0x58), QColor(0x88, 0xa8, 0x80)));
    }
    // The meadow starts two units above the base line of the peaks and so covers their feet.
    Fill(p, Box(0, 46, kW, kH), QColor(0x58, 0x90, 0x38));
    QPainterPath river;
    river.moveTo(54, 46);
    // The left bank runs down to the bottom edge and the right bank runs back up. The river widens
    // from 8 units at y 46 to 26 units at y 80.
    river.cubicTo(40, 56, 80, 62, 50, 80);
    river.lineTo(76, 80);
    river.cubicTo(96, 62, 56, 56, 62, 46);
    river.closeSubpath();
    Water(p, river, QColor(0x50, 0x90, 0xb0), d, 5);
    for (int i = 0; i < 8; ++i)
        RoundTree(p, d.between(0, kW), d.between(52, 78), 2.8, QColor(0x2c, 0x60, 0x20));
}

void FuShePass(QPainter& p, Dice& d) {
    Sky(p, QColor(0x70, 0x90, 0xb8), QColor(0xd8, 0xe0, 0xe8));
    // The gradient starts at y 8, which is the 30 given to Ridge less its 22, so the palest snow
    // lies highest. Change these figures together.
    Fill(p, Ridge(d, 30, 22, 7), Vertical(8, 40, QColor(0xf8, 0xf8, 0xff), QColor(0xa8, 0xb4, 0xc4)));
    Fill(p, Ridge(d, 44, 10, 6), QColor(0xd8, 0xe0, 0xe8));
    Fill(p, Box(0, 48, kW, kH), QColor(0xe8, 0xec, 0xf0));
    for (int i = 0; i < 10; ++i)
        Pine(p, d.between(0, kW), d.between(48, 62), d.between(6, 10), QColor(0x30, 0x48, 0x38));
    // The road comes last and covers trees that stand in its way. It starts at y 44, above the
    // snowfield's edge at 48, and so leads up into the near ridge.
    Road(p, 70, 44, 30, QColor(0x88, 0x88, 0x84), false);
}

void SonghuaStalemate(QPainter& p, Dice& d) {
    Sky(p, QColor(0x88, 0xa8, 0xc8), QColor(0xe0, 0xe4, 0xe0));
    Fill(p, Ridge(d, 32, 6, 6), QColor(0x6c, 0x88, 0x58));
    Fill(p, Box(0, 34, kW, kH), QColor(0x70, 0x94, 0x48));
    Water(p, PolygonPath({0, 40, kW, 36, kW, 56, 0, 62}), QColor(0x48, 0x70, 0x88), d, 12);
    // A girder bridge across the river.
    Fill(p, PolygonPath({0, 46, kW, 42, kW, 45, 0, 49}), QColor(0x50, 0x4c, 0x48));
    p.save();
    p.setPen(QPen(QColor(0x38, 0x38, 0x38), 0.8));
    for (qreal x = 0; x < kW; x += 20) {
        // The bridge deck's upper edge climbs from y 46 at the left to y 42 at the right, and this
        // follows it. Halfway across, y is 44.
        const qreal y = 46 - x / kW * 4;
        QPainterPath arch;
        arch.moveTo(x, y);
        // The 0.7 is the climb of the deck over one span, 20 / 120 * 4 on a tile 120 wide, rounded
        // up, so an arch ends about where the next begins. The control point 10 units up puts the
        // crown about 5 units above the deck.
        arch.quadTo(x + 10, y - 10, x + 20, y - 0.7);
        p.drawPath(arch);
        // Verticals stand at t 4, 8, 12 and 16 with their feet on the sloping deck. Their tops
        // fall by 0.7 for each unit away from the middle of the span: 6.6 above y at t 8, 3.8
        // above it at t 4.
        for (qreal t = 4; t < 20; t += 4)
            p.drawLine(QPointF(x + t, y - t / kW * 4), QPointF(x + t, y - 8 + qAbs(t - 10) * 0.7));
    }
    p.restore();
    for (int i = 0; i < 7; ++i)
        RoundTree(p, d.between(0, kW), d.between(62, 76), 3, QColor(0x3a, 0x60, 0x28));
}

void WakeIsland(QPainter& p, Dice& d) {
    Sky(p, QColor(0x30, 0x88, 0xe0), QColor(0xb0, 0xe0, 0xf8));
    Water(p, Box(0, 30, kW, kH), QColor(0x18, 0x60, 0xb0), d, 16);
    QPainterPath lagoon;
    // The shallow water is 6 units wider and 4 units taller than the island on each side, so a
    // turquoise rim stays visible around the land.
    lagoon.addEllipse(QPointF(64, 52), 46, 14);
    Fill(p, lagoon, QColor(0x40, 0xc8, 0xd0));
    QPainterPath island;
    island.addEllipse(QPointF(64, 52), 40, 10);
    QPainterPath inner;
    inner.addEllipse(QPointF(70, 50), 26, 5);
    // Cutting the inner ellipse out leaves a ring of land. Its centre lies right of and above the
    // island's, so the ring is 20 units thick at the left end but 8 at the right.
    Fill(p, island.subtracted(inner), QColor(0xe8, 0xd8, 0xa0));
    // Filling the same path that was cut out makes the water meet the land exactly.
    Water(p, inner, QColor(0x38, 0xb8, 0xc8), d, 3);
    Fill(p, PolygonPath({30, 56, 70, 60, 70, 62, 30, 58}), QColor(0x70, 0x70, 0x70));
    // The two palms left of x 60 stand at y 54 and the two right of it at y 50.
    for (const qreal x : {28.0, 38.0, 92.0, 100.0})
        Palm(p, x, 52 + (x > 60 ? -2 : 2), 14, QColor(0x28, 0x68, 0x28));
}

void RoadToJalalabad(QPainter& p, Dice& d) {
    Sky(p, QColor(0x88, 0xa8, 0xc8), QColor(0xe8, 0xd8, 0xc0));
    Fill(p, Ridge(d, 26, 18, 6), Vertical(8, 40, QColor(0xe8, 0xe8, 0xf0), QColor(0x98, 0x88, 0x70)));
    Fill(p, Ridge(d, 42, 12, 7), QColor(0x9c, 0x80, 0x5c));
    Fill(p, Box(0, 50, kW, kH), QColor(0xb0, 0x94, 0x68));
    QPainterPath road;
    // The road begins at y 44 on the near ridge, above the plain's edge at 50, so it seems to come
    // down out of the hills. It is 4 units wide there and 30 at the bottom.
    road.moveTo(72, 44);
    road.cubicTo(90, 52, 30, 56, 40, 80);
    road.lineTo(70, 80);
    road.cubicTo(50, 58, 100, 52, 76, 44);
    road.closeSubpath();
    Fill(p, road, QColor(0xc8, 0xb8, 0x98));
    Buildings(p, d, 8, 28, 54, 3, 5, QColor(0xb8, 0x98, 0x70), QColor(0x50, 0x40, 0x30));
}

// Nothing here is random, but the unnamed parameter must stay because the function has to match
// the pointer type in MapTile.
void HighwayTampa(QPainter& p, Dice&) {
    Sky(p, QColor(0x40, 0x90, 0xe8), QColor(0xc8, 0xe8, 0xf8));
    Fill(p, Box(0, 40, kW, kH), QColor(0xd0, 0xb8, 0x80));
    Road(p, 62, 40, 110, QColor(0x58, 0x58, 0x5c), false);
    p.save();
    p.setPen(QPen(QColor(0xf8, 0xf8, 0xf0), 0.9, Qt::DashLine));
    // Both dashed lines start at (62, 40), the point given to Road, so they converge there with
    // the road itself.
    for (const qreal x : {30.0, 90.0}) p.drawLine(QPointF(62, 40), QPointF(x, kH));
    p.setPen(QPen(QColor(0xf0, 0xc8, 0x30), 1.2));
    p.drawLine(QPointF(61, 40), QPointF(58, kH));
    p.drawLine(QPointF(63, 40), QPointF(62, kH));
    p.restore();
    // An overpass spanning the highway.
    Fill(p, Box(0, 36, kW, 41), QColor(0xa8, 0xa4, 0x98));
    // A darker strip one unit high along the lower edge gives the overpass thickness. The overpass
    // spans y 36 to 41 and so hides the point at y 40 where the lane lines meet.
    Fill(p, Box(0, 41, kW, 42), QColor(0x60, 0x5c, 0x54));
    for (const qreal x : {20.0, 100.0}) Fill(p, Box(x - 2, 42, x + 2, 50), QColor(0x98, 0x94, 0x88));
    Palm(p, 8, 58, 22, QColor(0x30, 0x68, 0x28));
    Palm(p, 110, 62, 24, QColor(0x30, 0x68, 0x28));
    Palm(p, 102, 54, 14, QColor(0x30, 0x68, 0x28));
}

void DevilsPerch(QPainter& p, Dice& d) {
    Sky(p, QColor(0x60, 0x30, 0x40), QColor(0xf0, 0x80, 0x40));
    Sun(p, QPointF(30, 40), 6, QColor(0xff, 0xc0, 0x60));
    // Red rock cliffs with a lone perch on the highest one.
    Fill(p, PolygonPath({60, 80, 64, 20, 72, 16, 80, 18, 86, 30, 96, 32, 100, 24, 112, 22, 120, 28, 120, 80}),
         Vertical(16, 80, QColor(0xb0, 0x50, 0x30), QColor(0x50, 0x20, 0x18)));
    Fill(p, Ridge(d, 58, 8, 6), QColor(0x70, 0x30, 0x20));
    Fill(p, PolygonPath({0, 80, 0, 40, 10, 36, 20, 44, 26, 60, 34, 80}), QColor(0x60, 0x28, 0x1c));
    // The base line of 18 sets the huts on the cliff top, whose outline passes (72, 16) and (80,
    // 18). If the cliff is reshaped, x 68 to 80 and this height must follow.
    Buildings(p, d, 68, 80, 18, 3, 5, QColor(0x50, 0x38, 0x30), QColor(0xff, 0xd0, 0x80));
}

void IronGator(QPainter& p, Dice& d) {
    Sky(p, QColor(0x08, 0x0c, 0x20), QColor(0x20, 0x30, 0x50));
    StarrySky(p, d, 30);
    Moon(p, QPointF(96, 14), 5);
    Water(p, Box(0, 44, kW, kH), QColor(0x10, 0x20, 0x38), d, 18);
    Ship(p, 8, 54, 104, QColor(0x30, 0x38, 0x44), true, true);
}

void NightFlight(QPainter& p, Dice& d) {
    Sky(p, QColor(0x06, 0x0a, 0x1c), QColor(0x28, 0x30, 0x50));
    StarrySky(p, d, 40);
    Moon(p, QPointF(22, 14), 6);
    Fill(p, Ridge(d, 40, 8, 6), QColor(0x14, 0x18, 0x24));
    Fill(p, Box(0, 44, kW, kH), QColor(0x1c, 0x22, 0x2c));
    Fill(p, PolygonPath({58, 44, 66, 44, 100, 80, 20, 80}), QColor(0x30, 0x34, 0x3c));
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        // Dividing by 7.0 keeps the fraction, so t runs from 0 to 1 over the eight lamps of a
        // side; an integer division would leave the first seven at 0.
        const qreal t = i / 7.0, y = 44 + t * 36;
        p.setBrush(QColor(0xff, 0xe0, 0x80));
        // The lamps follow the edges of the runway polygon: x goes from 58 to 20 on this side and
        // from 66 to 100 on the other. They grow from a radius of 0.5 to 1.5 by 1.1 as they come
        // nearer.
        p.drawEllipse(QPointF(58 - t * 38, y), 0.5 + t, 0.5 + t * 0.6);
        p.setBrush(QColor(0x80, 0xff, 0x80));
        p.drawEllipse(QPointF(66 + t * 34, y), 0.5 + t, 0.5 + t * 0.6);
    }
    p.restore();
    Fill(p, PolygonPath({84, 44, 84, 36, 96, 32, 108, 36, 108, 44}), QColor(0x40, 0x44, 0x50));
}

void Warlord(QPainter& p, Dice& d) {
    Sky(p, QColor(0x0c, 0x08, 0x20), QColor(0x30, 0x24, 0x40));
    StarrySky(p, d, 25);
    // Searchlights sweeping the sky.
    p.save();
    for (const auto& [x, a] : {std::pair{28.0, -30.0}, {92.0, 25.0}}) {
        // Each pair is a foot position and a lean in degrees from the vertical, negative to the
        // left. For 28 and -30 the gradient runs from (28, 50) to (3, 0) and is fully transparent
        // at its end.
        QLinearGradient beam(x, 50, x + std::sin(qDegreesToRadians(a)) * 50, 0);
        beam.setColorAt(0, QColor(0xf0, 0xf0, 0xc0, 140));
        beam.setColorAt(1, QColor(0xf0, 0xf0, 0xc0, 0));
        const qreal dx = std::sin(qDegreesToRadians(a)) * 60;
        // The beam widens from 2 units at the ground to 10 at y -10. That end lies above the tile,
        // so the clip set in PaintMap trims it and no blunt tip shows.
        Fill(p, PolygonPath({x - 1, 50, x + 1, 50, x + dx + 5, -10, x + dx - 5, -10}), beam);
    }
    p.restore();
    const QColor palace(0x50, 0x44, 0x48);
    Dome(p, 60, 34, 10, QColor(0xc8, 0xa0, 0x40));
    Minaret(p, 38, 50, 26, palace);
    Minaret(p, 82, 50, 26, palace);
    Buildings(p, d, 0, kW, 54, 10, 18, palace, QColor(0xff, 0xd0, 0x70));
    Fill(p, Box(0, 54, kW, kH), QColor(0x24, 0x20, 0x24));
}

void Leviathan(QPainter& p, Dice& d) {
    Sky(p, QColor(0x04, 0x08, 0x18), QColor(0x18, 0x28, 0x40));
    StarrySky(p, d, 30);
    Water(p, Box(0, 48, kW, kH), QColor(0x08, 0x18, 0x30), d, 20);
    // An oil platform on legs with a flare stack.
    const QColor steel(0x40, 0x48, 0x54);
    p.save();
    p.setPen(QPen(steel, 2));
    // The legs are drawn after the sea, so they remain visible down to y 64 although the water
    // starts at 48. Their tops at y 40 vanish under the deck, which is filled later and spans 36
    // to 41.
    for (const qreal x : {36.0, 52.0, 68.0, 84.0}) p.drawLine(QPointF(x, 40), QPointF(x, 64));
    p.setPen(QPen(steel, 0.8));
    p.drawLine(QPointF(36, 44), QPointF(84, 56));
    p.drawLine(QPointF(36, 56), QPointF(84, 44));
    p.restore();
    Fill(p, Box(30, 36, 90, 41), steel);
    Fill(p, Box(36, 28, 60, 36), steel.lighter(110));
    Derrick(p, 74, 36, 22, QColor(0x60, 0x68, 0x74));
    Fill(p, PolygonPath({88, 36, 100, 22, 101, 23, 90, 37}), steel);
    // The glow is painted after the boom, so its light falls over the tip near (100, 22).
    Glow(p, QPointF(100, 20), 8, QColor(0xff, 0x90, 0x20, 230));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x90));
    // Six lit windows at x 38 to 58 fit inside the cabin, which spans x 36 to 60 and y 28 to 36.
    for (qreal x = 38; x < 60; x += 4) p.drawRect(QRectF(x, 31, 1.4, 1.4));
    p.restore();
}

void MassDestruction(QPainter& p, Dice& d) {
    Sky(p, QColor(0x10, 0x0c, 0x18), QColor(0x48, 0x28, 0x28));
    StarrySky(p, d, 20);
    Glow(p, QPointF(90, 46), 26, QColor(0xff, 0x70, 0x20, 200));
    // The ridge follows the glow and covers part of it, so the fire seems to burn behind the
    // hills.
    Fill(p, Ridge(d, 44, 14, 6), QColor(0x28, 0x1c, 0x1c));
    LatticeTower(p, 30, 46, 30, QColor(0x10, 0x10, 0x14));
    Fill(p, PolygonPath({40, 54, 44, 44, 70, 44, 74, 54}), QColor(0x30, 0x2c, 0x30));
    QPainterPath dome;
    dome.addEllipse(QPointF(57, 44), 10, 7);
    Fill(p, dome, QColor(0x40, 0x3c, 0x40));
    Fill(p, Box(0, 54, kW, kH), QColor(0x30, 0x24, 0x20));
    SmokeColumn(p, 92, 50, 24, true, QColor(0x30, 0x20, 0x18));
}

void Surge(QPainter& p, Dice& d) {
    Sky(p, QColor(0x14, 0x18, 0x24), QColor(0x34, 0x3c, 0x48));
    Crane(p, 86, 46, 30, QColor(0x60, 0x64, 0x70));
    Crane(p, 100, 46, 24, QColor(0x60, 0x64, 0x70));
    Buildings(p, d, 0, 80, 48, 8, 20, QColor(0x38, 0x3c, 0x44), QColor(0xf0, 0xc8, 0x70));
    Fill(p, Box(0, 48, kW, 52), QColor(0x28, 0x28, 0x2c));
    Water(p, Box(0, 52, kW, kH), QColor(0x18, 0x24, 0x30), d, 16);
    // Rain is the last layer, so it falls in front of the cranes, the buildings and the water.
    Rain(p, d);
}

void GhostTown(QPainter& p, Dice& d) {
    Sky(p, QColor(0x10, 0x18, 0x30), QColor(0x40, 0x50, 0x70));
    Moon(p, QPointF(96, 14), 6);
    Fill(p, Ridge(d, 38, 8, 6), QColor(0x28, 0x30, 0x44));
    // Snow-roofed houses, dark windows.
    for (int i = 0; i < 5; ++i) {
        // Houses stand 23 apart and are 16 wide, so with roofs overhanging 2 units on each side 3
        // units stay free between them. Every second house is set 3 units higher to break up the
        // row.
        const qreal x = 6 + i * 23, w = 16, h = d.between(10, 16), base = 56 - (i % 2) * 3;
        Fill(p, Box(x, base - h, x + w, base), QColor(0x38, 0x34, 0x3c));
        Fill(p, PolygonPath({x - 2, base - h, x + w / 2, base - h - 8, x + w + 2, base - h}),
             QColor(0xd8, 0xe0, 0xf0));
        // The window ends 7 units below the eaves, and a wall is at least 10 high, so it stays
        // within the wall at any drawn height.
        Fill(p, Box(x + 4, base - h + 4, x + 7, base - h + 7), QColor(0x10, 0x10, 0x18));
    }
    Fill(p, Box(0, 56, kW, kH), QColor(0xc0, 0xc8, 0xd8));
    Snowfall(p, d, 50);
}

void SmokeScreen(QPainter& p, Dice& d) {
    Sky(p, QColor(0x70, 0x60, 0x50), QColor(0xe0, 0xa8, 0x60));
    Fill(p, Ridge(d, 46, 6, 6), QColor(0xb0, 0x88, 0x58));
    Fill(p, Box(0, 48, kW, kH), QColor(0xc8, 0xa0, 0x68));
    SmokeColumn(p, 24, 50, 44, true);
    SmokeColumn(p, 62, 46, 40, true);
    SmokeColumn(p, 96, 54, 48, true);
    // The pumpjack is painted after the smoke columns, so it stands clear in front of them.
    Pumpjack(p, 80, 66, 1.2, QColor(0x30, 0x28, 0x20));
}

void TarabaQuarry(QPainter& p, Dice& d) {
    Sky(p, QColor(0x80, 0xa8, 0xd0), QColor(0xe8, 0xe0, 0xd0));
    Fill(p, Ridge(d, 28, 8, 6), QColor(0xb8, 0xa8, 0x90));
    // Terraces stepping down into the pit: a dark rock face above each ledge.
    for (int i = 0; i < 5; ++i) {
        // Each terrace lies 8.5 lower and 11 further in than the one before: y 30 with inset 4 at
        // i 0, y 64 with inset 48 at i 4.
        const qreal y = 30 + i * 8.5, inset = 4 + i * 11;
        QPainterPath face, ledge;
        // The rectangle runs 10 units past the bottom of the tile, so its lower rounded corners
        // fall outside the clip and only the upper ones show.
        face.addRoundedRect(QRectF(inset, y, kW - 2 * inset, kH - y + 10), 8, 8);
        // The ledge is 2 units narrower on each side and starts 3.5 lower, so the face stays
        // visible as a dark rim.
        ledge.addRoundedRect(QRectF(inset + 2, y + 3.5, kW - 2 * inset - 4, kH - y + 10), 7, 7);
        // Colours darken with depth: the red of the face goes from 152 at i 0 to 112 at i 4. More
        // terraces would need smaller steps, as a channel must not drop below 0.
        Fill(p, face, QColor(0x98 - i * 10, 0x80 - i * 10, 0x60 - i * 8));
        Fill(p, ledge, QColor(0xe0 - i * 14, 0xcc - i * 14, 0xa4 - i * 12));
    }
    Water(p, Box(48, 68, 72, 74), QColor(0x60, 0x90, 0x80), d, 2);
    // A dump truck on a ledge.
    Fill(p, PolygonPath({22, 44, 22, 40, 32, 40, 34, 37, 38, 37, 38, 44}), QColor(0xe8, 0xb0, 0x20));
    for (const qreal x : {25.0, 35.0}) {
        QPainterPath wheel;
        wheel.addEllipse(QPointF(x, 44.5), 1.8, 1.8);
        Fill(p, wheel, QColor(0x20, 0x20, 0x20));
    }
    // A conveyor belt running up the side.
    p.save();
    p.setPen(QPen(QColor(0x50, 0x48, 0x40), 1.4));
    p.drawLine(QPointF(92, 30), QPointF(60, 64));
    p.restore();
    // The box is painted after the belt and hides its upper end at (92, 30).
    Fill(p, Box(88, 22, 100, 32), QColor(0xd0, 0x90, 0x30));
}

void GreatWall(QPainter& p, Dice& d) {
    Sky(p, QColor(0x80, 0xb0, 0xd8), QColor(0xe8, 0xf0, 0xe8));
    Fill(p, Ridge(d, 30, 10, 6), QColor(0x78, 0x98, 0x70));
    Fill(p, Ridge(d, 50, 14, 5), QColor(0x50, 0x84, 0x38));
    // The wall winds over the hills, with crenellations and watchtowers.
    QPainterPath wall;
    // The curve starts and ends outside the tile, at x -4 and 124, so its flat ends are clipped
    // away. The control points around (60, 42) lie on one line with it, which keeps the wall
    // smooth where the two segments join.
    wall.moveTo(-4, 56);
    wall.cubicTo(20, 36, 40, 44, 60, 42);
    wall.cubicTo(80, 40, 92, 24, 124, 30);
    p.save();
    // Without this, drawPath would also fill the area between the open curve and the straight line
    // joining its ends.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x60, 0x58, 0x50), 5.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(wall);
    // The same curve is stroked again, narrower and two units higher. The gaps between its dashes
    // let the dark stroke beneath show through, which makes the crenellations.
    p.setPen(QPen(QColor(0xb8, 0xa8, 0x90), 3.5, Qt::DashLine, Qt::FlatCap));
    p.drawPath(wall.translated(0, -2));
    p.restore();
    for (const qreal t : {0.15, 0.55, 0.85}) {
        // The positions are fractions of the path's length, so the towers stay on the wall when
        // the curve is changed.
        const QPointF at = wall.pointAtPercent(t);
        Fill(p, Box(at.x() - 4, at.y() - 10, at.x() + 4, at.y() + 1), QColor(0x98, 0x88, 0x74));
        Fill(p, Box(at.x() - 1, at.y() - 7, at.x() + 1, at.y() - 4), QColor(0x30, 0x28, 0x20));
    }
    Fill(p, Ridge(d, 70, 6, 5), QColor(0x3c, 0x70, 0x28));
}

void MidnightSun(QPainter& p, Dice& d) {
    Sky(p, QColor(0x50, 0x60, 0x98), QColor(0xf8, 0xb8, 0xa0));
    Sun(p, QPointF(70, 42), 7, QColor(0xff, 0xe0, 0xa0));
    Fill(p, Ridge(d, 40, 10, 7), QColor(0xc8, 0xd0, 0xe8));
    Fill(p, Box(0, 44, kW, kH), Vertical(44, 80, QColor(0xf0, 0xe8, 0xf0), QColor(0xd0, 0xd8, 0xe8)));
    for (int i = 0; i < 12; ++i)
        Pine(p, d.between(0, kW), d.between(46, 74), d.between(7, 12), QColor(0x24, 0x38, 0x30));
}

void RoadRage(QPainter& p, Dice& d) {
    Sky(p, QColor(0x70, 0xa0, 0xd8), QColor(0xe8, 0xe8, 0xe0));
    Fill(p, Ridge(d, 38, 8, 6), QColor(0x70, 0x90, 0x50));
    Fill(p, Box(0, 40, kW, kH), QColor(0x80, 0xa0, 0x50));
    // The trees are placed before the road is painted, so those that land in its way are covered
    // and do not stand on it.
    for (int i = 0; i < 9; ++i)
        RoundTree(p, d.between(0, kW), d.between(42, 74), 3,
                  i % 2 ? QColor(0xc0, 0x70, 0x28) : QColor(0x48, 0x70, 0x28));
    Road(p, 40, 40, 70, QColor(0x48, 0x48, 0x4c), true);
    // A wrecked car burning on the road.
    Fill(p, PolygonPath({50, 66, 52, 61, 60, 60, 64, 64, 66, 66}), QColor(0x30, 0x30, 0x34));
    SmokeColumn(p, 58, 62, 26, true);
}

void OperationHarvest(QPainter& p, Dice& d) {
    Sky(p, QColor(0x70, 0xa8, 0xe0), QColor(0xf0, 0xe8, 0xd0));
    Fill(p, Ridge(d, 36, 6, 6), QColor(0x80, 0x98, 0x60));
    // Strips of field in perspective.
    const QColor crops[] = {QColor(0xe0, 0xc0, 0x50), QColor(0x90, 0xa8, 0x40), QColor(0xc8, 0xa0, 0x48),
                            QColor(0xa0, 0x80, 0x40)};
    for (int i = 0; i < 8; ++i) {
        // Strips are laid out on a flat scale of 15 units each, then projected twice: x * 0.5 + 30
        // at the horizon and x * 1.6 - 40 at the bottom. For i 2, x 20 to 35 becomes 40 to 47.5
        // above and -8 to 16 below. As x2 equals the next strip's x1, no gaps open.
        const qreal x1 = i * 15 - 10, x2 = x1 + 15;
        Fill(p, PolygonPath({30 + x1 * 0.5, 40, 30 + x2 * 0.5, 40, x2 * 1.6 - 40, kH, x1 * 1.6 - 40, kH}),
             crops[i % 4]);
    }
    // A red barn with a silo.
    Fill(p, Box(84, 28, 92, 44), QColor(0xc8, 0xc8, 0xc0));
    QPainterPath silo;
    silo.addEllipse(QPointF(88, 28), 4, 3);
    Fill(p, silo, QColor(0x90, 0x98, 0xa0));
    Fill(p, PolygonPath({92, 44, 92, 34, 100, 28, 108, 34, 108, 44}), QColor(0xa8, 0x28, 0x20));
    Fill(p, Box(97, 37, 103, 44), QColor(0xf0, 0xf0, 0xe8));
}

// The painter of each map; the lettering comes from the reference table's name of the map,
// so the picture and the map's hint always spell it alike.
struct MapTile {
    // The same id selects the name in ref::kMaps and is handed to the Dice, so changing it affects
    // the lettering and the random scenery too.
    int id;
    void (*paint)(QPainter&, Dice&);
};

// PaintMap searches this table from the top and stops at the first match, so the order is free and
// ids may have gaps, but a repeated id would leave its later entry unreachable.
const MapTile kMapTiles[] = {
    {0, KubraDam},
    {1, MashtuurCity},
    {2, CleanSweep},
    {3, ZatarWetlands},
    {4, StrikeAtKarkand},
    {5, SharqiPeninsula},
    {6, GulfOfOman},
    {100, DaqingOilfields},
    {101, DalianPlant},
    {102, DragonValley},
    {103, FuShePass},
    {105, SonghuaStalemate},
    {601, WakeIsland},
    {12, RoadToJalalabad},
    {602, HighwayTampa},
    {300, DevilsPerch},
    {301, IronGator},
    {302, NightFlight},
    {303, Warlord},
    {304, Leviathan},
    {305, MassDestruction},
    {306, Surge},
    {307, GhostTown},
    {10, SmokeScreen},
    {11, TarabaQuarry},
    {110, GreatWall},
    {200, MidnightSun},
    {201, RoadRage},
    {202, OperationHarvest},
};

QString MapPictureName(int id) {
    for (const ref::Map& m : ref::kMaps)
        if (m.id == id) return QString::fromUtf8(m.hint);
    // For an id without an entry the name is empty, and Lettering then draws a one-line band with
    // no text on it.
    return QString();
}

// Letters the map's name on a dark band along the bottom, in the largest size that fits
// on one line, or on two lines for long names.
void Lettering(QPainter& p, const QString& name) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setBold(true);
    QStringList lines{name};
    // The loop tries 11, 10 and 9 pixels and takes the first size that leaves 4 units free on each
    // side. It stops at 9 in any case, so the width has to be tested again below.
    int size = 11;
    for (;; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(name) <= kW - 8 || size <= 9) break;
    }
    if (QFontMetricsF(font).horizontalAdvance(name) > kW - 8) {
        // Break at the space nearest the middle.
        const int middle = name.size() / 2;
        // Stays -1 if the name has no space. The strict comparison keeps the first of two equally
        // distant spaces. In a name of ten characters with spaces at 4 and 7 the middle is 5, so 4
        // wins.
        int best = -1;
        for (int i = 0; i < name.size(); ++i)
            if (name[i] == u' ' && (best < 0 || qAbs(i - middle) < qAbs(best - middle))) best = i;
        // The space itself is dropped from both halves. With no space, or with the nearest one at
        // the very start, the name stays on one line, so neither line can be empty through a
        // leading space.
        if (best > 0) lines = {name.left(best), name.mid(best + 1)};
        // Each half is shorter than the whole name, so the size goes up again from 9.
        size = 10;
        font.setPixelSize(size);
    }
    // The metrics are taken only now because they describe the font as it is when they are built,
    // and the size may have changed just above.
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height() - 1;
    // The band grows with the number of lines: with a font height of 12, one line gives 11 + 3 =
    // 14 units and two lines give 25.
    const qreal band = lines.size() * lineHeight + 3;
    Fill(p, Box(0, kH - band, kW, kH), Vertical(kH - band, kH, QColor(0, 0, 0, 150), QColor(0, 0, 0, 200)));
    QPainterPath text;
    for (int i = 0; i < lines.size(); ++i) {
        const qreal width = metrics.horizontalAdvance(lines[i]);
        // The y value is the baseline, not the top of the letters, hence the added ascent. Each
        // line is centred by its own width.
        text.addText((kW - width) / 2, kH - band + 1.5 + metrics.ascent() + i * lineHeight - 0.5, font,
                     lines[i]);
    }
    p.save();
    // The outline is stroked first and the fill covers its inner half, so about 0.8 units of dark
    // rim remain around the letters without thinning them.
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf8, 0xf4, 0xe8));
    p.drawPath(text);
    p.restore();
}

}  // namespace

// Returns false and leaves the painter untouched when no tile has this id.
bool PaintMap(QPainter& p, int id) {
    for (const MapTile& map : kMapTiles) {
        if (map.id != id) continue;
        // The clip, pen and brush set from here on are undone by the restore below, so the caller
        // gets its painter state back.
        p.save();
        p.setClipRect(QRectF(0, 0, kW, kH));
        // A new Dice is built from the id on each call, so no random state is carried over from a
        // tile painted earlier.
        Dice dice(id);
        map.paint(p, dice);
        Lettering(p, MapPictureName(id));
        p.setPen(QPen(kEdge, 1));
        p.setBrush(Qt::NoBrush);
        // The half unit offset puts the one unit wide stroke fully inside the clip; on the edge
        // itself, half of it would be cut off. The frame comes last so that neither scene nor
        // lettering covers it.
        p.drawRect(QRectF(0.5, 0.5, kW - 1, kH - 1));
        p.restore();
        return true;
    }
    return false;
}

}  // namespace kelmora::painting
