#pragma once
// Everything one program owns that needs no widget: the parts of a lookup and, on top of them,
// the Top Ten, the player search, the personal leaderboard, the server to join and the timed
// export. The window program and the command-line tool each make one.
#include "community/also_on.h"
#include "community/join_parameters.h"
#include "community/leaderboard.h"
#include "community/player_search.h"
#include "community/top_ten.h"
#include "export/export_scheduler.h"
#include "export/html_export.h"
#include "stats/lookup_session.h"

namespace kelmora {

class Session : public LookupSession {
public:
    // `clock` is the program's one clock; it must outlive the session.
    Session(MessageSink& messages, const Clock& clock, QObject* parent = nullptr);
    ~Session() override;

    TopTenController topTen;
    PlayerSearchController playerSearch;
    AlsoOnSearch alsoOn;  // the other services with the nickname of the last lookup
    PersonalLeaderboard leaderboard;
    JoinParameters joinParameters;  // JoinParameters: the server the game joins
    ExportScheduler exportScheduler;  // timed export and export-and-upload
};

}  // namespace kelmora
