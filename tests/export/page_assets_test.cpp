// The page's files besides itself: written at the paths the page names, never replaced
// unless asked.
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/messages.h"
#include "common/view_model.h"
#include "export/html_export.h"
#include "export/page_assets.h"
#include "stats/award_catalogue.h"
#include "stats/reference_tables.h"
#include "session/session.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Session takes a message sink by reference; this one drops whatever it is told, because the tests
// here look at paths and files and not at messages.
class NoMessages : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// Every src and href of local files in the page.
QSet<QString> Referenced(const QStringList& page) {
    // A set, since a page names the same picture or style sheet more than once and later pages
    // repeat names from earlier ones.
    QSet<QString> out;
    // The captured value may hold neither # nor a colon, so in-page anchors and addresses with a
    // scheme such as http: do not match and relative paths are left. An empty value does not match
    // either. The pattern is static, so it is compiled once and not for each of the many pages.
    static const QRegularExpression ref(QStringLiteral("(?:src|href)=\"([^\"#:]+)\""));
    for (const QString& line : page) {
        for (auto it = ref.globalMatch(line); it.hasNext();) out.insert(it.next().captured(1));
    }
    return out;
}

TEST(PageAssets, CoverEveryPictureAPageCanName) {
    NoMessages sink;
    test::TestClock clock;
    Session session(sink, clock);
    // Every ribbon and medal held, every badge at each level in turn, and each favourite id in turn.
    AwardState& held = session.state.record.awards;
    // Filled once for all rounds; badges differ, because a level is part of the picture's name and
    // one page shows one level per badge.
    held.ribbonShown.fill(true);
    held.medalShown.fill(true);

    QSet<QString> assets;
    for (const PageAsset& a : PageAssets()) assets.insert(a.path);
    QSet<QString> referenced;
    // The round count is the longest of three tables. kMaps is the one read with a plain i below,
    // so the index stays in range only while kMaps is the longest of them.
    const int favourites = static_cast<int>(std::max({ref::kWeapons.size(), ref::kKits.size(), ref::kMaps.size()}));
    for (int level = 1; level <= 3; ++level) {
        held.shownLevels.fill(level);
        for (int i = 0; i < favourites; ++i) {
            // The codes stand in the order weapon, vehicle, kit, map. The shorter tables stop at a
            // fixed last index: at i = 20 the weapon is still entry 13, the vehicle entry 5 and
            // the kit entry 6 while the map moves on.
            session.state.record.favouriteCodes = {QString::number(ref::kWeapons[std::min<std::size_t>(i, 13)].id),
                                                   QString::number(ref::kVehicles[std::min<std::size_t>(i, 5)].id),
                                                   QString::number(ref::kKits[std::min<std::size_t>(i, 6)].id),
                                                   QString::number(ref::kMaps[i].id)};
            referenced.unite(Referenced(BuildHtmlPage(ExportSources::Of(session), {})));
        }
    }
    // What the page refers to and we do not write: the icon and the two scripts (the page
    // works without them).
    referenced.subtract(QSet<QString>{"favicon.ico", "nt.js", "pngfix.js"});
    // The difference is printed on failure, so a new picture without an asset entry is named
    // directly.
    const QSet<QString> missing = referenced - assets;
    EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.values()).join(", ").toStdString();
    // With nothing missing, referenced is a subset of assets; equal sizes then make the two sets
    // equal. An asset that no page names therefore fails here too.
    EXPECT_EQ(referenced.size(), assets.size());
}

TEST(PageAssets, APageRefersToTheStyleSheetTheLogoAndThePicturesItShows) {
    NoMessages sink;
    test::TestClock clock;
    Session session(sink, clock);
    session.state.record.awards.shownLevels[0] = 2;
    session.state.record.awards.ribbonShown[0] = true;
    session.state.record.favouriteCodes = {QString::number(ref::kWeapons[0].id), QString::number(ref::kVehicles[0].id),
                                    QString::number(ref::kKits[0].id), QString::number(ref::kMaps[0].id)};
    // Builds the page anew from the session on each call and sorts the paths, so the comparison
    // below does not depend on the order in which the page names them.
    const auto paths = [&](bool images) {
        HtmlPageOptions options;
        options.images = images;
        QStringList out;
        for (const PageAsset& a : ReferencedPageAssets(BuildHtmlPage(ExportSources::Of(session), options).join(u'\n').toLatin1()))
            out.append(a.path);
        out.sort();
        return out;
    };
    EXPECT_EQ(paths(false), (QStringList{"images/kelmoralogo.jpg", "style.css"})) << "names, not pictures";
    const QStringList shown = paths(true);
    // Style sheet and logo make 2, the four favourites 4, and one badge and one ribbon 2.
    EXPECT_EQ(shown.size(), 2 + 4 + 2) << shown.join(u' ').toStdString();
    // The badge was set to level 2 above, and the level follows the code in the file name; a
    // ribbon has no such suffix.
    EXPECT_TRUE(shown.contains(QStringLiteral("images/awards/%1_2.png").arg(QLatin1String(awards::kBadges[0].code))));
    EXPECT_TRUE(shown.contains(QStringLiteral("images/awards/%1.png").arg(QLatin1String(awards::kRibbons[0].code))));

    // Each once, ours only, whatever the letter case of the attribute.
    const std::vector<PageAsset> few = ReferencedPageAssets(
        "<img SRC=\"style.css\"><img src=\"style.css\"><script src=\"nt.js\"></script><a href=\"images/\">");
    // style.css occurs twice, once behind an upper-case SRC, and yields one entry; nt.js and the
    // bare folder are not assets and yield none.
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0].kind, PageAsset::Kind::StyleSheet);
}

TEST(PageAssets, WritesOnlyWhatIsMissingUnlessAskedToReplace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto painter = [](const PageAsset& a) {
        // No picture for maps: they are skipped, not written empty.
        return a.kind == PageAsset::Kind::Map ? QByteArray() : ("picture " + a.path).toUtf8();
    };
    const QString folder = dir.filePath("upload");
    QDir().mkpath(folder + "/images/awards");
    test::writeAll(folder + "/style.css", "my own style");
    test::writeAll(folder + "/images/awards/3040109.png", "my own ribbon");

    const AssetsOutcome first = WritePageAssets(folder, false, painter);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.kept, QStringList({"style.css", "images/awards/3040109.png"}));
    EXPECT_EQ(first.skipped.size(), static_cast<qsizetype>(ref::kMaps.size()));
    EXPECT_EQ(test::readAll(folder + "/style.css"), "my own style");
    EXPECT_EQ(test::readAll(folder + "/images/awards/1031105_3.png"), "picture images/awards/1031105_3.png");
    // The folder holds what the run wrote plus the two files planted before it; skipped maps left
    // nothing behind.
    EXPECT_EQ(ExistingPageAssets(folder).size(), first.written.size() + 2);

    const AssetsOutcome replaced = WritePageAssets(folder, true, painter);
    ASSERT_TRUE(replaced.ok());
    EXPECT_TRUE(replaced.kept.isEmpty());
    // The text comes from the built-in style sheet. The painter would have given "picture
    // style.css", so it is not the source of this file.
    EXPECT_TRUE(test::readAll(folder + "/style.css").contains("span.ratioverygood"));

    // A folder that cannot be made: the error names the file.
    test::writeAll(dir.filePath("plain"), "x");
    // "plain" is an ordinary file, so nothing can be created beneath it.
    const AssetsOutcome blocked = WritePageAssets(dir.filePath("plain"), false, painter);
    EXPECT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.error.contains(dir.filePath("plain/style.css"))) << blocked.error.toStdString();
}

}  // namespace
}  // namespace kelmora
