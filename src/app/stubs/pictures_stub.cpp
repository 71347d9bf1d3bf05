// TEMPORARY: plain placeholder pictures until the painted pictures are merged.
#include <QPainter>

#include "stats/ui/pictures.h"

namespace kelmora {

namespace {
// The outline is drawn one pixel smaller than the picture because a one pixel pen also covers the
// far edge: at width 60 it runs from 0 to 59.
QPixmap Placeholder(QSize size, const QColor& color, const QString& label) {
    QPixmap p(size);
    p.fill(color);
    QPainter painter(&p);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, label);
    return p;
}
}  // namespace

QPixmap RankPicture(int index, int size) {
    // Indexes 0 to 22 are valid; others, and sizes below 1, give a null pixmap.
    if (index < 0 || index > 22 || size <= 0) return {};
    return Placeholder(QSize(size, size), QColor(90, 110, 70), QString::number(index));
}

QPixmap StatusIcon(int index) {
    if (index < 0 || index > 5) return {};
    return Placeholder(kStatusIconSize, QColor(200, 140, 40), QString());
}

// List names are compared exactly, including case. The two rank lists share their pictures and
// differ in size; an unknown name gives a null pixmap.
QPixmap PictureFromList(const QString& listName, int index) {
    if (listName == QLatin1String("IL_Ranksimagessmall")) return RankPicture(index, kSmallRankPictureSize);
    if (listName == QLatin1String("IL_Ranksimages")) return RankPicture(index, kLargeRankPictureSize);
    if (listName == QLatin1String("IL_reqstatus")) return StatusIcon(index);
    return {};
}

QPixmap PictureForControl(const QString& name) {
    QSize size;
    if (name.startsWith(QLatin1String("Im_wea_")))
        size = kWeaponPictureSize;
    else if (name.startsWith(QLatin1String("Im_veh_")))
        size = kVehiclePictureSize;
    else if (name.startsWith(QLatin1String("Im_kit_")))
        size = kKitPictureSize;
    else if (name.startsWith(QLatin1String("Im_map_")))
        size = kMapPictureSize;
    else if (name.startsWith(QLatin1String("Im_army")))
        size = kArmyKitPictureSize;
    else
        return {};
    // Drops the leading "Im_" for the label, so "Im_kit_3" is drawn as "kit_3". Each prefix
    // accepted above starts with these three characters.
    return Placeholder(size, QColor(70, 90, 110), name.mid(3));
}

}  // namespace kelmora
