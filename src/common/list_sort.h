#pragma once
// Sorting report lists by a clicked column, and their alternating row colours.
//
// A list's rows live in the view model: column 0 is the row caption, column n the n-th cell.
// Each column carries a sort kind saying how its texts are read when rows are compared.
// One SortState serves the whole program: all lists of the main window share its sort
// column, and the player search window keeps its own sort column but shares the direction
// and the last clicked column with the main window.
//
// Texts that cannot be read in their column's kind ("N/A" in an integer column, "0,00" in a
// decimal column when the separator is a point) never raise an error: in ascending order
// they come before every readable value, and among themselves they are ordered as text
// (letter case ignored). The sort is stable: rows that compare equal keep their order.
#include <QChar>
#include <QString>
#include <cstdint>
#include <span>

namespace kelmora {

class ViewModel;

struct SortKind {
    enum : int {
        Text = 0,        // letter case of A to Z ignored
        Integer = 1,     // 12345
        Decimal = 2,     // 1,25 or 1.25
        Duration = 4,    // 123:04:05, hours unbounded
        Percentage = 5,  // 37%: the whole number before the first "%"
    };
};

struct SortState {
    int sortColumn = 0;          // 0 = the caption column
    int direction = 0;           // 0 ascending, 1 descending
    int lastClicked = 0;         // shared by every list of the program
    int playerSearchColumn = 0;  // the player search window's own sort column
};

// The system locale's decimal separator.
QChar SystemDecimalSeparator();

// Compares two cell texts of a column of `kind`: negative when a goes first, positive when b
// does, 0 when they are equal. With a comma as separator every "." counts as ","; direction
// 1 reverses the result.
int CompareCells(const QString& a, const QString& b, int kind, int direction, QChar decimalSeparator);
// The player search window's comparison: integers for kind Integer, text for every other kind.
int ComparePlayerSearchCells(const QString& a, const QString& b, int kind, int direction,
                             QChar decimalSeparator);

// Re-sorts the rows of `list` by `column` in `direction`, kinds[column] saying how to read
// it (text when kinds has no entry for the column). Touches no sort state.
void SortRows(ViewModel& view, const QString& list, int column, int direction, std::span<const int> kinds,
              QChar decimalSeparator = SystemDecimalSeparator());

// A click on a column header of a main-window list: a second click on the last clicked
// column reverses the direction, any other column sorts ascending.
void ColumnClick(SortState& state, ViewModel& view, const QString& list, int column,
                 std::span<const int> kinds, QChar decimalSeparator = SystemDecimalSeparator());
// The same for the player search window's list, with its own sort column.
void PlayerSearchColumnClick(SortState& state, ViewModel& view, const QString& list, int column,
                             std::span<const int> kinds, QChar decimalSeparator = SystemDecimalSeparator());

// Sorting asked for by the program rather than by a click (the personal leaderboard sorts by
// column 3 with direction 1): sets the shared sort column and direction, leaves the last
// clicked column alone, and re-sorts the list.
void SortList(SortState& state, ViewModel& view, const QString& list, int column, int direction,
              std::span<const int> kinds, QChar decimalSeparator = SystemDecimalSeparator());

// Background of the row at `position` in the current order (from 0): 0xF0F0F0 (light grey)
// for even positions, 0xFFFFFF (white) for odd ones, as 0xRRGGBB.
std::uint32_t RowColour(int position);

}  // namespace kelmora
