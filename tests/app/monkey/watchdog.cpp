#include "watchdog.h"

#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include "run_record.h"


namespace kelmora::monkey {

namespace {

constexpr std::chrono::milliseconds kBeatInterval{100};
constexpr std::chrono::milliseconds kCheckInterval{250};
// The signal that asks the main thread where it is.
constexpr int kWhereSignal = SIGUSR2;
constexpr int kMaxFrames = 64;
constexpr std::chrono::milliseconds kWherePrintTime{500};

// Runs on the main thread, interrupted where it is held: prints its stack as raw frames
// (binary and offset; `addr2line -e` turns them into lines). backtrace_symbols_fd allocates
// nothing, so the print cannot wait on a lock the held thread owns.
void PrintWhere(int) {
    static const char heading[] = "\nmonkey: the main thread, not answering, is here:\n";
    (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
    void* frames[kMaxFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), STDERR_FILENO);
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), limit_(limit), lastBeatMs_(NowMs()), mainThread_(pthread_self()) {
    std::signal(kWhereSignal, PrintWhere);
    // The first backtrace loads the unwinder; done here, not in the signal handler.
    void* frame[1];
    backtrace(frame, 1);
    beats_.setInterval(kBeatInterval);
    connect(&beats_, &QTimer::timeout, this, [this] { beat(); });
    beats_.start();
    thread_ = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
    {
        const std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void Watchdog::beat() { lastBeatMs_.store(NowMs()); }

void Watchdog::suspend(bool on) {
    beat();
    suspended_.store(on);
}

void Watchdog::watch() {
    std::unique_lock guard(mutex_);
    while (!stop_.wait_for(guard, kCheckInterval, [this] { return stopping_; })) {
        const long long silent = NowMs() - lastBeatMs_.load();
        if (suspended_.load()) continue;
        if (silent > longestMs_.load()) {
            longestMs_.store(silent);
            longestAt_.store(RunRecord::instance().actionsDone());
        }
        if (silent > limit_.count() / 2 && !nearMissShown_) {
            nearMissShown_ = true;
            std::fprintf(stderr, "monkey: the event loop has not answered for %lld ms (action #%lld)\n", silent,
                         RunRecord::instance().actionsDone());
            // Where it is held, so a near miss is as diagnosable as a failure.
            pthread_kill(mainThread_, kWhereSignal);
        } else if (silent <= limit_.count() / 2) {
            nearMissShown_ = false;
        }
        if (silent > limit_.count()) {
            // Where the main thread is held, before the run ends.
            pthread_kill(mainThread_, kWhereSignal);
            std::this_thread::sleep_for(kWherePrintTime);
            RunRecord::instance().fail(
                QStringLiteral("the main window did not answer for %1 ms (event loop blocked)").arg(silent));
        }
    }
}

}  // namespace kelmora::monkey
