#include "watchdog.h"

#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include "run_record.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define KELMORA_WATCHDOG_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KELMORA_WATCHDOG_SANITIZER 1
#endif
#endif
#ifdef KELMORA_WATCHDOG_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace kelmora::monkey {

namespace {

constexpr std::chrono::milliseconds kBeatInterval{100};
constexpr std::chrono::milliseconds kCheckInterval{250};
// The signal that asks the main thread where it is.
constexpr int kWhereSignal = SIGUSR2;
constexpr int kMaxFrames = 64;

// Runs on the main thread, interrupted where it is held: prints its stack. Only for a run that
// is about to be reported as held; the printing is not async-signal-safe, which a diagnosis of
// a process that is failing anyway can afford.
void PrintWhere(int) {
    static const char heading[] = "\nmonkey: the main thread, not answering, is here:\n";
    (void)!write(STDERR_FILENO, heading, sizeof heading - 1);
#ifdef KELMORA_WATCHDOG_SANITIZER
    __sanitizer_print_stack_trace();
#else
    void* frames[kMaxFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), STDERR_FILENO);
#endif
}

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), limit_(limit), lastBeatMs_(NowMs()), mainThread_(pthread_self()) {
    std::signal(kWhereSignal, PrintWhere);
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
        if (silent > limit_.count() / 2 && !whereShown_) {
            // Half the limit gone: where the main thread is now is most likely where it is held.
            whereShown_ = true;
            std::fprintf(stderr, "\nmonkey: the event loop has not answered for %lld ms (action #%lld)\n", silent,
                         RunRecord::instance().actionsDone());
            pthread_kill(mainThread_, kWhereSignal);
        } else if (silent <= limit_.count() / 2) {
            whereShown_ = false;
        }
        if (silent > limit_.count())
            RunRecord::instance().fail(
                QStringLiteral("the main window did not answer for %1 ms (event loop blocked)").arg(silent));
    }
}

}  // namespace kelmora::monkey
