#include "watchdog.h"

#include "run_record.h"

namespace kelmora::monkey {

namespace {

constexpr std::chrono::milliseconds kBeatInterval{100};
constexpr std::chrono::milliseconds kCheckInterval{250};

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), limit_(limit), lastBeatMs_(NowMs()) {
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
        if (!suspended_.load() && silent > limit_.count())
            RunRecord::instance().fail(
                QStringLiteral("the main window did not answer for %1 ms (event loop blocked)").arg(silent));
    }
}

}  // namespace kelmora::monkey
