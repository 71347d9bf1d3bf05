#pragma once
// How every report list of the program is laid out: its name, where it sits, its columns
// with their captions and sort kinds, and how many rows it keeps. The window builds its
// list views from this and the command-line tool prints headers from it; the list cells
// themselves live in the view model under the list's name.
#include <QString>
#include <QStringList>
#include <vector>

namespace kelmora {

// View-model names of the lists (main-window lists by objectName, the player search's list
// under its window).
inline constexpr char kListMaps[] = "LV_Maps";
inline constexpr char kListArmy[] = "LV_Army";
inline constexpr char kListTheatres[] = "LV_Theatres";
inline constexpr char kListTimes[] = "LV_Times";
inline constexpr char kListMisc[] = "LV_misc";
inline constexpr char kListWeapons[] = "Lv_weapons";
inline constexpr char kListUsage[] = "LV_usage";
inline constexpr char kListKits[] = "Lv_kits";
inline constexpr char kListVehicles[] = "LV_Vehicle";
inline constexpr char kListTopTen[] = "LV_Topten";
inline constexpr char kListLeaderboard[] = "LV_personalleaderboard";
inline constexpr char kListPlayers[] = "Playersearch/LV_Players";

enum class ColumnAlign { Left, Right };

struct ColumnLayout {
    const char* caption;
    int sortKind;  // see SortKind in common/list_sort.h
    int width;     // pixels; 0 leaves the width to the window
    ColumnAlign align;
};

// Which comparison a click on a column header uses.
enum class ListSorting {
    None,          // not sortable (only the row colouring applies)
    MainWindow,    // every sort kind, the shared sort column
    PlayerSearch,  // integers and text only, the search window's own sort column
};

struct ListLayout {
    const char* list;                   // view-model name
    const char* control;                // objectName of the list view
    const char* window;                 // "" for the main window, else the window's name
    const char* page;                   // tab page of the main window, "" elsewhere
    const char* groupBox;               // "" when the list has no group box
    const char* groupCaption;           // the group box's built-in caption
    std::vector<ColumnLayout> columns;  // the row caption column first
    int fixedRows;                      // rows a list always keeps; -1 when rows come and go
    int hiddenValues;                   // values each row carries beyond its columns (shown nowhere)
    bool showHeaders;
    ListSorting sorting;

    QStringList captions() const;
    std::vector<int> sortKinds() const;
    bool sortable() const { return sorting != ListSorting::None; }
};

// The nine detail lists in page order ("Data", then "Data 2"), then the Top Ten, the personal
// leaderboard and the player search results.
const std::vector<ListLayout>& ListLayouts();
// nullptr for a name that is no list.
const ListLayout* FindListLayout(const QString& list);
// The sort kinds of a list's columns; empty for a name that is no list.
std::vector<int> ListSortKinds(const QString& list);

}  // namespace kelmora
