#pragma once
// Fails the run when the main thread's event loop stops answering: a timer on the main thread
// marks every beat, a thread of its own checks that the last mark is recent. Half the limit
// without a beat is noted as a near miss, and at the limit the run fails; both print the main
// thread's stack, so they say where the event loop was held.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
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

    // The longest time the event loop did not answer while watched (to a quarter second), and
    // the number of the action that was the last one begun then: how close a run came to
    // failing, and where to look when it did.
    long long longestSilenceMs() const { return longestMs_.load(); }
    long long actionAtLongestSilence() const { return longestAt_.load(); }

private:
    void watch();

    std::chrono::milliseconds limit_;
    QTimer beats_;
    std::atomic<long long> lastBeatMs_;
    std::atomic<bool> suspended_{false};
    std::atomic<long long> longestMs_{0};
    std::atomic<long long> longestAt_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
    pthread_t mainThread_;
    bool nearMissShown_ = false;  // for the present silence (watcher thread only)
};

}  // namespace kelmora::monkey
