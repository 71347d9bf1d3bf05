#pragma once
// The one source of the current time. Whoever composes the program (the window program or
// kelmora-cli) makes one clock and hands it to every part that reads the time; tests hand in
// a clock they set and advance themselves.
#include <QDateTime>
#include <QElapsedTimer>

namespace kelmora {

class Clock {
public:
    virtual ~Clock() = default;

    // The local date and time now.
    virtual QDateTime now() const = 0;
    // The same instant in UTC.
    QDateTime nowUtc() const { return now().toUTC(); }
    // Milliseconds on a counter that only moves forward, for durations and rates.
    virtual qint64 elapsedMs() const = 0;
    // The interval a repeating timer of `periodMs` runs at: the period itself, unless a test
    // clock makes its timers run faster so that a test never waits a whole period.
    virtual int timerIntervalMs(int periodMs) const { return periodMs; }
};

// The system's clock.
class SystemClock final : public Clock {
public:
    SystemClock() { started_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override { return started_.elapsed(); }

private:
    QElapsedTimer started_;
};

}  // namespace kelmora
