#pragma once
// The lookup sub-command: runs the same lookup chain as the window's "Go" and reports.
#include <QString>

#include "cli/cli_options.h"

namespace kelmora::cli {

struct LookupOutcome {
    int exitCode = kExitOk;
    QString output;  // what goes to standard output (complete, or empty on failure)
    QString error;   // one line for standard error on failure
};

LookupOutcome RunLookup(const CliOptions& options);

}  // namespace kelmora::cli
