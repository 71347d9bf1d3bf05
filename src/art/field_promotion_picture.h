#pragma once
// The picture the overview page's hidden switch shows: a field promotion certificate.
#include <QPixmap>
#include <QSize>

namespace kelmora {

// The certificate painted to fill `size`; needs a QGuiApplication and the GUI thread.
QPixmap FieldPromotionPicture(QSize size);

}  // namespace kelmora
