// Fault soak: 500 lookups in one Kelmora process (main window on the offscreen platform)
// against the sample service, with faults mixed in at random: before every lookup each of the
// service's paths gets, with some chance, one of status 500, a redirect, a dropped
// connection, a delay beyond the read time-out, garbage bytes or an oversized answer; some
// lookups ask for players the service does not know ("E" answers and empty searches).
//
// Every lookup must end, completed or with its failure reported, within a bound; the process
// must not crash; resident memory and open file descriptors are reported after 50 and after
// all lookups, and must not grow in between beyond a small margin.
//
//   bench_fault_soak [--lookups 500] [--seed 1] [--timeout-ms 400] [--faults status,redirect,...]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <unistd.h>

#include "app/main_form.h"
#include "app/program.h"
#include "common/clock.h"
#include "common/home_folder.h"
#include "common/messages.h"
#include "sample_service.h"
#include "session/session.h"

using namespace kelmora;

namespace {

class CountingSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override { ++shown; }
    int shown = 0;
};

long ResidentKiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

int OpenFds() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()); }

void Idle(int ms) {
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
}

enum class Outcome { Completed, Failed, Hung };

Outcome RunLookup(TMainForm& main, QComboBox& nickname, const QString& subject, int boundMs) {
    Session& session = main.session();
    QEventLoop loop;
    Outcome outcome = Outcome::Hung;
    const auto c1 = QObject::connect(&session.lookup, &LookupController::finished, &loop, [&](const LookupResult& r) {
        outcome = r.completed() ? Outcome::Completed : Outcome::Failed;
        loop.quit();
    });
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    nickname.setEditText(subject);
    main.Ed_EingabeClick();
    loop.exec();
    QObject::disconnect(c1);
    // Let the requests that outlive the lookup's outcome finish, so lookups do not overlap.
    QElapsedTimer settle;
    settle.start();
    while (session.dispatcher.inFlight() > 0 && settle.elapsed() < boundMs) Idle(5);
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int lookups = 500, seed = 1, timeoutMs = 400;
    QStringList faultFilter;  // fault names to use ("status", "redirect", ...); empty: all
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--lookups")) lookups = std::max(50, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--seed")) seed = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--timeout-ms")) timeoutMs = std::max(100, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--faults")) faultFilter = args[i + 1].split(u',');
    }

    sample::SampleService service;
    if (service.start() <= 0) {
        std::fprintf(stderr, "bench_fault_soak: the sample service did not start\n");
        return 1;
    }
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("lng"));
    QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"), home.filePath(QStringLiteral("lng/english.xml")));
    QFile ini(home.filePath(QStringLiteral("Settings.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral("[General]\ngetstatsonstart=0\nupdatecheck=0\nHttpTimeOut=%1\nshowpaypalform=0\n")
                      .arg(timeoutMs)
                      .toUtf8());
    ini.close();
    SetProgramFolder(home.path());

    CountingSink sink;
    const SystemClock clock;
    auto program = std::make_unique<Program>(QStringList{}, clock, &sink);
    TMainForm& main = program->mainForm();
    main.session().addresses.stats = QString::fromStdString(service.baseUrl());
    program->start();
    Idle(100);
    auto* nickname = main.findChild<QComboBox*>(QStringLiteral("Ed_Username"));
    if (!nickname) {
        std::fprintf(stderr, "bench_fault_soak: no Ed_Username\n");
        return 1;
    }

    const std::vector<std::string> paths = {"/ASP/searchforplayers.aspx", "/ASP/getplayerinfo.aspx",
                                            "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx",
                                            "/ASP/getunlocksinfo.aspx"};
    std::vector<std::string> faults;
    for (const std::string& f : {std::string("status:500"), std::string("redirect"), std::string("drop"),
                                 "delay:" + std::to_string(timeoutMs * 3), std::string("garbage"),
                                 "oversize:" + std::to_string(4 << 20)}) {
        const QString name = QString::fromStdString(f.substr(0, f.find(':')));
        if (faultFilter.isEmpty() || faultFilter.contains(name)) faults.push_back(f);
    }
    if (faults.empty()) faults.push_back("status:500");
    const QStringList known = {QStringLiteral("Havoc_Ranger"), QStringLiteral("45012873"),
                               QStringLiteral("Foo Bar"), QStringLiteral("J\u00e4ger"), QStringLiteral("45619004")};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0, 1);
    const int boundMs = 20 * timeoutMs + 10000;

    int completed = 0, failed = 0, hung = 0, faultsInjected = 0;
    long rss50 = 0, rssEnd = 0;
    int fds50 = 0, fdsEnd = 0;
    QElapsedTimer total;
    total.start();
    for (int n = 1; n <= lookups; ++n) {
        service.clearFaults();
        for (const std::string& path : paths) {
            if (chance(random) < 0.25) {
                service.setFault(path, faults[random() % faults.size()]);
                ++faultsInjected;
            }
        }
        const double pick = chance(random);
        const QString subject = pick < 0.1   ? QStringLiteral("99999999")           // "E": player not found
                                : pick < 0.2 ? QStringLiteral("Nobody_Here_%1").arg(n)  // empty search
                                             : known[int(random() % known.size())];
        switch (RunLookup(main, *nickname, subject, boundMs)) {
            case Outcome::Completed: ++completed; break;
            case Outcome::Failed: ++failed; break;
            case Outcome::Hung:
                ++hung;
                std::fprintf(stderr, "lookup %d (%s) neither completed nor failed\n", n, qPrintable(subject));
                break;
        }
        if (n % 50 == 0 || n == lookups) {
            Idle(50);
            const long rss = ResidentKiB();
            // What the allocator keeps of freed memory (large answers freed on worker threads
            // stay in that thread's arena) is not a leak: measured once more after handing it
            // back to the system.
            malloc_trim(0);
            const long trimmed = ResidentKiB();
            const int fds = OpenFds();
            std::printf("after %3d lookups: %.1f MiB resident, %.1f MiB after malloc_trim, %d descriptors\n", n,
                        rss / 1024.0, trimmed / 1024.0, fds);
            std::fflush(stdout);
            if (n == 50) rss50 = rss, fds50 = fds;
            if (n == lookups) rssEnd = rss, fdsEnd = fds;
        }
    }
    service.clearFaults();

    std::printf("Fault soak: %d lookups, %d faults injected, %.1f s\n", lookups, faultsInjected,
                total.elapsed() / 1000.0);
    std::printf("outcomes: %d completed, %d failed with a reported failure, %d without an outcome\n", completed,
                failed, hung);
    std::printf("messages shown: %d\n", sink.shown);
    std::printf("resident memory: %.1f MiB after 50, %.1f MiB after %d\n", rss50 / 1024.0, rssEnd / 1024.0, lookups);
    std::printf("open file descriptors: %d after 50, %d after %d\n", fds50, fdsEnd, lookups);

    // A little growth is the allocator settling; a leak per lookup shows as megabytes.
    const bool memoryFlat = rssEnd <= rss50 + 8 * 1024;
    const bool fdsFlat = fdsEnd <= fds50;
    if (!memoryFlat) std::printf("FAIL: resident memory grew\n");
    if (!fdsFlat) std::printf("FAIL: file descriptors grew\n");
    program.reset();
    SetProgramFolder(QString());
    return hung == 0 && memoryFlat && fdsFlat ? 0 : 1;
}
