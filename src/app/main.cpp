// Kelmora: the desktop program.
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/command_line.h"
#include "app/guarded_application.h"
#include "app/main_form.h"
#include "app/program.h"
#include "app/state_dump.h"
#include "common/clock.h"
#include "common/home_folder.h"
#include "common/ui/modal_window.h"
#include "common/ui/style.h"
#include "session/session.h"

namespace {

void Print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int Seconds(double seconds) { return static_cast<int>(seconds * 1000); }

// For the memory benchmark: once a lookup has ended, each tab page of the main window is shown
// in turn (given time to paint), then the program says so and the benchmark reads its memory.
void ShowEveryTabThenTell(QWidget& main) {
    auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("Tabmain"));
    if (!tabs) return;
    constexpr int kPaintMs = 100;
    for (int page = 0; page < tabs->count(); ++page)
        QTimer::singleShot(kPaintMs * page, tabs, [tabs, page] { tabs->setCurrentIndex(page); });
    QTimer::singleShot(kPaintMs * tabs->count(), tabs,
                       [] { Print(stderr, QStringLiteral("kelmora: all tabs shown\n")); });
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before any window system is needed, so --help and usage
    // errors work without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const kelmora::ParsedCommandLine parsed = kelmora::ParseCommandLine(arguments);
    if (!parsed.error.isEmpty()) {
        Print(stderr, QStringLiteral("kelmora: %1\n").arg(parsed.error) + kelmora::Usage());
        return 2;
    }
    const kelmora::ProgramOptions& options = parsed.options;
    if (options.help) {
        Print(stdout, kelmora::Usage());
        return 0;
    }

    kelmora::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));
#ifdef KELMORA_APP_ID
    QApplication::setDesktopFileName(QStringLiteral(KELMORA_APP_ID));
#endif
    // Hidden secondary windows do not keep the program alive; closing the main window ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    kelmora::ApplyKelmoraStyle(app);
    if (!options.home.isEmpty()) kelmora::SetProgramFolder(options.home);
    kelmora::SetNonInteractive(options.nonInteractive);

    const kelmora::SystemClock clock;
    kelmora::Program program(options.parameters, clock);
    kelmora::TMainForm& main = program.mainForm();
    kelmora::Session& session = main.session();

    // Addresses from the command line win over those of the settings.
    options.addresses.applyTo(session.addresses);
    session.givenAddresses = options.addresses;

    if (options.lookup) main.setStartupLookup(*options.lookup);

    // For the start-up benchmark: tell when the main window has been shown and painted.
    if (qEnvironmentVariableIsSet("KELMORA_STARTUP_PROBE"))
        QTimer::singleShot(0, &app, [] { Print(stderr, QStringLiteral("kelmora: main window shown\n")); });
    if (qEnvironmentVariableIsSet("KELMORA_MEMORY_PROBE"))
        QObject::connect(&session.lookup, &kelmora::LookupController::finished, &main,
                         [&main](const kelmora::LookupResult& result) {
                             if (result.outcome != kelmora::LookupOutcome::Cancelled) ShowEveryTabThenTell(main);
                         });

    // The state is dumped as the program ends, before quitting closes the windows.
    bool dumped = false;
    bool dumpFailed = false;
    const auto dump = [&] {
        if (dumped || options.dumpState.isEmpty()) return;
        dumped = true;
        QString error;
        const QJsonObject state = kelmora::DumpState(program.windows(), main.messageBox().shown());
        if (!kelmora::WriteStateDump(options.dumpState, state, &error)) {
            Print(stderr, QStringLiteral("kelmora: cannot write %1: %2\n").arg(options.dumpState, error));
            dumpFailed = true;
        }
    };
    const auto finish = [&] {
        dump();
        QApplication::quit();
    };
    QObject::connect(&main, &kelmora::TMainForm::closed, &app, finish, Qt::QueuedConnection);
    if (options.quitAfterLookup) {
        // The lookup has ended, whatever became of it; a cancelled one (given up, or taken over
        // by a newer lookup) is not the end of the run.
        QObject::connect(
            &session.lookup, &kelmora::LookupController::finished, &app,
            [finish](const kelmora::LookupResult& result) {
                if (result.outcome != kelmora::LookupOutcome::Cancelled) finish();
            },
            Qt::QueuedConnection);
        QTimer::singleShot(Seconds(*options.quitAfterLookup), &app, finish);
    }
    if (options.quitAfter) QTimer::singleShot(Seconds(*options.quitAfter), &app, finish);

    program.start();
    const int status = app.exec();
    dump();
    return status == 0 && dumpFailed ? 1 : status;
}
