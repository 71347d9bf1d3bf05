// Two players side by side: the difference of two shown values in their own shape and which
// side is better, and the rows read from two players' view models after their answers were
// shown.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "history/history_fixture.h"
#include "history/player_compare.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Tests the comparison at two levels: CompareFigure on pairs of shown texts, and CompareSections
// on two whole player records. The records are filled either by replaying stored answers through a
// session or by writing table cells straight into them, which pins down single cells without any
// answers. Find then picks rows out of the resulting sections by key, so those sections have to
// outlive the row pointers. Sides are compared through BetterSideName, so a failure prints a
// readable name.
struct FigureCase {
    const char* name;
    QString a;
    QString b;
    BetterWhen when;
    // Zero-based index of the number that decides the side: in "3 / 2 (1,50)" index 2 is the
    // ratio. An index past the last number leaves the side None, yet the difference is still
    // given.
    int component;
    // Always a minus b, so the sign is seen from A's side. Empty means the two texts cannot be
    // compared, which differs from "0" for equal values.
    QString difference;
    BetterSide better;
};

TEST(CompareFigure, DifferenceInTheValuesShapeAndTheBetterSide) {
    using enum BetterWhen;
    // The sign alone does not name the winner: 200 against 250 gives "-50", and with Lower that
    // favours A. Every number of a compound text gets its own difference, so "3 / 2 (1,50)" minus
    // "1 / 1 (1,00)" is "+2 / +1 (+0,50)". Durations borrow across units and may exceed a day:
    // 10:30:00 minus 112:00:05 is "-101:30:05".
    const FigureCase cases[] = {
        {"higher score wins", "3000", "2500", Higher, 0, "+500", BetterSide::A},
        {"higher score of B", "2500", "3000", Higher, 0, "-500", BetterSide::B},
        {"fewer deaths win", "200", "250", Lower, 0, "-50", BetterSide::A},
        {"more deaths lose", "250", "200", Lower, 0, "+50", BetterSide::B},
        {"equal values: nobody", "42", "42", Higher, 0, "0", BetterSide::None},
        {"time played is neutral", "12:00:00", "10:30:00", Neither, 0, "+01:30:00", BetterSide::None},
        {"negative duration", "10:30:00", "112:00:05", Neither, 0, "-101:30:05", BetterSide::None},
        {"ratio with a comma", "1,50", "2,00", Higher, 0, "-0,50", BetterSide::B},
        {"service decimals keep the longer precision", "1.5", "1.25", Higher, 0, "+0.25", BetterSide::A},
        {"percent", "23.45%", "20%", Higher, 0, "+3.45%", BetterSide::A},
        {"equal percent", "23.45%", "23.45%", Higher, 0, "0.00%", BetterSide::None},
        {"wins / losses decided by the ratio", "3 / 2 (1,50)", "1 / 1 (1,00)", Higher, 2, "+2 / +1 (+0,50)",
         BetterSide::A},
        {"more wins but a worse ratio", "10 / 10 (1,00)", "3 / 2 (1,50)", Higher, 2, "+7 / +8 (-0,50)",
         BetterSide::B},
        {"deaths / streak decided by the deaths", "90 / 4", "100 / 2", Lower, 0, "-10 / +2", BetterSide::A},
        {"negative remainder", "-3", "2", Higher, 0, "-5", BetterSide::B},
        {"missing position on one side", "-", "42", Lower, 0, "", BetterSide::None},
        {"empty value", "", "5", Higher, 0, "", BetterSide::None},
        {"not a number on both sides", "N/A", "N/A", Higher, 0, "", BetterSide::None},
        {"different shapes are not compared", "45%", "45", Higher, 0, "", BetterSide::None},
        {"deciding number beyond the value", "3 / 2", "1 / 1", Higher, 5, "+2 / +1", BetterSide::None},
    };
    for (const FigureCase& c : cases) {
        // Puts the row's name into failure messages; the checks below are EXPECT, so one bad row
        // does not hide the rows after it.
        SCOPED_TRACE(c.name);
        const FigureDifference d = CompareFigure(c.a, c.b, c.when, c.component);
        EXPECT_EQ(d.difference, c.difference);
        EXPECT_EQ(BetterSideName(d.better), BetterSideName(c.better));
    }
}

// A Session is built with a message sink; this one drops whatever it is given, so messages play no
// part in these tests.
class QuietSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// A player's answers shown in a session of its own, as a comparison shows them.
class ShownPlayer {
public:
    ShownPlayer(const LanguageTables& language, const StoredAnswers& answers, const QString& pid)
        : session(sink, clock) {
        // The language and the history switch are set before the replay, because the texts the
        // tests read come out of that call. Once the constructor returns, the record and the view
        // can be read.
        session.language = language;
        session.lookup.writeHistory = false;
        session.lookup.ReplayAnswers(pid, answers.main, answers.rank, answers.map, answers.awards, answers.unlocks);
    }
    // The sink and the clock must stay declared above the session: members are built in
    // declaration order, and the session's constructor takes both. They are also destroyed after
    // it.
    QuietSink sink;
    test::TestClock clock;
    Session session;
};

// Returns the first row with this key, or null if no section has one. The pointer refers into the
// vector passed in, so it dangles once that vector is changed or destroyed.
const CompareRow* Find(const std::vector<CompareSection>& sections, const QString& key) {
    for (const CompareSection& s : sections)
        for (const CompareRow& r : s.rows)
            if (r.key == key) return &r;
    return nullptr;
}

class CompareSectionsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with half-loaded
    // language tables.
    void SetUp() override { ASSERT_TRUE(test::LoadEnglish(language_)); }
    LanguageTables language_;
};

TEST_F(CompareSectionsTest, OverviewAndMainTableRowsOfTwoPlayers) {
    test::Career a;
    a.score = 3000;
    a.rank = 5;
    a.deaths = 200;
    // Copying A first keeps everything not overridden below equal on both sides, so the expected
    // differences come from known changes.
    test::Career b = a;
    b.score = 4000;
    b.rank = 7;
    b.deaths = 250;
    // 5400 seconds are the 01:30:00 expected below; playing longer favours nobody.
    b.seconds = a.seconds + 5400;
    b.accuracy = QStringLiteral("23.45");  // the same accuracy on both sides
    StoredAnswers answersB = b.answers();
    // Only the main answer is replaced, to add a weapon column; the other answers stay as
    // generated. The columns are set from B's own fields again, so score, deaths and time still
    // match the differences expected below.
    answersB.main = test::MainAnswerColumns()
                        .set("scor", b.score)
                        .set("kill", b.kills)
                        .set("deth", b.deaths)
                        .set("time", b.seconds)
                        .set("ospm", b.spm)
                        .set("osaa", b.accuracy)
                        .set("wkl-3", 70)  // more kills with weapon class 3
                        .text();
    ShownPlayer playerA(language_, a.answers(), QStringLiteral("45"));
    ShownPlayer playerB(language_, answersB, QStringLiteral("45"));
    const auto sections = CompareSections(playerA.session.state.record, playerB.session.state.record);

    QStringList keys;
    for (const CompareSection& s : sections) keys << s.key;
    // The order matters as well as the keys, since the checks below reach sections by index: 5 for
    // weapons, 6 for vehicles.
    EXPECT_EQ(keys, QStringList({"scores", "teamwork", "combat", "army", "kits", "weapons", "vehicles"}));
    EXPECT_EQ(sections[0].title, "Scores & Times");
    EXPECT_EQ(sections[5].title, "Weapons");

    struct Expected {
        const char* key;
        QString caption;
        QString difference;
        BetterSide better;
    };
    // Rank is compared by number although titles are shown: 5 - 7 = -2, and the higher rank wins.
    // Deaths 200 - 250 = -50 favour A, while the equal streak gives a plain 0 without a sign.
    // Kills are equal, so A's fewer deaths also give A the better K/D ratio.
    const Expected expected[] = {
        {"rank", "Rank", "-2", BetterSide::B},
        {"globalScore", "Global", "-1000", BetterSide::B},
        {"timeTotal", "Total time", "-01:30:00", BetterSide::None},
        {"deathsWorstStreak", "Deaths / Streak", "-50 / 0", BetterSide::A},
        {"accuracy", "Accuracy", "0.00%", BetterSide::None},
        {"killDeathRatio", "K/D ratio", "+" + test::R("0.30"), BetterSide::A},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        const CompareRow* row = Find(sections, QString::fromLatin1(e.key));
        // Ends the test on a missing key, before the lines below would dereference null.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->caption, e.caption);
        EXPECT_EQ(row->difference, e.difference);
        EXPECT_EQ(BetterSideName(row->better), BetterSideName(e.better));
    }
    // The values are the texts the overview shows.
    const CompareRow* rank = Find(sections, "rank");
    EXPECT_EQ(rank->a, language_.arranktitel[5]);
    EXPECT_EQ(rank->b, language_.arranktitel[7]);
    EXPECT_EQ(Find(sections, "killDeathRatio")->a, playerA.session.view.text("La_kdratio"));

    // A list row: caption as the window shows it, values as its cells.
    const QString weapon = playerA.session.view.cell("Lv_weapons", 3, 0);
    const CompareRow* kills = Find(sections, "weapons.3.kills");
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->caption, weapon + ": Kills");
    EXPECT_EQ(kills->a, playerA.session.view.cell("Lv_weapons", 3, 2));
    EXPECT_EQ(kills->b, "70");
    EXPECT_EQ(kills->better, BetterSide::B);
    EXPECT_EQ(Find(sections, "weapons.3.time")->better, BetterSide::None);
    // Rows per section are list rows times compared columns: 14 weapons and 6 vehicles with five
    // figures each, the name column not counted.
    EXPECT_EQ(sections[5].rows.size(), 14u * 5u);
    EXPECT_EQ(sections[6].rows.size(), 6u * 5u);
}

TEST_F(CompareSectionsTest, AnUnknownRankIsNotCompared) {
    test::Career a;
    StoredAnswers answersB = a.answers();
    // Only B's rank answer becomes an error; the other answers stay the same as A's, so the
    // missing rank is the one thing that sets the two players apart.
    answersB.rank = QStringLiteral("E\t104\nH\terr\nD\tPlayer Not Found!\n$\t30\t$\n");
    ShownPlayer playerA(language_, a.answers(), QStringLiteral("45"));
    ShownPlayer playerB(language_, answersB, QStringLiteral("45"));
    const auto sections = CompareSections(playerA.session.state.record, playerB.session.state.record);
    const CompareRow* rank = Find(sections, "rank");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->b, "-");
    // A still has a rank here, but one missing side is enough to leave both the difference and the
    // winner out.
    EXPECT_EQ(rank->difference, "");
    EXPECT_EQ(rank->better, BetterSide::None);
    const CompareRow* position = Find(sections, "eaPosition");
    EXPECT_EQ(position->b, "-");
    EXPECT_EQ(position->better, BetterSide::None);
}

// Two small players: A played the Assault kit, B never did (zeros and no time there); both
// played the Medic kit. B lacks the second weapon row altogether, and A's first vehicle row
// has an empty time cell.
class NeverPlayedRows : public ::testing::Test {
protected:
    // Cells run name, time, kills, deaths, ratio, with accuracy or road kills as a sixth in the
    // weapon and vehicle lists. The time cell decides whether a row counts as played.
    void SetUp() override {
        const QString kits = QLatin1String(kListKits);
        SetRow(a_, kits, 0, {"Assault", "10:00:00", "50", "20", "2.50"});
        SetRow(b_, kits, 0, {"Assault", "00:00:00", "0", "0", "0"});
        SetRow(a_, kits, 1, {"Medic", "02:00:00", "30", "10", "3.00"});
        SetRow(b_, kits, 1, {"Medic", "05:00:00", "20", "40", "0.50"});
        const QString weapons = QLatin1String(kListWeapons);
        SetRow(a_, weapons, 0, {"Assault rifles", "01:00:00", "5", "9", "0.56", "10%"});
        SetRow(b_, weapons, 0, {"Assault rifles", "01:00:00", "6", "3", "2.00", "12%"});
        SetRow(a_, weapons, 1, {"Grenade launcher", "00:10:00", "2", "4", "0.50", "5%"});
        const QString vehicles = QLatin1String(kListVehicles);
        SetRow(a_, vehicles, 0, {"Armor", "", "1", "2", "0.50", "0"});
        SetRow(b_, vehicles, 0, {"Armor", "03:00:00", "9", "5", "1.80", "2"});
    }

    static void SetRow(PlayerRecord& player, const QString& list, int row, const QStringList& cells) {
        // A cell's place in the list is its column number, so the order of the texts must match
        // the table's columns.
        for (int c = 0; c < cells.size(); ++c) player.tables.setCell(list, row, c, cells[c]);
    }

    PlayerRecord a_;
    PlayerRecord b_;
};

TEST_F(NeverPlayedRows, OnlyRowsBothSidesPlayedMarkABetterSide) {
    const auto sections = CompareSections(a_, b_);
    struct Case {
        const char* key;
        QString a;
        QString b;
        QString difference;
        BetterSide better;
    };
    // The difference is still worked out when a side never played: kits.0.death gives 20 - 0 =
    // +20, but B's time of 00:00:00 withholds the win that fewer deaths would bring. In
    // vehicles.0.deaths, 2 - 5 = -3 would favour A, whose time is empty, so nobody wins. With no
    // cell at all on one side, the difference is empty too.
    const Case cases[] = {
        // B's zero deaths in a kit B never played are no merit, nor are A's kills there.
        {"kits.0.death", "20", "0", "+20", BetterSide::None},
        {"kits.0.kills", "50", "0", "+50", BetterSide::None},
        {"kits.0.ratio", "2.50", "0", "+2.50", BetterSide::None},
        {"kits.0.time", "10:00:00", "00:00:00", "+10:00:00", BetterSide::None},
        // A kit both played is judged column by column.
        {"kits.1.death", "10", "40", "-30", BetterSide::A},
        {"kits.1.kills", "30", "20", "+10", BetterSide::A},
        {"kits.1.ratio", "3.00", "0.50", "+2.50", BetterSide::A},
        {"weapons.0.deaths", "9", "3", "+6", BetterSide::B},
        {"weapons.0.accuracy", "10%", "12%", "-2%", BetterSide::B},
        // A row only one side has.
        {"weapons.1.deaths", "4", "", "", BetterSide::None},
        {"weapons.1.kills", "2", "", "", BetterSide::None},
        // An empty time cell is no playing time either.
        {"vehicles.0.deaths", "2", "5", "-3", BetterSide::None},
        {"vehicles.0.roadkills", "0", "2", "-2", BetterSide::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CompareRow* row = Find(sections, QString::fromLatin1(c.key));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->a, c.a);
        EXPECT_EQ(row->b, c.b);
        EXPECT_EQ(row->difference, c.difference);
        EXPECT_EQ(BetterSideName(row->better), BetterSideName(c.better));
    }
    // The same holds with the sides swapped: B never played is A never played.
    const auto swapped = CompareSections(b_, a_);
    // Swapping turns kits.1.death into 40 against 10, so the win moves to "b" with the player who
    // earned it, while rows without a winner stay at "none".
    EXPECT_EQ(BetterSideName(Find(swapped, "kits.0.death")->better), "none");
    EXPECT_EQ(BetterSideName(Find(swapped, "kits.1.death")->better), "b");
    EXPECT_EQ(BetterSideName(Find(swapped, "weapons.1.deaths")->better), "none");
}

}  // namespace
}  // namespace kelmora
