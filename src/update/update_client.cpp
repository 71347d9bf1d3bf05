/*
 * Runs one HTTP transfer at a time and turns its signals into workBegin, work and finished.
 * getText() and getFile() both go through start(), which aborts a running transfer, fills
 * RequestOptions from the stored proxy and time-outs and starts a RequestTask. current_ marks the
 * task whose reports still count, while tasks_ also holds aborted ones whose workers are still
 * ending.
 */
#include "update/update_client.h"

#include <QDeadlineTimer>

namespace kelmora {

namespace {
constexpr int kAbandonWaitMs = 3000;
}  // namespace

// libcurl is initialised by the first transfer (TDownThread), not at start: that loads and sets
// up the TLS libraries, megabytes a program that asks nothing yet need not hold.
UpdateClient::UpdateClient(QObject* parent) : QObject(parent) {}

// The deadline is shared, so the loop waits about three seconds in total, not three per task.
// Entries whose task has already been deleted read as null.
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
    // Clearing current_ silences the task, because the handlers set up in start() compare against
    // it.
    current_ = nullptr;
    return true;
}

void UpdateClient::start(const QString& url, const QString& path) {
    abort();
    tasks_.removeAll(nullptr);
    RequestOptions options;
    options.url = url;
    options.userAgent = QString::fromLatin1(kUserAgent);
    options.proxyHost = proxy_.host;
    options.proxyPort = proxy_.port;
    // Without a proxy host no user name or password is handed on, even if they are stored.
    options.proxyBasicAuth = proxy_.basicAuthentication && !proxy_.host.isEmpty();
    if (options.proxyBasicAuth) {
        options.proxyUser = proxy_.username;
        options.proxyPassword = proxy_.password;
    }
    options.readTimeOutMs = readTimeOutMs_;
    options.connectTimeOutMs = connectTimeOutMs_;
    options.followRedirects = true;
    options.outputPath = path;

    auto* task = new RequestTask(options);
    connect(task, &RequestTask::progress, this, [this, task](qint64 received, qint64 total) {
        if (task != current_) return;
        if (received == 0) Q_EMIT workBegin(total);
        else Q_EMIT work(received);
    });
    connect(task, &RequestTask::finished, this, [this, task](const RequestResult& result) {
        if (task != current_) return;
        // Cleared before finished() goes out, so a slot can start the next transfer from inside
        // the signal with nothing left to abort.
        current_ = nullptr;
        UpdateReply reply;
        reply.status = result.receivedStatus;
        if (result.ok()) {
            reply.outcome = UpdateReply::Outcome::Success;
            reply.body = result.body;
        } else if (result.transportError.isEmpty() && result.receivedStatus >= 300) {
            // A 404 without a transport error lands here; status 0 without one becomes a Failure
            // with the text below.
            reply.outcome = UpdateReply::Outcome::HttpError;
        } else {
            reply.outcome = UpdateReply::Outcome::Failure;
            reply.error = result.transportError.isEmpty()
                              ? QStringLiteral("Connection error: no answer (%1)").arg(task->options().url)
                              : result.transportError;
            reply.details = result.transportDetails;
        }
        Q_EMIT finished(reply);
    });
    // The task goes once its worker has ended.
    connect(task, &RequestTask::workerEnded, task, &QObject::deleteLater);
    tasks_.append(task);
    // Set before start(), so a report sent during that call already passes the check against
    // current_.
    current_ = task;
    task->start();
}

}  // namespace kelmora
