/*
 * Checks the rules behind the signature picture without painting one: reading style and size from
 * text, choosing awards, gathering the content from a player record, naming the two files and
 * writing them. The tests pass hand-made AwardState, PlayerRecord and LanguageTables values
 * straight to free functions, so no window or lookup is needed. The choice of awards is checked
 * alone first and then again as part of BannerContentOf. File names are followed from the export's
 * name to the normal picture and on to its @2x twin, and the writing test finds both in a
 * temporary folder.
 */
#include "export/signature_banner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "common/language_tables.h"
#include "stats/award_state.h"
#include "stats/player_record.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using awards::AwardKind;

// Both parsers return an optional, so unusable text is told apart from a value and the caller can
// fall back to a default. Style names match in any letter case.
TEST(SignatureBanner, StylesAndSizesAreReadWithinTheirLimits) {
    EXPECT_EQ(ParseBannerStyle(QStringLiteral("signature")), BannerStyle::Signature);
    EXPECT_EQ(ParseBannerStyle(QStringLiteral("Banner")), BannerStyle::Banner);
    EXPECT_FALSE(ParseBannerStyle(QStringLiteral("strip")));
    EXPECT_EQ(BannerDefaultSize(BannerStyle::Signature), QSize(500, 130));
    EXPECT_EQ(BannerDefaultSize(BannerStyle::Banner), QSize(468, 60));

    // Width runs from 300 to 1000 and height from 50 to 300, both ends included: 300x50 and
    // 1000x300 pass, while 299x50, 300x49, 1001x300 and 1000x301 each miss by one. The separator
    // may be x, X or the multiplication sign, with blanks around the numbers. One number alone, a
    // minus sign or empty text gives no size.
    const struct {
        const char* text;
        std::optional<QSize> size;
    } cases[] = {
        {"500x130", QSize(500, 130)},  {"300x50", QSize(300, 50)},     {"1000x300", QSize(1000, 300)},
        {" 640 X 200 ", QSize(640, 200)}, {"640\u00d7200", QSize(640, 200)}, {"299x50", std::nullopt},
        {"300x49", std::nullopt},      {"1001x300", std::nullopt},     {"1000x301", std::nullopt},
        {"500", std::nullopt},         {"-500x130", std::nullopt},     {"", std::nullopt},
    };
    // Read as UTF-8 because the multiplication sign takes more than one byte in the literal.
    for (const auto& c : cases) EXPECT_EQ(ParseBannerSize(QString::fromUtf8(c.text)), c.size) << c.text;
}

TEST(SignatureBanner, MostValuableAwardsAreMedalsThenRibbonsThenBadgesInCatalogueOrder) {
    AwardState none;
    EXPECT_TRUE(MostValuableAwards(none).empty());

    AwardState held;
    // Badges and ribbons are set with the higher index first, to make plain that the catalogue
    // index orders the result and not the order of setting.
    held.shownLevels[4] = 2;
    held.shownLevels[1] = 3;
    held.ribbonShown[9] = true;
    held.ribbonShown[2] = true;
    held.medalShown[12] = true;
    // The last number of an entry is the badge level and stays 0 for medals and ribbons. Five
    // awards are held but three come back by default, so both badges drop out here.
    const std::vector<BannerAward> expected{
        {AwardKind::Medal, 12, 0}, {AwardKind::Ribbon, 2, 0}, {AwardKind::Ribbon, 9, 0}};
    EXPECT_EQ(MostValuableAwards(held), expected);
    // Fewer medals and ribbons: badges fill up, at the level held, in catalogue order.
    held.ribbonShown[9] = false;
    held.ribbonShown[2] = false;
    const std::vector<BannerAward> withBadges{
        {AwardKind::Medal, 12, 0}, {AwardKind::Badge, 1, 3}, {AwardKind::Badge, 4, 2}};
    EXPECT_EQ(MostValuableAwards(held), withBadges);
    // The second argument replaces the default limit of three.
    EXPECT_EQ(MostValuableAwards(held, 1).size(), 1u);
}

TEST(SignatureBanner, ContentHoldsTheRecordsFiguresFavouritesServiceAndDate) {
    PlayerRecord record;
    record.identity.nick = QStringLiteral("J\u00fcrgen");
    record.rank.index = 7;
    record.rank.title = QStringLiteral("Master Sergeant");
    record.scores.globalScore = QStringLiteral("23410");
    record.combat.killDeathRatio = QStringLiteral("1.15");
    record.combat.scorePerMinute = QStringLiteral("4.65");
    record.combat.accuracy = QStringLiteral("18%");
    record.times.timeTotal = QStringLiteral("83:53:20");
    record.teamwork.winsLosses = QStringLiteral("110 / 101 (1.09)");
    // The positions are weapon, vehicle, kit and map. The content takes the first and third, so 3
    // becomes the weapon and 5 the kit, as checked below.
    record.favouriteCodes = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("101")};
    record.awards.medalShown[0] = true;
    LanguageTables language;
    // The footer text is set here so that the expected line does not depend on a language file: %1
    // takes the service name and %2 the time.
    language.named[size_t(Txt::BannerFooter)] = QStringLiteral("%1 - looked up %2");

    // Given in UTC while the footer shows local time; the expected text is converted the same way,
    // so the test holds in whatever zone it runs.
    const QDateTime at(QDate(2026, 12, 16), QTime(1, 40, 30), QTimeZone::utc());
    const BannerContent c = BannerContentOf(record, language, QStringLiteral("BF2Hub"), at);
    EXPECT_EQ(c.nickname, record.identity.nick);
    EXPECT_EQ(c.rankIndex, 7);
    EXPECT_EQ(c.rankTitle, record.rank.title);
    // Must stop the test on failure, because the lines below index into the figures.
    ASSERT_EQ(c.figures.size(), size_t(kBannerFigureCount));
    EXPECT_EQ(c.figures[kBannerScore].label, QStringLiteral("Score"));
    EXPECT_EQ(c.figures[kBannerScore].value, QStringLiteral("23410"));
    EXPECT_EQ(c.figures[kBannerKillDeath].value, QStringLiteral("1.15"));
    EXPECT_EQ(c.figures[kBannerAccuracy].value, QStringLiteral("18%"));
    EXPECT_EQ(c.figures[kBannerWinsLosses].value, record.teamwork.winsLosses);
    EXPECT_EQ(c.weaponId, 3);
    EXPECT_EQ(c.kitId, 5);
    // One medal is held, and the list is not padded up to three.
    ASSERT_EQ(c.awards.size(), 1u);
    EXPECT_EQ(c.footer, QStringLiteral("BF2Hub - looked up ") +
                            at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));

    // No favourites and no rank: nothing to paint for them.
    record.favouriteCodes = {};
    // -1 stands for no rank in the record, and the content uses the same value for a missing
    // weapon or kit, so painting code has to check for it before using an id as an index.
    record.rank.index = -1;
    const BannerContent bare = BannerContentOf(record, language, QStringLiteral("BF2Hub"), at);
    EXPECT_EQ(bare.weaponId, -1);
    EXPECT_EQ(bare.kitId, -1);
    EXPECT_EQ(bare.rankIndex, -1);
}

TEST(SignatureBanner, ServiceNameIsTheKnownLabelOrTheHost) {
    // An empty address counts as the default service.
    EXPECT_EQ(BannerServiceName(QString()), QStringLiteral("BF2Hub"));
    EXPECT_EQ(BannerServiceName(QStringLiteral("http://bf2web.playbf2.ru/")), QStringLiteral("PlayBF2"));
    // An unknown address is cut down to its host: scheme, port 8080 and path are gone.
    EXPECT_EQ(BannerServiceName(QStringLiteral("http://stats.example.org:8080/bf2")),
              QStringLiteral("stats.example.org"));
}

TEST(SignatureBanner, FileNamesTakeTheExportBaseName) {
    // Only the last extension is replaced, so my.stats.htm keeps its inner dot and becomes
    // my.stats.png. A name without an extension gains one, and an empty name falls back to
    // kelmora.
    const struct {
        const char* exportName;
        const char* banner;
        const char* doubled;
    } cases[] = {
        {"kelmora.html", "kelmora.png", "kelmora@2x.png"},
        {"my.stats.htm", "my.stats.png", "my.stats@2x.png"},
        {"stats", "stats.png", "stats@2x.png"},
        {"Foo_16_12_2026_01_40_00.png", "Foo_16_12_2026_01_40_00.png", "Foo_16_12_2026_01_40_00@2x.png"},
        {"", "kelmora.png", "kelmora@2x.png"},
    };
    for (const auto& c : cases) {
        const QString banner = BannerFileName(QString::fromUtf8(c.exportName));
        EXPECT_EQ(banner, QString::fromUtf8(c.banner)) << c.exportName;
        EXPECT_EQ(DoubleDensityName(banner), QString::fromUtf8(c.doubled)) << c.exportName;
    }
}

TEST(SignatureBanner, WritesBothFilesOrReportsTheFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Plain text serves as picture data because the writer stores the bytes as given; the two
    // texts differ, so swapped files would be noticed.
    const BannerFiles files{QByteArray("normal"), QByteArray("doubled")};
    const ExportOutcome written = WriteBannerFiles(dir.path() + u'/', QStringLiteral("sig.png"), files);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    // The outcome carries the normal file's name; the doubled one is written beside it and is
    // looked up by its derived name below.
    EXPECT_EQ(written.fileName, QStringLiteral("sig.png"));
    QFile normal(dir.filePath(QStringLiteral("sig.png"))), doubled(dir.filePath(QStringLiteral("sig@2x.png")));
    ASSERT_TRUE(normal.open(QIODevice::ReadOnly));
    ASSERT_TRUE(doubled.open(QIODevice::ReadOnly));
    EXPECT_EQ(normal.readAll(), files.normal);
    EXPECT_EQ(doubled.readAll(), files.doubled);

    // A folder that cannot be made (its parent is a file): the failure names the path.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ExportOutcome failed =
        WriteBannerFiles(dir.filePath(QStringLiteral("file/sub/")), QStringLiteral("sig.png"), files);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error.contains(QStringLiteral("sig.png"))) << failed.error.toStdString();

    // Nothing painted (no picture code): nothing written, and said so.
    EXPECT_FALSE(WriteBannerFiles(dir.path() + u'/', QStringLiteral("empty.png"), BannerFiles{}).ok());
    // The refusal comes without leaving an empty file in the folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.png"))));
}

}  // namespace
}  // namespace kelmora
