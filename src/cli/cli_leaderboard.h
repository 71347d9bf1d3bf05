#pragma once
// The leaderboard sub-command: a page of any leaderboard of the statistics service, or the
// page holding a player, with the same browser as the window's "Leaderboards" window.
#include "cli/cli_lookup.h"

namespace kelmora::cli {

// options.subject is the list, options.listId the kit, vehicle or weapon; options.page or
// options.around say which page. A list without players prints no rows and succeeds; a player
// who is not in the list fails with exit code 1.
LookupOutcome RunLeaderboard(const CliOptions& options, const Clock& clock);

}  // namespace kelmora::cli
