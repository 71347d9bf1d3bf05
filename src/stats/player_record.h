#pragma once
// The player a lookup brought, as typed figures: what the windows present (through the view
// model), and what the export, the command-line tool and the history read. Built from the
// answers by the lookup chain; the texts are the figures as the overview shows them.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "stats/award_state.h"

namespace kelmora {

class TStats;

struct PlayerIdentity {
    QString pid;
    QString nick;
    // The nickname line: "nick, rank title (pid)", or the nickname alone while no
    // leaderboard row could be read ("-" before any player).
    QString heading = QStringLiteral("-");
};

struct PlayerScores {
    QString globalScore, teamworkScore, combatScore, commanderScore;
    QString eaPosition;  // the leaderboard position, from the leaderboard row ("-" without one)
};

struct PlayerTimes {  // h:mm:ss
    QString timeCommander, timeSquadLeader, timeSquadMember, timeLoneWolf, timeTotal;
};

struct PlayerTeamwork {
    QString winsLosses;  // "wins / losses (ratio)"
    QString flagCaptures, captureAssists, flagDefends, killAssists, heals, revives, resupplies, repairs,
        driverAssists;
};

struct PlayerCombat {
    QString accuracy;  // with "%"
    QString scorePerMinute, suicides, killDeathRatio;
    QString killsBestStreak;    // "kills / best streak"
    QString killsPerMinute, killsPerRound;
    QString deathsWorstStreak;  // "deaths / worst streak"
    QString deathsPerMinute, deathsPerRound;
};

// A rank the player works towards: its title and requirement text, and the gauge of the
// player's points against its threshold. `shown` is false where the rank panel has no such
// rank to show (at the highest rank; no rank after next at rank 20).
struct RankTarget {
    bool shown = true;
    QString title, requirements;
    qint64 percent = 0;  // 0..100, as the gauge shows it
    QString hint;  // title, requirements and "points / threshold"
};

struct PlayerRank {
    int index = -1;  // the current rank 0..21; -1 while no leaderboard row gave one
    QString title;   // the current rank's title (empty without a leaderboard row)
    qint64 progressPercent = 0;  // progress within the current rank, 0..100
    QString progressHint;
    RankTarget next, afterNext;
};

// The nine detail lists of the "Data" and "Data 2" pages by list name (`LV_Maps`, ...): rows
// of cell texts, the caption first, as the pages show them.
class PlayerTables {
public:
    void replaceRows(const QString& list, std::vector<QStringList> rows);
    // Sets one cell; rows and columns that do not exist yet are added empty.
    void setCell(const QString& list, int row, int column, const QString& text);
    QString cell(const QString& list, int row, int column) const;  // empty when missing
    const std::vector<QStringList>& rows(const QString& list) const;

private:
    std::map<QString, std::vector<QStringList>> lists_;
};

// The five answers of the lookup, as received.
struct PlayerAnswers {
    QString main, rank, map, awards, unlocks;
};

struct PlayerRecord {
    PlayerIdentity identity;
    PlayerScores scores;
    PlayerTimes times;
    PlayerTeamwork teamwork;
    PlayerCombat combat;
    // Favourite weapon, vehicle, kit and map ids as received (empty: none).
    std::array<QString, 4> favouriteCodes{};
    // The names of the favourite weapon, vehicle, kit and map pictures (their hints; empty
    // without a picture), and of the favourite army-and-kit picture ("USA / Medic", or empty).
    std::array<QString, 4> favouriteNames{};
    QString favouriteArmyKit;
    PlayerRank rank;
    PlayerTables tables;
    AwardState awards;  // the badges, ribbons and medals held, with their dates
    // The codes of the unlocked weapons, in the order of the unlocks answer.
    std::vector<QString> unlocks;
    bool highestRankReached = false;  // the leaderboard row names the highest rank
    PlayerAnswers answers;
};

// The overview figure with the stable key `key` ("globalScore", "heals", ...: the keys of the
// overview layout), or null for a key the record does not have.
const QString* OverviewFigureOf(const PlayerRecord& record, const char* key);

// Reads the overview figures of the player-data answer into the record one by one, in the
// order the overview shows them (scores, times, teamwork, combat), and calls `read` with each
// figure's key once it is in the record. Throws ConversionError at a value that is no number:
// the figures before it are read, the rest are left as they were.
void ReadOverviewFigures(const TStats& main, PlayerRecord& record,
                         const std::function<void(const char* key)>& read);

}  // namespace kelmora
