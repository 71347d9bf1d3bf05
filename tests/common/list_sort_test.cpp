/*
 * Checks how list cells compare, how clicks on column headers sort a list, and which colour a row
 * gets. The sorting tests fill a ViewModel with small lists, pass a SortState through the click
 * functions and read the new order back from the view. That state carries the direction and the
 * last clicked column from one click to the next, even across lists, so the order of the calls in
 * a test decides what the next click does.
 */
#include "common/list_sort.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/view_model.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the tables depend on its sign and not on its size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(CompareCells, ReadsEachKind) {
    struct Case {
        const char* a;
        const char* b;
        int kind;
        QChar sep;
        int expected;  // sign, ascending
    };
    // 01:00:00 equals 00:59:60 because both are 3600 seconds (59 * 60 + 60). _x sorts after ax
    // because folding turns a into A (0x41), which lies below the underscore (0x5F); the
    // lower-case a (0x61) would lie above it.
    const Case cases[] = {
        {"2", "10", SortKind::Integer, u'.', -1},
        {"-5", "3", SortKind::Integer, u'.', -1},
        {"007", "7", SortKind::Integer, u'.', 0},
        {"1.25", "1.5", SortKind::Decimal, u'.', -1},
        {"1.25", "1.26", SortKind::Decimal, u'.', -1},  // never 0 for unequal values
        {"12.5", "3,75", SortKind::Decimal, u',', 1},   // a point counts as the comma
        {"0,00", "0.50", SortKind::Decimal, u'.', -1},  // the wrong separator is unreadable
        {"99:59:59", "100:00:00", SortKind::Duration, u'.', -1},
        {"01:00:00", "00:59:60", SortKind::Duration, u'.', 0},
        {"9%", "37%", SortKind::Percentage, u'.', -1},
        {"40%", "37%", SortKind::Percentage, u'.', 1},
        {"Foo", "FOO", SortKind::Text, u'.', 0},
        {"abc", "ABD", SortKind::Text, u'.', -1},
        {"ab", "abc", SortKind::Text, u'.', -1},
        {"_x", "ax", SortKind::Text, u'.', 1},  // letters fold to upper case
        {"10", "9", SortKind::Text, u'.', -1},
        {"N/A", "0", SortKind::Integer, u'.', -1},  // unreadable before every number
        {"00:00:05", "N/A", SortKind::Duration, u'.', 1},
        {"5", "N/A", SortKind::Duration, u'.', -1},  // not a duration either
        {"N/A", "-", SortKind::Integer, u'.', 1},    // two unreadable texts: as text
        {"N/A", "n/a", SortKind::Percentage, u'.', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Sign(CompareCells(c.a, c.b, c.kind, 0, c.sep)), c.expected);
        // Direction 1 must give the exact opposite for every pair, unreadable cells included, so
        // these move from the front to the end; equal cells stay equal.
        EXPECT_EQ(Sign(CompareCells(c.a, c.b, c.kind, 1, c.sep)), -c.expected);
    }
}

TEST(CompareCells, PlayerSearchKnowsOnlyIntegersAndText) {
    EXPECT_LT(ComparePlayerSearchCells("9", "10", SortKind::Integer, 0, u'.'), 0);
    // Decimal and Duration fall back to text here: the character 9 is greater than 1, so "9" comes
    // after "10", while as integers 9 comes first.
    EXPECT_GT(ComparePlayerSearchCells("9", "10", SortKind::Decimal, 0, u'.'), 0);
    EXPECT_GT(ComparePlayerSearchCells("9", "10", SortKind::Duration, 0, u'.'), 0);
    EXPECT_EQ(ComparePlayerSearchCells("foo", "FOO", SortKind::Text, 1, u'.'), 0);
}

class Sorting : public ::testing::Test {
protected:
    // Caption, text, integer, decimal, duration.
    void SetUp() override {
        // As text 100:00:00 would come before 99:59:59, as a duration it comes after it, so the
        // last column shows whether the kind is applied.
        view.replaceRows("A", {{"b", "x", "10", "3,75", "100:00:00"},
                               {"a", "Y", "2", "12.5", "99:59:59"},
                               {"c", "z", "N/A", "0,50", "00:00:01"}});
        view.replaceRows("B", {{"1", "m", "5"}, {"2", "n", "7"}});
    }
    // Reads one column from top to bottom. QStringList::value gives an empty string for a row that
    // is too short instead of failing.
    QStringList column(const char* list, int c) const {
        QStringList out;
        for (const QStringList& row : view.rows(list)) out.append(row.value(c));
        return out;
    }
    // The index is the column number, so the order must match the cells of list A.
    const std::vector<int> kinds{SortKind::Text, SortKind::Text, SortKind::Integer, SortKind::Decimal,
                                 SortKind::Duration};
    // GoogleTest builds a new fixture for each test, so every test begins with no clicks made.
    SortState state;
    ViewModel view;
};

TEST_F(Sorting, FirstClickOnTheCaptionColumnSortsDescendingOthersAscending) {
    ColumnClick(state, view, "A", 0, kinds, u',');
    EXPECT_EQ(column("A", 0), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(state.direction, 1);

    // A second state makes column 4 a first click again; the first one already holds direction 1
    // from the caption column.
    SortState fresh;
    ColumnClick(fresh, view, "A", 4, kinds, u',');
    EXPECT_EQ(column("A", 4), (QStringList{"00:00:01", "99:59:59", "100:00:00"}));
    EXPECT_EQ(fresh.direction, 0);
    EXPECT_EQ(fresh.sortColumn, 4);
    EXPECT_EQ(fresh.lastClicked, 4);
}

TEST_F(Sorting, ASecondClickReversesAndTheLastClickedColumnIsShared) {
    ColumnClick(state, view, "A", 2, kinds, u',');
    EXPECT_EQ(column("A", 2), (QStringList{"N/A", "2", "10"}));
    ColumnClick(state, view, "A", 2, kinds, u',');
    EXPECT_EQ(column("A", 2), (QStringList{"10", "2", "N/A"}));
    // The clicks on A give directions 0, 1 and 0. The click on B then flips to 1 and puts 7 before
    // 5; as a newly clicked column it would have sorted ascending.
    ColumnClick(state, view, "A", 2, kinds, u',');
    // Column 2 of another list counts as the same column.
    ColumnClick(state, view, "B", 2, {{SortKind::Integer, SortKind::Text, SortKind::Integer}}, u',');
    EXPECT_EQ(column("B", 2), (QStringList{"7", "5"}));
}

TEST_F(Sorting, DecimalColumnsReadPointsAsTheUserComma) {
    ColumnClick(state, view, "A", 3, kinds, u',');
    EXPECT_EQ(column("A", 3), (QStringList{"0,50", "3,75", "12.5"}));
    // With a point as separator the comma texts cannot be read and come first.
    SortState pointState;
    // Only 12.5 is readable now. The other two are compared as text, where "0,50" comes before
    // "3,75", and both go ahead of the number.
    ColumnClick(pointState, view, "A", 3, kinds, u'.');
    EXPECT_EQ(column("A", 3), (QStringList{"0,50", "3,75", "12.5"}));
    EXPECT_EQ(column("A", 0), (QStringList{"c", "b", "a"}));
}

TEST_F(Sorting, TheLeaderboardSortLeavesTheLastClickedColumnAlone) {
    const std::vector<int> board{SortKind::Integer, SortKind::Text, SortKind::Text, SortKind::Integer};
    view.replaceRows("LV_personalleaderboard",
                     {{"1", "", "Foo", "300"}, {"2", "", "Bar", "1200"}, {"3", "", "Baz", "700"}});
    ColumnClick(state, view, "A", 3, kinds, u',');
    // SortList takes the direction as given instead of toggling it: 1 orders the scores 1200, 700,
    // 300, hence Bar, Baz, Foo.
    SortList(state, view, "LV_personalleaderboard", 3, 1, board, u',');
    EXPECT_EQ(column("LV_personalleaderboard", 2), (QStringList{"Bar", "Baz", "Foo"}));
    EXPECT_EQ(state.sortColumn, 3);
    EXPECT_EQ(state.direction, 1);
    EXPECT_EQ(state.lastClicked, 3);
    // The next click on column 3 flips the leaderboard's direction back to ascending.
    ColumnClick(state, view, "LV_personalleaderboard", 3, board, u',');
    EXPECT_EQ(column("LV_personalleaderboard", 2), (QStringList{"Foo", "Baz", "Bar"}));
}

TEST_F(Sorting, PlayerSearchKeepsItsOwnColumnButSharesTheDirection) {
    const std::vector<int> players{SortKind::Integer, SortKind::Text, SortKind::Integer, SortKind::Integer};
    view.replaceRows("Playersearch/LV_Players", {{"1", "zed", "9", "10"}, {"2", "Amy", "10", "9"}});
    ColumnClick(state, view, "A", 2, kinds, u',');
    PlayerSearchColumnClick(state, view, "Playersearch/LV_Players", 3, players, u',');
    EXPECT_EQ(state.playerSearchColumn, 3);
    EXPECT_EQ(state.sortColumn, 2);
    EXPECT_EQ(state.lastClicked, 3);
    EXPECT_EQ(column("Playersearch/LV_Players", 3), (QStringList{"9", "10"}));
    // Column 3 was the last one clicked, so the shared direction goes from 0 to 1 and 10 comes
    // before 9.
    PlayerSearchColumnClick(state, view, "Playersearch/LV_Players", 3, players, u',');
    EXPECT_EQ(column("Playersearch/LV_Players", 3), (QStringList{"10", "9"}));
    // A main-window click on column 3 continues from the shared direction.
    ColumnClick(state, view, "A", 3, kinds, u',');
    EXPECT_EQ(state.direction, 0);
}

TEST_F(Sorting, EqualValuesKeepTheirOrder) {
    view.replaceRows("C", {{"r1", "5"}, {"r2", "N/A"}, {"r3", "5"}, {"r4", "n/a"}, {"r5", "5"}});
    SortList(state, view, "C", 1, 0, {{SortKind::Text, SortKind::Integer}}, u'.');
    EXPECT_EQ(column("C", 0), (QStringList{"r2", "r4", "r1", "r3", "r5"}));
    // This sorts the already ascending list. Equal rows must keep their order in descending
    // direction too; simply reversing the list would give r5, r3, r1, r4, r2.
    SortList(state, view, "C", 1, 1, {{SortKind::Text, SortKind::Integer}}, u'.');
    EXPECT_EQ(column("C", 0), (QStringList{"r1", "r3", "r5", "r2", "r4"}));
}

TEST(RowColour, EvenRowsLightGreyOddRowsWhite) {
    EXPECT_EQ(RowColour(0), 0xF0F0F0u);
    // The same colour in decimal: 240 * 65536 + 240 * 256 + 240 = 15790320. The three bytes are
    // equal, so their order does not matter.
    EXPECT_EQ(RowColour(0), 15790320u);
    EXPECT_EQ(RowColour(1), 0xFFFFFFu);
    EXPECT_EQ(RowColour(10), 0xF0F0F0u);
}

}  // namespace
}  // namespace kelmora
