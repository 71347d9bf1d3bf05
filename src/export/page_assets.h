#pragma once
// The files the statistics page refers to besides itself: our style sheet, the logo and the
// favourite and award pictures at exactly the paths the page names. The pictures are painted
// by the caller (art/page_asset_pictures.h); this part knows the paths, the style sheet and
// how the files are written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kelmora {

struct PageAsset {
    enum class Kind { StyleSheet, Logo, Weapon, Vehicle, Kit, Map, Badge, Ribbon, Medal };
    Kind kind;
    int id = 0;     // weapon, vehicle, kit or map id; badge, ribbon or medal number
    int level = 0;  // badges: 1..3
    QString path;   // relative to the page's folder, e.g. "images/awards/1031105_2.png"
};

// Every file a page can name: style.css, the logo, each favourite picture of every id and
// each award picture (badges at levels 1..3).
std::vector<PageAsset> PageAssets();

// The assets that `page` (the bytes of an exported page) refers to with src="..." or
// href="...", in page order, each once. Files the page names that are not ours (scripts, the
// icon) are not among them.
std::vector<PageAsset> ReferencedPageAssets(const QByteArray& page);

// The style sheet: readable tables and the five ratio grades coloured; needs no script.
QByteArray PageStyleSheet();

struct AssetsOutcome {
    QStringList written;  // relative paths
    QStringList kept;     // already there and not replaced
    QStringList skipped;  // no picture for it
    QString error;        // the first file that could not be written, with its path
    bool ok() const { return error.isEmpty(); }
};

// The assets already present in `folder`.
QStringList ExistingPageAssets(const QString& folder);

// Writes the assets into `folder` (folders created as needed). A file that is already there
// is kept unless `overwrite`. `picture` gives a picture's file bytes (empty: no picture).
// Stops at the first file that cannot be written.
AssetsOutcome WritePageAssets(const QString& folder, bool overwrite,
                              const std::function<QByteArray(const PageAsset&)>& picture);

}  // namespace kelmora
