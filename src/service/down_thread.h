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

typedef void CURL;

namespace kelmora {

class TDownThread : public QThread {
    Q_OBJECT
public:
    using WorkEvent = std::function<void(TDownThread* worker, qint64 amount)>;
    using DoneEvent = std::function<void(TDownThread* worker, const QString& body, int status, int kind,
                                         const QString& extra)>;

    // An answer body larger than this ends the request as a failure.
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;
    static constexpr int kDefaultConnectTimeOutMs = 10000;

    // Sets up the HTTP client: user agent, proxy (an empty host means no proxy at all, not
    // even one named by the environment), proxy credentials (sent with basic authentication
    // only when proxyBasicAuth is on) and the read time-out (the longest wait for the next
    // bytes of the answer once connected; 0 or less waits without limit). `handOffTarget`
    // is an object of the main thread: the three events run in its thread.
    TDownThread(const QString& userAgent, const QString& proxyHost, int proxyPort, const QString& proxyUser,
                const QString& proxyPassword, bool proxyBasicAuth, int readTimeOutMs, QObject* handOffTarget);
    ~TDownThread() override;

    // Raised on the handOffTarget's thread, the worker waiting until each has returned.
    WorkEvent OnWorkMax;  // total size of the answer (0 when the server does not tell)
    WorkEvent OnWorkPos;  // bytes received so far
    DoneEvent OnDone;     // the request has ended, successfully or not

    // Set before start().
    int Kind = 0;
    QString ExtraText;  // handed back unchanged
    QString Url;
    void setConnectTimeOut(int ms) { connectTimeOutMs_ = ms; }
    // Follows up to five redirects (web addresses only) instead of ending with the redirect status.
    void setFollowRedirects(bool on);
    // GET into a file: the answer goes to a temporary file beside `path`, which replaces
    // `path` only when the whole answer has arrived with a success status; any failure or an
    // abandoned transfer removes the temporary file and leaves `path` as it was. Body stays
    // empty. Answers up to kMaxFileBytes are taken.
    QString OutputPath;
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    // The result, valid in OnDone: the answer text and its HTTP status; after a failure
    // Body is "$" and StatusCode the error or redirect status as received, 408 (connect time-out)
    // or 0 with TransportError describing what went wrong (no answer, broken connection,
    // read time-out, an answer too large).
    QString Body;
    int StatusCode = 0;
    QString TransportError;
    // The transfer library's own words about that failure, for the message's details.
    QString TransportDetails;
    // The answer's header lines as "name: value" (names as sent), valid in OnDone.
    QList<QByteArray> Headers;
    int HttpStatus = 0;  // the status the server really sent (0: none)

    // The last progress figures, held for the hand-off.
    qint64 total = 0;
    qint64 count = 0;

    // Thread-safe: the worker stops its transfer at the next chance and hands nothing more
    // to the main thread (used when the owner goes away with requests in flight).
    void abandon();
    bool abandoned() const { return handOff_->abandoned.load(); }

protected:
    void run() override;  // the request: GET Url, then OnDone

private:
    static size_t writeCallback(char* data, size_t size, size_t count, void* self);
    static size_t headerCallback(char* data, size_t size, size_t count, void* self);
    static int progressCallback(void* self, long long dltotal, long long dlnow, long long ultotal,
                                long long ulnow);
    static int connectedCallback(void* self, char* primaryIp, char* localIp, int primaryPort, int localPort);

    // Runs fn on the handOffTarget's thread and waits until it has run; does nothing once
    // the worker is abandoned.
    void handOff(const std::function<void()>& fn);
    QString hostOfUrl() const;

    CURL* curl_ = nullptr;
    QObject* target_;
    int readTimeOutMs_;
    int connectTimeOutMs_ = kDefaultConnectTimeOutMs;
    // Shared with the queued hand-offs, which may outlive an abandoned worker.
    struct HandOffState {
        std::mutex mutex;  // orders abandon() against posting a hand-off
        std::atomic<bool> abandoned{false};
        QSemaphore done;
    };
    std::shared_ptr<HandOffState> handOff_ = std::make_shared<HandOffState>();

    // Transfer state, touched by the worker thread only.
    QByteArray bytes_;
    std::unique_ptr<QSaveFile> file_;
    qint64 maxBytes_ = kMaxAnswerBytes;
    bool writeFailed_ = false;
    bool begun_ = false;
    bool connected_ = false;
    bool tooLarge_ = false;
    bool readTimedOut_ = false;
    std::chrono::steady_clock::time_point lastActivity_;
    char errorBuffer_[256] = {};
};

// Initialises libcurl for the process; the first call does the work, later ones nothing.
void EnsureCurlInitialised();

}  // namespace kelmora
