/*
 * Declares picture sizes in pixels and the functions that return pixmaps for ranks, status icons
 * and controls, chosen by index, list name or object name.
 */
#pragma once
// TEMPORARY stand-in for the painted pictures (replaced by src/stats/ui/pictures.h at merge).
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kelmora {

inline constexpr QSize kWeaponPictureSize{150, 50};
inline constexpr QSize kVehiclePictureSize{60, 60};
inline constexpr QSize kKitPictureSize{60, 60};
inline constexpr QSize kMapPictureSize{120, 80};
inline constexpr QSize kArmyKitPictureSize{80, 100};
inline constexpr QSize kStatusIconSize{16, 16};
// Rank pictures are square, so one edge length is enough for the size argument of RankPicture.
inline constexpr int kSmallRankPictureSize = 30;
inline constexpr int kLargeRankPictureSize = 60;

QPixmap RankPicture(int index, int size);
QPixmap StatusIcon(int index);
QPixmap PictureFromList(const QString& listName, int index);
QPixmap PictureForControl(const QString& objectName);

}  // namespace kelmora
