#pragma once
// The one request dispatcher: every statistics and monitor request goes through StartRequest,
// runs on a worker thread of its own (TDownThread, libcurl) and comes back to the main thread,
// where RequestDone reports a failure or calls the handler registered for its kind.
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <map>

namespace kelmora {

struct Settings;
struct LanguageTables;
class ViewModel;
class MessageSink;
class TDownThread;

class RequestDispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& body, const QString& extra)>;

    // Reads the proxy and time-out settings at every StartRequest, so changes apply at once.
    RequestDispatcher(const Settings& settings, const LanguageTables& language, ViewModel& view,
                      MessageSink& messages, QObject* parent = nullptr);
    // Requests still in flight are abandoned: their transfers stop and nothing is handed back.
    ~RequestDispatcher() override;

    // A handler receives the caller's extra text for the monitor kinds (10 and 11) and for
    // kinds registered with passExtra; every other handler receives an empty text.
    void registerHandler(int kind, Handler handler, bool passExtra = false);

    // Main thread only. Returns at once. Proxy settings that cannot be used (ProxyFromSettings)
    // leave the proxy out: the request goes straight to the server.
    void StartRequest(const QString& url, int kind, const QString& userAgent,
                      const QString& extra = QString());

    // A header of the answer whose handler is running ("" when it has none, or outside a
    // handler); the name is compared without regard to letter case.
    QString answerHeader(const QByteArray& name) const;

    // Requests started and not yet handed back.
    int inFlight() const { return static_cast<int>(pending_.size()); }
    // Abandons the requests of these kinds still in flight: their transfers stop, and neither
    // their handler nor requestFinished runs for them. Returns how many were abandoned.
    int abandonRequests(const QSet<int>& kinds);
    // Worker threads not yet freed (a worker frees itself shortly after its hand-back).
    int liveWorkers() const { return static_cast<int>(workers_.size()); }

    // The longest wait for a connection (name resolution included) before a request ends
    // with 408. Applies to requests started afterwards.
    void setConnectTimeOut(int ms) { connectTimeOutMs_ = ms; }

Q_SIGNALS:
    // After RequestDone has run for a request: status is the HTTP status (200 on success),
    // the error status received (or 408 for a connect time-out), 0 for a transport failure; extra is the
    // caller's text given to StartRequest; failure the error message the user was shown (empty on success).
    void requestFinished(int kind, int status, const QString& extra, const QString& failure);

public:
    // Called on the main thread by the worker hand-off (public for tests). A non-empty
    // transportError (status 0) is a request that got no usable answer at all; the transfer
    // library's own words about it are transportDetails.
    void RequestDone(const QString& body, int status, int kind, const QString& extra,
                     const QString& transportError, const QString& transportDetails = QString());

private:
    const Settings& settings_;
    const LanguageTables& language_;
    ViewModel& view_;
    MessageSink& messages_;
    std::map<int, Handler> handlers_;
    QSet<int> extraKinds_;
    QList<QByteArray> currentHeaders_;
    int receivedStatus_ = -1;  // the status the server sent for the request being handed back (0: none)
    QSet<TDownThread*> pending_;  // started and not yet handed back or abandoned
    int connectTimeOutMs_;
    QSet<TDownThread*> workers_;
};

}  // namespace kelmora
