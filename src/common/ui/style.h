#pragma once
// Kelmora's one look: the platform-independent Fusion style with a calm palette of our own,
// set once for the whole application so every window shares it.
#include <QColor>

class QApplication;

namespace kelmora {

void ApplyKelmoraStyle(QApplication& app);

// Text colours of the status labels (black while working, lime for good news, red on failure).
QColor StatusTextColor(int statusColor);

}  // namespace kelmora
