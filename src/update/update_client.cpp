#include "update/update_client.h"

#include <QDeadlineTimer>

namespace kelmora {

namespace {
constexpr int kAbandonWaitMs = 3000;
}  // namespace

UpdateClient::UpdateClient(QObject* parent) : QObject(parent) { EnsureCurlInitialised(); }

UpdateClient::~UpdateClient() {
    abort();
    const QDeadlineTimer deadline(kAbandonWaitMs);
    for (const QPointer<RequestTask>& task : std::as_const(tasks_)) {
        if (!task) continue;
        // A worker still busy after the wait frees itself when it ends.
        task->waitForWorker(deadline);
        delete task.data();
    }
}

int UpdateClient::liveWorkers() const {
    int n = 0;
    for (const QPointer<RequestTask>& task : tasks_) n += task ? 1 : 0;
    return n;
}

void UpdateClient::getText(const QString& url) { start(url, QString()); }

void UpdateClient::getFile(const QString& url, const QString& path) { start(url, path); }

bool UpdateClient::abort() {
    if (!current_) return false;
    current_->abort();
    current_ = nullptr;
    return true;
}

void UpdateClient::start(const QString& url, const QString& path) {
    abort();
    tasks_.removeAll(nullptr);
    RequestSpec spec;
    spec.url = url;
    spec.userAgent = QString::fromLatin1(kUserAgent);
    spec.proxyHost = proxy_.host;
    spec.proxyPort = proxy_.port;
    spec.proxyBasicAuth = proxy_.basicAuthentication && !proxy_.host.isEmpty();
    if (spec.proxyBasicAuth) {
        spec.proxyUser = proxy_.username;
        spec.proxyPassword = proxy_.password;
    }
    spec.readTimeOutMs = readTimeOutMs_;
    spec.connectTimeOutMs = connectTimeOutMs_;
    spec.followRedirects = true;
    spec.outputPath = path;

    auto* task = new RequestTask(spec);
    connect(task, &RequestTask::progress, this, [this, task](qint64 received, qint64 total) {
        if (task != current_) return;
        if (received == 0) Q_EMIT workBegin(total);
        else Q_EMIT work(received);
    });
    connect(task, &RequestTask::finished, this, [this, task](const RequestResult& result) {
        if (task != current_) return;
        current_ = nullptr;
        UpdateReply reply;
        reply.status = result.receivedStatus;
        if (result.ok()) {
            reply.outcome = UpdateReply::Outcome::Success;
            reply.body = result.body;
        } else if (result.transportError.isEmpty() && result.receivedStatus >= 300) {
            reply.outcome = UpdateReply::Outcome::HttpError;
        } else {
            reply.outcome = UpdateReply::Outcome::Failure;
            reply.error = result.transportError.isEmpty()
                              ? QStringLiteral("Connection error: no answer (%1)").arg(task->spec().url)
                              : result.transportError;
            reply.details = result.transportDetails;
        }
        Q_EMIT finished(reply);
    });
    // The task goes once its worker has ended.
    connect(task, &RequestTask::workerEnded, task, &QObject::deleteLater);
    tasks_.append(task);
    current_ = task;
    task->start();
}

}  // namespace kelmora
