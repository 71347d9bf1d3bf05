/*
 * Lays out the thirty overview figures as a fixed table of three groups with ten figures each. It
 * holds names and captions but no values: a reader walks the groups in order, finds a figure's
 * labels by their object names and takes the value from elsewhere by key. The same keys in the
 * same order make up the figure table in player_record.cpp, where OverviewFigureOf turns a key
 * into the text to show.
 */
#include "stats/overview_layout.h"

namespace kelmora {

// The table is built on the first call and then shared, so the returned reference stays valid
// until the program ends. Keys must match those of the player record letter for letter, because
// they are compared with strcmp; for a key that is in this table only, OverviewFigureOf returns
// null. For example, "heals" ties the value label La_heal and the caption label La_ovheal to the
// heals text of the record.
const std::vector<OverviewGroup>& OverviewGroups() {
    // clang-format off
    static const std::vector<OverviewGroup> groups = {
        {"GB_Scores", "Scores & Times", "scores", {
            {"La_Globalpoints", "La_ovglobal", "Global", "globalScore"},
            {"La_Teampoints", "La_ovteam", "Team", "teamworkScore"},
            {"La_Combatpoints", "La_ovcombat", "Combat", "combatScore"},
            {"La_Commanderpoints", "La_ovcommander", "Commander", "commanderScore"},
            {"La_EAScore", "La_oveaposition", "EA Position", "eaPosition"},
            {"La_timecommander", "La_ovtimecommander", "Commander time", "timeCommander"},
            {"La_timesleader", "La_ovtimesleader", "Squad leader time", "timeSquadLeader"},
            {"La_timesmember", "La_ovtimesmember", "Squad member time", "timeSquadMember"},
            {"La_timelone", "La_ovtimelone", "Lone wolf time", "timeLoneWolf"},
            {"La_timetotal", "La_ovtimetotal", "Total time", "timeTotal"}}},
        {"GB_Teamwork", "Teamwork", "teamwork", {
            {"La_Winslosses", "La_ovwinslosses", "Wins / Losses", "winsLosses"},
            {"La_captcp", "La_ovcaptcp", "Captured CPs", "flagCaptures"},
            {"La_captass", "La_ovcaptass", "Capture assists", "captureAssists"},
            {"La_captdef", "La_ovcaptdef", "Defended CPs", "flagDefends"},
            {"La_killass", "La_ovkillass", "Kill assists", "killAssists"},
            {"La_heal", "La_ovheal", "Heals", "heals"},
            {"La_revive", "La_ovrevive", "Revives", "revives"},
            {"La_support", "La_ovsupport", "Resupplies", "resupplies"},
            {"La_repair", "La_ovrepair", "Repairs", "repairs"},
            {"La_driver", "La_ovdriver", "Driver points", "driverAssists"}}},
        {"GB_Combat", "Combat", "combat", {
            {"La_accuracy", "La_ovaccuracy", "Accuracy", "accuracy"},
            {"La_SPM", "La_ovspm", "Score per minute", "scorePerMinute"},
            {"La_suicides", "La_ovsuicides", "Suicides", "suicides"},
            {"La_kdratio", "La_ovkdratio", "K/D ratio", "killDeathRatio"},
            {"La_killstotal", "La_ovkillstotal", "Kills / Streak", "killsBestStreak"},
            {"La_killsmin", "La_ovkillsmin", "Kills per minute", "killsPerMinute"},
            {"La_killsround", "La_ovkillsround", "Kills per round", "killsPerRound"},
            {"La_deathstotal", "La_ovdeathstotal", "Deaths / Streak", "deathsWorstStreak"},
            {"La_deathsmin", "La_ovdeathsmin", "Deaths per minute", "deathsPerMinute"},
            {"La_deathsround", "La_ovdeathsround", "Deaths per round", "deathsPerRound"}}},
    };
    // clang-format on
    return groups;
}

}  // namespace kelmora
