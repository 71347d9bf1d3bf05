#pragma once
// The statistics page's pictures painted by the program's own picture code.
#include <QByteArray>
#include <QtGlobal>

#include "export/page_assets.h"

namespace kelmora {

// The file bytes of a page picture: favourites as 64 × 64 JPEG, awards as 100 × 100 PNG, the
// logo as 300 × 120 JPEG. Empty for a picture the program does not paint. The pictures are
// painted at `ratio` pixels per unit before they are scaled to the file's size; painting uses
// images only, so any thread may call this.
QByteArray PaintPageAsset(const PageAsset& asset, qreal ratio);
// The same at the screen's density. GUI thread only (it asks the application for the screen).
QByteArray PaintPageAsset(const PageAsset& asset);

}  // namespace kelmora
