// Measures how fast the leaderboard browser shows a page and finds a player against the sample
// service answering with a fixed latency: a page should take about one round trip (at most
// 1.05 times a bare request of the same page), "Find me" (own row by PID, then the page) about
// two, and a search by nickname three. Prints the figures; it is a benchmark, not a test.
//
//   bench_leaderboard [latency in ms, default 100] [repetitions, default 20]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "common/settings.h"
#include "community/leaderboard_browser.h"
#include "bench_figures.h"
#include "sample_service.h"
#include "service/request.h"
#include "service/request_task.h"

using namespace kelmora;

namespace {

using bench::Figures;
using bench::FiguresOf;

// Runs the event loop until `done` is set (at most 30 s); the time it took in milliseconds.
double Timed(const std::function<void()>& start, const bool& done) {
    QElapsedTimer clock;
    clock.start();
    start();
    bench::RunUntil(done);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void Print(const char* what, const Figures& f, double roundTrip, double allowed) {
    std::printf("%-34s median %7.1f ms  p95 %7.1f ms  worst %7.1f ms  = %.3f round trips (median; allowed %.2f) %s\n",
                what, f.median, f.p95, f.worst, f.median / roundTrip, allowed,
                f.median <= allowed * roundTrip ? "ok" : "TOO SLOW");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int latency = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int repetitions = argc > 2 ? std::max(3, std::atoi(argv[2])) : 20;

    sample::SampleService service;
    if (service.start() <= 0) {
        std::fprintf(stderr, "the sample service did not start: %s\n", service.lastError().c_str());
        return 1;
    }
    service.setLatencyMs(latency);
    Settings settings;
    ServiceAddresses addresses;
    addresses.stats = QString::fromStdString(service.baseUrl());
    LeaderboardBrowser browser(settings, addresses);
    bool done = false;
    bool failed = false;
    QObject::connect(&browser, &LeaderboardBrowser::finished, [&](const LeaderboardResult& r) {
        failed = failed || !r.ok();
        done = true;
    });
    const LeaderboardCategory risingStars{LeaderboardType::RisingStar, 0};

    // One round trip: a bare request of a page, nothing read.
    std::vector<double> bare, pages, findMe, findByNick;
    for (int i = 0; i < repetitions; ++i) {
        RequestOptions options;
        options.url = LeaderboardPageUrl(addresses, risingStars, 1 + i % 3);
        options.userAgent = QString::fromLatin1(GameSpyUserAgent);
        RequestTask task(options);
        bool ended = false;
        QObject::connect(&task, &RequestTask::finished, [&](const RequestResult&) { ended = true; });
        bare.push_back(Timed([&] { task.start(); }, ended));
        task.waitForWorker(QDeadlineTimer(5000));
    }
    const QList<LeaderboardCategory> all = AllLeaderboardCategories();
    for (int i = 0; i < repetitions; ++i) {
        done = false;
        const LeaderboardCategory c = i % 2 ? risingStars : all[i % all.size()];
        pages.push_back(Timed([&] { browser.showPage(c, c == risingStars ? 1 + i % 3 : 1); }, done));
        done = false;
        findMe.push_back(Timed([&] { browser.findPlayer(risingStars, QStringLiteral("45481266")); }, done));
        done = false;
        findByNick.push_back(Timed([&] { browser.findPlayer(risingStars, QStringLiteral("Foo Bar")); }, done));
    }
    if (failed) std::printf("warning: some requests failed\n");

    const Figures round = FiguresOf(bare);
    std::printf("sample service latency %d ms, %d repetitions\n", latency, repetitions);
    std::printf("%-34s median %7.1f ms  p95 %7.1f ms  worst %7.1f ms\n", "one round trip (bare request)", round.median,
                round.p95, round.worst);
    Print("page shown", FiguresOf(pages), round.median, 1.05);
    Print("\"Find me\" (by PID)", FiguresOf(findMe), round.median, 2.0);
    Print("find player by nickname", FiguresOf(findByNick), round.median, 3.0);
    return 0;
}
