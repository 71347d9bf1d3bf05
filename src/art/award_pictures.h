#pragma once
// The award pictures of the Badges, Ribbons and Medals tabs, painted with QPainter. Nothing is
// painted at start: the tabs paint each picture when it is first shown, the description panels
// ask for one picture per click.
//
//   badge picture   BadgePicture(image)          96 × 96;   image = 4 × badge + level; level 0
//                                                is the grey base picture, 1..3 carry a bronze,
//                                                silver or gold rim and one to three stars
//   ribbon          RibbonPicture(r, coloured)   95 × 50, stripes per ribbon
//   medal           MedalPicture(m, coloured)    105 × 105, drape and pendant per medal family
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace kelmora {

inline constexpr QSize kBadgePictureSize{96, 96};
inline constexpr QSize kRibbonPictureSize{95, 50};
inline constexpr QSize kMedalPictureSize{105, 105};

// Null for an index out of range.
QPixmap BadgePicture(int image);
QPixmap RibbonPicture(int ribbon, bool coloured);
QPixmap MedalPicture(int medal, bool coloured);

// The same pictures as images at `ratio` pixels per unit, uncached: any thread may call them.
QImage BadgeImage(int image, qreal ratio);
QImage RibbonImage(int ribbon, bool coloured, qreal ratio);
QImage MedalImage(int medal, bool coloured, qreal ratio);

// Paints the coloured picture of a badge image, ribbon or medal straight into `target` (kept
// in proportion, centred), for pictures that are painted at their own size and density.
// False (nothing painted) for an index out of range.
bool PaintBadgeInto(QPainter& p, int image, const QRectF& target);
bool PaintRibbonInto(QPainter& p, int ribbon, const QRectF& target);
bool PaintMedalInto(QPainter& p, int medal, const QRectF& target);

// The picture lists the panels' large pictures show from ("IL_badges": 120 badge pictures;
// "IL_ribbons", "IL_medals": the coloured ones, then the grey ones). Null for other names.
QPixmap AwardListPicture(const QString& listName, int index);
int AwardListCount(const QString& listName);

}  // namespace kelmora
