#include "service/dispatcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/down_thread.h"
#include "service/progress.h"
#include "service/proxy_choice.h"
#include "service/request.h"

namespace kelmora {

namespace {
constexpr int kAbandonWaitMs = 3000;
}  // namespace

RequestDispatcher::RequestDispatcher(const Settings& settings, const LanguageTables& language,
                                     ViewModel& view, MessageSink& messages, QObject* parent)
    : QObject(parent),
      settings_(settings),
      language_(language),
      view_(view),
      messages_(messages),
      connectTimeOutMs_(TDownThread::kDefaultConnectTimeOutMs) {
    EnsureCurlInitialised();
}

RequestDispatcher::~RequestDispatcher() {
    // Abandoned workers stop their transfer within a moment and hand nothing back; their
    // queued hand-offs to this object go with it.
    for (TDownThread* w : std::as_const(workers_)) {
        disconnect(w, nullptr, this, nullptr);
        w->abandon();
    }
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    const QDeadlineTimer deadline(kAbandonWaitMs);
    for (TDownThread* w : std::as_const(workers_)) {
        if (w->wait(deadline)) {
            delete w;
        }
        // A worker still busy after that frees itself when it ends.
    }
}

void RequestDispatcher::registerHandler(int kind, Handler handler, bool passExtra) {
    handlers_[kind] = std::move(handler);
    if (passExtra) extraKinds_.insert(kind);
    else extraKinds_.remove(kind);
}

QString RequestDispatcher::answerHeader(const QByteArray& name) const {
    for (const QByteArray& line : currentHeaders_) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(line.mid(colon + 1).trimmed());
    }
    return QString();
}

void RequestDispatcher::StartRequest(const QString& url, int kind, const QString& userAgent,
                                     const QString& extra) {
    view_.setValue(progress::kBytes, 0);

    // Proxy settings that cannot be used leave the proxy out (the start has said why).
    const ProxyChoice proxy = ProxyFromSettings(settings_);
    const QString proxyHost = proxy.use ? proxy.host : QString();
    const int proxyPort = proxy.use ? proxy.port : 0;
    // Credentials go to the proxy only when authentication is asked for.
    const bool proxyAuth = proxy.use && proxy.authentication;
    const QString proxyUser = proxyAuth ? proxy.username : QString();
    const QString proxyPassword = proxyAuth ? proxy.password : QString();

    auto* worker = new TDownThread(userAgent, proxyHost, proxyPort, proxyUser, proxyPassword, proxyAuth,
                                   settings_.httpTimeOut, this);
    worker->Kind = kind;
    worker->ExtraText = extra;
    worker->Url = url;
    worker->setConnectTimeOut(connectTimeOutMs_);
    worker->OnWorkMax = [this](TDownThread*, qint64 total) { view_.setMaximum(progress::kBytes, total); };
    worker->OnWorkPos = [this](TDownThread*, qint64 count) { view_.setValue(progress::kBytes, count); };
    worker->OnDone = [this](TDownThread* w, const QString& body, int status, int k, const QString& x) {
        pending_.remove(w);
        currentHeaders_ = w->Headers;
        receivedStatus_ = w->HttpStatus;
        RequestDone(body, status, k, x, w->TransportError, w->TransportDetails);
        currentHeaders_.clear();
        receivedStatus_ = -1;
    };
    // The worker frees itself once its thread has ended.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, this, [this, worker] {
        workers_.remove(worker);
        pending_.remove(worker);
    });
    workers_.insert(worker);
    pending_.insert(worker);
    worker->start();
}

int RequestDispatcher::abandonRequests(const QSet<int>& kinds) {
    int abandoned = 0;
    for (TDownThread* w : pending_.values()) {
        if (!kinds.contains(w->Kind)) continue;
        // A hand-back already queued for this worker sees the flag and does nothing.
        w->abandon();
        pending_.remove(w);
        ++abandoned;
    }
    return abandoned;
}

void RequestDispatcher::RequestDone(const QString& body, int status, int kind, const QString& extra,
                                    const QString& transportError, const QString& transportDetails) {
    QString failure;
    if (status != 200) {
        failure = transportError.isEmpty() ? QStringLiteral("HTTP-Error: %1").arg(status) : transportError;
        if (view_.isVisible(progress::kWindow, false)) {
            // A status the server sent is an HTTP error; no answer at all (or a connect time-out,
            // reported as 408 without one) is a connection error.
            const bool answeredWithStatus = status > 0 && receivedStatus_ != 0;
            progress::SetStatus(view_,
                                answeredWithStatus ? language_.text(Txt::HttpError).arg(status)
                                                   : language_.msg(Msg::ConnectionError),
                                StatusColor::Red);
            progress::ShowFailed(view_);
        }
        // After the progress window shows the failure: the box waits for the user.
        messages_.showDetailedMessage(MessageType::Error, failure, transportDetails);
    } else if (auto it = handlers_.find(kind); it != handlers_.end() && it->second) {
        // The searches carry the text as typed, which their answers are matched against;
        // other kinds get their extra text when they were registered for it.
        const bool withExtra = kind == rkGameMonitorPage || kind == rkBf2MonitorPage || kind == rkNickSearch ||
                               kind == rkPlayerSearch || extraKinds_.contains(kind);
        // A handler reports its own conversion errors; one that escapes still reaches the
        // user instead of ending the program from inside the event loop.
        try {
            it->second(body, withExtra ? extra : QString());
        } catch (const ConversionError& e) {
            messages_.showMessage(MessageType::Error, e.message());
        } catch (const std::exception& e) {
            messages_.showMessage(MessageType::Error, QString::fromUtf8(e.what()));
        }
    }
    Q_EMIT requestFinished(kind, status, extra, failure);
}

}  // namespace kelmora
