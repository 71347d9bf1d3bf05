// kelmora-cli: Kelmora's lookups without a window.
#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_run.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelmora"));
    const kelmora::cli::CliRun run = kelmora::cli::RunCli(app.arguments().mid(1));
    std::fputs(run.out.toUtf8().constData(), stdout);
    std::fputs(run.err.toUtf8().constData(), stderr);
    return run.exitCode;
}
