#pragma once
// A clock that tests set and advance; it moves only when told to.
#include <QDate>
#include <QDateTime>
#include <QByteArray>
#include <QTime>
#include <ctime>
#include <utility>

#include "common/clock.h"

namespace kelmora::test {

class TestClock final : public Clock {
public:
    // 13/12/2026 18:45:32 local time unless another start is given.
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32))) : now_(std::move(start)) {}

    QDateTime now() const override { return now_; }
    qint64 elapsedMs() const override {
        const qint64 at = elapsed_;
        elapsed_ += stepPerRead_;
        return at;
    }
    int timerIntervalMs(int periodMs) const override { return timerMs_ > 0 ? timerMs_ : periodMs; }

    void set(const QDateTime& at) { now_ = at; }
    // Moves the date-time and the counter forward together.
    void advanceMs(qint64 ms) {
        now_ = now_.addMSecs(ms);
        elapsed_ += ms;
    }
    // Every reading of the counter moves it on by `ms` (a transfer whose rate is measured).
    void setStepPerRead(qint64 ms) { stepPerRead_ = ms; }
    // Repeating timers run every `ms` whatever their period (0: at their period).
    void setTimerIntervalMs(int ms) { timerMs_ = ms; }

private:
    QDateTime now_;
    mutable qint64 elapsed_ = 0;
    qint64 stepPerRead_ = 0;
    int timerMs_ = 0;
};

// The local time zone `tz` (a TZ value such as "CET-1CEST,M3.5.0,M10.5.0/3") while it lives,
// so that zone names in texts do not depend on the machine's zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedTimeZone() {
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    QByteArray old_;
};

}  // namespace kelmora::test
