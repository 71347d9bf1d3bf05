#pragma once
// The compare sub-command: two players side by side as the compare window shows them, as an
// aligned table or one JSON document (keys in docs/cli.md).
#include "cli/cli_lookup.h"

namespace kelmora {
struct PlayerComparison;
}

namespace kelmora::cli {

// options.subject and options.other are the two players (nicknames or PIDs).
LookupOutcome RunCompare(const CliOptions& options, const Clock& clock);

QString RenderCompareText(const PlayerComparison& comparison);
QString RenderCompareJson(const PlayerComparison& comparison, const QStringList& notes);

}  // namespace kelmora::cli
