#pragma once
// Pictures painted when their label is first shown rather than when it is made: a page that
// holds many hidden pictures (one per favourite weapon, vehicle, kit and map) then costs
// nothing at start, and only the pictures ever shown are painted.
#include <QPixmap>
#include <functional>

class QLabel;

namespace kelmora {

// Gives `label` the picture `paint` returns the first time the label is shown (at once when it
// is visible already). A picture set on the label meanwhile wins: `paint` then never runs.
void PaintOnFirstShow(QLabel* label, std::function<QPixmap()> paint);

}  // namespace kelmora
