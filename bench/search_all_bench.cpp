// Measures the player search on every statistics service at once against two sample services
// answering with different latencies: the whole search should end within 1.05 times the slower
// service's bare round trip (all requests in flight together), and a third service that never
// answers should delay nothing beyond its time-out while the others' matches arrive at once.
// Prints the figures; it is a benchmark, not a test.
//
//   bench_search_all [fast latency ms, default 50] [slow latency ms, default 200]
//                    [repetitions, default 20] [time-out of the silent service ms, default 1500]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/settings.h"
#include "community/service_search.h"
#include "bench_figures.h"
#include "sample_service.h"
#include "service/request.h"
#include "service/request_task.h"

using namespace kelmora;

namespace {

using bench::Figures;
using bench::FiguresOf;
using bench::RunUntil;

// One bare search request to `url`, nothing read: the service's round trip in milliseconds.
double BareRoundTrip(const QString& url) {
    ServiceAddresses addresses;
    addresses.stats = url;
    RequestOptions options;
    options.url = RequestUrl(addresses, RequestKind::PlayerSearch, QStringLiteral("ranger"));
    options.userAgent = UserAgentFor(RequestKind::PlayerSearch);
    RequestTask task(options);
    bool ended = false;
    QObject::connect(&task, &RequestTask::finished, [&](const RequestResult&) { ended = true; });
    QElapsedTimer clock;
    clock.start();
    task.start();
    RunUntil(ended);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    task.waitForWorker(QDeadlineTimer(5000));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int fastLatency = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int slowLatency = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const int repetitions = argc > 3 ? std::max(3, std::atoi(argv[3])) : 20;
    const int timeOut = argc > 4 ? std::max(100, std::atoi(argv[4])) : 1500;

    sample::SampleServiceOptions second;
    second.players = sample::PlayerSet::Second;
    sample::SampleService fast, slow(second), silent;
    for (sample::SampleService* s : {&fast, &slow, &silent}) {
        if (s->start() <= 0) {
            std::fprintf(stderr, "a sample service did not start: %s\n", s->lastError().c_str());
            return 1;
        }
    }
    fast.setLatencyMs(fastLatency);
    slow.setLatencyMs(slowLatency);
    silent.setFault("/ASP/searchforplayers.aspx", "delay:600000");
    const StatsService fastEntry{QStringLiteral("Fast"), QString::fromStdString(fast.baseUrl())};
    const StatsService slowEntry{QStringLiteral("Slow"), QString::fromStdString(slow.baseUrl())};
    const StatsService silentEntry{QStringLiteral("Silent"), QString::fromStdString(silent.baseUrl())};

    Settings settings;
    settings.httpTimeOut = timeOut;
    ServiceSearch search(settings);
    QElapsedTimer clock;
    bool done = false;
    int failures = 0;
    std::map<QString, double> answeredAt;
    QObject::connect(&search, &ServiceSearch::answered, [&](const ServiceSearchAnswer& a) {
        answeredAt[a.service.name] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (a.failed()) ++failures;
    });
    QObject::connect(&search, &ServiceSearch::finished, [&](const ServiceSearchResult&) { done = true; });
    const auto timedSearch = [&](const QList<StatsService>& services) {
        done = false;
        answeredAt.clear();
        clock.start();
        search.start(QStringLiteral("ranger"), services);
        RunUntil(done);
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };

    std::vector<double> bareFast, bareSlow, both;
    for (int i = 0; i < repetitions; ++i) {
        bareFast.push_back(BareRoundTrip(fastEntry.url));
        bareSlow.push_back(BareRoundTrip(slowEntry.url));
        both.push_back(timedSearch({fastEntry, slowEntry}));
    }
    const int failuresOfTwo = failures;

    // With a service that never answers: the end and when each good service's matches came.
    const int silentRuns = std::max(3, repetitions / 5);
    std::vector<double> withSilent, fastShown, slowShown;
    for (int i = 0; i < silentRuns; ++i) {
        withSilent.push_back(timedSearch({silentEntry, fastEntry, slowEntry}));
        fastShown.push_back(answeredAt[QStringLiteral("Fast")]);
        slowShown.push_back(answeredAt[QStringLiteral("Slow")]);
    }

    const Figures round = FiguresOf(bareSlow);
    const Figures all = FiguresOf(both);
    std::printf("latencies: fast %d ms, slow %d ms; %d repetitions\n", fastLatency, slowLatency, repetitions);
    std::printf("%-40s median %7.1f ms  p95 %7.1f ms  worst %7.1f ms\n", "slow service, bare round trip", round.median,
                round.p95, round.worst);
    std::printf("%-40s median %7.1f ms  p95 %7.1f ms  worst %7.1f ms  = %.3f x slowest round trip (allowed 1.05) %s\n",
                "search on both services", all.median, all.p95, all.worst, all.median / round.median,
                all.median <= 1.05 * round.median && failuresOfTwo == 0 ? "ok" : "TOO SLOW");
    const Figures end = FiguresOf(withSilent);
    const Figures f = FiguresOf(fastShown);
    const Figures s = FiguresOf(slowShown);
    std::printf("with a silent service (time-out %d ms), %d runs:\n", timeOut, silentRuns);
    const Figures fastRound = FiguresOf(bareFast);
    // Shown at once: long before the slow service's answer, let alone the silent one's time-out.
    std::printf("  %-38s median %7.1f ms  worst %7.1f ms  = %.3f x its round trip (+%.1f ms) %s\n",
                "fast service's matches shown", f.median, f.worst, f.median / fastRound.median,
                f.median - fastRound.median, f.worst < round.median ? "at once" : "held back");
    std::printf("  %-38s median %7.1f ms  worst %7.1f ms  = %.3f x its round trip %s\n", "slow service's matches shown",
                s.median, s.worst, s.median / round.median, s.median <= 1.05 * round.median ? "ok" : "held back");
    std::printf("  %-38s median %7.1f ms  worst %7.1f ms  beyond the time-out: %.1f ms\n", "search ended", end.median,
                end.worst, end.worst - timeOut);
    return 0;
}
