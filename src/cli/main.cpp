// kelmora-cli: Kelmora's lookups without a window.
#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_run.h"
#include "common/clock.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelmora"));
    const kelmora::SystemClock clock;
    const kelmora::cli::CliRun run = kelmora::cli::RunCli(app.arguments().mid(1), clock);
    if (!run.rawOut.isEmpty())
        std::fwrite(run.rawOut.constData(), 1, static_cast<std::size_t>(run.rawOut.size()), stdout);
    else
        std::fputs(run.out.toUtf8().constData(), stdout);
    std::fputs(run.err.toUtf8().constData(), stderr);
    return run.exitCode;
}
