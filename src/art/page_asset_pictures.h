#pragma once
// The statistics page's pictures painted by the program's own picture code.
#include <QByteArray>

#include "export/page_assets.h"

namespace kelmora {

// The file bytes of a page picture: favourites as 64 × 64 JPEG, awards as 100 × 100 PNG, the
// logo as 300 × 120 JPEG. Empty for a picture the program does not paint. GUI thread only.
QByteArray PaintPageAsset(const PageAsset& asset);

}  // namespace kelmora
