#pragma once
// Small icons painted by Kelmora itself: the program emblem and the nickname bar's buttons.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <vector>

namespace kelmora {

// One shape of the program emblem in a square of side 1, painted in list order.
struct EmblemShape {
    QPainterPath path;
    QColor fill;
    QColor outline;       // invalid: no outline
    double outlineWidth;  // relative to the side
};
std::vector<EmblemShape> ProgramEmblem();  // olive shield with a gold star
// The emblem painted on a transparent square of `size` pixels (also without a display).
QImage ProgramIconImage(int size);

QIcon ProgramIcon();  // the emblem at the sizes the window frame and the tray use
QIcon AddIcon();      // green plus
QIcon RemoveIcon();   // red minus
QIcon SearchIcon();   // magnifying glass

}  // namespace kelmora
