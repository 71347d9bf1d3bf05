// kelmora-cli: Kelmora's lookups without a window.
#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_community.h"
#include "cli/cli_history.h"
#include "cli/cli_lookup.h"
#include "cli/cli_options.h"

using namespace kelmora::cli;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelmora"));
    QString error;
    const auto options = ParseCliOptions(app.arguments().mid(1), error);
    if (!options) {
        std::fprintf(stderr, "kelmora-cli: %s\n\n%s", qPrintable(error), qPrintable(CliUsage()));
        return kExitUsage;
    }
    if (options->command == QLatin1String("help")) {
        std::fputs(qPrintable(CliUsage()), stdout);
        return kExitOk;
    }
    const LookupOutcome outcome = options->command == QLatin1String("topten")    ? RunTopTen(*options)
                                  : options->command == QLatin1String("search")  ? RunSearch(*options)
                                  : options->command == QLatin1String("history") ? RunHistory(*options)
                                                                                 : RunLookup(*options);
    if (!outcome.warning.isEmpty()) std::fprintf(stderr, "kelmora-cli: %s\n", outcome.warning.toUtf8().constData());
    if (outcome.exitCode != kExitOk) {
        std::fprintf(stderr, "kelmora-cli: %s\n", outcome.error.toUtf8().constData());
        return outcome.exitCode;
    }
    if (!outcome.rawOutput.isEmpty()) {
        std::fwrite(outcome.rawOutput.constData(), 1, static_cast<std::size_t>(outcome.rawOutput.size()), stdout);
        return kExitOk;
    }
    std::fputs(outcome.output.toUtf8().constData(), stdout);
    return kExitOk;
}
