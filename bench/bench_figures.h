#pragma once
// What the network benchmarks share: waiting for an answer, and the summary they print of
// their repeated timings.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace kelmora::bench {

struct Figures {
    double median, p95, worst;
};

// Median, 95th percentile and worst of the timings `ms` (at least one).
inline Figures FiguresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

// Runs the event loop until `done` is set (at most 30 s).
inline void RunUntil(const bool& done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done || clock.elapsed() > 30000) loop.quit();
    });
    poll.start(0);
    if (!done) loop.exec();
}

}  // namespace kelmora::bench
