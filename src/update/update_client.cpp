#include "update/update_client.h"

#include <QDeadlineTimer>

#include "service/down_thread.h"

namespace kelmora {

namespace {
constexpr int kAbandonWaitMs = 3000;
}  // namespace

UpdateClient::UpdateClient(QObject* parent)
    : QObject(parent), connectTimeOutMs_(TDownThread::kDefaultConnectTimeOutMs) {
    EnsureCurlInitialised();
}

UpdateClient::~UpdateClient() {
    abort();
    const QDeadlineTimer deadline(kAbandonWaitMs);
    for (const QPointer<TDownThread>& w : std::as_const(workers_)) {
        if (w && w->wait(deadline)) delete w.data();
        // A worker still busy after that frees itself when it ends.
    }
}

int UpdateClient::liveWorkers() const {
    int n = 0;
    for (const QPointer<TDownThread>& w : workers_) n += w ? 1 : 0;
    return n;
}

void UpdateClient::getText(const QString& url) { start(url, QString()); }

void UpdateClient::getFile(const QString& url, const QString& path) { start(url, path); }

bool UpdateClient::abort() {
    if (!current_) return false;
    disconnect(current_, nullptr, this, nullptr);
    current_->abandon();
    current_ = nullptr;
    return true;
}

void UpdateClient::start(const QString& url, const QString& path) {
    abort();
    workers_.removeAll(nullptr);
    const bool auth = proxy_.basicAuthentication && !proxy_.host.isEmpty();
    auto* worker = new TDownThread(QString::fromLatin1(kUserAgent), proxy_.host, proxy_.port,
                                   auth ? proxy_.username : QString(), auth ? proxy_.password : QString(), auth,
                                   readTimeOutMs_, this);
    worker->Url = url;
    worker->OutputPath = path;
    worker->setConnectTimeOut(connectTimeOutMs_);
    worker->setFollowRedirects(true);
    worker->OnWorkMax = [this](TDownThread* w, qint64 total) {
        if (w == current_) Q_EMIT workBegin(total);
    };
    worker->OnWorkPos = [this](TDownThread* w, qint64 count) {
        if (w == current_) Q_EMIT work(count);
    };
    worker->OnDone = [this](TDownThread* w, const QString& body, int status, int, const QString&) {
        if (w != current_) return;
        current_ = nullptr;
        UpdateReply reply;
        reply.status = w->HttpStatus;
        if (status >= 200 && status < 300) {
            reply.outcome = UpdateReply::Outcome::Success;
            reply.body = body;
        } else if (w->TransportError.isEmpty() && w->HttpStatus >= 300) {
            reply.outcome = UpdateReply::Outcome::HttpError;
        } else {
            reply.outcome = UpdateReply::Outcome::Failure;
            reply.error = w->TransportError.isEmpty() ? QStringLiteral("Connection error: no answer (%1)").arg(w->Url)
                                                      : w->TransportError;
            reply.details = w->TransportDetails;
        }
        Q_EMIT finished(reply);
    };
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    workers_.append(worker);
    current_ = worker;
    worker->start();
}

}  // namespace kelmora
