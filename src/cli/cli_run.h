#pragma once
// One run of kelmora-cli: the command line in, the exit code and both output texts out, so
// that what a script sees can be checked without starting the program.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "cli/cli_lookup.h"

namespace kelmora::cli {

struct CliRun {
    int exitCode = kExitOk;
    QString out;  // standard output
    QString err;  // standard error
    QByteArray rawOut;  // bytes for standard output instead of `out` (the page of --html -)
};

// `args` without the program name.
// `clock` is the one clock every sub-command reads the time from.
CliRun RunCli(const QStringList& args, const Clock& clock);

// The name a script reads for a failure kind ("rejected", "request", ...).
QString FailureKindName(FailureKind kind);
// {"error": {"kind": ..., "message": ...}} on one line, ending with a line break.
QString FailureJson(FailureKind kind, const QString& message);

}  // namespace kelmora::cli
