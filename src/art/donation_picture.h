#pragma once
// The donation window's picture: a dark banner with a ribbon, a gold star medal and the appeal.
#include <QPixmap>
#include <QSize>

namespace kelmora {

inline constexpr QSize kDonationPictureSize{480, 100};

// Painted in the application's font; needs a QGuiApplication and the GUI thread.
QPixmap DonationPicture();

}  // namespace kelmora
