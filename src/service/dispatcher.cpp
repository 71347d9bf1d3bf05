#include "service/dispatcher.h"

#include <QDeadlineTimer>

#include "common/conversion.h"
#include "common/settings.h"
#include "service/proxy_choice.h"

namespace kelmora {

namespace {
constexpr int kAbandonWaitMs = 3000;
}  // namespace

// libcurl is initialised by the first transfer (TDownThread), not here at start: that sets up
// the TLS libraries, megabytes a program that has asked nothing yet need not hold.
RequestDispatcher::RequestDispatcher(const Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

RequestDispatcher::~RequestDispatcher() {
    // Every transfer is told to stop first, so that they all stop at the same time; a worker
    // still busy after the wait frees itself when it ends.
    for (RequestTask* task : std::as_const(tasks_)) {
        disconnect(task, nullptr, this, nullptr);
        task->abort();
    }
    const QDeadlineTimer deadline(kAbandonWaitMs);
    for (RequestTask* task : std::as_const(tasks_)) {
        task->waitForWorker(deadline);
        delete task;
    }
}

void RequestDispatcher::registerHandler(RequestKind kind, Handler handler, bool passExtra) {
    handlers_[kind] = std::move(handler);
    if (passExtra) extraKinds_.insert(kind);
    else extraKinds_.remove(kind);
}

QString RequestDispatcher::answerHeader(const QByteArray& name) const {
    return current_ ? current_->header(name) : QString();
}

void RequestDispatcher::StartRequest(const QString& url, RequestKind kind, const QString& userAgent,
                                     const QString& extra, RequestNotice notice) {
    Q_EMIT requestStarted(kind);

    // Proxy settings that cannot be used leave the proxy out (the start has said why).
    RequestOptions options = RequestOptionsFor(url, kind, settings_);
    options.userAgent = userAgent;
    options.connectTimeOutMs = connectTimeOutMs_;

    auto* task = new RequestTask(options);
    connect(task, &RequestTask::progress, this,
            [this, kind](qint64 received, qint64 total) { Q_EMIT requestProgress(kind, received, total); });
    connect(task, &RequestTask::finished, this, [this, task](const RequestResult& result) {
        const auto it = pending_.find(task);
        if (it == pending_.end()) return;
        const Pending request = it->second;
        pending_.erase(it);
        RequestDone(request.kind, request.extra, result, request.notice);
    });
    // The task goes once its worker has ended.
    connect(task, &RequestTask::workerEnded, this, [this, task] {
        pending_.erase(task);
        tasks_.remove(task);
        task->deleteLater();
    });
    tasks_.insert(task);
    pending_[task] = Pending{kind, extra, notice};
    task->start();
}

int RequestDispatcher::abandonRequests(const QSet<RequestKind>& kinds) {
    return abandonWhere([&kinds](const Pending& p) { return kinds.contains(p.kind); });
}

int RequestDispatcher::abandonRequests(const QSet<RequestKind>& kinds, const QString& extra) {
    return abandonWhere([&](const Pending& p) { return kinds.contains(p.kind) && p.extra == extra; });
}

int RequestDispatcher::abandonWhere(const std::function<bool(const Pending&)>& matches) {
    int abandoned = 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!matches(it->second)) {
            ++it;
            continue;
        }
        // A hand-back already queued for this task sees it aborted and does nothing.
        it->first->abort();
        it = pending_.erase(it);
        ++abandoned;
    }
    return abandoned;
}

void RequestDispatcher::RequestDone(RequestKind kind, const QString& extra, const RequestResult& result,
                                    RequestNotice notice) {
    if (result.status != 200) {
        if (notice == RequestNotice::Shown) Q_EMIT requestFailed(kind, result);
    } else if (auto it = handlers_.find(kind); it != handlers_.end() && it->second) {
        // The searches carry the text as typed, which their answers are matched against;
        // other kinds get their extra text when they were registered for it.
        const bool withExtra = kind == RequestKind::GameMonitorPage || kind == RequestKind::Bf2MonitorPage ||
                               kind == RequestKind::NickSearch || kind == RequestKind::PlayerSearch ||
                               extraKinds_.contains(kind);
        // A handler reports its own conversion errors; one that escapes is handed on instead
        // of ending the program from inside the event loop.
        const RequestResult* outer = current_;
        current_ = &result;
        try {
            it->second(result.body, withExtra ? extra : QString());
        } catch (const ConversionError& e) {
            Q_EMIT handlerFailed(kind, e.message());
        } catch (const std::exception& e) {
            Q_EMIT handlerFailed(kind, QString::fromUtf8(e.what()));
        }
        current_ = outer;
    }
    Q_EMIT requestFinished(kind, result.status, extra, result.status == 200 ? QString() : result.failureText());
}

}  // namespace kelmora
