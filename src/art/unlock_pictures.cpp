/*
 * Draws side views of weapons from simple vector shapes on a 150 by 50 canvas and hands them out
 * as cached pixmaps. A few helpers for barrels, grips, scopes and the like are shared by one
 * function per weapon, and a table picks that function by position. UnlockPicture checks the
 * position, asks its cache, and on a miss lets Paint render the weapon at the screen's pixel
 * ratio, with a grey pass and a padlock on top when it is locked. Parts are painted in call order,
 * so a later part covers an earlier one. The cache is a plain static and QPixmap belongs to the
 * GUI thread, so calls have to come from there.
 */
#include "art/unlock_pictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "art/equipment_parts.h"
#include "art/painting.h"
#include "stats/unlocks.h"

namespace kelmora {

namespace {

using painting::FillOutlined;
using painting::PolygonPath;
using painting::parts::kOutline;
using painting::parts::Part;
using painting::parts::Rect;

const QColor kBlack(0x24, 0x26, 0x2a);
const QColor kGunmetal(0x3d, 0x42, 0x49);
const QColor kSand(0xa8, 0x92, 0x62);
const QColor kOlive(0x55, 0x5e, 0x33);
const QColor kGreen(0x3e, 0x55, 0x3a);
const QColor kWood(0x7a, 0x4b, 0x26);
const QColor kLens(0x7f, 0xb6, 0xd8);

// `y` is the centre line, not the top edge: y = 19 with thickness 5 fills 16.5 to 21.5.
void Barrel(QPainter& p, qreal x1, qreal x2, qreal y, qreal thickness, const QColor& colour = kGunmetal) {
    Part(p, Rect(x1, y - thickness / 2, x2, y + thickness / 2), colour);
}

// (x, y) is the top left corner, so callers pass the underside of the body as `y`. The foot is
// shifted 2 units to the left, which makes the grip lean back towards the stock.
void Grip(QPainter& p, qreal x, qreal y, const QColor& colour) {
    Part(p, PolygonPath({x, y, x + 8, y, x + 6, y + 13, x - 2, y + 12}), colour);
}

// Both control points lie 7 below the ends, so the curve itself reaches only three quarters of
// that, 5.25 below `y`. The top stays open because the underside of the weapon closes it.
void Trigger(QPainter& p, qreal x1, qreal x2, qreal y) {
    QPainterPath guard;
    guard.moveTo(x1, y);
    guard.cubicTo(x1, y + 7, x2, y + 7, x2, y);
    // The pen and brush are put back afterwards, so that the next part does not inherit an empty
    // brush.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(guard);
    p.restore();
}

// `y` is the axis of the tube and `bell` half the height of the rear end; the front end is one
// unit larger each way. The two feet end at y + 6, so the axis belongs 6 above the body: Sa80
// passes 11 for a body whose top is at 17. The feet stay apart only while x2 - x1 is more than 31.
void Scope(QPainter& p, qreal x1, qreal x2, qreal y, qreal bell = 4) {
    Part(p, Rect(x1 + 6, y - 2.5, x2 - 6, y + 2.5, 1.5), kBlack);
    Part(p, PolygonPath({x1, y - bell, x1 + 7, y - 2.5, x1 + 7, y + 2.5, x1, y + bell}), kBlack);
    Part(p, PolygonPath({x2, y - bell - 1, x2 - 8, y - 2.5, x2 - 8, y + 2.5, x2, y + bell + 1}), kBlack);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kLens);
    // The lens comes after the front bell, so it lies over it, and sticks out one unit beyond x2.
    p.drawEllipse(QRectF(x2 - 1.5, y - bell, 2.5, 2 * bell));
    p.restore();
    Part(p, Rect(x1 + 12, y + 2.5, x1 + 15, y + 6), kBlack);
    Part(p, Rect(x2 - 16, y + 2.5, x2 - 13, y + 6), kBlack);
}

// Both legs start at one pivot and end 16 below it. A pivot at y = 25 puts the feet at 41; one
// below 34 would push them off the canvas.
void Bipod(QPainter& p, qreal x, qreal y) {
    p.save();
    p.setPen(QPen(kOutline, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, y), QPointF(x - 6, y + 16));
    p.drawLine(QPointF(x, y), QPointF(x + 5, y + 16));
    p.restore();
}

// The hub is painted second, or the drum would hide it. Its size follows the drum: r = 12 gives a
// hub of radius 4.2.
void Drum(QPainter& p, qreal cx, qreal cy, qreal r, const QColor& colour) {
    QPainterPath drum;
    drum.addEllipse(QPointF(cx, cy), r, r);
    Part(p, drum, colour);
    QPainterPath hub;
    hub.addEllipse(QPointF(cx, cy), r * 0.35, r * 0.35);
    Part(p, hub, kGunmetal);
}

// ---- The weapons (150 × 50) ----

void Dao12(QPainter& p) {  // drum-fed shotgun with a folding stock
    Part(p, PolygonPath({8, 16, 40, 18, 40, 22, 14, 22, 12, 30, 8, 30}), kBlack);
    Part(p, Rect(40, 15, 80, 26, 1), kBlack);
    Barrel(p, 80, 140, 19, 5);
    Part(p, Rect(84, 23, 130, 26), kGunmetal);
    Grip(p, 44, 26, kBlack);
    Grip(p, 98, 26, kBlack);
    // Painted after the receiver, because the two overlap: the drum spans y 18 to 42 and the
    // receiver ends at 26.
    Drum(p, 70, 30, 12, kGunmetal);
}

void G3(QPainter& p) {  // long battle rifle, fixed stock, straight magazine
    Part(p, PolygonPath({6, 17, 12, 16, 42, 19, 42, 28, 12, 34, 6, 35}), kBlack);
    Part(p, Rect(42, 17, 90, 27, 1), kGunmetal);
    Part(p, Rect(90, 18, 120, 27, 2), kBlack);
    Barrel(p, 120, 144, 21, 3);
    Part(p, PolygonPath({72, 27, 80, 27, 79, 44, 71, 43}), kGunmetal);
    Grip(p, 52, 27, kBlack);
    Trigger(p, 60, 68, 27);
    Part(p, Rect(116, 12, 119, 17), kGunmetal);
    Part(p, Rect(45, 13, 50, 17), kGunmetal);
}

void Jackhammer(QPainter& p) {  // bullpup shotgun with the revolving cylinder behind the grip
    Part(p, PolygonPath({8, 16, 96, 14, 104, 18, 104, 29, 8, 33}), kBlack);
    Drum(p, 36, 30, 11, kGunmetal);
    Barrel(p, 104, 138, 21, 5);
    Part(p, Rect(60, 9, 100, 14, 2), kBlack);
    Grip(p, 70, 30, kBlack);
    Trigger(p, 76, 84, 30);
    Part(p, Rect(88, 29, 100, 33), kBlack);
}

void Sa80(QPainter& p) {  // bullpup rifle with a scope on top
    Part(p, PolygonPath({8, 17, 100, 17, 106, 20, 106, 28, 14, 30, 8, 33}), kBlack);
    Part(p, PolygonPath({28, 29, 36, 29, 35, 45, 27, 44}), kBlack);
    Barrel(p, 106, 140, 22, 3);
    Grip(p, 70, 29, kBlack);
    Trigger(p, 76, 84, 29);
    Scope(p, 56, 96, 11, 3.5);
}

void G36c(QPainter& p) {  // compact carbine, folded skeleton stock, short barrel
    Part(p, PolygonPath({16, 17, 44, 18, 44, 22, 22, 22, 20, 30, 16, 30}), kBlack);
    Part(p, Rect(44, 16, 86, 27, 1), kBlack);
    Part(p, Rect(86, 18, 104, 27, 2), kBlack);
    Barrel(p, 104, 122, 22, 3);
    Part(p, PolygonPath({66, 27, 74, 27, 77, 42, 69, 43}), kBlack);
    Grip(p, 52, 27, kBlack);
    Trigger(p, 58, 66, 27);
    Part(p, Rect(50, 10, 80, 16, 1), kBlack);
}

void Pkm(QPainter& p) {  // belt-fed machine gun: skeleton wooden stock, box, bipod
    QPainterPath stock = PolygonPath({6, 15, 14, 14, 44, 19, 44, 28, 14, 36, 6, 37});
    // Subtracting cuts a real hole in the path, so the transparent background shows through.
    // Painting a shape over the stock could not do that.
    stock = stock.subtracted(PolygonPath({14, 21, 34, 22, 34, 26, 14, 30}));
    Part(p, stock, kWood);
    Part(p, Rect(44, 16, 86, 27, 1), kGunmetal);
    Barrel(p, 86, 146, 21, 4);
    Part(p, Rect(62, 27, 80, 42, 1), kOlive);
    Grip(p, 48, 27, kWood);
    Bipod(p, 124, 23);
    Part(p, Rect(138, 15, 141, 19), kGunmetal);
}

void M95(QPainter& p) {  // bullpup anti-materiel rifle, big scope, muzzle brake, bipod
    Part(p, PolygonPath({6, 18, 88, 18, 90, 30, 20, 32, 6, 34}), kBlack);
    Part(p, Rect(38, 30, 48, 44, 1), kBlack);
    Barrel(p, 88, 140, 23, 4);
    // The brake starts at 136 while the barrel runs to 140; the overlap hides the barrel's end, so
    // this has to follow the barrel.
    Part(p, Rect(136, 19, 146, 27, 1), kGunmetal);
    Grip(p, 66, 30, kBlack);
    Trigger(p, 72, 80, 30);
    Scope(p, 40, 90, 11, 5);
    Bipod(p, 104, 25);
}

void F2000(QPainter& p) {  // smooth bullpup with a sloping nose
    Part(p, PolygonPath({8, 15, 90, 14, 112, 20, 112, 27, 100, 33, 14, 33, 8, 34}), kSand);
    Barrel(p, 112, 136, 23, 3);
    Part(p, PolygonPath({26, 32, 34, 32, 33, 44, 25, 43}), kBlack);
    p.save();
    p.setPen(QPen(kOutline, 1.4));
    // Without a brush only the outline is drawn and the shell's colour stays visible inside it.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(68, 24, 26, 10), 4, 4);  // the grip opening of the shell
    p.restore();
    Part(p, Rect(44, 9, 72, 14, 1.5), kBlack);
}

void Mp7(QPainter& p) {  // small machine pistol: magazine in the grip, folded stock
    Part(p, PolygonPath({30, 20, 56, 21, 56, 24, 34, 24, 32, 29, 30, 29}), kBlack);
    Part(p, PolygonPath({56, 15, 98, 16, 100, 20, 100, 28, 56, 28}), kBlack);
    Barrel(p, 100, 114, 22, 3);
    Part(p, PolygonPath({62, 28, 72, 28, 70, 46, 60, 45}), kBlack);
    Part(p, PolygonPath({86, 28, 92, 28, 91, 38, 86, 38}), kBlack);
    Trigger(p, 72, 80, 28);
    Part(p, Rect(66, 11, 90, 15, 1), kBlack);
}

void G36e(QPainter& p) {  // full-length G36: skeleton stock, carry handle with optic
    QPainterPath stock = PolygonPath({6, 16, 12, 15, 42, 18, 42, 28, 12, 34, 6, 35});
    stock = stock.subtracted(PolygonPath({13, 21, 34, 21, 34, 25, 13, 29}));
    Part(p, stock, kBlack);
    Part(p, Rect(42, 16, 86, 27, 1), kBlack);
    Part(p, Rect(86, 17, 114, 27, 2), kBlack);
    Barrel(p, 114, 140, 22, 3);
    Part(p, PolygonPath({66, 27, 74, 27, 78, 43, 70, 44}), kBlack);
    Grip(p, 50, 27, kBlack);
    Trigger(p, 57, 65, 27);
    QPainterPath handle = PolygonPath({48, 16, 50, 8, 84, 8, 86, 16});
    // The window spans y 11 to 14 inside a handle from 8 to 16, which leaves a bar above it and
    // below it.
    handle = handle.subtracted(Rect(54, 11, 80, 14, 1));
    Part(p, handle, kBlack);
}

void ScarL(QPainter& p) {  // tan rifle: telescopic stock, rail on top, curved magazine
    Part(p, PolygonPath({8, 17, 40, 18, 40, 27, 20, 33, 8, 33}), kSand);
    Part(p, Rect(40, 16, 82, 27, 1), kSand);
    Part(p, Rect(82, 16, 112, 26, 1), kSand);
    Barrel(p, 112, 136, 21, 3);
    QPainterPath mag;
    mag.moveTo(64, 27);
    mag.lineTo(72, 27);
    // The control points bend both long sides towards the muzzle: the top runs from x 64 to 72,
    // the foot from 70 to 78.
    mag.quadTo(73, 36, 78, 43);
    mag.lineTo(70, 45);
    mag.quadTo(64, 37, 64, 27);
    Part(p, mag, kBlack);
    Grip(p, 48, 27, kBlack);
    Trigger(p, 54, 62, 27);
    Part(p, Rect(42, 12, 110, 16), kBlack);
    // The teeth start at 46, 51 and so on up to 106. The last one ends at 108.5, just short of the
    // rail's end at 110.
    for (qreal x = 46; x < 108; x += 5) Part(p, Rect(x, 10.5, x + 2.5, 12), kBlack);
}

void Mg36(QPainter& p) {  // G36 with a twin drum magazine and a bipod
    QPainterPath stock = PolygonPath({6, 16, 12, 15, 42, 18, 42, 28, 12, 34, 6, 35});
    stock = stock.subtracted(PolygonPath({13, 21, 34, 21, 34, 25, 13, 29}));
    Part(p, stock, kBlack);
    Part(p, Rect(42, 16, 86, 27, 1), kBlack);
    Part(p, Rect(86, 17, 110, 27, 2), kBlack);
    Barrel(p, 110, 144, 22, 4);
    // With radius 8 and centres at 64 and 80 the two drums touch at x = 72, and their tops at y =
    // 27 meet the underside of the receiver. A change of radius needs new centres.
    Drum(p, 64, 35, 8, kBlack);
    Drum(p, 80, 35, 8, kBlack);
    Grip(p, 48, 27, kBlack);
    QPainterPath handle = PolygonPath({50, 16, 52, 8, 84, 8, 86, 16});
    handle = handle.subtracted(Rect(56, 11, 80, 14, 1));
    Part(p, handle, kBlack);
    Bipod(p, 118, 24);
}

void P90(QPainter& p) {  // compact bullpup: magazine lying on top, thumbhole grip
    QPainterPath body = PolygonPath({20, 18, 96, 18, 104, 24, 100, 34, 84, 36, 70, 44, 60, 44, 54, 36, 20, 36});
    // The thumbhole has to be cut before the body is painted, since Part draws the path as it is
    // at that moment.
    body = body.subtracted(Rect(58, 30, 76, 38, 4));
    Part(p, body, kBlack);
    Part(p, Rect(26, 11, 96, 18, 2), QColor(0x8a, 0x8f, 0x94));
    Barrel(p, 104, 116, 25, 3);
    Part(p, Rect(62, 7, 82, 11, 1), kBlack);
}

void L96(QPainter& p) {  // green sniper rifle: thumbhole stock, long scope, bipod
    QPainterPath stock = PolygonPath({6, 16, 12, 15, 44, 20, 86, 20, 86, 28, 44, 30, 30, 36, 6, 37});
    stock = stock.subtracted(Rect(24, 22, 38, 28, 3));
    Part(p, stock, kGreen);
    Barrel(p, 86, 146, 23, 3.5);
    Part(p, Rect(50, 28, 56, 38), kBlack);
    Trigger(p, 58, 66, 29);
    Scope(p, 44, 96, 12, 4.5);
    Bipod(p, 80, 27);
}

using Painter = void (*)(QPainter&);
// In page order (the order of UnlockWeapons()).
constexpr Painter kPainters[kUnlockWeapons] = {Dao12, G3,   Jackhammer, Sa80,  G36c, Pkm, M95,
                                               F2000, Mp7,  G36e,       ScarL, Mg36, P90, L96};

// `centre` lies near the top of the body: the lock reaches 13 up, 12 down and 10 to each side,
// without its strokes. Paint passes (134, 34), so it covers x 124 to 144 and y 21 to 46.
void Padlock(QPainter& p, QPointF centre) {
    p.save();
    QPainterPath shackle;
    shackle.addRoundedRect(QRectF(centre.x() - 6, centre.y() - 13, 12, 16), 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 4.2));
    // The same path is stroked twice. The light stroke of 2.2 over the dark one of 4.2 leaves a
    // dark rim of one unit on each side.
    p.drawPath(shackle);
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 2.2));
    p.drawPath(shackle);
    const QRectF body(centre.x() - 10, centre.y() - 3, 20, 15);
    QLinearGradient gold(body.topLeft(), body.bottomLeft());
    gold.setColorAt(0, QColor(0xf3, 0xc9, 0x4a));
    gold.setColorAt(1, QColor(0xa8, 0x7a, 0x12));
    p.setPen(QPen(QColor(0x40, 0x30, 0x08), 1.2));
    p.setBrush(gold);
    // Comes after the shackle, whose lower 6 units it hides, so the shackle seems to enter the
    // body.
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x22, 0x05));
    p.drawEllipse(QPointF(centre.x(), centre.y() + 3), 2.2, 2.2);
    p.drawRect(QRectF(centre.x() - 1, centre.y() + 3, 2, 6));
    p.restore();
}

QImage Paint(int position, bool locked, qreal ratio) {
    // Rounded up so that no part of the canvas is cut off: a ratio of 1.25 gives 187.5 by 62.5 and
    // so an image of 188 by 63.
    const QSize size(std::ceil(kUnlockPictureSize.width() * ratio), std::ceil(kUnlockPictureSize.height() * ratio));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // This painter lives in its own block, so it has ended before the pixels are changed
        // directly below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        // There is no range check here; UnlockPicture has already turned away positions outside
        // the table.
        kPainters[position](p);
    }
    if (locked) {
        // Greyed and faded, so a locked weapon never reads as unlocked.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The image stores colours multiplied by their alpha. They are divided back first,
                // or half-transparent edges would count as darker than they are.
                const QColor c = QColor::fromRgba(qUnpremultiply(line[x]));
                // Squeezes the brightness into a narrow band: black becomes 110 and white 110 + 85
                // = 195. An opaque pixel drops to alpha 153, and a fully transparent one stays
                // transparent.
                const int grey = 110 + qGray(c.rgb()) / 3;
                line[x] = qPremultiply(qRgba(grey, grey, grey, c.alpha() * 3 / 5));
            }
        }
        // Starts after the grey pass, so the padlock keeps its colours. A new painter knows
        // nothing of the earlier scale, so it is set again.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        Padlock(p, QPointF(kUnlockPictureSize.width() - 16, kUnlockPictureSize.height() - 16));
    }
    // Set last on purpose. QPainter applies an image's pixel ratio by itself, so together with
    // p.scale() the drawing would be enlarged twice.
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

QPixmap UnlockPicture(int position, bool locked) {
    if (position < 0 || position >= kUnlockWeapons) return {};
    const qreal ratio = painting::ScreenPixelRatio();
    static QHash<int, QPixmap> cache;
    const int key = UnlockPictureIndex(position, locked);
    auto it = cache.constFind(key);
    // A picture made for another ratio counts as a miss. After a change from 1 to 1.5 it is
    // painted anew, and the insert below replaces the old one under the same key.
    if (it != cache.constEnd() && qFuzzyCompare(it->devicePixelRatio(), ratio)) return *it;
    const QPixmap pixmap = QPixmap::fromImage(Paint(position, locked, ratio));
    cache.insert(key, pixmap);
    return pixmap;
}

QPixmap UnlockListPicture(int index) {
    // Needed because -1 / 2 is 0 in C++, so index -1 would otherwise give the first weapon. An
    // index that is too large ends as a null pixmap in UnlockPicture.
    if (index < 0) return {};
    // Index 7, for example, is position 3, locked.
    return UnlockPicture(index / 2, index % 2 == 1);
}

}  // namespace kelmora
