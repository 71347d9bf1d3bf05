// How fast a lookup completes, against the sample service with a latency L on every answer.
//
// A nickname lookup needs three answers one after the other (nickname search, player data,
// then the four follow-ups in parallel), a PID lookup two, so 3 L and 2 L are the floors no
// client can beat; the ratio of the measured time to the floor shows what Kelmora adds. A
// personal leaderboard refresh of ten friends (five saved by nickname, five by PID, online
// status on) has the floor 3 L: search, statistics and status page of a friend in a row.
// With the path of the kelmora program it also prints the start and memory goals as a table:
// the time from process start to the main window shown (offscreen) against a minimal Qt
// Widgets window started side by side, the peak memory at start (with the ten friends the
// refresh rows leave in the settings, and without), and the resident memory after a lookup
// with all seven tab pages shown on a real X display.
//
//   bench_lookup [--latency-ms 50] [--runs 20] [--kelmora PATH]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "common/clock.h"
#include "common/home_folder.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "sample_service.h"
#include "session/session.h"

using namespace kelmora;

namespace {

class QuietSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { errors.append(text); }
    QStringList errors;
};

struct Stats {
    double median, mean, p95;
};

Stats Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    return {v[v.size() / 2], mean, v[std::min(v.size() - 1, v.size() * 95 / 100)]};
}

// Milliseconds from StartLookup to completion; -1 when it did not complete.
double TimeLookup(Session& session, const QString& subject) {
    QEventLoop loop;
    bool done = false;
    const auto c1 = QObject::connect(&session.lookup, &LookupController::finished, &loop, [&](const LookupResult& r) {
        done = r.completed();
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    session.lookup.StartLookup(subject);
    if (!done) loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(c1);
    // Let the Top Ten and other stragglers finish so runs do not overlap.
    QElapsedTimer settle;
    settle.start();
    while (session.dispatcher.inFlight() > 0 && settle.elapsed() < 5000) {
        QEventLoop idle;
        QTimer::singleShot(2, &idle, &QEventLoop::quit);
        idle.exec();
    }
    return done ? ms : -1;
}

// Milliseconds from the start of a personal leaderboard refresh until every answer of it,
// statistics and online status, has come back; -1 when it did not settle or rows are missing.
double TimeRefresh(Session& session, int expectedRows) {
    QEventLoop loop;
    bool settled = false;
    const auto c = QObject::connect(&session.leaderboard, &PersonalLeaderboard::refreshSettled, &loop, [&] {
        settled = true;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    session.leaderboard.RefreshPersonalLeaderboard();
    if (!settled) loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(c);
    const bool complete = session.view.rowCount(PersonalLeaderboard::kList) == expectedRows;
    return settled && complete ? ms : -1;
}

// Every address the program may reach, pointed at the sample service at `url`: a benchmark
// never leaves this machine (the live server list is the online status's default source).
QStringList SampleAddresses(const QString& url) {
    QStringList args;
    for (const char* option : {"--stats-url", "--gamemonitor-url", "--bf2monitor-url", "--serverlist-url"})
        args << QString::fromLatin1(option) << url;
    return args;
}

// A program started for a measurement: its command line and the line it prints when it has
// reached the point measured.
struct Probe {
    QString program;
    QStringList arguments;
    QByteArray line;
    QString platform = QStringLiteral("offscreen");
};

// Resident and peak resident memory of a running process, in MiB (from /proc).
struct Memory {
    double resident = -1, peak = -1;
};

Memory MemoryOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    Memory m;
    if (!status.open(QIODevice::ReadOnly)) return m;
    for (const QByteArray& row : status.readAll().split('\n')) {
        const QList<QByteArray> parts = row.simplified().split(' ');
        if (parts.size() < 2) continue;
        if (parts[0] == "VmRSS:") m.resident = parts[1].toDouble() / 1024.0;
        if (parts[0] == "VmHWM:") m.peak = parts[1].toDouble() / 1024.0;
    }
    return m;
}

// Starts the program and waits for its probe line: milliseconds from the start of the process
// (-1 when it never came) and its memory at that moment; then ends it.
struct ProbeResult {
    double ms = -1;
    Memory memory;
};

ProbeResult RunProbe(const Probe& probe, int settleMs = 0) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), probe.platform);
    env.insert(QStringLiteral("KELMORA_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("KELMORA_MEMORY_PROBE"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setReadChannel(QProcess::StandardOutput);
    QElapsedTimer t;
    t.start();
    p.start(probe.program, probe.arguments);
    ProbeResult result;
    QByteArray out;
    while (t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(20);
        out += p.readAll();
        if (out.contains(probe.line)) {
            result.ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (result.ms >= 0) {
        if (settleMs > 0) p.waitForFinished(settleMs);
        result.memory = MemoryOf(p.processId());
    }
    p.kill();
    p.waitForFinished(5000);
    return result;
}

// A program folder with the English language file and settings that ask nothing at start
// beyond what the benchmark adds (no update check, no statistics on start, no reminder).
void PrepareHome(const QTemporaryDir& home) {
    QDir(home.path()).mkpath(QStringLiteral("lng"));
    QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"), home.filePath(QStringLiteral("lng/english.xml")));
    QFile ini(home.filePath(QStringLiteral("Settings.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[General]\ngetstatsonstart=0\nupdatecheck=0\nHttpTimeOut=15000\nshowpaypalform=0\n");
}

// kelmora started against the sample service at `url`, staying up for the measurement.
QStringList KelmoraArguments(const QString& home, const QString& url) {
    return QStringList{QStringLiteral("--home"), home, QStringLiteral("--non-interactive"), QStringLiteral("--quit-after"),
                       QStringLiteral("30")} +
           SampleAddresses(url);
}

// One row of the goals table: "row | measured | goal | met/NOT met".
bool PrintGoal(const char* row, double measured, const char* unit, double goal) {
    const bool met = measured >= 0 && measured <= goal;
    if (measured < 0)
        std::printf("%-48s | %12s | <= %6.1f %-4s | NOT met\n", row, "not measured", goal, unit);
    else
        std::printf("%-48s | %7.2f %-4s | <= %6.1f %-4s | %s\n", row, measured, unit, goal, unit,
                    met ? "met" : "NOT met");
    return met;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The start rows: kelmora and the minimal Qt window started alternately, `runs` times each;
// the ratio of the medians, and kelmora's peak memory once its first activation has settled.
void MeasureStart(const QString& kelmora, const QString& minimal, const QString& home, const QString& url,
                  bool& allMet) {
    constexpr int kRuns = 9;
    constexpr int kSettleMs = 1000;
    std::vector<double> own, yardstick, peaks;
    const Probe kelmoraProbe{kelmora, KelmoraArguments(home, url), QByteArrayLiteral("main window shown")};
    const Probe minimalProbe{minimal, {}, QByteArrayLiteral("main window shown")};
    for (int r = 0; r < kRuns; ++r) {
        const ProbeResult k = RunProbe(kelmoraProbe);
        if (k.ms >= 0) own.push_back(k.ms);
        const ProbeResult m = RunProbe(minimalProbe);
        if (m.ms >= 0) yardstick.push_back(m.ms);
    }
    for (int r = 0; r < 3; ++r) {
        const ProbeResult k = RunProbe(kelmoraProbe, kSettleMs);
        if (k.memory.peak >= 0) peaks.push_back(k.memory.peak);
    }
    // The same start in a program folder without friends: nothing is asked at start, so the
    // network library and its TLS libraries are not loaded. Shown beside the goal row (whose
    // folder holds the ten friends of the refresh benchmark) to tell the two parts apart.
    std::vector<double> quietPeaks;
    QTemporaryDir quietHome;
    PrepareHome(quietHome);
    const Probe quietProbe{kelmora, KelmoraArguments(quietHome.path(), url), QByteArrayLiteral("main window shown")};
    for (int r = 0; r < 3; ++r) {
        const ProbeResult k = RunProbe(quietProbe, kSettleMs);
        if (k.memory.peak >= 0) quietPeaks.push_back(k.memory.peak);
    }
    const double ownMs = Median(own), yardstickMs = Median(yardstick);
    std::printf("start to main window shown (offscreen), medians of %d: kelmora %.0f ms, minimal Qt window %.0f ms\n",
                kRuns, ownMs, yardstickMs);
    const double ratio = ownMs > 0 && yardstickMs > 0 ? ownMs / yardstickMs : -1;
    allMet &= PrintGoal("start, times the minimal Qt window", ratio, "x", 6);
    allMet &= PrintGoal("memory at start, peak (offscreen)", Median(peaks), "MB", 45);
    std::printf("%-48s | %7.2f %-4s |\n", "  the same start without friends (no network)", Median(quietPeaks), "MB");
}

// kelmora on the real X display of DISPLAY looks a player up, shows each of its seven tab
// pages, and its resident memory is read.
void MeasureMemoryAfterLookup(const QString& kelmora, const QString& home, const QString& url, bool& allMet) {
    constexpr int kSettleMs = 500;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("no DISPLAY: bench/lookup_bench.sh starts Xvfb for this row\n");
        allMet &= PrintGoal("memory after a lookup, seven tabs shown (X)", -1, "MB", 60);
        return;
    }
    std::vector<double> resident;
    for (int r = 0; r < 3; ++r) {
        Probe probe{kelmora, KelmoraArguments(home, url) + QStringList{QStringLiteral("--lookup"),
                                                                        QStringLiteral("Havoc_Ranger")},
                    QByteArrayLiteral("all tabs shown"), QStringLiteral("xcb")};
        const ProbeResult k = RunProbe(probe, kSettleMs);
        if (k.memory.resident >= 0) resident.push_back(k.memory.resident);
    }
    allMet &= PrintGoal("memory after a lookup, seven tabs shown (X)", Median(resident), "MB", 60);
}

// A nickname lookup of a player looked up before, in round trips (the median time over the
// latency): its statistics are asked for with the nickname search. The history that knows the
// player is a real one in `home`, filled by a first lookup. Prints the row and returns whether
// every lookup completed.
bool KnownPlayerRow(Session& session, const QString& home, int latency, int runs) {
    constexpr double kGoalRoundTrips = 2.1;
    HistoryStore store(home + QStringLiteral("/history.sqlite"), session.clock);
    if (!store.open().ok) return false;
    HistoryRecorder recorder(HistoryRecorderParts::Of(session), store);
    if (TimeLookup(session, QStringLiteral("Havoc_Ranger")) < 0) return false;  // now it is known
    std::vector<double> times;
    bool ok = true;
    for (int r = 0; r < runs; ++r) {
        const double ms = TimeLookup(session, QStringLiteral("Havoc_Ranger"));
        if (ms < 0) ok = false;
        else times.push_back(ms);
    }
    if (times.empty()) return false;
    const double trips = Summarise(times).median / latency;
    std::printf("nickname lookup of a known player | %.2f round trips | <= %.1f | %s\n", trips, kGoalRoundTrips,
                trips <= kGoalRoundTrips ? "met" : "NOT met");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int latency = 50, runs = 20;
    QString kelmora;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--latency-ms")) latency = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--kelmora")) kelmora = args[i + 1];
    }

    sample::SampleServiceOptions options;
    options.latencyMs = latency;
    sample::SampleService service(options);
    if (service.start() <= 0) {
        std::fprintf(stderr, "bench_lookup: the sample service did not start\n");
        return 1;
    }
    const QString url = QString::fromStdString(service.baseUrl());

    QTemporaryDir home;
    PrepareHome(home);
    SetProgramFolder(home.path());

    QuietSink sink;
    const SystemClock clock;
    Session session(sink, clock);
    LoadLanguageVariables(home.path(), session.language);
    session.addresses.stats = url;
    session.lookup.writeHistory = false;

    std::printf("Lookup against the sample service, latency L = %d ms per answer, %d runs each\n", latency, runs);
    std::printf("%-10s %9s %9s %9s %9s %7s\n", "lookup", "median", "mean", "p95", "floor", "ratio");
    const struct {
        const char* name;
        const char* subject;
        int answersInARow;
    } kinds[] = {{"nickname", "Havoc_Ranger", 3}, {"PID", "45012873", 2}};
    bool ok = true;
    for (const auto& k : kinds) {
        std::vector<double> times;
        TimeLookup(session, QString::fromLatin1(k.subject));  // warm-up
        for (int r = 0; r < runs; ++r) {
            const double ms = TimeLookup(session, QString::fromLatin1(k.subject));
            if (ms < 0) ok = false;
            else times.push_back(ms);
        }
        if (times.empty()) continue;
        const Stats s = Summarise(times);
        const double floor = double(k.answersInARow) * latency;
        std::printf("%-10s %7.1fms %7.1fms %7.1fms %7.0fms %7.3f\n", k.name, s.median, s.mean, s.p95, floor,
                    floor > 0 ? s.median / floor : 0.0);
    }

    if (!KnownPlayerRow(session, home.path(), latency, runs)) ok = false;

    // Ten friends, five saved by nickname (search, statistics, status in a row: 3 L) and five
    // by PID (2 L), all in flight together, online status from the Game-Monitor page; then the
    // same friends with the status from the live server list, read once per refresh (its first
    // page, then the others together: the floor is 2 L, set by the nickname friends' search
    // and statistics and by the list's pages alike).
    {
        session.addresses.gameMonitor = url;
        session.addresses.serverList = url;
        session.config.changeUnsaved([](Settings& s) { s.onlinestatus = true; });
        const char* const friends[] = {"Havoc_Ranger", "RangerDanger", "GeneralHavoc", "Rookie_Ranger", "Jäger",
                                       "45720458",     "45833612",     "45904777",     "45966150",      "45481266"};
        session.config.changeUnsaved([&](Settings& s) {
            for (int i = 0; i < 10; ++i) s.leaderboardNicks[i] = QString::fromUtf8(friends[i]);
        });
        const struct {
            const char* name;
            int source;
            int answersInARow;
        } sources[] = {{"10 friends", 0, 3}, {"10 f. list", 2, 2}};
        for (const auto& src : sources) {
            session.config.changeUnsaved([&](Settings& s) { s.source = src.source; });
            std::vector<double> times;
            TimeRefresh(session, 10);  // warm-up
            for (int r = 0; r < runs; ++r) {
                const double ms = TimeRefresh(session, 10);
                if (ms < 0) ok = false;
                else times.push_back(ms);
            }
            if (times.empty()) continue;
            const Stats s = Summarise(times);
            const double floor = double(src.answersInARow) * latency;
            std::printf("%-10s %7.1fms %7.1fms %7.1fms %7.0fms %7.3f\n", src.name, s.median, s.mean, s.p95, floor,
                        floor > 0 ? s.median / floor : 0.0);
        }
    }
    if (!sink.errors.isEmpty()) std::printf("errors: %s\n", qPrintable(sink.errors.join(QStringLiteral("; "))));

    if (!kelmora.isEmpty()) {
        std::printf("\n%-48s | %12s | %14s | %s\n", "row", "measured", "goal", "met/NOT met");
        bool allMet = true;
        const QString minimal = QFileInfo(QCoreApplication::applicationFilePath()).dir().filePath(
            QStringLiteral("bench_minimal_window"));
        MeasureStart(kelmora, minimal, home.path(), url, allMet);
        MeasureMemoryAfterLookup(kelmora, home.path(), url, allMet);
    }
    SetProgramFolder(QString());
    return ok ? 0 : 1;
}
