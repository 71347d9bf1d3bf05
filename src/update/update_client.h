#pragma once
// The updater's HTTP client: one transfer at a time as a RequestTask, following redirects,
// through the proxy handed over by the updater and with a read time-out. Its progress and
// result arrive on the thread that owns it.
#include <QObject>
#include <QPointer>
#include <QString>

#include "common/settings_keys.h"
#include "service/request_task.h"

namespace kelmora {

struct UpdaterProxy {
    QString host;  // empty: no proxy
    int port = 0;
    QString username;
    QString password;  // unscrambled
    bool basicAuthentication = false;
    bool operator==(const UpdaterProxy&) const = default;
};

struct UpdateReply {
    enum class Outcome { Success, HttpError, Failure };
    Outcome outcome = Outcome::Failure;
    int status = 0;   // the status the server sent (0: none)
    QString body;     // the answer text (text requests only)
    QString error;    // what went wrong when outcome is Failure
    QString details;  // the transfer library's own words about it
    bool ok() const { return outcome == Outcome::Success; }
};

class UpdateClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kUserAgent = "HTTP/1.1";
    explicit UpdateClient(QObject* parent = nullptr);
    ~UpdateClient() override;

    void setProxy(const UpdaterProxy& proxy) { proxy_ = proxy; }
    const UpdaterProxy& proxy() const { return proxy_; }
    // The longest wait for the next bytes once connected (0: none), and for a connection.
    void setReadTimeOut(int ms) { readTimeOutMs_ = ms; }
    void setConnectTimeOut(int ms) { connectTimeOutMs_ = ms; }

    // Start one transfer; a running one is aborted first. The answer of getFile goes to a
    // temporary file in path's folder and replaces path only when complete.
    void getText(const QString& url);
    void getFile(const QString& url, const QString& path);

    // Stops the running transfer: nothing more is reported for it, and a file download leaves
    // its target untouched. Returns true when a transfer was running.
    bool abort();
    bool busy() const { return current_ != nullptr; }
    // Worker threads not yet ended (an aborted one ends shortly after its abort).
    int liveWorkers() const;

Q_SIGNALS:
    void workBegin(qint64 total);  // total: announced length, 0 when unknown
    void work(qint64 count);
    void finished(const kelmora::UpdateReply& reply);

private:
    void start(const QString& url, const QString& path);

    UpdaterProxy proxy_;
    int readTimeOutMs_ = keys::HttpTimeOut.number;
    int connectTimeOutMs_ = RequestOptions::kDefaultConnectTimeOutMs;
    RequestTask* current_ = nullptr;
    QList<QPointer<RequestTask>> tasks_;  // tasks whose worker has not ended
};

}  // namespace kelmora
