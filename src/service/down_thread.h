#pragma once
// The download worker: one HTTP GET on a thread of its own, its progress and its result
// handed to the main thread one event at a time, each waiting until the main thread has run
// it. A worker is started once, serves one request and frees itself when it ends.
#include <QObject>
#include <QSaveFile>
#include <QSemaphore>
#include <QList>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "service/request_task.h"

typedef void CURL;

namespace kelmora {

// The worker behind a RequestTask; nothing else uses it.
class TDownThread : public QThread {
public:
    struct Events {
        std::function<void(qint64 received, qint64 total)> progress;
        std::function<void(const RequestResult& result)> done;
    };

    // Sets up the HTTP client for `options`. `handOffTarget` is an object of the main thread:
    // the events run in its thread, the worker waiting until each has returned.
    TDownThread(const RequestOptions& options, QObject* handOffTarget, Events events);
    ~TDownThread() override;

    // Thread-safe: the worker stops its transfer at the next chance and hands nothing more
    // to the main thread.
    void abort();
    bool aborted() const { return handOff_->aborted.load(); }

protected:
    void run() override;  // the request: GET the address, then the done event

private:
    static size_t writeCallback(char* data, size_t size, size_t count, void* self);
    static size_t headerCallback(char* data, size_t size, size_t count, void* self);
    static int progressCallback(void* self, long long dltotal, long long dlnow, long long ultotal,
                                long long ulnow);
    static int connectedCallback(void* self, char* primaryIp, char* localIp, int primaryPort, int localPort);

    // Runs fn on the handOffTarget's thread and waits until it has run; does nothing once
    // the worker is aborted.
    void handOff(const std::function<void()>& fn);
    void finish(RequestResult result);
    QString hostOfUrl() const;

    const RequestOptions options_;
    CURL* curl_ = nullptr;
    QObject* target_;
    const Events events_;
    // Shared with the queued hand-offs, which may outlive an aborted worker.
    struct HandOffState {
        std::mutex mutex;  // orders abort() against posting a hand-off
        std::atomic<bool> aborted{false};
        QSemaphore done;
    };
    std::shared_ptr<HandOffState> handOff_ = std::make_shared<HandOffState>();

    // Transfer state, touched by the worker thread only.
    QByteArray bytes_;
    std::unique_ptr<QSaveFile> file_;
    qint64 maxBytes_ = RequestResult::kMaxAnswerBytes;
    qint64 total_ = 0;     // the announced length (0: not told)
    qint64 received_ = 0;  // bytes received so far
    QList<QByteArray> headers_;
    bool writeFailed_ = false;
    bool begun_ = false;
    bool connected_ = false;
    bool tooLarge_ = false;
    bool readTimedOut_ = false;
    std::chrono::steady_clock::time_point lastActivity_;
    char errorBuffer_[256] = {};
};

}  // namespace kelmora
