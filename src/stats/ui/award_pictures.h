#pragma once
// The award pictures of the Badges, Ribbons and Medals tabs, painted with QPainter. Nothing is
// painted at start: the tabs' pictures paint themselves when first shown (AwardImage), the
// description panels ask for one picture per click.
//
//   badge picture   BadgePicture(image)          96 × 96;   image = 4 × badge + level; level 0
//                                                is the grey base picture, 1..3 carry a bronze,
//                                                silver or gold rim and one to three stars
//   ribbon          RibbonPicture(r, coloured)   95 × 50, stripes per ribbon
//   medal           MedalPicture(m, coloured)    105 × 105, drape and pendant per medal family
#include <QLabel>
#include <QPixmap>
#include <QSize>

namespace kelmora {

inline constexpr QSize kBadgePictureSize{96, 96};
inline constexpr QSize kRibbonPictureSize{95, 50};
inline constexpr QSize kMedalPictureSize{105, 105};

// Null for an index out of range.
QPixmap BadgePicture(int image);
QPixmap RibbonPicture(int ribbon, bool coloured);
QPixmap MedalPicture(int medal, bool coloured);

// The picture lists the panels' large pictures show from ("IL_badges": 120 badge pictures;
// "IL_ribbons", "IL_medals": the coloured ones, then the grey ones). Null for other names.
QPixmap AwardListPicture(const QString& listName, int index);
int AwardListCount(const QString& listName);

// One award picture on a tab: tag = picture index, tooltip = name. It paints its picture the
// first time it is shown and keeps it; a click reports the picture index.
class AwardImage : public QLabel {
    Q_OBJECT
public:
    AwardImage(const QString& listName, int listIndex, int tag, QSize size, QWidget* parent = nullptr);
    int tag() const { return tag_; }
    bool painted() const { return !picture_.isNull(); }

Q_SIGNALS:
    void clicked(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString list_;
    int listIndex_;
    int tag_;
    QPixmap picture_;
};

}  // namespace kelmora
