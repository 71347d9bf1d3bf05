/*
 * Checks how the answers to two player queries, the main statistics and the rank, turn into
 * display state. The Overview tests build a main answer from columns, run FillOverview and read
 * the controls in the ViewModel and the figures in MainState's record. The Rank tests skip that
 * answer: they put a global score straight into the record and pass a rank answer to ShowRankInfo
 * with a made-up rank table. Both fixtures keep state and view across the calls within one test,
 * so many checks depend on what an earlier call left behind. The failure tests pin the order of
 * writes by marking or filling controls first and checking which ones kept their old content.
 */
#include "stats/overview.h"

#include <gtest/gtest.h>

#include <ctime>

#include "common/conversion.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "stats/detail_tables.h"
#include "stats/main_state.h"
#include "stats/overview_layout.h"
#include "stats/player_record.h"
#include "stats/reference_tables.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/stats_answers.h"

namespace kelmora {
namespace {

using test::AnswerColumns;
using test::MainAnswerColumns;
using test::RankAnswer;

using test::R;

// Only the side effect of the initializer matters: as a namespace-scope constant it runs during
// static initialization, so UseUtc is in effect before the test bodies run.
const bool kUtc = [] {
    test::UseUtc();
    return true;
}();

// The result follows the order of FavouritePictures(), not the order in which pictures were made
// visible, so expected lists must be written in that order.
QStringList VisibleFavourites(const ViewModel& view) {
    QStringList shown;
    for (const QString& p : ref::FavouritePictures()) {
        if (view.isVisible(p)) shown.append(p);
    }
    return shown;
}

// ---- FillOverview ------------------------------------------------------------------------

class Overview : public ::testing::Test {
protected:
    // The detail tables must be set up first, because FillOverview goes on to fill their cells in
    // the same view.
    void SetUp() override { InitDetailTables(view); }
    // Each call replaces the parsed answer but keeps the rest of state and view. A second fill in
    // one test therefore shows whether leftovers of the first are removed.
    void fill(const AnswerColumns& columns) {
        state.mainStats = std::make_unique<TStats>(columns.text());
        FillOverview(state, view, language);
    }
    MainState state;
    ViewModel view;
    LanguageTables language;
};

TEST_F(Overview, FillsScoresTimesTeamworkCombatAndTheTables) {
    fill(MainAnswerColumns());
    EXPECT_EQ(view.text("La_Globalpoints"), "3000");
    EXPECT_EQ(view.text("La_Commanderpoints"), "500");
    EXPECT_EQ(view.text("La_timesleader"), "02:00:00");
    // Hours are not carried over into days: 31 hours stay 31:00:00.
    EXPECT_EQ(view.text("La_timetotal"), "31:00:00");
    // 32 / 30 is 1.0667, shown rounded to two decimals as 1.07.
    EXPECT_EQ(view.text("La_Winslosses"), "32 / 30 (" + R("1.07") + ")");
    EXPECT_EQ(view.text("La_driver"), "18");
    EXPECT_EQ(view.text("La_accuracy"), "23.45%");
    EXPECT_EQ(view.text("La_kdratio"), R("1.50"));
    EXPECT_EQ(view.text("La_killstotal"), "300 / 12");
    EXPECT_EQ(view.text("La_deathstotal"), "200 / 4");
    EXPECT_EQ(view.text("La_deathsround"), "3");
    EXPECT_EQ(view.cell(kListUsage, 0, 1), "5");  // the tables were filled last
    EXPECT_EQ(state.CurrentNick, "Foo");
    // The heading with nickname and rank is left to ShowRankInfo; after a normal fill it is still
    // unset. Only an earlier failed rank answer makes the fill write it.
    EXPECT_FALSE(view.hasText("La_Nickrank"));
}

// The overview shows what the record holds, figure for figure, and the record names the player.
TEST_F(Overview, ThePageShowsTheRecordsFigures) {
    state.CurrentPid = "45";
    fill(MainAnswerColumns());
    const PlayerRecord& record = state.record;
    for (const OverviewGroup& g : OverviewGroups()) {
        for (const OverviewFigure& f : g.figures) {
            const QString* figure = OverviewFigureOf(record, f.key);
            // An assertion that ends the test is needed here, because the pointer is dereferenced
            // below. It comes before the skip of eaPosition, so that key must exist in the record
            // too.
            ASSERT_NE(figure, nullptr) << "every figure of the page is in the record: " << f.key;
            if (QLatin1String(f.key) == QLatin1String("eaPosition")) continue;  // from the leaderboard row
            EXPECT_EQ(view.text(f.value), *figure) << f.key;
        }
    }
    EXPECT_EQ(record.combat.killDeathRatio, R("1.50"));
    EXPECT_EQ(record.times.timeTotal, "31:00:00");
    EXPECT_EQ(record.identity.nick, "Foo");
    EXPECT_EQ(record.identity.pid, "45");
    EXPECT_EQ(record.favouriteCodes, state.FavouriteCodes);
    // An unknown key gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(OverviewFigureOf(record, "noSuchFigure"), nullptr);
}

// 3 / 2 is 1.50. The expected text is put together around the user's separator, so the test passes
// whatever decimal sign the system uses.
TEST_F(Overview, WinsAndLossesShowTheirRatioWithTheUserSeparator) {
    fill(MainAnswerColumns().set("wins", 3).set("loss", 2));
    EXPECT_EQ(view.text("La_Winslosses"), QStringLiteral("3 / 2 (1") + UserDecimalSeparator() + "50)");
}

TEST_F(Overview, ShowsTheFavouritePicturesAndNamesTheOverlays) {
    fill(MainAnswerColumns());
    // The last picture combines two values, the favourite army 9 and the favourite kit 2, while
    // the other four depend on one id each.
    EXPECT_EQ(VisibleFavourites(view),
              (QStringList{"Im_wea_11", "Im_veh_6", "Im_kit_2", "Im_map_300", "Im_army9_kit2"}));
    EXPECT_FALSE(view.isVisible(ref::kArmyUnknownPicture));
    EXPECT_EQ(view.hint("Im_favalpha1"), "Explosives (C4, Claymore, AT Mine)");
    EXPECT_EQ(view.hint("Im_favalpha2"), "Ground Defense");
    EXPECT_EQ(view.hint("Im_favalpha3"), "Engineer");
    EXPECT_EQ(view.hint("Im_favalpha4"), "Devil's Perch");
    // The order of the codes is weapon, vehicle, kit, map. The army is not among them.
    EXPECT_EQ(state.FavouriteCodes, (std::array<QString, 4>{"11", "6", "2", "300"}));

    // The next player's favourites replace the previous ones.
    fill(MainAnswerColumns().set("fwea", 3).set("fmap", 0));
    // Weapon 11 and map 300 must disappear, not just be joined by the new ones. Map 0 is an
    // ordinary id with its own picture and does not mean "none".
    EXPECT_EQ(VisibleFavourites(view),
              (QStringList{"Im_wea_3", "Im_veh_6", "Im_kit_2", "Im_map_0", "Im_army9_kit2"}));
}

TEST_F(Overview, FavouriteArmyIsTheHighestIdAmongTheLongestTimes) {
    struct Case {
        std::vector<std::pair<int, int>> times;  // army, seconds (others 0)
        const char* fkit;
        const char* picture;  // "" for none
    };
    // With all times at 0 every army ties and the highest id, 9, wins. In the second case armies 4
    // and 7 tie at 500 seconds, so 7 wins over 4, and army 1 with 300 is out. In the third a
    // single second is enough for army 0 to beat the zeros.
    const Case cases[] = {
        {{}, "2", "Im_army9_kit2"},  // no army time at all
        {{{4, 500}, {7, 500}, {1, 300}}, "0", "Im_army7_kit0"},
        {{{0, 1}}, "4", "Im_army0_kit4"},
        {{{3, 10}}, "-1", ""},  // no such picture
        {{{3, 10}}, "7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        AnswerColumns columns = MainAnswerColumns().set("fkit", c.fkit);
        // Clears the army times that the default answer may bring along, so that only the times of
        // the case decide.
        for (int a = 0; a <= 9; ++a) columns.set(QStringLiteral("atm-%1").arg(a), 0);
        for (auto [army, seconds] : c.times) columns.set(QStringLiteral("atm-%1").arg(army), seconds);
        // Made visible on purpose before each fill; otherwise the check below would also pass if
        // the fill never hid it.
        view.setVisible(ref::kArmyUnknownPicture, true);
        fill(columns);
        // The weapon, vehicle and map pictures are visible as well, so only the army entries are
        // compared. As the view is reused, this also catches an army picture left over from the
        // previous case.
        QStringList armyPictures = VisibleFavourites(view).filter("Im_army");
        EXPECT_EQ(armyPictures, *c.picture ? QStringList{c.picture} : QStringList{});
        EXPECT_FALSE(view.isVisible(ref::kArmyUnknownPicture));
    }
    // The same kit 4 is worded differently per army, so the hint depends on both numbers in the
    // picture name.
    EXPECT_EQ(ref::FavouritePictureHint("Im_army0_kit4"), "USA / Special Ops");
    EXPECT_EQ(ref::FavouritePictureHint("Im_army7_kit4"), "Rebels / Spec Ops");
}

TEST_F(Overview, AFavouriteWithoutPictureIsKeptButShowsNothing) {
    // The old hint and the old codes are there to show what the fill overwrites and what it leaves
    // alone.
    view.setHint("Im_favalpha1", "old");
    state.FavouriteCodes = {"1", "1", "1", "1"};
    fill(MainAnswerColumns().set("fwea", 13).set("fveh", 5).set("fkit", -1));
    // Weapon 13 and vehicle 5 have no picture, and kit -1 takes the army picture away too, since
    // that name needs a valid kit. Only the map remains.
    EXPECT_EQ(VisibleFavourites(view), (QStringList{"Im_map_300"}));
    EXPECT_EQ(view.hint("Im_favalpha1"), "");  // the zipline has no picture
    // A negative id is not taken over.
    EXPECT_EQ(state.FavouriteCodes, (std::array<QString, 4>{"13", "5", "1", "300"}));
}

TEST_F(Overview, AConversionErrorStopsTheFillWhereItHappened) {
    struct Case {
        const char* key;
        const char* value;
        const char* written;  // the last control written before the failure
        const char* kept;     // the first control left alone
    };
    // The cases follow the fill from its start. A bad army time fails before the first score label
    // is written; a bad vehicle id fails after the weapon hint but before the vehicle hint.
    // Controls written before the failure keep their new content, as nothing is rolled back.
    const Case cases[] = {
        {"atm-5", "x", "", "La_Globalpoints"},
        {"fveh", "", "Im_favalpha1", "Im_favalpha2"},
        {"tsql", "1h", "La_timecommander", "La_timesleader"},
        {"loss", "", "La_timetotal", "La_Winslosses"},
        {"deth", "-", "La_suicides", "La_kdratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Text and hint are both marked, because the favourite overlays receive a hint and the
        // labels a text.
        for (const char* control : {c.written, c.kept}) {
            view.setText(control, "old");
            view.setHint(control, "old");
        }
        state.CurrentNick = "old";
        EXPECT_THROW(fill(MainAnswerColumns().set(c.key, c.value)), ConversionError);
        // An empty name means that the case names no control written before the failure.
        if (*c.written) {
            EXPECT_TRUE(view.text(c.written) != "old" || view.hint(c.written) != "old");
        }
        EXPECT_EQ(view.text(c.kept), "old");
        EXPECT_EQ(view.hint(c.kept), "old");
        // The nickname is taken over only after everything else has succeeded, so a failed fill
        // leaves the previous one in place.
        EXPECT_EQ(state.CurrentNick, "old");
    }
}

TEST_F(Overview, AConversionErrorInTheTablesLeavesTheNicknameUnset) {
    state.CurrentNick = "old";
    EXPECT_THROW(fill(MainAnswerColumns().set("ktm-3", "x")), ConversionError);
    // The overview labels are complete by the time the tables are filled, so this one is already
    // written when the bad table column throws.
    EXPECT_EQ(view.text("La_deathsround"), "3");
    EXPECT_EQ(state.CurrentNick, "old");
}

TEST_F(Overview, AfterAFailedRankAnswerTheNicknameStandsAlone) {
    // The flag stands for a rank answer that was rejected earlier. The fill then writes the
    // heading itself, with no title or pid after the nickname.
    state.rankAnswerFailed = true;
    fill(MainAnswerColumns());
    EXPECT_EQ(view.text("La_Nickrank"), "Foo");
}

// ---- ShowRankInfo ------------------------------------------------------------------------

class Rank : public ::testing::Test {
protected:
    void SetUp() override {
        InitDetailTables(view);
        // Rank r starts at 2500 * r points: 2500 for rank 1, 5000 for rank 2 and 52500 for rank
        // 21. The numbered titles and requirements reveal which table row a control was filled
        // from.
        for (int r = 0; r < LanguageTables::kRanks; ++r) {
            language.arranktitel[r] = QStringLiteral("Title %1").arg(r);
            language.arrankreqs[r] = QStringLiteral("Req %1").arg(r);
            language.arrankpoints[r] = QString::number(2500 * r);
        }
        // Each message gets a distinct word, so the expected hints show which message was used
        // where.
        language.message(Msg::ReadingData) = "accepted";
        language.message(Msg::NoRankData) = "no rank";
        language.message(Msg::PointsToNextRank) = "Needed:";
        language.message(Msg::ProgressInRank) = "Progress:";
        language.message(Msg::Required) = "Reached:";
        state.CurrentNick = "Foo";
    }
    // The score has to be in the record before the call, because ShowRankInfo reads it from there
    // and not from the rank answer.
    void show(int rank, qint64 gp) {
        state.record.scores.globalScore = QString::number(gp);
        ShowRankInfo(RankAnswer(QString::number(rank)), state, view, language);
    }

    MainState state;
    ViewModel view;
    LanguageTables language;
};

TEST_F(Rank, ProgressTowardsTheNextTwoRanks) {
    show(1, 3000);  // lo 2500, hi 5000, after next 7500
    EXPECT_EQ(view.color("Load/La_status"), StatusColor::Lime);
    EXPECT_EQ(view.text("Load/La_status"), "accepted");
    EXPECT_EQ(view.text("La_EAScore"), "42");
    EXPECT_EQ(view.cell(kListMisc, 1, 1), "DE");
    EXPECT_EQ(view.picture("Im_rank"), 1);
    EXPECT_EQ(view.hint("Im_rank"), "Title 1");

    // Progress counts from the current rank's threshold: 3000 - 2500 = 500 of the 2500 points
    // between ranks 1 and 2, which is 20 %. 5000 - 3000 = 2000 are still needed.
    EXPECT_EQ(view.value("PB_rankprogress"), 20);
    EXPECT_EQ(view.hint("PB_rankprogress"), "Title 2\n\nNeeded: 2000\nProgress: 500 / 2500");
    // This gauge counts from zero instead: 3000 / 5000 is 60 %. The one for the rank after next
    // gives 3000 / 7500, or 40 %.
    EXPECT_EQ(view.value("PB_rank"), 60);
    EXPECT_EQ(view.hint("PB_rank"), "Title 2\n\nReached: Req 2\nReached: 3000 / 5000");
    EXPECT_EQ(view.picture("Im_descrank"), 2);
    EXPECT_EQ(view.text("La_Rankname"), "Title 2");
    EXPECT_EQ(view.text("La_reqrank"), "Req 2");

    EXPECT_EQ(view.value("PB_ranknext"), 40);
    EXPECT_EQ(view.hint("PB_ranknext"), "Title 3\n\nReached: Req 3\nReached: 3000 / 7500");
    EXPECT_EQ(view.picture("Im_descranknext"), 3);
    EXPECT_EQ(view.hint("Im_descranknext"), "Title 3");

    EXPECT_EQ(view.picture("Im_reqrank"), 2);
    EXPECT_EQ(view.picture("Im_reqranknext"), 2);
    EXPECT_FALSE(view.isVisible("La_highestrank"));
    EXPECT_TRUE(view.isVisible("PB_ranknext", false));
    EXPECT_EQ(view.text("La_Nickrank"), "Foo, Title 1 (45)");
    // The record keeps the same heading as the label, so both have to be updated together.
    EXPECT_EQ(state.record.identity.heading, view.text("La_Nickrank"));
}

TEST_F(Rank, PointsAtTheNextThresholdFillTheProgressGauge) {
    show(1, 5000);
    EXPECT_EQ(view.value("PB_rankprogress"), 100);
    // Once the threshold is reached the hint falls back to zeros, although the gauge itself stays
    // at 100.
    EXPECT_EQ(view.hint("PB_rankprogress"), "Title 2\n\nNeeded: 0\nProgress: 0 / 0");
    EXPECT_EQ(view.value("PB_rank"), 100);
    // 9000 / 5000 would be 180 %.
    show(1, 9000);  // beyond: the gauge clamps
    EXPECT_EQ(view.value("PB_rank"), 100);
}

TEST_F(Rank, GaugesRoundHalvesToEven) {
    struct Case {
        qint64 gp;
        qint64 rank, progress;
    };
    // Rank 0 from 0 to 8 points: 1 point is 12.5 %, 3 points 37.5 %.
    const Case cases[] = {{1, 12, 12}, {3, 38, 38}, {5, 62, 62}};
    // Rank 0 starts at 0 points, so both gauges compute the same fraction of 8. 5 points are 62.5
    // % and give 62; rounding halves up would give 13 and 63 for the first and last case.
    language.arrankpoints[1] = "8";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gp);
        show(0, c.gp);
        EXPECT_EQ(view.value("PB_rank"), c.rank);
        EXPECT_EQ(view.value("PB_rankprogress"), c.progress);
    }
}

TEST_F(Rank, RankTwentyHidesTheRankAfterNext) {
    // There is no rank 22 to aim for, so only the target after next is emptied, while the next one
    // stays. 60000 / 52500 is about 114 % and is clamped to 100.
    show(20, 60000);  // 21 needs 52500
    EXPECT_EQ(view.picture("Im_descrank"), 21);
    EXPECT_TRUE(view.isVisible("PB_rank", false));
    EXPECT_EQ(view.value("PB_rank"), 100);
    for (const char* c : {"Be_rank2", "La_Ranknamenext", "La_rankreq2", "PB_ranknext"}) {
        EXPECT_FALSE(view.isVisible(c)) << c;
    }
    // A picture of -1 means no picture, unlike 22, which is the picture of the unknown rank.
    EXPECT_EQ(view.picture("Im_descranknext"), -1);
    EXPECT_EQ(view.hint("Im_descranknext"), "");
    EXPECT_EQ(view.text("La_reqranknext"), "");
    EXPECT_EQ(view.picture("Im_reqranknext"), -1);
    EXPECT_EQ(view.picture("Im_reqrank"), 2);
    EXPECT_FALSE(view.isVisible("La_highestrank"));
}

TEST_F(Rank, RankTwentyOneShowsTheHighestRankMessage) {
    // Fills the panel with ordinary targets first, so that the checks below prove they are removed
    // and not merely never set.
    show(1, 3000);
    show(21, 80000);
    EXPECT_TRUE(view.isVisible("La_highestrank", false));
    EXPECT_EQ(view.picture("Im_rank"), 21);
    EXPECT_EQ(view.hint("Im_rank"), "Title 21");
    for (const char* c : {"Be_rank", "Be_rank2", "La_Rankname", "La_Ranknamenext", "La_rankreq1",
                          "La_rankreq2", "PB_rank", "PB_ranknext"}) {
        EXPECT_FALSE(view.isVisible(c)) << c;
    }
    for (const char* c : {"Im_descrank", "Im_descranknext", "Im_reqrank", "Im_reqranknext"}) {
        EXPECT_EQ(view.picture(c), -1) << c;
    }
    EXPECT_EQ(view.text("La_reqrank"), "");
    // This gauge is emptied and not checked for being hidden, unlike PB_rank and PB_ranknext
    // above.
    EXPECT_EQ(view.value("PB_rankprogress"), 0);
    EXPECT_EQ(view.hint("PB_rankprogress"), "");
    EXPECT_EQ(view.text("La_Nickrank"), "Foo, Title 21 (45)");
}

TEST_F(Rank, AnEmptyRequirementHasNoStatusIcon) {
    // Rank 3 is the rank after next for a player of rank 1, so only the second icon is affected.
    language.arrankreqs[3] = "";
    show(1, 3000);
    EXPECT_EQ(view.picture("Im_reqrank"), 2);
    EXPECT_EQ(view.picture("Im_reqranknext"), -1);
}

TEST_F(Rank, AThresholdOfZeroDoesNotDivideByZero) {
    // With a threshold of 0, any positive score counts as 100 % and a score of 0 as 0 %.
    language.arrankpoints.fill("0");
    show(1, 3000);
    EXPECT_EQ(view.value("PB_rank"), 100);
    EXPECT_EQ(view.value("PB_ranknext"), 100);
    EXPECT_EQ(view.value("PB_rankprogress"), 100);
    show(1, 0);
    EXPECT_EQ(view.value("PB_rank"), 0);
    EXPECT_EQ(view.value("PB_ranknext"), 0);
}

TEST_F(Rank, ARejectedAnswerClearsTheRankPanel) {
    // Gives the first rejected answer a filled panel to clear.
    show(1, 3000);
    for (const char* answer : {"$", "O$", "OH$\tsize"}) {
        SCOPED_TRACE(answer);
        // ShowRankInfo sets the flag on a rejected answer. Without this reset the later passes
        // would find it already true and prove nothing.
        state.rankAnswerFailed = false;
        ShowRankInfo(QLatin1String(answer), state, view, language);
        EXPECT_EQ(view.color("Load/La_status"), StatusColor::Red);
        EXPECT_EQ(view.text("Load/La_status"), "no rank");
        EXPECT_EQ(view.text("La_EAScore"), "-");
        EXPECT_TRUE(state.rankAnswerFailed);
        EXPECT_EQ(view.text("La_Nickrank"), "Foo");
        for (const char* c : {"Im_rank", "Im_descrank", "Im_descranknext"}) {
            // 22 is one past the highest rank, 21, and stands for the unknown rank.
            EXPECT_EQ(view.picture(c), 22) << c;
            EXPECT_EQ(view.hint(c), "") << c;
        }
        EXPECT_FALSE(view.isVisible("La_highestrank"));
        for (const char* c : {"La_Rankname", "La_reqrank", "La_Ranknamenext", "La_reqranknext"}) {
            EXPECT_EQ(view.text(c), "") << c;
        }
        for (const char* c : {"PB_rank", "PB_ranknext", "PB_rankprogress"}) {
            // The gauges stay visible at 0 here, whereas at the highest rank two of them are
            // hidden.
            EXPECT_TRUE(view.isVisible(c)) << c;
            EXPECT_EQ(view.value(c), 0) << c;
            EXPECT_EQ(view.hint(c), "") << c;
        }
    }
}

// The record holds the rank panel as the view model shows it, through every kind of answer:
// the record is what the command-line tool and the export read.
TEST_F(Rank, TheRecordHoldsTheRankPanelAsShown) {
    struct Case {
        const char* what;
        int rank;
        qint64 gp;
        bool rejected;
    };
    // The order matters, because state and view carry over: each answer has to undo what the
    // previous one left in both places. The last case checks recovery after a rejection; there
    // 11000 points give 88 % of 12500 and 40 % of the way from 10000 to 12500.
    const Case cases[] = {
        {"below the next rank", 1, 3000, false},
        {"beyond both thresholds: the gauges show 100", 1, 90000, false},
        {"rank 20: no rank after next", 20, 60000, false},
        {"the highest rank", 21, 80000, false},
        {"a rejected answer", 1, 3000, true},
        {"again below the next rank", 4, 11000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rejected)
            ShowRankInfo(QStringLiteral("$"), state, view, language);
        else
            show(c.rank, c.gp);
        const PlayerRank& rank = state.record.rank;
        // The two differ only after a rejection: the record says -1 for no rank, while the view
        // shows picture 22.
        EXPECT_EQ(rank.index, c.rejected ? -1 : view.picture("Im_rank"));
        EXPECT_EQ(rank.title, view.hint("Im_rank"));
        EXPECT_EQ(rank.progressPercent, view.value("PB_rankprogress"));
        EXPECT_EQ(rank.progressHint, view.hint("PB_rankprogress"));
        // Pairs one target of the record with the controls that show it, so that both targets go
        // through the same checks.
        struct Target {
            const RankTarget& target;
            const char *title, *requirements, *gauge;
        };
        for (const Target& t : {Target{rank.next, "La_Rankname", "La_reqrank", "PB_rank"},
                                Target{rank.afterNext, "La_Ranknamenext", "La_reqranknext", "PB_ranknext"}}) {
            SCOPED_TRACE(t.title);
            EXPECT_EQ(t.target.shown, view.isVisible(t.title));
            EXPECT_EQ(t.target.title, view.text(t.title));
            EXPECT_EQ(t.target.requirements, view.text(t.requirements));
            EXPECT_EQ(t.target.percent, view.value(t.gauge));
            EXPECT_EQ(t.target.hint, view.hint(t.gauge));
        }
        EXPECT_EQ(state.record.tables.cell(kListMisc, 1, 1), view.cell(kListMisc, 1, 1));
    }
    // Beyond both thresholds the record holds the gauges' 100, not the computed percentages.
    show(1, 90000);
    // Unclamped, the values would be 1800 % of 5000, 1200 % of 7500 and 3500 % of the span from
    // 2500 to 5000.
    EXPECT_EQ(state.record.rank.next.percent, 100);
    EXPECT_EQ(state.record.rank.afterNext.percent, 100);
    EXPECT_EQ(state.record.rank.progressPercent, 100);
    show(20, 60000);
    EXPECT_TRUE(state.record.rank.next.shown);
    EXPECT_FALSE(state.record.rank.afterNext.shown);
}

TEST_F(Rank, ConversionErrorsStopThePanelWhereTheyHappen) {
    // Supplies the old values that the checks below look for: rank picture 1, gauge 60 and the
    // heading with Title 1.
    show(1, 3000);
    // The player's global score is not a number.
    state.record.scores.globalScore = "n/a";
    EXPECT_THROW(ShowRankInfo(RankAnswer("4", "FR"), state, view, language), ConversionError);
    // The table cell is written before the score is converted and the rank picture after it, so
    // the cell is new while the picture still shows rank 1.
    EXPECT_EQ(view.cell(kListMisc, 1, 1), "FR");
    EXPECT_EQ(view.picture("Im_rank"), 1);

    // A rank table without points (no language file).
    language.arrankpoints[5] = "";
    state.record.scores.globalScore = "3000";
    EXPECT_THROW(ShowRankInfo(RankAnswer("4"), state, view, language), ConversionError);
    EXPECT_EQ(view.picture("Im_descrank"), 5);
    EXPECT_EQ(view.value("PB_rank"), 60);
    EXPECT_EQ(view.text("La_Nickrank"), "Foo, Title 1 (45)");

    // A rank outside the tables cannot be shown.
    for (const char* rank : {"22", "-1", "x"}) {
        EXPECT_THROW(ShowRankInfo(RankAnswer(rank), state, view, language), ConversionError) << rank;
    }
    // Valid ranks run from 0 to 21. The rejected numbers leave the picture at 4, set by the call
    // before them.
    EXPECT_EQ(view.picture("Im_rank"), 4);
}

TEST_F(Rank, ResetShowsTheUnknownRank) {
    show(1, 3000);
    // Takes only the view, so a caller who also wants the record's rank cleared must see to that
    // separately.
    ResetRankDisplay(view);
    for (const char* c : {"Im_rank", "Im_descrank", "Im_descranknext"}) {
        EXPECT_EQ(view.picture(c), 22) << c;
        EXPECT_EQ(view.hint(c), "") << c;
    }
    for (const char* c : {"La_Rankname", "La_reqrank", "La_Ranknamenext", "La_reqranknext"}) {
        EXPECT_EQ(view.text(c), "") << c;
    }
    // The gauges are shown again at 0, so the reset also works after a rank that had hidden them.
    for (const char* c : {"PB_rank", "PB_ranknext"}) {
        EXPECT_TRUE(view.isVisible(c)) << c;
        EXPECT_EQ(view.value(c), 0) << c;
        EXPECT_EQ(view.hint(c), "") << c;
    }
}

}  // namespace
}  // namespace kelmora
