#pragma once
// The topten and search sub-commands: the same Top Ten and player search code as the
// window's Top Ten box and search window, printed as aligned text or as JSON.
#include <QStringList>
#include <vector>

#include "cli/cli_lookup.h"

namespace kelmora::cli {

// options.subject is the category ("overall", "commander", "team", "combat").
LookupOutcome RunTopTen(const CliOptions& options, const Clock& clock);
// options.subject is the search text.
LookupOutcome RunSearch(const CliOptions& options, const Clock& clock);
// search --all-services: every service of the list at once; exit status 0 when any service
// found someone, 1 when none did, 3 when every service failed (the report is printed then too).
LookupOutcome RunSearchAllServices(const CliOptions& options, const Clock& clock);

// Columns aligned: the first left, the others right, as the windows show them.
QString AlignedTable(const QStringList& headers, const std::vector<QStringList>& rows);

}  // namespace kelmora::cli
