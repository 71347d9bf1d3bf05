#include "service/request_feedback.h"

#include "common/language_tables.h"
#include "common/messages.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/progress.h"

namespace kelmora {

RequestFeedback::RequestFeedback(RequestDispatcher& dispatcher, const LanguageTables& language, ViewModel& view,
                                 MessageSink& messages, QObject* parent)
    : QObject(parent), language_(language), view_(view), messages_(messages) {
    connect(&dispatcher, &RequestDispatcher::requestStarted, this, [this](RequestKind kind) {
        if (follows(kind)) started();
    });
    connect(&dispatcher, &RequestDispatcher::requestProgress, this,
            [this](RequestKind kind, qint64 received, qint64 total) {
                if (follows(kind)) progressed(received, total);
            });
    connect(&dispatcher, &RequestDispatcher::requestFailed, this,
            [this](RequestKind kind, const RequestResult& result) {
                if (follows(kind)) failed(kind, result);
            });
    connect(&dispatcher, &RequestDispatcher::handlerFailed, this, [this](RequestKind kind, const QString& message) {
        if (follows(kind)) messages_.showMessage(MessageType::Error, message);
    });
}

void RequestFeedback::follow(const QSet<RequestKind>& kinds) { kinds_.unite(kinds); }

void RequestFeedback::started() { view_.setValue(progress::kBytes, 0); }

void RequestFeedback::progressed(qint64 received, qint64 total) {
    // Every request in flight moves the one gauge; the first event of an answer sets its size.
    if (received == 0) view_.setMaximum(progress::kBytes, total);
    else view_.setValue(progress::kBytes, received);
}

void RequestFeedback::failed(RequestKind kind, const RequestResult& result) {
    if (view_.isVisible(progress::kWindow, false)) {
        // A status the server sent is an HTTP error; no answer at all (or a connect time-out,
        // reported as 408 without one) is a connection error.
        progress::SetStatus(view_,
                            result.answeredWithStatus() ? language_.text(Txt::HttpError).arg(result.status)
                                                        : language_.msg(Msg::ConnectionError),
                            StatusColor::Red);
        progress::ShowFailed(view_);
    }
    Q_EMIT failing(kind, result);
    // After the progress window shows the failure and the request's owner has ended: the box
    // waits for the user.
    messages_.showDetailedMessage(MessageType::Error, result.failureText(), result.transportDetails);
}

}  // namespace kelmora
