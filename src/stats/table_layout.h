#pragma once
// How every report list of the program is laid out: its name, where it sits, its columns
// with their captions and sort kinds, and how many rows it keeps. The window builds its
// list views from this and the command-line tool prints headers from it; the list cells
// themselves live in the view model under the list's name.
#include <QString>
#include <vector>

#include "common/list_layout.h"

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

// The nine detail lists in page order ("Data", then "Data 2"), then the Top Ten, the personal
// leaderboard and the player search results.
const std::vector<ListLayout>& ListLayouts();
// nullptr for a name that is no list.
const ListLayout* FindListLayout(const QString& list);
// The sort kinds of a list's columns; empty for a name that is no list.
std::vector<int> ListSortKinds(const QString& list);

}  // namespace kelmora
