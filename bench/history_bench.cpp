// Measures the lookup history with the sample service's answers for one player:
//   - storing a lookup (median and 95th percentile over --stores distinct lookups),
//   - opening the history window on --lookups kept lookups of that player, charts drawn,
//   - the size of the file per kept lookup.
// Each goal is printed as "row | measured | goal | met/NOT met".
// Usage: bench_history [--stores 500] [--lookups 100000] [--dir DIR] [--file PATH]
// With --file the history is kept in PATH; when PATH exists it is measured as it is, without
// storing again (storing 100,000 lookups takes minutes).
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "answers.h"
#include "common/clock.h"
#include "common/language_tables.h"
#include "history/history_store.h"
#include "history/ui/history_window.h"
#include "service/request.h"

using namespace kelmora;

namespace {

QString Answer(RequestKind kind, const QString& pid) {
    ServiceAddresses a = ServiceAddresses::Defaults();
    a.stats = QStringLiteral("http://bench");
    const QString url = RequestUrl(a, kind, pid);
    const std::string target = url.mid(a.stats.size()).toStdString();
    return QString::fromStdString(sample::AnswerFor(target, sample::AnswerContext{1700000000, "", ""}).body);
}

// The answer with column `key` of its H/D line pair set to `value`.
QString WithColumn(const QString& answer, const QString& key, const QString& value) {
    QStringList lines = answer.split(u'\n');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QStringList names = lines[i].split(u'\t');
        const int c = names.indexOf(key);
        if (names.value(0) != QLatin1String("H") || c < 0) continue;
        QStringList values = lines[i + 1].split(u'\t');
        values[c] = value;
        lines[i + 1] = values.join(u'\t');
    }
    return lines.join(u'\n');
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const SystemClock clock;
    int stores = 500;
    int lookups = 100000;
    QString dirArg;
    QString fileArg;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--stores")) stores = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--lookups")) lookups = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir")) dirArg = args[i + 1];
        else if (args[i] == QLatin1String("--file")) fileArg = args[i + 1];
    }
    QTemporaryDir temp(dirArg.isEmpty() ? QDir::tempPath() + QStringLiteral("/kelmora-bench-XXXXXX")
                                        : dirArg + QStringLiteral("/kelmora-bench-XXXXXX"));
    const QString pid = QStringLiteral("45012873");
    StoredLookup base;
    base.service = QStringLiteral("http://bench");
    base.pid = pid;
    base.nick = QStringLiteral("Havoc_Ranger");
    base.answers = {Answer(RequestKind::PlayerInfo, pid), Answer(RequestKind::LeaderboardPos, pid), Answer(RequestKind::MapInfo, pid),
                    Answer(RequestKind::Awards, pid), Answer(RequestKind::Unlocks, pid)};
    const qint64 answerBytes = (base.answers.main + base.answers.rank + base.answers.map + base.answers.awards +
                                base.answers.unlocks).toUtf8().size();

    // Storing: each lookup a new state (the score goes up), as after a played round.
    const QString path = fileArg.isEmpty() ? temp.filePath(QStringLiteral("history.sqlite")) : fileArg;
    const bool storeAgain = fileArg.isEmpty() || !QFileInfo::exists(fileArg);
    std::vector<double> times;
    if (storeAgain) {
        HistoryStore store(path, clock);
        if (!store.open().ok) return 1;
        const QDateTime start = clock.nowUtc().addDays(-lookups);
        for (int i = 0; i < std::max(stores, lookups); ++i) {
            StoredLookup l = base;
            l.answers.main = WithColumn(base.answers.main, QStringLiteral("scor"), QString::number(100000 + 10 * i));
            l.answers.main = WithColumn(l.answers.main, QStringLiteral("time"), QString::number(1000000 + 600 * i));
            l.lookedUp = start.addDays(i);  // one lookup a day
            QElapsedTimer t;
            t.start();
            if (store.store(l).outcome != HistoryStore::StoreResult::Outcome::Stored) return 1;
            if (i < stores) times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("store a lookup: median %.2f ms, 95th percentile %.2f ms (%d lookups)\n", Percentile(times, 0.5),
                Percentile(times, 0.95), stores);

    const qint64 fileBytes = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    const double kibPerLookup = double(fileBytes) / std::max(stores, lookups) / 1024.0;
    std::printf("file: %lld bytes for %d lookups, %.2f KiB per lookup (raw answers %.1f KiB)\n",
                static_cast<long long>(fileBytes), std::max(stores, lookups), kibPerLookup,
                double(answerBytes) / 1024.0);

    // Opening the window: a fresh connection, the list filled, every chart drawn once.
    LanguageTables language;
    for (int r = 0; r < LanguageTables::kRanks; ++r) {
        language.arranktitel[r] = QStringLiteral("Rank %1").arg(r);
        language.arrankpoints[r] = QString::number(r * 10000);
    }
    std::vector<double> opens;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        HistoryStore store(path, clock);
        if (!store.open().ok) return 1;
        THistory window(store, language, clock);
        window.showPlayer(pid, QString(), base.nick);
        window.show();
        window.grab();  // paints the list and all six charts
        opens.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double openMs = Percentile(opens, 0.5);
    std::printf("open the history window on %d lookups, charts drawn: median %.0f ms (5 runs)\n", lookups, openMs);

    // Where the opening time goes: reading the rows, the chart series, filling the window
    // (reading included) and painting it, each on its own.
    {
        HistoryStore store(path, clock);
        if (!store.open().ok) return 1;
        QElapsedTimer t;
        t.start();
        const std::vector<FigureRow> rows = store.figureRows(pid);
        const double read = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const HistoryCharts charts = ComputeCharts(rows, language);
        const double series = double(t.nsecsElapsed()) / 1e6;
        THistory window(store, language, clock);
        t.restart();
        window.showPlayer(pid, QString(), base.nick);
        const double show = double(t.nsecsElapsed()) / 1e6;
        window.show();
        t.restart();
        window.grab();
        const double paint = double(t.nsecsElapsed()) / 1e6;
        std::printf("  read %.0f ms, chart series %.0f ms; window filled %.0f ms, painted %.0f ms (%zu rows)\n", read,
                    series, show, paint, charts.score.size());
    }

    constexpr double kGoalKiB = 1.5;
    constexpr double kGoalOpenSeconds = 0.3;
    std::printf("history file per stored lookup | %.2f KiB | <= %.1f KiB | %s\n", kibPerLookup, kGoalKiB,
                kibPerLookup <= kGoalKiB ? "met" : "NOT met");
    std::printf("history window on %d stored lookups | %.3f s | <= %.1f s | %s\n", lookups, openMs / 1000.0,
                kGoalOpenSeconds, openMs / 1000.0 <= kGoalOpenSeconds ? "met" : "NOT met");
    return 0;
}
