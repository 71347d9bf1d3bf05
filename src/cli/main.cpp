// kelmora-cli: Kelmora's lookups without a window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/cli_run.h"
#include "common/clock.h"

int main(int argc, char** argv) {
    // Only the banner paints (fonts need Qt Gui); it paints off screen, so no display is needed.
    bool paints = false;
    for (int i = 1; i < argc && !paints; ++i) paints = std::string_view(argv[i]) == "banner";
    std::unique_ptr<QCoreApplication> app;
    if (paints) {
        // Qt Gui would take options of its own ("--style") out of the command line: it gets
        // the program name alone, and the command line is read from argv below.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int guiArgc = 1;
        app = std::make_unique<QGuiApplication>(guiArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kelmora"));
    const kelmora::SystemClock clock;
    QStringList args = QCoreApplication::arguments().mid(1);
    if (paints) {
        args.clear();
        for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    }
    const kelmora::cli::CliRun run = kelmora::cli::RunCli(args, clock);
    if (!run.rawOut.isEmpty())
        std::fwrite(run.rawOut.constData(), 1, static_cast<std::size_t>(run.rawOut.size()), stdout);
    else
        std::fputs(run.out.toUtf8().constData(), stdout);
    std::fputs(run.err.toUtf8().constData(), stderr);
    return run.exitCode;
}
