/*
 * Builds one fixed list of relative paths and lets the other functions work from it: matching a
 * page's links, checking a folder and writing the files. The list is made afresh on each call and
 * no state is kept between calls. Its order is also the order in which files are written and
 * reported, while the links of a page come back in page order.
 */
#include "export/page_assets.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSaveFile>

#include "export/export_file.h"
#include "stats/award_catalogue.h"
#include "stats/reference_tables.h"

namespace kelmora {

std::vector<PageAsset> PageAssets() {
    using K = PageAsset::Kind;
    std::vector<PageAsset> out;
    out.push_back({K::StyleSheet, 0, 0, QStringLiteral("style.css")});
    out.push_back({K::Logo, 0, 0, QStringLiteral("images/kelmoralogo.jpg")});
    // The id goes into both the entry and the file name, so "weapon_" with id 3 gives
    // images/favs/weapon_3.jpg.
    const auto fav = [&](K kind, int id, const char* prefix) {
        out.push_back({kind, id, 0, QStringLiteral("images/favs/%1%2.jpg").arg(QLatin1String(prefix)).arg(id)});
    };
    for (const ref::Weapon& w : ref::kWeapons) fav(K::Weapon, w.id, "weapon_");
    for (const ref::Vehicle& v : ref::kVehicles) fav(K::Vehicle, v.id, "vehicles_");
    for (const ref::Kit& k : ref::kKits) fav(K::Kit, k.id, "kit_");
    for (const ref::Map& m : ref::kMaps) fav(K::Map, m.id, "map_");
    // The id is the badge's index in the table; its code appears only in the path. Levels count
    // from 1, so code 1031105 at level 2 gives 1031105_2.png.
    for (int b = 0; b < awards::kBadgeCount; ++b) {
        for (int level = 1; level <= 3; ++level)
            out.push_back({K::Badge, b, level,
                           QStringLiteral("images/awards/%1_%2.png").arg(QLatin1String(awards::kBadges[b].code)).arg(level)});
    }
    for (int r = 0; r < awards::kRibbonCount; ++r)
        out.push_back({K::Ribbon, r, 0, QStringLiteral("images/awards/%1.png").arg(QLatin1String(awards::kRibbons[r].code))});
    for (int m = 0; m < awards::kMedalCount; ++m)
        out.push_back({K::Medal, m, 0, QStringLiteral("images/awards/%1.png").arg(QLatin1String(awards::kMedals[m].code))});
    return out;
}

std::vector<PageAsset> ReferencedPageAssets(const QByteArray& page) {
    QHash<QString, PageAsset> known;
    for (const PageAsset& a : PageAssets()) known.insert(a.path, a);
    // Only values in double quotes directly after the equals sign match. Ignoring case covers the
    // attribute names; the captured path must still equal a known path exactly.
    static const QRegularExpression reference(QStringLiteral("\\b(?:src|href)=\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    std::vector<PageAsset> out;
    QSet<QString> seen;
    auto it = reference.globalMatch(QString::fromLatin1(page));
    while (it.hasNext()) {
        const QString path = it.next().captured(1);
        const auto found = known.constFind(path);
        // Testing `seen` here keeps the first mention's place when a picture appears several
        // times.
        if (found == known.constEnd() || seen.contains(path)) continue;
        seen.insert(path);
        out.push_back(*found);
    }
    return out;
}

QByteArray PageStyleSheet() {
    // The ratio class names must stay equal to the strings RatioGrade returns, or the spans lose
    // their colours.
    return QByteArrayLiteral(
        "/* Kelmora statistics page */\n"
        "body { margin: 16px; background: #1d2126; color: #e6e6e6;\n"
        "       font: 13px/1.4 \"DejaVu Sans\", Verdana, Arial, sans-serif; }\n"
        "a { color: #f0b429; }\n"
        "table.stat { width: 100%; margin: 0 0 14px 0; border-collapse: collapse;\n"
        "             background: #272c33; border: 1px solid #3a414b; }\n"
        "table.stat th { background: #3a414b; color: #f0b429; text-align: left; padding: 4px 8px;\n"
        "                font-weight: bold; }\n"
        "table.stat td { padding: 3px 8px; border-top: 1px solid #313740; vertical-align: middle; }\n"
        "table.stat tr:nth-child(even) td { background: #2b3138; }\n"
        "table.stat td img { vertical-align: middle; margin: 2px; }\n"
        "span.ratioverybad { color: #ff5a4f; font-weight: bold; }\n"
        "span.ratiobad { color: #f59e42; }\n"
        "span.ratioone { color: #e6e6e6; }\n"
        "span.ratiogood { color: #9bd65c; }\n"
        "span.ratioverygood { color: #3fd47a; font-weight: bold; }\n"
        "table.stat td.stored { background: #5a4a1a; color: #ffe08a; font-weight: bold; }\n"
        "p.Stil1 { color: #9aa3ad; font-size: 11px; margin-top: 20px; }\n");
}

QStringList ExistingPageAssets(const QString& folder) {
    QStringList out;
    const QDir dir(folder);
    for (const PageAsset& a : PageAssets()) {
        if (QFileInfo::exists(dir.filePath(a.path))) out.append(a.path);
    }
    return out;
}

AssetsOutcome WritePageAssets(const QString& folder, bool overwrite,
                              const std::function<QByteArray(const PageAsset&)>& picture) {
    AssetsOutcome outcome;
    const QDir dir(folder);
    for (const PageAsset& a : PageAssets()) {
        const QString path = dir.filePath(a.path);
        // Tested before the picture is asked for, so a kept file costs no painting.
        if (!overwrite && QFileInfo::exists(path)) {
            outcome.kept.append(a.path);
            continue;
        }
        // An empty std::function throws when called, so it is tested first; without one every
        // picture is skipped and only the style sheet is written.
        const QByteArray bytes = a.kind == PageAsset::Kind::StyleSheet ? PageStyleSheet()
                                 : picture                              ? picture(a)
                                                                        : QByteArray();
        // Leaves before any folder or file is touched: no empty file appears, and even with
        // `overwrite` an existing picture stays.
        if (bytes.isEmpty()) {
            outcome.skipped.append(a.path);
            continue;
        }
        const QString shown = QDir::toNativeSeparators(path);
        // QSaveFile does not create folders. mkpath makes all missing parents and also succeeds
        // when they exist.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            outcome.error = QStringLiteral("Cannot create file \"%1\". The folder could not be created.").arg(shown);
            return outcome;
        }
        QSaveFile file(path);
        // The data goes to a temporary file that replaces the target only in commit(), so a failed
        // open or short write leaves the old file intact.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            // The two-argument arg() fills both places at once, so a "%2" inside the path is not
            // replaced.
            outcome.error = QStringLiteral("Cannot create file \"%1\". %2").arg(shown, file.errorString());
            return outcome;
        }
        // Reached only after the commit. After an error the lists still hold the earlier files,
        // and later ones appear in none.
        outcome.written.append(a.path);
    }
    return outcome;
}

}  // namespace kelmora
