// The award catalogue and the walk of the awards answer into the award state.
#include <gtest/gtest.h>

#include <set>

#include "common/view_model.h"
#include "stats/award_catalogue.h"
#include "stats/award_state.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using namespace awards;

// An awards answer: the player header and one data line per row.
QString Answer(const QList<QStringList>& rows) {
    // The header of the award rows is written even for an empty list, so Answer({}) stands for a
    // player without awards. Each row lists its fields in the order of that header: code, level,
    // date, first.
    QString text = QStringLiteral("O\nH\tpid\tnick\nD\t45012873\tFoo Bar\nH\taward\tlevel\twhen\tfirst\n");
    for (const QStringList& row : rows) text += QStringLiteral("D\t") + row.join(u'\t') + u'\n';
    return text + QStringLiteral("$\t120\t$\n");
}

TEST(AwardCatalogue, NamesKeepTheirOddities) {
    EXPECT_EQ(BadgeImageName(0), "Engineer Combat Badge");
    EXPECT_EQ(BadgeImageName(2), "Veteran Engineer Combat Badge");
    EXPECT_EQ(BadgeImageName(BadgeImage(2, 1)), "Basic Medic Combat Badge");
    EXPECT_EQ(BadgeImageName(BadgeImage(20, 0)), "Engineer Combat Badge (SF)");
    // The doubled space here, and the missing bracket and trailing space further down, are part of
    // the expected names; tidying either side breaks the comparison.
    EXPECT_EQ(BadgeImageName(BadgeImage(20, 2)), "Veteran Engineer Combat  Specialist Badge (SF)");
    EXPECT_EQ(BadgeImageName(BadgeImage(21, 0)), "Sniper Combat  Specialist Badge (SF)");
    EXPECT_EQ(BadgeImageName(BadgeImage(28, 3)), "Expert Grappling Hook Specialist (SF");
    EXPECT_EQ(BadgeImageName(BadgeImage(29, 1)), "Basic Zip Line Specialist (SF) ");
    // Index 120 lies beyond the last badge picture and gives an empty name.
    EXPECT_EQ(BadgeImageName(120), "");
    EXPECT_EQ(RibbonName(27), "Helo Specialist Ribbon (SF)");
    EXPECT_EQ(MedalName(10), "People's Medallion");
    EXPECT_EQ(BadgePictureControl(0, 3), "Im_1031105_3");
    EXPECT_EQ(RibbonPictureControl(0, false), "Im_3040109_0");
    EXPECT_EQ(MedalCountControl(0), "La_2051907");
}

TEST(AwardCatalogue, CodesAreUniqueAndPlacesFillTheirRows) {
    std::set<QString> codes;
    for (const auto& b : kBadges) codes.insert(QLatin1String(b.code));
    for (const auto& r : kRibbons) codes.insert(QLatin1String(r.code));
    for (const auto& m : kMedals) codes.insert(QLatin1String(m.code));
    // A set drops duplicates, so a code used twice, even across two kinds of award, makes it
    // smaller than the sum of the three counts.
    EXPECT_EQ(codes.size(), std::size_t(kBadgeCount + kRibbonCount + kMedalCount));
    for (const QString& code : codes) {
        // Stops here on an unknown code, since the next statement dereferences the result.
        ASSERT_TRUE(FindAward(code));
        const char kind = FindAward(code)->kind == AwardKind::Badge ? '1'
                          : FindAward(code)->kind == AwardKind::Medal ? '2' : '3';
        EXPECT_EQ(code.at(0), QChar(kind)) << code.toStdString();
    }
    // Two awards in one cell of a group would collapse into one entry and leave the set short.
    std::set<std::tuple<std::string, int, int>> places;
    for (int b = 0; b < kBadgeCount; ++b) places.insert({BadgePlace(b).group, BadgePlace(b).row, BadgePlace(b).column});
    for (int r = 0; r < kRibbonCount; ++r) places.insert({RibbonPlace(r).group, RibbonPlace(r).row, RibbonPlace(r).column});
    for (int m = 0; m < kMedalCount; ++m) places.insert({MedalPlace(m).group, MedalPlace(m).row, MedalPlace(m).column});
    EXPECT_EQ(places.size(), std::size_t(kBadgeCount + kRibbonCount + kMedalCount));
    // The SF ribbons stand 18..25, then 27, then 26.
    EXPECT_EQ(RibbonPlace(27).column, 8);
    EXPECT_EQ(RibbonPlace(26).column, 9);
}

TEST(AwardsAnswer, LevelsCountsAndDates) {
    AwardState state;
    QStringList log;
    // 1031109 comes twice, with levels 1 and 3. The last two rows are ribbons whose codes run
    // against their indices: 3260803 is ribbon 27 and 3271401 is ribbon 26.
    const QString body = Answer({{"1031105", "2", "1100000000", "0"},
                                 {"1031109", "1", "1100000001", "0"},
                                 {"1031109", "3", "1100000003", "0"},
                                 {"2051907", "3", "1100000100", "0"},
                                 {"3260803", "1", "1100000227", "0"},
                                 {"3271401", "1", "1100000226", "0"}});
    ASSERT_EQ(ReadAwardsAnswer(body, state, &log), AwardsOutcome::Shown);
    EXPECT_EQ(state.CurrentLevel(0), 2);
    EXPECT_EQ(state.badgeDates[2], "1100000000");
    // A date is filed under the picture of its own level; the row for level 2 does not fill in
    // level 1.
    EXPECT_EQ(state.badgeDates[1], "");
    EXPECT_EQ(state.CurrentLevel(1), 3);  // the last occurrence decides
    EXPECT_EQ(state.badgeDates[BadgeImage(1, 1)], "1100000001");
    EXPECT_EQ(state.badgeDates[BadgeImage(1, 3)], "1100000003");
    EXPECT_TRUE(state.medalShown[0]);
    EXPECT_EQ(state.medalCounts[0], "x3");
    EXPECT_EQ(state.medalDates[0], "1100000100");
    EXPECT_EQ(state.medalCounts[1], "x0");
    EXPECT_EQ(state.ribbonDates[27], "1100000227");
    EXPECT_EQ(state.ribbonDates[26], "1100000226");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0], QStringLiteral("//////////////////////Awards") + QString(24, u'\\'));
    EXPECT_EQ(log[1], "0  O");

    ViewModel view;
    PublishAwards(state, view);
    // The picture of the current level replaces the others: level 1 is hidden although level 2 is
    // held.
    EXPECT_TRUE(view.isVisible("Im_1031105_2", false));
    EXPECT_FALSE(view.isVisible("Im_1031105_1", true));
    EXPECT_FALSE(view.isVisible("Im_1031105_3", true));
    EXPECT_TRUE(view.isVisible("Im_2051907", false));
    EXPECT_FALSE(view.isVisible("Im_2051919", true));
    EXPECT_EQ(view.text("La_2051907"), "x3");
    EXPECT_EQ(view.text("La_2051919"), "x0");

    // A later answer without award rows resets everything to grey.
    ASSERT_EQ(ReadAwardsAnswer(Answer({}), state), AwardsOutcome::Shown);
    EXPECT_EQ(state.CurrentLevel(0), 0);
    EXPECT_FALSE(state.medalShown[0]);
    EXPECT_EQ(state.badgeDates[2], "");
}

TEST(AwardsAnswer, OddRowsAreLeftOutAndTheRestApplies) {
    AwardState state;
    // Level 7 is no badge level; the medal code at the very end has lost its level and date.
    const QString body = QStringLiteral("D\t1031105\t7\t1100000000\tD\t1031113\t1\t1100000002\tD\t2051907");
    ASSERT_EQ(ReadAwardsAnswer(body, state), AwardsOutcome::Shown);
    EXPECT_EQ(state.CurrentLevel(0), 0);
    // The level is held as text, and a row left out leaves "0" there, not 7.
    EXPECT_EQ(state.badgeLevels[0], "0");
    EXPECT_EQ(state.CurrentLevel(2), 1);
    EXPECT_FALSE(state.medalShown[0]);
}

TEST(AwardsAnswer, LevelThatIsNoNumberStopsTheWalk) {
    AwardState state;
    // Gives badge 0 level 3 beforehand. The next answer has no row for it, and a completed walk
    // would put it back to 0, so the 3 still found below shows that the stopped walk did not reset
    // it.
    ASSERT_EQ(ReadAwardsAnswer(Answer({{"1031105", "3", "1", "0"}}), state), AwardsOutcome::Shown);
    QStringList log;
    // The bad level sits in the middle: the ribbon before it is applied, the medal after it is not
    // reached.
    const QString body = Answer({{"3040109", "1", "1100000000", "0"}, {"1031109", "two", "1", "0"},
                                 {"2051907", "1", "1100000000", "0"}});
    EXPECT_EQ(ReadAwardsAnswer(body, state, &log), AwardsOutcome::ConversionError);
    // A stopped walk writes no log lines, not even for the rows it had already applied.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(state.CurrentLevel(0), 3);  // badge pictures keep the previous answer's levels
    EXPECT_TRUE(state.ribbonShown[0]);    // what the walk had set stays
    EXPECT_FALSE(state.medalShown[0]);
}

}  // namespace
}  // namespace kelmora
