#pragma once
// A picture of the Badges, Ribbons and Medals tabs as a clickable label.
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kelmora {

// One award picture on a tab: tag = picture index, tooltip = name. It paints its picture when
// it is shown and lets it go when hidden (its tab left, the award not held): the three award
// tabs hold about 200 pictures, and painting a tab's worth again takes a few milliseconds. A
// click reports the picture index.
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
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString list_;
    int listIndex_;
    int tag_;
    QPixmap picture_;
};

}  // namespace kelmora
