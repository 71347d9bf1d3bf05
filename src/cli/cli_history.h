#pragma once
// The history sub-command: the lookups of one player kept in history.sqlite, as aligned text
// (newest first, as the history window lists them) or as one JSON document (oldest first).
#include "cli/cli_lookup.h"

namespace kelmora::cli {

// options.subject is a nickname (the player's most recent stored one) or a PID.
LookupOutcome RunHistory(const CliOptions& options, const Clock& clock);

}  // namespace kelmora::cli
