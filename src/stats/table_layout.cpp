#include "stats/table_layout.h"

#include "common/list_sort.h"

namespace kelmora {

QStringList ListLayout::captions() const {
    QStringList out;
    for (const ColumnLayout& c : columns) out.append(QLatin1String(c.caption));
    return out;
}

std::vector<int> ListLayout::sortKinds() const {
    std::vector<int> out;
    for (const ColumnLayout& c : columns) out.push_back(c.sortKind);
    return out;
}

namespace {

constexpr auto L = ColumnAlign::Left;
constexpr auto R = ColumnAlign::Right;
constexpr int kText = SortKind::Text;
constexpr int kInt = SortKind::Integer;
constexpr int kDec = SortKind::Decimal;
constexpr int kDur = SortKind::Duration;
constexpr int kPct = SortKind::Percentage;

// One entry per list, laid out as a table.
// clang-format off
std::vector<ListLayout> BuildLayouts() {
    const auto main = ListSorting::MainWindow;
    return {
        {kListMaps, "LV_Maps", "", "TabData", "GB_Maps", "Maps",
         {{"Mapname", kText, 0, L}, {"Time", kDur, 0, R}, {"Wins", kInt, 0, R}, {"Losses", kInt, 0, R},
          {"Ratio", kDec, 0, R}},
         29, 1, true, main},
        {kListArmy, "LV_Army", "", "TabData", "GB_Army", "Army",
         {{"Type", kText, 0, L}, {"Time", kDur, 0, R}, {"Wins", kInt, 0, R}, {"Losses", kInt, 0, R},
          {"Ratio", kDec, 0, R}, {"Best Round", kInt, 0, R}},
         10, 0, true, main},
        {kListTheatres, "LV_Theatres", "", "TabData", "GB_Theatres", "Theatres of War",
         {{"Theater", kText, 0, L}, {"Time", kDur, 0, R}, {"Wins", kInt, 0, R}, {"Losses", kInt, 0, R},
          {"Ratio", kDec, 0, R}},
         10, 0, true, main},
        {kListTimes, "LV_Times", "", "TabData", "GB_Times", "Time",
         {{"Expansion", kText, 0, L}, {"Bf2", kDur, 0, R}, {"SF", kDur, 0, R}, {"EF", kDur, 0, R},
          {"AF", kDur, 0, R}},
         1, 0, true, main},
        {kListMisc, "LV_misc", "", "TabData2", "GB_Misc", "Misc",
         {{"Type", kText, 0, L}, {"Para", kText, 0, L}},
         9, 0, false, ListSorting::None},
        {kListWeapons, "Lv_weapons", "", "TabData2", "GB_Weapons", "Weapons",
         {{"Type", kText, 0, L}, {"Time", kDur, 0, R}, {"Kills", kInt, 0, R}, {"Deaths", kInt, 0, R},
          {"Ratio", kDec, 0, R}, {"Accuracy", kPct, 0, R}},
         14, 0, true, main},
        {kListUsage, "LV_usage", "", "TabData2", "GB_Usage", "Usage",
         {{"Type", kText, 0, L}, {"Zipline", kInt, 0, R}, {"Grappling hook", kInt, 0, R},
          {"Flash & Gas", kInt, 0, R}},
         1, 0, true, main},
        {kListKits, "Lv_kits", "", "TabData2", "GB_Kits", "Kits",
         {{"Type", kText, 0, L}, {"Time", kDur, 0, R}, {"Kills", kInt, 0, R}, {"Death", kInt, 0, R},
          {"Ratio", kDec, 0, R}},
         7, 0, true, main},
        {kListVehicles, "LV_Vehicle", "", "TabData2", "GB_Vehicles", "Vehicles",
         {{"Type", kText, 0, L}, {"Time", kDur, 0, R}, {"Kills", kInt, 0, R}, {"Deaths", kInt, 0, R},
          {"Ratio", kDec, 0, R}, {"Road Kills", kInt, 0, R}},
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
         {{"#", kInt, 35, L}, {"Name", kText, 150, L}, {"PID", kInt, 150, L}, {"Score", kInt, 150, L}},
         -1, 0, true, ListSorting::PlayerSearch},
    };
}
// clang-format on

}  // namespace

const std::vector<ListLayout>& ListLayouts() {
    static const std::vector<ListLayout> layouts = BuildLayouts();
    return layouts;
}

const ListLayout* FindListLayout(const QString& list) {
    for (const ListLayout& l : ListLayouts()) {
        if (list == QLatin1String(l.list)) return &l;
    }
    return nullptr;
}

std::vector<int> ListSortKinds(const QString& list) {
    const ListLayout* l = FindListLayout(list);
    return l ? l->sortKinds() : std::vector<int>();
}

}  // namespace kelmora
