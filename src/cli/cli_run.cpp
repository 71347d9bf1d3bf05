/*
 * Carries one call of the tool from its arguments to an exit status and the texts for standard
 * output and standard error. The arguments are parsed, the command picks the function that does
 * the work, and its LookupOutcome is folded into a CliRun. Nothing is printed here; the caller
 * gets it all in the result.
 */
#include "cli/cli_run.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "cli/cli_community.h"
#include "cli/cli_compare.h"
#include "cli/cli_history.h"
#include "cli/cli_leaderboard.h"
#include "cli/cli_options.h"

namespace kelmora::cli {

// Scripts compare these names, so changing one changes the tool's output format. None, the default
// of an outcome, comes out as "error".
QString FailureKindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::Rejected:
        return QStringLiteral("rejected");
    case FailureKind::Request:
        return QStringLiteral("request");
    case FailureKind::Conversion:
        return QStringLiteral("conversion");
    case FailureKind::Timeout:
        return QStringLiteral("timeout");
    case FailureKind::Input:
        return QStringLiteral("input");
    case FailureKind::Usage:
        return QStringLiteral("usage");
    case FailureKind::None:
        break;
    }
    return QStringLiteral("error");
}

// Gives one line such as {"error":{"kind":"timeout","message":"..."}}. The compact form has no
// line break of its own, so one is added.
QString FailureJson(FailureKind kind, const QString& message) {
    const QJsonObject error{{QStringLiteral("kind"), FailureKindName(kind)}, {QStringLiteral("message"), message}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact)) +
           u'\n';
}

CliRun RunCli(const QStringList& args, const Clock& clock) {
    CliRun run;
    QString error;
    const auto options = ParseCliOptions(args, error);
    // Looks for --json in args because there are no options to ask after a failed parse. It reads
    // error by reference and so must run after ParseCliOptions.
    const auto usageError = [&] {
        run.exitCode = kExitUsage;
        run.err = QStringLiteral("kelmora-cli: %1\n\n%2").arg(error, CliUsage());
        // A script that asked for JSON gets its one object even when the line was not understood.
        if (args.contains(QLatin1String("--json"))) run.out = FailureJson(FailureKind::Usage, error);
        return run;
    };
    if (!options) return usageError();
    if (options->command == QLatin1String("help")) {
        run.out = CliUsage();
        return run;
    }
    // The last branch serves lookup, awards and banner, which RunLookup can tell apart by
    // options.command.
    const LookupOutcome outcome = options->command == QLatin1String("topten")    ? RunTopTen(*options, clock)
                                  : options->command == QLatin1String("search")  ? RunSearch(*options, clock)
                                  : options->command == QLatin1String("history") ? RunHistory(*options, clock)
                                  : options->command == QLatin1String("compare") ? RunCompare(*options, clock)
                                  : options->command == QLatin1String("leaderboard") ? RunLeaderboard(*options, clock)
                                                                                 : RunLookup(*options, clock);
    run.exitCode = outcome.exitCode;
    if (!outcome.warning.isEmpty()) run.err = QStringLiteral("kelmora-cli: %1\n").arg(outcome.warning);
    if (outcome.exitCode != kExitOk) run.err += QStringLiteral("kelmora-cli: %1\n").arg(outcome.error);
    // Without --json a failure leaves standard output empty. An outcome with reportOnFailure goes
    // on and prints its report, with the failing exit status already set.
    if (outcome.exitCode != kExitOk && !outcome.reportOnFailure) {
        if (options->json) run.out = FailureJson(outcome.kind, outcome.error);
        return run;
    }
    run.out = outcome.output;
    run.rawOut = outcome.rawOutput;
    return run;
}

}  // namespace kelmora::cli
