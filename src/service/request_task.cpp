/*
 * Runs one transfer on a worker thread and passes its events on as signals. start() hands the
 * worker two callbacks, and `running_` gates both: it is true from start() until the result
 * arrives or abort() clears it, so whatever comes later is dropped. The task holds the worker
 * through a QPointer, which turns null once the worker has been deleted.
 */
#include "service/request_task.h"

#include "service/down_thread.h"

namespace kelmora {

QString RequestResult::failureText() const {
    return transportError.isEmpty() ? QStringLiteral("HTTP-Error: %1").arg(status) : transportError;
}

QString RequestResult::header(const QByteArray& name) const {
    for (const QByteArray& line : headers) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(line.mid(colon + 1).trimmed());
    }
    return QString();
}

RequestTask::RequestTask(const RequestOptions& options, QObject* parent) : QObject(parent), options_(options) {
    qRegisterMetaType<kelmora::RequestResult>();
}

RequestTask::~RequestTask() {
    abort();
    if (!worker_) return;
    disconnect(worker_, nullptr, this, nullptr);
    if (worker_->isFinished()) delete worker_.data();
    // A worker still busy stops within a moment and frees itself when its thread ends.
}

void RequestTask::start() {
    if (worker_) return;
    TDownThread::Events events;
    events.progress = [this](qint64 received, qint64 total) {
        if (running_) Q_EMIT progress(received, total);
    };
    events.done = [this](const RequestResult& result) {
        if (!running_) return;
        // Cleared before the signal, so a slot that calls running() or abort() already sees the
        // request as ended.
        running_ = false;
        Q_EMIT finished(result);
    };
    auto* worker = new TDownThread(options_, this, std::move(events));
    // The worker frees itself once its thread has ended, whoever owns the task by then.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, &RequestTask::workerEnded);
    worker_ = worker;
    running_ = true;
    worker->start();
}

bool RequestTask::abort() {
    if (worker_) worker_->abort();
    const bool wasRunning = running_;
    running_ = false;
    return wasRunning;
}

bool RequestTask::workerAlive() const { return worker_ && !worker_->isFinished(); }

bool RequestTask::waitForWorker(QDeadlineTimer deadline) { return !worker_ || worker_->wait(deadline); }

}  // namespace kelmora
