#pragma once
// The one request dispatcher: every statistics and monitor request goes through StartRequest,
// runs as a RequestTask (a worker thread of its own, libcurl) and comes back to the main
// thread, where RequestDone calls the handler registered for its kind. What the user sees of
// a request (the gauge, the failure's box) is the callers' business: the dispatcher only says
// what happened, through its signals (see RequestFeedback).
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <map>

#include "service/request.h"
#include "service/request_task.h"

namespace kelmora {

struct Settings;

// Whether a failed request is shown to the user. A request sent ahead on a guess is Quiet: its
// failure reaches only requestFinished, and whoever sent it decides what becomes of it.
enum class RequestNotice { Shown, Quiet };

class RequestDispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& body, const QString& extra)>;

    // Reads the proxy and time-out settings at every StartRequest, so changes apply at once.
    explicit RequestDispatcher(const Settings& settings, QObject* parent = nullptr);
    // Requests still in flight are abandoned: their transfers stop and nothing is handed back.
    ~RequestDispatcher() override;

    // A handler receives the caller's extra text for the monitor kinds and the searches, and
    // for kinds registered with passExtra; every other handler receives an empty text.
    void registerHandler(RequestKind kind, Handler handler, bool passExtra = false);

    // Main thread only. Returns at once. Proxy settings that cannot be used (ProxyFromSettings)
    // leave the proxy out: the request goes straight to the server.
    void StartRequest(const QString& url, RequestKind kind, const QString& userAgent,
                      const QString& extra = QString(), RequestNotice notice = RequestNotice::Shown);

    // A header of the answer whose handler is running ("" when it has none, or outside a
    // handler); the name is compared without regard to letter case.
    QString answerHeader(const QByteArray& name) const;

    // Requests started and not yet handed back.
    int inFlight() const { return static_cast<int>(pending_.size()); }
    // Abandons the requests of these kinds still in flight: their transfers stop, and neither
    // their handler nor any signal runs for them. Returns how many were abandoned.
    int abandonRequests(const QSet<RequestKind>& kinds);
    // The same for the requests of these kinds that were started with this extra text.
    int abandonRequests(const QSet<RequestKind>& kinds, const QString& extra);
    // Worker threads not yet ended (a worker ends shortly after its hand-back).
    int liveWorkers() const { return static_cast<int>(tasks_.size()); }

    // The longest wait for a connection (name resolution included) before a request ends
    // with 408. Applies to requests started afterwards.
    void setConnectTimeOut(int ms) { connectTimeOutMs_ = ms; }

Q_SIGNALS:
    // StartRequest has sent a request of this kind on its way.
    void requestStarted(kelmora::RequestKind kind);
    // The answer of a request is arriving (see RequestTask::progress).
    void requestProgress(kelmora::RequestKind kind, qint64 received, qint64 total);
    // A request ended without a usable answer (status other than 200); its handler does not run.
    // Not sent for a Quiet request.
    void requestFailed(kelmora::RequestKind kind, const kelmora::RequestResult& result);
    // A handler let an error escape; `message` is its text.
    void handlerFailed(kelmora::RequestKind kind, const QString& message);
    // Last of all for every request handed back: status is the HTTP status (200 on success),
    // the error status received (or 408 for a connect time-out), 0 for a transport failure;
    // extra is the caller's text given to StartRequest; failure the error message the user is
    // shown for it (RequestResult::failureText; empty on success).
    void requestFinished(kelmora::RequestKind kind, int status, const QString& extra, const QString& failure);

public:
    // Hands a request's result back on the main thread: the handler on success, else
    // requestFailed; then requestFinished (public for tests).
    void RequestDone(RequestKind kind, const QString& extra, const RequestResult& result,
                     RequestNotice notice = RequestNotice::Shown);

private:
    struct Pending {
        RequestKind kind;
        QString extra;
        RequestNotice notice;
    };
    int abandonWhere(const std::function<bool(const Pending&)>& matches);

    const Settings& settings_;
    std::map<RequestKind, Handler> handlers_;
    QSet<RequestKind> extraKinds_;
    const RequestResult* current_ = nullptr;  // the result whose handler is running
    std::map<RequestTask*, Pending> pending_;  // started and not yet handed back or abandoned
    int connectTimeOutMs_ = RequestOptions::kDefaultConnectTimeOutMs;
    QSet<RequestTask*> tasks_;  // tasks whose worker has not ended
};

}  // namespace kelmora
