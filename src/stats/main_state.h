#pragma once
// State the main window owns across the lookup and its answers.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "service/stats_table.h"
#include "stats/player_record.h"

namespace kelmora {

struct TheatreTime {
    QString name;
    QString seconds;  // decimal text
};

struct MainState {
    QString CurrentPid;
    QString CurrentNick;
    // The name of the statistics service the lookup shown asked when it is not the one in use
    // (a match of the search on every service); empty for the service in use.
    QString lookupServiceName;
    bool LookupCompleted = false;
    bool rankAnswerFailed = false;
    bool highestRankReached = false;  // the last rank answer named the highest rank
    // When the figures shown come from the lookup history: the time of that stored lookup
    // (UTC); invalid while they come from a live lookup.
    QDateTime shownStoredAt;
    // The mark the stored state carries ("stored DATE" in the language shown then); exports
    // repeat it and take it off the nickname line again.
    QString shownStoredMark;

    // The four current answer tables; a new answer of a kind replaces its table.
    std::unique_ptr<TStats> mainStats;    // kind 2
    std::unique_ptr<TStats> mapStats;     // kind 5
    std::unique_ptr<TStats> rankStats;    // kind 4
    std::unique_ptr<TStats> friendStats;  // kind 0
    // The leaderboard-row answer last read, as received: the rank panel is drawn from it
    // again when the language changes.
    QString rankAnswer;

    // Releases the four answer tables (the main window does so when it closes).
    void ReleaseTables() {
        mainStats.reset();
        mapStats.reset();
        rankStats.reset();
        friendStats.reset();
    }

    std::vector<TheatreTime> theatreTimes;  // seven entries once a map answer was read
    // Favourite weapon, vehicle, kit and map ids as received.
    std::array<QString, 4> FavouriteCodes{};
    // The player shown, as typed figures (the windows show them through the view model).
    PlayerRecord record;
    // Lookup history, most recent first, at most five.
    QStringList history;
    // LastExportName: the name of the export file last written (the file the folder view
    // selects and the upload sends).
    QString LastExportName;
};

}  // namespace kelmora
