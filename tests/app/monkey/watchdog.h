#pragma once
// Fails the run when the main thread's event loop stops answering: a timer on the main thread
// marks every beat, a thread of its own checks that the last mark is recent.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelmora::monkey {

class Watchdog : public QObject {
public:
    // Fails when no beat came for `limit`.
    explicit Watchdog(std::chrono::milliseconds limit, QObject* parent = nullptr);
    ~Watchdog() override;

    // Marks the event loop as answering now.
    void beat();
    // Stops and starts watching: the program is being ended and started again, which is not
    // the window failing to answer.
    void suspend(bool on);

private:
    void watch();

    std::chrono::milliseconds limit_;
    QTimer beats_;
    std::atomic<long long> lastBeatMs_;
    std::atomic<bool> suspended_{false};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kelmora::monkey
