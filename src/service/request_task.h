#pragma once
// One web request as an object: what to fetch (RequestOptions), a typed result (RequestResult),
// progress while the answer arrives, and abort(). The transfer runs on a worker thread of its
// own (libcurl); progress and the result arrive on the thread that owns the task.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kelmora {

class TDownThread;

struct RequestOptions {
    static constexpr int kDefaultConnectTimeOutMs = 10000;

    QString url;
    QString userAgent;
    // An empty host means no proxy at all, not even one named by the environment. The
    // credentials are sent (basic authentication) only when proxyBasicAuth is on.
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
    bool proxyBasicAuth = false;
    // The longest wait for the next bytes of the answer once connected (0 or less: no limit),
    // and for a connection (name resolution included) before the request ends with 408.
    int readTimeOutMs = 0;
    int connectTimeOutMs = kDefaultConnectTimeOutMs;
    // Follows up to five redirects (web addresses only) instead of ending with the redirect status.
    bool followRedirects = false;
    // The largest answer body a text request takes (0: RequestResult::kMaxAnswerBytes).
    qint64 maxAnswerBytes = 0;
    // Non-empty: the answer goes to a temporary file beside this path, which replaces it only
    // when the whole answer has arrived with a success status; any failure or an abort removes
    // the temporary file and leaves the path as it was.
    QString outputPath;
};

struct RequestResult {
    // An answer body larger than this (or than the request's own maxAnswerBytes) ends a text
    // request as a failure; a file takes up to kMaxFileBytes.
    static constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
    static constexpr int kConnectTimeOutStatus = 408;

    // 2xx on success; otherwise the error or redirect status as received, 408 for a connect
    // time-out, or 0 when transportError says what went wrong.
    int status = 0;
    int receivedStatus = 0;  // the status the server really sent (0: none)
    QString body;            // the answer text (a text request that succeeded)
    QString file;            // the file written (a file request that succeeded)
    // No usable answer at all (no answer, broken connection, read time-out, an answer too
    // large, a file that cannot be written), in plain words; the transfer library's own
    // words about it are transportDetails.
    QString transportError;
    QString transportDetails;
    QList<QByteArray> headers;  // the answer's header lines as "name: value" (names as sent)

    bool ok() const { return status >= 200 && status < 300 && transportError.isEmpty(); }
    // A status the server sent, as opposed to a connection that gave none (a connect time-out
    // is reported as 408 without one).
    bool answeredWithStatus() const { return status > 0 && receivedStatus != 0; }
    // A header's value ("" when there is none); the name is compared without regard to case.
    QString header(const QByteArray& name) const;
    // The error message a failed request is reported with: the transport error, or
    // "HTTP-Error: " and the status.
    QString failureText() const;
};

class RequestTask : public QObject {
    Q_OBJECT
public:
    explicit RequestTask(const RequestOptions& options, QObject* parent = nullptr);
    // Aborts a transfer still running. Its worker is deleted when it has already ended, and
    // otherwise frees itself when it does.
    ~RequestTask() override;

    const RequestOptions& options() const { return options_; }

    // Starts the transfer; a task serves one request.
    void start();
    // Stops the transfer at its next chance: neither progress nor finished comes for it any
    // more, and a file request leaves its target untouched. Returns true when it was running.
    bool abort();
    // Started and neither finished nor aborted.
    bool running() const { return running_; }
    // The worker thread has not ended yet (it ends shortly after the result or an abort).
    bool workerAlive() const;
    // Waits until the worker thread has ended or the deadline passes; true when it has ended.
    bool waitForWorker(QDeadlineTimer deadline);

Q_SIGNALS:
    // Once when the answer begins (received 0; total the announced length, 0 when unknown),
    // then after every piece of it.
    void progress(qint64 received, qint64 total);
    // The request has ended, successfully or not (never after abort()).
    void finished(const kelmora::RequestResult& result);
    // The worker thread has ended: nothing more runs for this task, which may now go.
    void workerEnded();

private:
    RequestOptions options_;
    QPointer<TDownThread> worker_;
    bool running_ = false;
};

// Initialises libcurl for the process; the first call does the work, later ones nothing, and
// callers on other threads wait until it is done. Every user of libcurl calls it first.
void EnsureCurlInitialised();

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::RequestResult)
