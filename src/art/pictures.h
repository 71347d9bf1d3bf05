#pragma once
// Every picture of the overview page, painted with QPainter on first use and cached.
//
// Families and their sizes (device-independent pixels; on a high-density screen the pixmap
// carries more pixels and a matching device pixel ratio):
//   rank insignia          RankPicture(index, size)      size × size; 30 and 60 in the lists
//   requirement status     StatusIcon(index)             16 × 16, indexes 0..5
//   favourite weapon       WeaponPicture(id)             150 × 50, ids 0..12
//   favourite vehicle      VehiclePicture(id)            60 × 60, ids 0..4 and 6
//   favourite kit          KitPicture(id)                60 × 60, ids 0..6
//   favourite map          MapPicture(id)                120 × 80, the 29 map ids
//   favourite army and kit ArmyKitPicture(army, kit)     80 × 100, armies 0..9 × kits 0..6
//   unknown army           ArmyUnknownPicture()          80 × 100
//
// Rank indexes 0..21 are the ranks from Private to General; index 22 is the picture for a
// rank that is not known. Status icon 2 is the arrow that marks a rank requirement, 4 a red
// cross, 5 a green tick; 0, 1 and 3 are plain dots (grey ring, grey dot, amber dot).
//
// Every function returns a null QPixmap for an id, index or name without a picture. All of
// them need a QGuiApplication and must be called from the GUI thread. The ...Image functions
// paint the same picture as an image at a given density, uncached: any thread may call them.
#include <QImage>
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
inline constexpr int kSmallRankPictureSize = 30;
inline constexpr int kLargeRankPictureSize = 60;
inline constexpr int kRankPictureCount = 23;  // ranks 0..21 and the unknown rank
inline constexpr int kUnknownRankPicture = 22;
inline constexpr int kStatusIconCount = 6;
inline constexpr int kRequirementStatusIcon = 2;

// Rank insignia `index` (0..22) painted into a square of `size` pixels (size > 0).
QPixmap RankPicture(int index, int size);
QPixmap StatusIcon(int index);
QPixmap WeaponPicture(int id);
QPixmap VehiclePicture(int id);
QPixmap KitPicture(int id);
QPixmap MapPicture(int id);
QPixmap ArmyKitPicture(int army, int kit);
QPixmap ArmyUnknownPicture();

// The same pictures as images at `ratio` pixels per unit (null where the pixmap is null).
QImage RankImage(int index, int size, qreal ratio);
QImage WeaponImage(int id, qreal ratio);
QImage VehicleImage(int id, qreal ratio);
QImage KitImage(int id, qreal ratio);
QImage MapImage(int id, qreal ratio);

// Picture `index` of the picture list `listName`: "IL_Ranksimagessmall" (30-pixel ranks),
// "IL_Ranksimages" (60-pixel ranks), "IL_reqstatus" (status icons), or one of the award
// lists of award_pictures.h.
QPixmap PictureFromList(const QString& listName, int index);
// Number of pictures in a picture list; 0 for a name that is no list.
int PictureListCount(const QString& listName);

// The picture a favourite control shows, by its objectName: "Im_wea_<id>", "Im_veh_<id>",
// "Im_kit_<id>", "Im_map_<id>", "Im_army<army>_kit<kit>" and "Im_army_unknown". Ids are
// plain decimal numbers as in the control names (no sign, no leading zeros).
QPixmap PictureForControl(const QString& objectName);

}  // namespace kelmora
