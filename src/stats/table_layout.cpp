/*
 * Holds the fixed layout of the twelve report lists as one table and finds entries in it by list
 * name. The table is built once, on the first call, and later calls share that copy. A sort-kind
 * query goes through the name search, which scans the shared table from the top. Nothing here
 * alters an entry after it is built.
 */
#include "stats/table_layout.h"

#include "common/list_sort.h"

namespace kelmora {

namespace {

// Short names keep a column's caption, sort kind, width and alignment together, as in {"Time",
// kDur, 80, R}.
constexpr auto L = ColumnAlign::Left;
constexpr auto R = ColumnAlign::Right;
// A column's kind has to suit what its cells hold: compared as text, "100" would sort before "20".
constexpr int kText = SortKind::Text;
constexpr int kInt = SortKind::Integer;
constexpr int kDec = SortKind::Decimal;
constexpr int kDur = SortKind::Duration;
constexpr int kPct = SortKind::Percentage;

// One entry per list, laid out as a table.
// clang-format off
std::vector<ListLayout> BuildLayouts() {
    // Ten lists share this sorting; the misc list has none and the player search has its own.
    const auto main = ListSorting::MainWindow;
    // Values are matched to fields by position, so their order matters. Row counts follow the
    // reference tables (29 maps, 10 armies, 14 weapons, 7 kits, 6 vehicles) and must change with
    // them. The leaderboard and player search have no such table and carry -1.
    return {
        {kListMaps, "LV_Maps", "", "TabData", "GB_Maps", "Maps",
         {{"Mapname", kText, 170, L}, {"Time", kDur, 80, R}, {"Wins", kInt, 60, R}, {"Losses", kInt, 60, R},
          {"Ratio", kDec, 60, R}},
         29, 1, true, main},
        {kListArmy, "LV_Army", "", "TabData", "GB_Army", "Army",
         {{"Type", kText, 110, L}, {"Time", kDur, 80, R}, {"Wins", kInt, 60, R}, {"Losses", kInt, 60, R},
          {"Ratio", kDec, 60, R}, {"Best Round", kInt, 80, R}},
         10, 0, true, main},
        {kListTheatres, "LV_Theatres", "", "TabData", "GB_Theatres", "Theatres of War",
         {{"Theater", kText, 110, L}, {"Time", kDur, 80, R}, {"Wins", kInt, 60, R}, {"Losses", kInt, 60, R},
          {"Ratio", kDec, 60, R}},
         10, 0, true, main},
        {kListTimes, "LV_Times", "", "TabData", "GB_Times", "Time",
         {{"Expansion", kText, 110, L}, {"Bf2", kDur, 80, R}, {"SF", kDur, 80, R}, {"EF", kDur, 80, R},
          {"AF", kDur, 80, R}},
         1, 0, true, main},
        {kListMisc, "LV_misc", "", "TabData2", "GB_Misc", "Misc",
         {{"Type", kText, 170, L}, {"Para", kText, 230, L}},
         9, 0, false, ListSorting::None},
        {kListWeapons, "Lv_weapons", "", "TabData2", "GB_Weapons", "Weapons",
         {{"Type", kText, 130, L}, {"Time", kDur, 75, R}, {"Kills", kInt, 55, R}, {"Deaths", kInt, 55, R},
          {"Ratio", kDec, 55, R}, {"Accuracy", kPct, 65, R}},
         14, 0, true, main},
        {kListUsage, "LV_usage", "", "TabData2", "GB_Usage", "Usage",
         {{"Type", kText, 110, L}, {"Zipline", kInt, 90, R}, {"Grappling hook", kInt, 110, R},
          {"Flash & Gas", kInt, 90, R}},
         1, 0, true, main},
        {kListKits, "Lv_kits", "", "TabData2", "GB_Kits", "Kits",
         {{"Type", kText, 130, L}, {"Time", kDur, 75, R}, {"Kills", kInt, 55, R}, {"Death", kInt, 55, R},
          {"Ratio", kDec, 55, R}},
         7, 0, true, main},
        {kListVehicles, "LV_Vehicle", "", "TabData2", "GB_Vehicles", "Vehicles",
         {{"Type", kText, 110, L}, {"Time", kDur, 80, R}, {"Kills", kInt, 60, R}, {"Deaths", kInt, 60, R},
          {"Ratio", kDec, 60, R}, {"Road Kills", kInt, 80, R}},
         6, 0, true, main},
        {kListTopTen, "LV_Topten", "", "TabOverview", "GB_Topten", "Top Ten",
         {{"#", kInt, 25, L}, {"Nickname", kText, 125, R}, {"PID", kInt, 75, R}, {"Score", kInt, 90, R},
          {"Time", kDur, 90, R}, {"Country", kText, 76, R}},
         10, 0, true, main},
        {kListLeaderboard, "LV_personalleaderboard", "", "TabOverview", "GB_Leaderboard",
         "Personal Leaderboard",
         {{"#", kInt, 25, L}, {"Status", kText, 55, R}, {"Nickname", kText, 110, R}, {"Score", kInt, 65, R},
          {"SPM", kDec, 50, R}, {"K/D", kDec, 50, R}, {"W/L", kDec, 50, R}, {"Time", kDur, 76, R}},
         -1, 0, true, main},
        {kListPlayers, "LV_Players", "Playersearch", "", "", "",
         {{"#", kInt, 35, L}, {"Name", kText, 150, L}, {"PID", kInt, 150, L}, {"Score", kInt, 150, L},
          {"Service", kText, 110, L}},
         -1, 0, true, ListSorting::PlayerSearch},
    };
}
// clang-format on

}  // namespace

const std::vector<ListLayout>& ListLayouts() {
    // A function-local static is initialised once, even with concurrent first calls, and lives
    // until the program ends, so pointers to its entries stay valid.
    static const std::vector<ListLayout> layouts = BuildLayouts();
    return layouts;
}

const ListLayout* FindListLayout(const QString& list) {
    for (const ListLayout& l : ListLayouts()) {
        // The comparison is case-sensitive: "Lv_kits" is found, "LV_kits" is not.
        if (list == QLatin1String(l.list)) return &l;
    }
    return nullptr;
}

std::vector<int> ListSortKinds(const QString& list) {
    // The null check turns an unknown name into an empty result; callers must not index it by
    // column unchecked.
    const ListLayout* l = FindListLayout(list);
    return l ? l->sortKinds() : std::vector<int>();
}

}  // namespace kelmora
