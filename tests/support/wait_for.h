#pragma once
// Bounded waits on the event loop, for tests that wait on real servers, worker threads or
// timers. Every wait ends after a fixed time at the latest.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace kelmora::test {

// Runs the event loop for `ms`: the timers and queued calls due meanwhile run.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop in slices of `sliceMs` until `done` holds or `timeoutMs` has passed;
// the result says whether it holds. Returns at once when `done` holds already.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 15000, int sliceMs = 10) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs) RunEventsFor(sliceMs);
    return done();
}

// The same, but at least one slice of `sliceMs` runs before `done` is asked, so that what is
// queued already (a queued signal, a deferred deletion) has been handled when it returns.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000, int sliceMs = 20) {
    QElapsedTimer t;
    t.start();
    do {
        RunEventsFor(sliceMs);
    } while (!done() && t.elapsed() < timeoutMs);
    return done();
}

}  // namespace kelmora::test
