#include "service/request_feedback.h"

#include <QPointer>

#include "common/language_tables.h"
#include "common/messages.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/progress.h"

namespace kelmora {

namespace {

// The texts of the failure boxes open now. A box waits for the user while the other requests
// in flight go on and may fail the same way (a server that went away fails every one of
// them): while a box is open, the same text is not shown in another box on top of it.
class OpenBoxes : public QObject {
public:
    using QObject::QObject;

    void show(MessageSink& messages, const QString& text, const QString& details) {
        if (texts_.contains(text)) return;
        texts_.insert(text);
        const QPointer<OpenBoxes> alive(this);
        messages.showDetailedMessage(MessageType::Error, text, details);
        if (alive) texts_.remove(text);
    }

private:
    QSet<QString> texts_;
};

}  // namespace

RequestFeedback::RequestFeedback(RequestDispatcher& dispatcher, const LanguageTables& language, ViewModel& view,
                                 MessageSink& messages, QObject* parent)
    : QObject(parent), language_(language), view_(view), messages_(messages) {
    auto* open = new OpenBoxes(this);
    connect(&dispatcher, &RequestDispatcher::requestStarted, this, [this](RequestKind kind) {
        if (follows(kind)) started();
    });
    connect(&dispatcher, &RequestDispatcher::requestProgress, this,
            [this](RequestKind kind, qint64 received, qint64 total) {
                if (follows(kind)) progressed(received, total);
            });
    connect(&dispatcher, &RequestDispatcher::requestFailed, this,
            [this, open](RequestKind kind, const RequestResult& result) {
                if (!follows(kind)) return;
                failed(kind, result);
                // After the progress window shows the failure and the request's owner has
                // ended: the box waits for the user.
                open->show(messages_, result.failureText(), result.transportDetails);
            });
    connect(&dispatcher, &RequestDispatcher::handlerFailed, this, [this, open](RequestKind kind, const QString& message) {
        if (!follows(kind)) return;
        Q_EMIT handlerFailing(kind, message);
        open->show(messages_, message, QString());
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
}

}  // namespace kelmora
