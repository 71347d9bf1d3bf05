// The GUI monkey: starts the whole window program against the sample statistics service (with
// faults switched on and off at random) in a throw-away program folder, and drives it with
// random but valid user actions. Prints its seed; "--seed S --actions N" replays a run.
//
// It fails (status 1, with the seed and the last actions) on a crash, a sanitizer finding, an
// exception that reaches the application's guard, more than three modal boxes open at once,
// or an event loop that does not answer for five seconds.
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>

#include "app/guarded_application.h"
#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"
#include "common/ui/style.h"
#include "community/ui/login_window.h"
#include "dialogs/ui/options_window.h"
#include "monkey.h"
#include "run_record.h"
#include "sample_service.h"
#include "support/test_clock.h"
#include "url_sink.h"
#include "watchdog.h"

namespace {

using kelmora::monkey::RunRecord;

constexpr long long kDefaultActions = 1000;
// Three boxes still pass; the fourth fails the run.
constexpr int kMaxModalBoxes = 3;
// Handed to the watchdog, which gets a beat at the end of each step.
constexpr std::chrono::milliseconds kAnswerLimit{5000};
// The timed export and upload run this often (instead of every minute or more).
constexpr int kTimerIntervalMs = 3000;
// Each try is followed by a wait of 10 ms, so winding down gives up after about five seconds.
constexpr int kWindDownTries = 500;

// A non-empty `error` means the other fields may be half filled. `seedGiven` tells an explicit
// seed 0 from no seed at all.
struct Arguments {
    std::uint64_t seed = 0;
    bool seedGiven = false;
    long long actions = kDefaultActions;
    bool verbose = false;
    QString error;
};

// Stops at the first error. An option that lacks its value fails the `hasValue` test and ends in
// the last branch, so a trailing "--seed" is reported as an unknown argument.
Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--seed" && hasValue) {
            a.seed = QByteArray(argv[++i]).toULongLong(&ok);
            a.seedGiven = true;
        } else if (arg == "--actions" && hasValue) {
            a.actions = QByteArray(argv[++i]).toLongLong(&ok);
            // A negative count gets the same message as a word that is not a number. 0 is
            // accepted: the run then goes straight to winding down.
            ok = ok && a.actions >= 0;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else {
            a.error = QStringLiteral("unknown argument %1").arg(QString::fromLocal8Bit(arg));
        }
        if (!ok) a.error = QStringLiteral("%1 needs a number").arg(QString::fromLocal8Bit(arg));
        if (!a.error.isEmpty()) break;
    }
    return a;
}

// Global because Qt's message handler is a plain function and cannot carry state; main() sets it
// before installing the handler.
bool verboseMessages = false;

// A fatal message is printed even without --verbose, because Qt aborts the process once the
// handler returns.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg || verboseMessages) {
        std::fprintf(stderr, "qt: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

// QFile::copy() neither creates folders nor overwrites, so the folder is made first and a target
// that already exists gives false. The source tree's path is fixed when the program is built.
bool Copy(const QString& relative, const QString& home) {
    const QString target = QDir(home).filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    return QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/") + relative, target);
}

// The owner's execute right matters here: a search along PATH passes over a file without it.
void WriteScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The throw-away program folder: the shipped language and requirement files, a settings file
// that points every service at the sample service, a game folder whose launcher does nothing,
// and stand-ins for every desktop program the platform might start.
bool PrepareHome(const QString& home, const QString& serviceUrl, std::mt19937_64& random) {
    // Each file keeps its relative path, so Copy() creates lng/ and data/ in the new folder on the
    // way. One missing file ends the preparation.
    for (const char* file : {"lng/english.xml", "lng/deutsch.xml", "data/bareqs.csv", "data/rireqs.csv", "data/mereqs.csv"})
        if (!Copy(QString::fromLatin1(file), home)) return false;
    const QDir dir(home);
    for (const char* folder : {"bin", "user", "game", "exports", "wine"}) dir.mkpath(QString::fromLatin1(folder));
    // Opening for writing creates the file, which stays empty; the temporary QFile closes it at
    // the end of the statement.
    QFile(dir.filePath(QStringLiteral("game/BF2.exe"))).open(QIODevice::WriteOnly);
    // IsolateProcess() puts this bin folder at the front of PATH, so these names are found here
    // before any installed program.
    for (const char* stub : {"xdg-open", "xdg-email", "gio", "kde-open", "kde-open5", "gnome-open", "x-www-browser",
                             "sensible-browser", "firefox", "wine", "wine64"})
        WriteScript(dir.filePath(QStringLiteral("bin/") + QLatin1String(stub)), "exit 0");

    kelmora::IniFile ini(dir.filePath(QStringLiteral("Settings.ini")));
    // Must come before the writes below, so that these have the last word on any key that both
    // set.
    kelmora::WriteFirstStart(ini);
    // One run in four turns this on and one in three uses the German file. Both draws come from
    // the seeded generator, so a replay starts with the same settings.
    ini.WriteBool(QStringLiteral("General"), QStringLiteral("showpaypalform"), random() % 4 == 0);
    ini.WriteString(QStringLiteral("Languages"), QStringLiteral("lng"),
                    random() % 3 == 0 ? QStringLiteral("deutsch.xml") : QStringLiteral("english.xml"));
    for (const char* key : {"StatsBaseUrl", "GameMonitorBaseUrl", "Bf2MonitorBaseUrl", "UpdateBaseUrl", "ServerListBaseUrl"})
        ini.WriteString(QStringLiteral("Services"), QString::fromLatin1(key), serviceUrl);
    ini.WriteString(QStringLiteral("Login"), QStringLiteral("GameFolder"), dir.filePath(QStringLiteral("game")));
    ini.WriteString(QStringLiteral("Login"), QStringLiteral("LaunchCommand"), QStringLiteral("/bin/true"));
    // The upload goes to a loopback port where nothing listens, so it fails at once.
    ini.WriteString(QStringLiteral("FTP Settings"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    ini.WriteString(QStringLiteral("FTP Settings"), QStringLiteral("Port"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("Export Settings"), QStringLiteral("Localpath"), dir.filePath(QStringLiteral("exports")) + u'/');
    return true;
}

// The process's own surroundings, set before Qt starts: nothing it does reaches the person's
// desktop, home folder or session bus.
void IsolateProcess(const QString& home) {
    // A session bus that is not there: notifications and "show in folder" fail quietly, and no
    // bus is started on demand.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QDir(home).filePath(QStringLiteral("no-bus")).prepend(QStringLiteral("unix:path=")).toLocal8Bit());
    // A platform chosen by the caller wins, so a run can be watched on a real screen; otherwise no
    // display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray user = QDir(home).filePath(QStringLiteral("user")).toLocal8Bit();
    // The XDG variables are set besides HOME because inherited values would take precedence over
    // the folders derived from HOME.
    qputenv("HOME", user);
    qputenv("XDG_CONFIG_HOME", user + "/.config");
    qputenv("XDG_DATA_HOME", user + "/.local/share");
    qputenv("XDG_CACHE_HOME", user + "/.cache");
    qputenv("WINEPREFIX", QDir(home).filePath(QStringLiteral("wine")).toLocal8Bit());
    // The order matters: the stubs must come before the system folders, which stay available for
    // everything else.
    qputenv("PATH", QDir(home).filePath(QStringLiteral("bin")).toLocal8Bit() + ":/usr/bin:/bin");
    qputenv("KELMORA_HOME", home.toLocal8Bit());
    if (chdir(home.toLocal8Bit().constData()) != 0) std::perror("chdir");
}

// QMessageBox is a QDialog, so message boxes are counted along with other modal dialogs.
int ModalBoxes() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible() && w->isModal()) ++count;
    return count;
}

// Runs after each step and from a timer in main(). The report quotes message boxes only, each cut
// to 120 characters on one line, so it can list fewer texts than the count it gives.
void CheckModalBoxes() {
    if (const int boxes = ModalBoxes(); boxes > kMaxModalBoxes) {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                texts << box->text().left(120).replace(u'\n', u' ');
        RunRecord::instance().fail(
            QStringLiteral("%1 modal boxes open at once: %2").arg(boxes).arg(texts.join(QStringLiteral(" | "))));
    }
}

const char* const kFaultPaths[] = {
    "/ASP/getplayerinfo.aspx", "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx", "/ASP/getunlocksinfo.aspx",
    "/ASP/searchforplayers.aspx", "/search.php", "/index.php", "/kelmora/version.xml", "*",
};

// Nine equally likely kinds. "delay" and "oversize" take a second draw for their number: 100 to
// 4099 and 1000 to 3000999.
QString RandomFault(std::mt19937_64& random) {
    switch (random() % 9) {
    case 0: return QStringLiteral("status:500");
    case 1: return QStringLiteral("status:404");
    case 2: return QStringLiteral("redirect");
    case 3: return QStringLiteral("delay:%1").arg(100 + random() % 4000);
    case 4: return QStringLiteral("drop");
    case 5: return QStringLiteral("garbage");
    case 6: return QStringLiteral("oversize:%1").arg(1000 + random() % 3000000);
    case 7: return QStringLiteral("cut");
    default: return QStringLiteral("status:503");
    }
}

}  // namespace

// The order of the set-up matters: the run record and death report come before the parts that may
// crash, the environment before the application object that reads it, the service before
// PrepareHome(), which needs its address, and the program folder before the first Program. Status
// 2 means the run could not start.
int main(int argc, char** argv) {
    Arguments args = Parse(argc, argv);
    if (!args.error.isEmpty()) {
        std::fprintf(stderr, "monkey: %s\nusage: kelmora-monkey [--seed S] [--actions N] [--verbose]\n",
                     args.error.toLocal8Bit().constData());
        return 2;
    }
    // Two 32-bit device values form one 64-bit seed.
    if (!args.seedGiven) args.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    std::printf("monkey: seed %llu, %lld actions\n", static_cast<unsigned long long>(args.seed), args.actions);
    // Flushed at once, because a crash would lose a seed still waiting in the buffer.
    std::fflush(stdout);
    RunRecord::instance().start(args.seed, args.actions);
    kelmora::monkey::InstallDeathReport();
    verboseMessages = args.verbose;
    qInstallMessageHandler(QuietMessages);

    std::mt19937_64 random(args.seed);
    // Deletes the folder with its contents when main() returns, so nothing may use the folder
    // after that.
    QTemporaryDir homeDir;
    if (!homeDir.isValid()) return 2;
    const QString home = homeDir.path();
    IsolateProcess(home);

    kelmora::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    // The monkey closes windows at random; with Qt's default the last one closed would end the
    // event loop in the middle of the run. The loop ends through quit() in windDown() instead.
    QApplication::setQuitOnLastWindowClosed(false);
    kelmora::ApplyKelmoraStyle(app);

    // Addresses the program opens through QDesktopServices with these schemes reach this object's
    // "open" slot instead of the desktop; the number caught is printed at the end.
    kelmora::monkey::UrlSink urls;
    for (const char* scheme : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");

    kelmora::sample::SampleServiceOptions serviceOptions;
    // 0 to 49 ms, and the first draw from the generator. A draw added before or between the
    // existing ones changes what every seed replays.
    serviceOptions.latencyMs = static_cast<int>(random() % 50);
    kelmora::sample::SampleService service(serviceOptions);
    if (service.start() < 0) {
        std::fprintf(stderr, "monkey: the sample service did not start: %s\n", service.lastError().c_str());
        return 2;
    }
    if (!PrepareHome(home, QString::fromStdString(service.baseUrl()), random)) {
        std::fprintf(stderr, "monkey: cannot prepare the program folder %s\n", home.toLocal8Bit().constData());
        return 2;
    }
    kelmora::SetProgramFolder(home);

    kelmora::test::TestClock clock(QDateTime::currentDateTime());
    clock.setTimerIntervalMs(kTimerIntervalMs);
    QElapsedTimer realTime;
    realTime.start();
    // The reading of `realTime` up to which the program's clock has been moved on; step() adds
    // only the difference since then.
    qint64 clockShownAt = 0;

    std::unique_ptr<kelmora::Program> program;
    bool restartWanted = false;
    std::unique_ptr<kelmora::monkey::Monkey> monkey;

    // Serves the first start and each restart. Any earlier program must be gone before this runs,
    // or two would exist for a moment while the new one is constructed. The monkey then gets the
    // new main window, since its old pointer is no longer valid.
    const auto startProgram = [&] {
        program = std::make_unique<kelmora::Program>(QStringList{}, clock);
        kelmora::TMainForm& main = program->mainForm();
        // A folder the person would choose: one in the program folder, none (cancelled), or one
        // that is not there.
        program->options().chooseFolder = [&random, home](const QString&) {
            switch (random() % 3) {
            case 0: return QDir(home).filePath(QStringLiteral("exports"));
            case 1: return QString();
            default: return QDir(home).filePath(QStringLiteral("gone/away"));
            }
        };
        program->login().setEnvironment(QProcessEnvironment::systemEnvironment());
        // Only sets a flag: destroying the program here would take the window away beneath the
        // code that is closing it. step() acts on the flag once no nested loop is running.
        QObject::connect(&main, &kelmora::TMainForm::closed, &app, [&] { restartWanted = true; }, Qt::QueuedConnection);
        app.setFailureReporter([](const QString& what) {
            RunRecord::instance().fail(QStringLiteral("an exception reached the application's guard: %1").arg(what));
        });
        program->start();
        if (monkey) monkey->setMainWindow(&main);
    };
    kelmora::monkey::Watchdog watchdog(kAnswerLimit);
    const auto restartProgram = [&] {
        RunRecord::instance().note(QStringLiteral("program closed and started again"));
        // Ending and starting the program sends no beat and may take longer than the answer limit,
        // so the watchdog pauses for both.
        watchdog.suspend(true);
        program.reset();
        restartWanted = false;
        startProgram();
        watchdog.suspend(false);
    };
    // One call in three clears the faults and draws a new latency of 0 to 299 ms; the others set
    // one random fault on one path. Both leave a note in the run record, so a failure can be read
    // together with the faults before it.
    const auto changeFaults = [&] {
        if (random() % 3 == 0) {
            service.clearFaults();
            service.setLatencyMs(static_cast<int>(random() % 300));
            RunRecord::instance().note(QStringLiteral("faults cleared"));
            return;
        }
        const std::string path = kFaultPaths[random() % std::size(kFaultPaths)];
        const QString fault = RandomFault(random);
        service.setFault(path, fault.toStdString());
        RunRecord::instance().note(QStringLiteral("fault %1 on %2").arg(fault, QString::fromStdString(path)));
    };
    // The monkey is made before the program, so its main window starts as null and startProgram()
    // fills it in.
    monkey = std::make_unique<kelmora::monkey::Monkey>(random, kelmora::monkey::MonkeyHooks{nullptr, restartProgram, changeFaults});
    watchdog.suspend(true);
    startProgram();
    watchdog.suspend(false);
    // Timers also fire inside the nested loop of a modal box, so the boxes are counted even while
    // the step that opened one has not returned.
    QTimer boxCheck;
    QObject::connect(&boxCheck, &QTimer::timeout, &app, CheckModalBoxes);
    boxCheck.start(50);

    long long done = 0;
    int windDownTries = 0;
    std::function<void()> step;
    std::function<void()> windDown;
    // app.exec() alone is loop level 1; a dialog or menu run with exec() raises it to 2.
    const auto atTopLevel = [] { return QThread::currentThread()->loopLevel() <= 1 && !QApplication::activeModalWidget(); };
    step = [&] {
        // At the target no further step is queued, and winding down takes over.
        if (done >= args.actions) {
            QTimer::singleShot(0, &app, windDown);
            return;
        }
        // The next step is due before this one acts: an action that opens a modal box returns
        // only when the box is closed, and the monkey must go on meanwhile.
        QTimer::singleShot(monkey->pause(), &app, step);
        const qint64 now = realTime.elapsed();
        // The program's clock follows real time in jumps, one per step.
        clock.advanceMs(now - clockShownAt);
        clockShownAt = now;
        // While a modal window or nested loop is open the flag simply waits for a later step. A
        // turn spent on restarting does not count as an action.
        if (restartWanted && atTopLevel()) {
            restartProgram();
            return;
        }
        ++done;
        // A copy, because further steps run and raise `done` while this one is still held up in a
        // modal box; its description must keep its own number.
        const long long number = done;
        bool described = false;
        monkey->step([&, number](const QString& what) {
            if (described) return;
            described = true;
            RunRecord::instance().action(number, what);
            if (args.verbose) std::fprintf(stderr, "#%lld %s\n", number, what.toLocal8Bit().constData());
        });
        // The fault change is the one step the monkey does not describe, so silence can only mean
        // that.
        if (!described) RunRecord::instance().action(number, QStringLiteral("(service faults changed)"));
        // Steps that run inside a modal box's loop beat as well, so an open box does not look like
        // a program that has stopped answering.
        watchdog.beat();
        CheckModalBoxes();
    };
    // The run is over: pop-ups and modal windows are closed from the innermost out, then the
    // program ends as closing its main window would end it.
    windDown = [&] {
        if (++windDownTries > kWindDownTries)
            RunRecord::instance().fail(QStringLiteral("the modal windows could not be closed at the end"));
        // One window is closed per try, and the wait before the next lets the nested loop behind
        // it return.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            QTimer::singleShot(10, &app, windDown);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // reject() ends a dialog's exec() as cancelled; a modal window that is not a dialog
            // can only be closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
            QTimer::singleShot(10, &app, windDown);
            return;
        }
        // No modal window is left, but a nested loop is still returning. Destroying the program
        // now would delete objects that functions further down the stack still use.
        if (QThread::currentThread()->loopLevel() > 1) {
            QTimer::singleShot(10, &app, windDown);
            return;
        }
        QElapsedTimer ending;
        ending.start();
        // Destroyed here, while the application object and the event loop still exist, and timed
        // so that a slow end shows in the output.
        program.reset();
        std::fprintf(stderr, "monkey: the program ended in %lld ms\n", static_cast<long long>(ending.elapsed()));
        // Needed because closing the last window does not end the loop in this program.
        QApplication::quit();
    };
    // Only queues the first step; it runs once app.exec() has started the loop.
    QTimer::singleShot(0, &app, step);
    QElapsedTimer wall;
    wall.start();
    const int status = app.exec();
    boxCheck.stop();
    service.stop();
    std::printf("monkey: seed %llu: %lld actions in %.1f s, %d addresses caught, longest unanswered %lld ms "
                "(at action #%lld), no finding\n",
                static_cast<unsigned long long>(args.seed), done, wall.elapsed() / 1000.0, urls.opened,
                watchdog.longestSilenceMs(), watchdog.actionAtLongestSilence());
    std::fflush(stdout);
    return status;
}
