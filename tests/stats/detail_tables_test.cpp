/*
 * Feeds constructed service answers into the code that fills the detail lists and compares the
 * resulting cells. InitDetailTables lays the lists out first; FillPlayerTables then reads
 * state.mainStats, while ShowMapInfo parses the map answer itself and takes the overall totals
 * from those main stats. Both write into a ViewModel and into the tables kept in MainState, which
 * have to agree. Values are converted as cells are written, so a bad or missing one throws halfway
 * and leaves earlier cells changed; several tests fix that order.
 */
#include "stats/detail_tables.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <ctime>

#include "common/conversion.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "stats/main_state.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/stats_answers.h"

namespace kelmora {
namespace {

using test::AnswerColumns;
using test::MainAnswerColumns;
using test::MapAnswerColumns;

using test::R;

// The initialiser runs before the tests do and switches to UTC, so the date cells do not depend on
// the machine's time zone. The variable only serves to trigger the call.
const bool kUtc = [] {
    test::UseUtc();
    return true;
}();

QStringList Cells(const ViewModel& view, const char* list, int row, int first, int last) {
    QStringList out;
    for (int c = first; c <= last; ++c) out.append(view.cell(QLatin1String(list), row, c));
    return out;
}

// ---- FormatRatio -------------------------------------------------------------------------

TEST(FormatRatio, TwoDecimalsHalvesToEvenAnySeparatorNoGrouping) {
    struct Case {
        // Unsigned arguments mean that a negative value arrives as its 32-bit wraparound: -1 is
        // 4294967295, and divided by 2 it gives 2147483647.50.
        std::uint32_t a, b;
        QChar sep;
        const char* expected;
    };
    // 1/8 and 3/8 have exact binary values, so they are true ties at the third decimal and show
    // the rounding rule itself, not a representation error. A zero divisor returns the first
    // number instead of dividing.
    const Case cases[] = {
        {3, 2, u',', "1,50"},
        {3, 2, u'.', "1.50"},
        {2, 3, u',', "0,67"},
        {5, 0, u',', "5,00"},  // no losses: the wins themselves
        {1, 8, u'.', "0.12"},  // 12.5 rounds to the even 12
        {3, 8, u'.', "0.38"},  // 37.5 rounds to the even 38
        {0, 0, u',', "0,00"},
        {1234567, 1, u'.', "1234567.00"},
        {std::uint32_t(-1), 2, u'.', "2147483647.50"},  // -1 read as unsigned
        {std::uint32_t(-1), 0, u',', "4294967295,00"},
        {2, std::uint32_t(-1), u'.', "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRatio(c.a, c.b, c.sep), QLatin1String(c.expected)) << c.a << " / " << c.b;
    }
}

// ---- Initial layout ----------------------------------------------------------------------

TEST(InitDetailTables, RowsMatchTheListLayoutsAndStartFromZeroTexts) {
    ViewModel view;
    InitDetailTables(view, u',');
    for (const ListLayout& l : ListLayouts()) {
        if (QLatin1String(l.page) != QLatin1String("TabData") &&
            QLatin1String(l.page) != QLatin1String("TabData2"))
            continue;
        ASSERT_EQ(view.rowCount(l.list), l.fixedRows) << l.list;
        for (const QStringList& row : view.rows(l.list)) {
            EXPECT_EQ(row.size(), int(l.columns.size()) + l.hiddenValues) << l.list;
        }
    }
    EXPECT_EQ(view.rows(kListMaps)[2],
              (QStringList{"Operation Cleansweep", "00:00:00", "0", "0", "0,00", "N/A"}));
    EXPECT_EQ(view.rows(kListArmy)[9], (QStringList{"Euro Forces", "00:00:00", "0", "0", "0,00", "0"}));
    EXPECT_EQ(view.rows(kListTimes)[0],
              (QStringList{"Time", "00:00:00", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(view.rows(kListUsage)[0], (QStringList{"Deployments", "0", "0", "0"}));
    EXPECT_EQ(view.rows(kListVehicles)[5],
              (QStringList{"Ground Defense", "00:00:00", "0", "0", "0,00", "0"}));

    QStringList misc;
    for (const QStringList& row : view.rows(kListMisc)) misc.append(row.join(u'='));
    EXPECT_EQ(misc, (QStringList{"PID=0", "Country=N/A", "Last Update=N/A", "Enrollment Date=N/A",
                                 "Last Battle On=N/A", "Favorite Victims (Kills)=-", "Worst Enemy (Kills)=-",
                                 "Kicked & Banned=0 / 0", "TKs, TDs & VD=N/A"}));

    // A second call on the same view has to rewrite the ratio cells, since the decimal separator
    // is part of the stored text.
    InitDetailTables(view, u'.');
    EXPECT_EQ(view.cell(kListKits, 0, 4), "0.00");
}

// ---- FillPlayerTables --------------------------------------------------------------------

class PlayerTables : public ::testing::Test {
protected:
    void SetUp() override { InitDetailTables(view); }
    // The stats go into the state before the fill, which reads them from there. A fill that throws
    // therefore leaves the new mainStats beside partly old cells, and a second fill works over the
    // cells of the first.
    void fill(const AnswerColumns& columns, const QString& asof = QStringLiteral("1234567890")) {
        state.mainStats = std::make_unique<TStats>(columns.text(asof));
        FillPlayerTables(state, view, language);
    }
    MainState state;
    ViewModel view;
    LanguageTables language;
};

TEST_F(PlayerTables, FillsEveryListFromTheMainAnswer) {
    fill(MainAnswerColumns());
    // atm-3 300 s, awn-3 4, alo-3 1, abr-3 30
    EXPECT_EQ(Cells(view, kListArmy, 3, 0, 5), (QStringList{"SEALs", "00:05:00", "4", "1", R("4.00"), "30"}));
    // ktm-5 300 s, kkl-5 11, kdt-5 2
    EXPECT_EQ(Cells(view, kListKits, 5, 1, 4), (QStringList{"00:05:00", "11", "2", R("5.50")}));
    // wtm-12 120 s, wkl-12 12, wdt-12 1, wac-12 32
    EXPECT_EQ(Cells(view, kListWeapons, 12, 1, 5), (QStringList{"00:02:00", "12", "1", R("12.00"), "32%"}));
    EXPECT_EQ(Cells(view, kListVehicles, 4, 1, 5), (QStringList{"00:40:00", "4", "1", R("4.00"), "40"}));
    EXPECT_EQ(Cells(view, kListUsage, 0, 1, 3), (QStringList{"5", "4", "3"}));  // de-8, de-7, de-6
    EXPECT_EQ(view.cell(kListMisc, 0, 1), "45");
    EXPECT_EQ(view.cell(kListMisc, 1, 1), "N/A");  // the country comes from the rank answer
    EXPECT_EQ(view.cell(kListMisc, 5, 1), "Bar (7)");
    EXPECT_EQ(view.cell(kListMisc, 6, 1), "Baz (5)");
    EXPECT_EQ(view.cell(kListMisc, 7, 1), "1 / 0");
    EXPECT_EQ(view.cell(kListMisc, 8, 1), "N/A");
}

// Row and class number differ here: row 5 takes its values from class 6, so indexing the answer by
// row would show 999 kills.
TEST_F(PlayerTables, GroundDefenseRowReadsVehicleClassSix) {
    fill(MainAnswerColumns());
    // Class 6: 3600 s, 6 kills, 1 death, 60 road kills; class 5 (999999 s, 999 kills) is never shown.
    EXPECT_EQ(Cells(view, kListVehicles, 5, 0, 5),
              (QStringList{"Ground Defense", "01:00:00", "6", "1", R("6.00"), "60"}));
}

TEST_F(PlayerTables, DeploymentsReadZeroForAPlayerWithoutScore) {
    // Only the score changes. The same columns gave 5, 4 and 3 in the full answer, so the zeros
    // come from the score and not from the deployments.
    fill(MainAnswerColumns().set("scor", 0));
    EXPECT_EQ(Cells(view, kListUsage, 0, 1, 3), (QStringList{"0", "0", "0"}));
}

TEST_F(PlayerTables, DatesAreShownInLocalTimeAndLastUpdateAsGiven) {
    // The dates are written as the language writes them (its txDateLocale).
    for (const char* locale : {"en", "de"}) {
        // Set before the fill because dates become text at that moment; changing the locale later
        // would not alter cells already written.
        language.named[size_t(Txt::DateLocale)] = QString::fromLatin1(locale);
        // 2009-02-13 00:00:00 UTC; enrolled 2004-11-09 11:33:20, last battle 2009-02-07 09:46:40.
        fill(MainAnswerColumns(), QStringLiteral("1234483200"));
        // Qt's own short format supplies the expected text, as its layout belongs to the locale
        // data and may differ between Qt releases.
        auto shown = [locale](QDate d, QTime t) {
            return QLocale(QString::fromLatin1(locale)).toString(QDateTime(d, t, Qt::UTC), QLocale::ShortFormat);
        };
        // The services give "asof" as true Unix time: no shift into the future.
        EXPECT_EQ(view.cell(kListMisc, 2, 1), shown(QDate(2009, 2, 13), QTime(0, 0))) << locale;
        EXPECT_FALSE(view.cell(kListMisc, 2, 1).contains("8:00")) << view.cell(kListMisc, 2, 1).toStdString();
        EXPECT_EQ(view.cell(kListMisc, 3, 1), shown(QDate(2004, 11, 9), QTime(11, 33, 20))) << locale;
        EXPECT_EQ(view.cell(kListMisc, 4, 1), shown(QDate(2009, 2, 7), QTime(9, 46, 40))) << locale;
    }
    EXPECT_TRUE(view.cell(kListMisc, 2, 1).startsWith("13.02.09")) << view.cell(kListMisc, 2, 1).toStdString();
}

TEST_F(PlayerTables, AConversionErrorStopsWhereItHappensAndKeepsEarlierCells) {
    struct Case {
        const char* key;
        const char* value;
        // The last cell written before the failure, and the first one left alone.
        const char* doneList;
        int doneRow, doneColumn;
        const char* keptList;
        int keptRow, keptColumn;
    };
    // An empty awn-9 still lets the losses in column 3 be written and fails at the ratio in column
    // 4, which needs numbers. The bad scor shows that the deployments are filled after Misc row 7.
    const Case cases[] = {
        {"wtm-3", "x", kListWeapons, 2, 5, kListWeapons, 3, 1},
        {"awn-9", "", kListArmy, 9, 3, kListArmy, 9, 4},
        // Vehicle rows are written from their last column to their first.
        {"vdt-2", "?", kListVehicles, 2, 5, kListVehicles, 2, 1},
        {"jond", "soon", kListMisc, 2, 1, kListMisc, 3, 1},
        {"scor", "n/a", kListMisc, 7, 1, kListUsage, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Puts the zero texts back for each case; otherwise cells filled by the previous case
        // would hide whether this one wrote them.
        InitDetailTables(view);
        const QString initialDone = view.cell(c.doneList, c.doneRow, c.doneColumn);
        const QString initialKept = view.cell(c.keptList, c.keptRow, c.keptColumn);
        EXPECT_THROW(fill(MainAnswerColumns().set(c.key, c.value)), ConversionError);
        EXPECT_NE(view.cell(c.doneList, c.doneRow, c.doneColumn), initialDone);
        EXPECT_EQ(view.cell(c.keptList, c.keptRow, c.keptColumn), initialKept);
    }
}

// The record's tables hold every list as the view model shows it: after the layout, a full
// answer, and an answer that stops at a value that is no number.
TEST_F(PlayerTables, TheRecordHoldsEveryListAsShown) {
    auto expectSame = [this](const char* step) {
        SCOPED_TRACE(step);
        for (const ListLayout& l : ListLayouts()) {
            const QString list = QLatin1String(l.list);
            if (view.rows(list).empty()) continue;  // not a detail list
            EXPECT_EQ(state.record.tables.rows(list), view.rows(list)) << l.list;
        }
    };
    // SetUp lays out the view only; this overload does the record and the view together, so both
    // start from the same cells.
    InitDetailTables(state.record.tables, view, u',');
    expectSame("layout");
    EXPECT_EQ(state.record.tables.cell(kListArmy, 0, 4), "0,00");
    fill(MainAnswerColumns());
    expectSame("answer");
    // wkl-3 stops the fill in the weapons list, before Misc row 5 is rewritten, so "Other" must
    // not appear on either side.
    EXPECT_THROW(fill(MainAnswerColumns().set("wkl-3", "x").set("mvns", "Other")), ConversionError);
    expectSame("stopped answer");
    EXPECT_EQ(state.record.tables.cell(kListMisc, 5, 1), "Bar (7)");  // not reached
}

TEST_F(PlayerTables, AMissingKeyIsAConversionError) {
    // A missing column raises the same exception type as an unreadable value, so one handler
    // covers both.
    EXPECT_THROW(fill(MainAnswerColumns().remove("atm-0")), ConversionError);
    EXPECT_EQ(view.cell(kListArmy, 0, 1), "00:00:00");
}

TEST_F(PlayerTables, DoubleClickOnVictimOrEnemyLooksUpTheirWholeNickname) {
    // The layout's placeholder is a dash, and it must not be taken for a nickname.
    EXPECT_EQ(MiscRowLookupName(view, 5), "");  // no player shown yet
    fill(MainAnswerColumns().set("mvns", "Foo Bar").set("vmns", "Baz,Qux"));
    EXPECT_EQ(view.cell(kListMisc, 5, 1), "Foo Bar (7)");
    EXPECT_EQ(MiscRowLookupName(view, 5), "Foo Bar");
    EXPECT_EQ(MiscRowLookupName(view, 6), "Baz,Qux");
    EXPECT_EQ(MiscRowLookupName(view, 0), "");
    EXPECT_EQ(MiscRowLookupName(view, 7), "");
    // The cell becomes "Odd (1) Name (7)". Cutting at the first bracket would look up "Odd", so
    // the nickname's own brackets have to survive.
    fill(MainAnswerColumns().set("mvns", "Odd (1) Name").set("vmns", ""));
    EXPECT_EQ(MiscRowLookupName(view, 5), "Odd (1) Name");
    EXPECT_EQ(MiscRowLookupName(view, 6), "");  // nobody to look up
}

// ---- ShowMapInfo -------------------------------------------------------------------------

class MapInfo : public ::testing::Test {
protected:
    void SetUp() override {
        InitDetailTables(view);
        language.message(Msg::RequestFailed) = "rejected";
        language.message(Msg::ReadingData) = "accepted";
        // These totals exceed the sums over the 28 maps by 7200 seconds, 2 wins and 1 loss, which
        // is what Highway Tampa gets.
        setMain(111600, 32, 30);
    }
    void setMain(qint64 time, qint64 wins, qint64 loss) {
        state.mainStats = std::make_unique<TStats>(
            MainAnswerColumns().set("time", time).set("wins", wins).set("loss", loss).text());
    }
    void show(const AnswerColumns& columns) { ShowMapInfo(columns.text(), state, view, language); }

    MainState state;
    ViewModel view;
    LanguageTables language;
};

TEST_F(MapInfo, TheRecordHoldsTheMapListsAsShown) {
    InitDetailTables(state.record.tables, view);
    show(MapAnswerColumns());
    for (const char* list : {kListMaps, kListTimes, kListTheatres}) {
        EXPECT_EQ(state.record.tables.rows(QLatin1String(list)), view.rows(QLatin1String(list))) << list;
    }
    EXPECT_EQ(state.record.tables.cell(kListTimes, 0, 1), "14:00:00");
}

TEST_F(MapInfo, FillsMapsTimesAndTheatresWithTheHighwayTampaRemainder) {
    // The expectations work out with 1 hour, 1 win and 1 loss per map, and 2 hours, 3 wins and 2
    // losses for Devils Perch. The 28 maps then make 27 + 2 = 29 hours, or 104400 seconds, the
    // same as 14 + 9 + 3 + 3 in the times row.
    show(MapAnswerColumns());
    EXPECT_EQ(view.color("Load/La_status"), StatusColor::Lime);
    EXPECT_EQ(view.text("Load/La_status"), "accepted");
    ASSERT_TRUE(state.mapStats);

    // Bf2 counts its 14 maps only, not the remainder; SF includes Devils Perch's 2 hours.
    EXPECT_EQ(Cells(view, kListTimes, 0, 1, 4),
              (QStringList{"14:00:00", "09:00:00", "03:00:00", "03:00:00"}));

    EXPECT_EQ(Cells(view, kListMaps, 0, 0, 5),
              (QStringList{"Kubra Dam", "01:00:00", "1", "1", R("1.00"), "N/A"}));
    EXPECT_EQ(Cells(view, kListMaps, 15, 1, 4), (QStringList{"02:00:00", "3", "2", R("1.50")}));
    // Totals 111600 s, 32 wins, 30 losses less the 28 maps' 104400 s, 30 wins, 29 losses.
    EXPECT_EQ(Cells(view, kListMaps, 14, 0, 5),
              (QStringList{"Highway Tampa", "02:00:00", "2", "1", R("2.00"), "N/A"}));

    // USMC: 17 maps plus the remainder; MEC: 12 maps plus the remainder; PLA: 8 maps.
    EXPECT_EQ(Cells(view, kListTheatres, 0, 1, 4), (QStringList{"19:00:00", "19", "18", R("1.06")}));
    // 12 + 2 wins to 12 + 1 losses: 14 / 13 is about 1.077, shown as 1.08. The remainder counts
    // for both armies, USMC and MEC.
    EXPECT_EQ(Cells(view, kListTheatres, 1, 1, 4), (QStringList{"14:00:00", "14", "13", R("1.08")}));
    EXPECT_EQ(Cells(view, kListTheatres, 2, 1, 4), (QStringList{"08:00:00", "8", "8", R("1.00")}));
    // SEALs and MECSF fight on the same three maps.
    EXPECT_EQ(Cells(view, kListTheatres, 3, 1, 4), (QStringList{"04:00:00", "5", "4", R("1.25")}));
    EXPECT_EQ(Cells(view, kListTheatres, 6, 1, 4), Cells(view, kListTheatres, 3, 1, 4));
    EXPECT_EQ(Cells(view, kListTheatres, 9, 1, 4), (QStringList{"03:00:00", "3", "3", R("1.00")}));

    QStringList times;
    // theatreTimes keeps plain seconds as text: 14400 is the 04:00:00 of the SEALs row.
    for (const TheatreTime& t : state.theatreTimes) times.append(t.name + u'=' + t.seconds);
    EXPECT_EQ(times, (QStringList{"AF=10800", "Seals=14400", "SAS=10800", "Spetznas=10800", "MECSF=14400",
                                  "Rebel=7200", "Insurgent=7200"}));
}

TEST_F(MapInfo, ANegativeRemainderKeepsItsSignButReadsUnsignedInTimeAndRatio) {
    struct Case {
        qint64 time, wins, loss;
        QStringList highwayTampa;
        const char* usmcWins;
    };
    // In the first case 104399 - 104400 is -1, read as 4294967295 seconds: 1193046 hours, 28
    // minutes and 15 seconds. Wins are 29 - 30 = -1, shown with their sign, while the ratio
    // divides 4294967295 by the 2 losses. The theatre sum adds the signed value: 17 - 1 = 16.
    const Case cases[] = {
        {104399, 29, 31, {"1193046:28:15", "-1", "2", R("2147483647.50")}, "16"},
        {104400, 30, 28, {"00:00:00", "0", "-1", R("0.00")}, "17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        setMain(c.time, c.wins, c.loss);
        show(MapAnswerColumns());
        EXPECT_EQ(Cells(view, kListMaps, 14, 1, 4), c.highwayTampa);
        EXPECT_EQ(view.cell(kListTheatres, 0, 2), c.usmcWins);
    }
}

TEST_F(MapInfo, AConversionFailureKeepsTheCellsAlreadyWritten) {
    // Old entries are planted so that those the stopped fill reached can be told from those it did
    // not.
    state.theatreTimes.assign(7, TheatreTime{"old", "1"});
    // Row 14 is worked out after row 13 and needs every map's wins, so Devils Perch's bad
    // value stops the fill there although row 15 comes later.
    EXPECT_THROW(show(MapAnswerColumns().set("mwn-300", "x")), ConversionError);
    EXPECT_EQ(view.cell(kListTimes, 0, 4), "03:00:00");
    EXPECT_EQ(view.cell(kListMaps, 13, 4), R("1.00"));
    EXPECT_EQ(view.cell(kListMaps, 14, 1), "00:00:00");
    EXPECT_EQ(view.cell(kListMaps, 15, 1), "00:00:00");
    EXPECT_EQ(view.cell(kListTheatres, 0, 1), "00:00:00");
    // AF is renewed before the map rows are filled, while entries 1 and 6 still hold the planted
    // values, so a failure in between leaves a mix.
    EXPECT_EQ(state.theatreTimes[0].name, "AF");
    EXPECT_EQ(state.theatreTimes[0].seconds, "10800");
    EXPECT_EQ(state.theatreTimes[1].name, "old");
    EXPECT_EQ(state.theatreTimes[6].seconds, "1");
}

TEST_F(MapInfo, AMissingKeyStopsTheExpansionTimes) {
    state.theatreTimes.assign(7, TheatreTime{"old", "1"});
    EXPECT_THROW(show(MapAnswerColumns().remove("mtm-202")), ConversionError);
    // The times cells are written one by one: the first three are done, and the fourth keeps its
    // zero because it needs mtm-202.
    EXPECT_EQ(Cells(view, kListTimes, 0, 1, 4),
              (QStringList{"14:00:00", "09:00:00", "03:00:00", "00:00:00"}));
    EXPECT_EQ(view.cell(kListMaps, 0, 1), "00:00:00");
    EXPECT_EQ(state.theatreTimes[0].name, "AF");
    // The name is set before the seconds are stored, so AF ends up beside the old value 1.
    EXPECT_EQ(state.theatreTimes[0].seconds, "1");
}

TEST_F(MapInfo, ARejectedAnswerOnlyTurnsTheStatusRed) {
    show(MapAnswerColumns());
    const std::vector<QStringList> maps = view.rows(kListMaps);
    // The bare address is compared later: a rejected answer must leave the same table object in
    // place, not build an equal one.
    const TStats* table = state.mapStats.get();
    for (const char* answer : {"$", "E$rror"}) {
        ShowMapInfo(QLatin1String(answer), state, view, language);
        EXPECT_EQ(view.color("Load/La_status"), StatusColor::Red);
        EXPECT_EQ(view.text("Load/La_status"), "rejected");
        EXPECT_EQ(view.rows(kListMaps), maps);
        EXPECT_EQ(state.mapStats.get(), table);
        EXPECT_EQ(state.theatreTimes.size(), 7u);
    }
}

}  // namespace
}  // namespace kelmora
