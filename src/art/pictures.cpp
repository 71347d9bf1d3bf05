/*
 * Supplies the pictures in two forms, cached pixmaps for the screen and uncached images. Both
 * forms of a family share one painter function, so they cannot drift apart. For a pixmap, Painted
 * first looks in the application-wide pixmap cache and on a miss lets PaintedImage run the
 * painter; the image functions call PaintedImage directly and leave the cache alone. Lookups by
 * list name or control name only translate the name into an index or id and then go through the
 * same pixmap functions or those of the awards and unlocks.
 */
#include "art/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "art/award_pictures.h"
#include "art/painting.h"
#include "art/unlock_pictures.h"
#include "stats/unlocks.h"

namespace kelmora {
namespace {

// Paints a picture of `size` (device-independent pixels) at `ratio` pixels per unit through
// `paint`; a painter that reports "no such picture" gives a null image. Touches no pixmap and
// no cache, so any thread may call it.
QImage PaintedImage(QSize size, qreal ratio, const std::function<bool(QPainter&)>& paint) {
    // Rounded up so that a fractional density cuts nothing off: 150 × 50 at 1.25 is 187.5 × 62.5
    // and gets 188 × 63 pixels.
    QImage image(QSize(std::ceil(size.width() * ratio), std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage is not cleared, and whatever the painter leaves bare must be transparent.
    image.fill(Qt::transparent);
    bool painted = false;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Lets the painters work in device-independent units at any density.
        painter.scale(ratio, ratio);
        painted = paint(painter);
    }
    // The half-prepared image is dropped, so callers only have to test for null.
    if (!painted) return {};
    // Set after painting: a painter opened on an image that already has a ratio applies it itself,
    // and the scale above would then count twice.
    image.setDevicePixelRatio(ratio);
    return image;
}

// The picture painted at the screen's density once and kept in the pixmap cache under `key`;
// a null picture is not cached.
QPixmap Painted(const QString& key, QSize size, const std::function<bool(QPainter&)>& paint) {
    const qreal ratio = painting::ScreenPixelRatio();
    // The density is part of the key, so a changed screen ratio paints anew instead of finding a
    // picture of the wrong density. Kit 3 at ratio 2 is stored as "kelmora/kit/3@2". The prefix
    // keeps the keys apart from other users of the shared cache.
    const QString cacheKey = QStringLiteral("kelmora/%1@%2").arg(key).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap)) return pixmap;
    const QImage image = PaintedImage(size, ratio, paint);
    if (image.isNull()) return {};
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

// The painters of the pictures that have an image form as well as a cached pixmap.
std::function<bool(QPainter&)> RankPainter(int index, int size) {
    // Captures by value, because the returned function outlives this call's parameters.
    return [=](QPainter& p) { return painting::PaintRank(p, index, size); };
}
std::function<bool(QPainter&)> WeaponPainter(int id) {
    return [=](QPainter& p) { return painting::PaintWeapon(p, id); };
}
std::function<bool(QPainter&)> VehiclePainter(int id) {
    return [=](QPainter& p) { return painting::PaintVehicle(p, id); };
}
std::function<bool(QPainter&)> KitPainter(int id) {
    return [=](QPainter& p) {
        // The badge is inset by one unit on each side, from (1, 1) to (59, 59).
        return painting::PaintKitBadge(p, id, QRectF(QPointF(0, 0), kKitPictureSize).adjusted(1, 1, -1, -1));
    };
}
std::function<bool(QPainter&)> MapPainter(int id) {
    return [=](QPainter& p) { return painting::PaintMap(p, id); };
}

// The number in a control name: plain decimal digits, no sign, no leading zeros; -1 when
// the text is no such number.
int ControlNumber(const QString& text) {
    // Five digits at most keep the value within an int. "0" and "42" pass; "007" and "123456" give
    // -1.
    static const QRegularExpression number(QStringLiteral("^(0|[1-9][0-9]{0,4})$"));
    return number.match(text).hasMatch() ? text.toInt() : -1;
}

}  // namespace

QPixmap RankPicture(int index, int size) {
    // Checked before a key is built or an image allocated. The size belongs to the key because
    // each size is painted on its own rather than scaled.
    if (index < 0 || index >= kRankPictureCount || size <= 0) return {};
    return Painted(QStringLiteral("rank/%1/%2").arg(index).arg(size), QSize(size, size), RankPainter(index, size));
}

QPixmap StatusIcon(int index) {
    if (index < 0 || index >= kStatusIconCount) return {};
    return Painted(QStringLiteral("status/%1").arg(index), kStatusIconSize,
                   [=](QPainter& p) { return painting::PaintStatusIcon(p, index); });
}

QPixmap WeaponPicture(int id) {
    // There is no range check here: the painter refuses an unknown id and the result is a null
    // pixmap. As null results are not cached, asking again runs the painter again.
    return Painted(QStringLiteral("weapon/%1").arg(id), kWeaponPictureSize, WeaponPainter(id));
}

QPixmap VehiclePicture(int id) {
    return Painted(QStringLiteral("vehicle/%1").arg(id), kVehiclePictureSize, VehiclePainter(id));
}

QPixmap KitPicture(int id) { return Painted(QStringLiteral("kit/%1").arg(id), kKitPictureSize, KitPainter(id)); }

QPixmap MapPicture(int id) { return Painted(QStringLiteral("map/%1").arg(id), kMapPictureSize, MapPainter(id)); }

QImage RankImage(int index, int size, qreal ratio) {
    // The same limits as in RankPicture, so both forms are null for the same arguments.
    if (index < 0 || index >= kRankPictureCount || size <= 0) return {};
    return PaintedImage(QSize(size, size), ratio, RankPainter(index, size));
}

QImage WeaponImage(int id, qreal ratio) { return PaintedImage(kWeaponPictureSize, ratio, WeaponPainter(id)); }

QImage VehicleImage(int id, qreal ratio) { return PaintedImage(kVehiclePictureSize, ratio, VehiclePainter(id)); }

QImage KitImage(int id, qreal ratio) { return PaintedImage(kKitPictureSize, ratio, KitPainter(id)); }

QImage MapImage(int id, qreal ratio) { return PaintedImage(kMapPictureSize, ratio, MapPainter(id)); }

QPixmap ArmyKitPicture(int army, int kit) {
    return Painted(QStringLiteral("army/%1/%2").arg(army).arg(kit), kArmyKitPictureSize,
                   [=](QPainter& p) { return painting::PaintArmyKit(p, army, kit); });
}

QPixmap ArmyUnknownPicture() {
    return Painted(QStringLiteral("army/unknown"), kArmyKitPictureSize, [](QPainter& p) {
        // This painter returns nothing, so the wrapper reports success for it.
        painting::PaintArmyUnknown(p);
        return true;
    });
}

QPixmap PictureFromList(const QString& listName, int index) {
    // Both rank lists hold the same insignia and differ only in size. A name not matched here is
    // passed on to the award lists.
    if (listName == QLatin1String("IL_Ranksimagessmall")) return RankPicture(index, kSmallRankPictureSize);
    if (listName == QLatin1String("IL_Ranksimages")) return RankPicture(index, kLargeRankPictureSize);
    if (listName == QLatin1String("IL_reqstatus")) return StatusIcon(index);
    if (listName == QLatin1String(kUnlockPictureList)) return UnlockListPicture(index);
    return AwardListPicture(listName, index);
}

int PictureListCount(const QString& listName) {
    // The names tested here must stay in step with those in PictureFromList, or a list's count and
    // its pictures would disagree.
    if (listName == QLatin1String("IL_Ranksimagessmall") || listName == QLatin1String("IL_Ranksimages"))
        return kRankPictureCount;
    if (listName == QLatin1String("IL_reqstatus")) return kStatusIconCount;
    if (listName == QLatin1String(kUnlockPictureList)) return 2 * kUnlockWeapons;
    return AwardListCount(listName);
}

QPixmap PictureForControl(const QString& objectName) {
    // The pattern below wants digits after "Im_army", so this name needs its own test.
    if (objectName == QLatin1String("Im_army_unknown")) return ArmyUnknownPicture();

    static const QRegularExpression armyKit(QStringLiteral("^Im_army([0-9]+)_kit([0-9]+)$"));
    if (const auto match = armyKit.match(objectName); match.hasMatch()) {
        // The pattern accepts any run of digits and ControlNumber is stricter: "Im_army3_kit2"
        // gives army 3 and kit 2, while "Im_army03_kit2" gives no picture.
        const int army = ControlNumber(match.captured(1));
        const int kit = ControlNumber(match.captured(2));
        if (army < 0 || kit < 0) return {};
        return ArmyKitPicture(army, kit);
    }

    static const QRegularExpression single(QStringLiteral("^Im_(wea|veh|kit|map)_([0-9]+)$"));
    const auto match = single.match(objectName);
    if (!match.hasMatch()) return {};
    const int id = ControlNumber(match.captured(2));
    if (id < 0) return {};
    const QString family = match.captured(1);
    if (family == QLatin1String("wea")) return WeaponPicture(id);
    if (family == QLatin1String("veh")) return VehiclePicture(id);
    if (family == QLatin1String("kit")) return KitPicture(id);
    // The pattern admits four families, so only "map" is left here.
    return MapPicture(id);
}

}  // namespace kelmora
