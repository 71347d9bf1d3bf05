#pragma once
// The lookup sub-command: runs the same lookup chain as the window's "Go" and reports.
#include <QByteArray>
#include <QString>

#include "cli/cli_options.h"

namespace kelmora {
class Clock;
class Session;
}

namespace kelmora::cli {

// What kind of failure ended a sub-command; a script tells them apart by this name in the
// JSON failure object ("rejected", "request", ...).
enum class FailureKind {
    None,
    Rejected,    // the service answered that it has no such player or list
    Request,     // a request failed: an HTTP error status or no answer at all
    Conversion,  // an answer could not be read as figures
    Timeout,     // no complete answer before the deadline
    Input,       // the subject or the settings were refused before anything was sent
    Usage,       // the command line itself
};

struct LookupOutcome {
    int exitCode = kExitOk;
    QString output;  // what goes to standard output (complete, or empty on failure)
    QString error;   // one line for standard error on failure
    FailureKind kind = FailureKind::None;
    QByteArray rawOutput;  // bytes for standard output instead of `output` (the page of --html -)
    QString warning = {};  // a line for standard error even on success (the history not written)
    // `output` is printed even though the sub-command failed (the search on every service lists
    // the services that failed), instead of the failure object.
    bool reportOnFailure = false;
};

// A sub-command that failed: exit status kExitLookupFailed and `error` for standard error.
LookupOutcome FailedOutcome(FailureKind kind, const QString& error);

// Every sub-command reads the time from `clock` (the one clock the tool was started with).
LookupOutcome RunLookup(const CliOptions& options, const Clock& clock);

// Reads Settings.ini and the language file of the program folder into `session` and applies
// the address and time-out options (the program folder is set by the caller).
void ConfigureSession(const CliOptions& options, Session& session);

}  // namespace kelmora::cli
