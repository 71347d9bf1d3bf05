#pragma once
// The lookup sub-command: runs the same lookup chain as the window's "Go" and reports.
#include <QByteArray>
#include <QString>

#include "cli/cli_options.h"

namespace kelmora {
class Session;
}

namespace kelmora::cli {

struct LookupOutcome {
    int exitCode = kExitOk;
    QString output;  // what goes to standard output (complete, or empty on failure)
    QString error;   // one line for standard error on failure
    QByteArray rawOutput;  // bytes for standard output instead of `output` (the page of --html -)
    QString warning = {};  // a line for standard error even on success (the history not written)
};

LookupOutcome RunLookup(const CliOptions& options);

// Reads Settings.ini and the language file of the program folder into `session` and applies
// the address and time-out options (the program folder is set by the caller).
void ConfigureSession(const CliOptions& options, Session& session);

}  // namespace kelmora::cli
