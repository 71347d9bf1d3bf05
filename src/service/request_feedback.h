#pragma once
// What the user sees of the statistics requests: the progress window's byte gauge follows
// the answer arriving, and a request that fails turns the progress window (when it is shown)
// to its failure state, says so (`failing`) and then shows the error box. An error a handler let escape is said
// (`handlerFailing`) and shown in a box too. Each part of the program that starts requests names its kinds here.
#include <QObject>
#include <QSet>

#include "service/request.h"
#include "service/request_task.h"

namespace kelmora {

struct LanguageTables;
class MessageSink;
class RequestDispatcher;
class ViewModel;

class RequestFeedback : public QObject {
    Q_OBJECT
public:
    RequestFeedback(RequestDispatcher& dispatcher, const LanguageTables& language, ViewModel& view,
                    MessageSink& messages, QObject* parent = nullptr);

    // The requests of these kinds get the gauge and the failure boxes from now on.
    void follow(const QSet<RequestKind>& kinds);
    bool follows(RequestKind kind) const { return kinds_.contains(kind); }

Q_SIGNALS:
    // A followed request failed. Sent before its error box is shown, since the box may wait
    // for the user: whatever waits for the request ends first, so a failure nobody answers
    // holds up nothing else (the next timed lookup).
    void failing(kelmora::RequestKind kind, const kelmora::RequestResult& result);
    // A followed request's answer handler let an error escape, so whatever it was to finish
    // never will. Sent before the error's box, like `failing`.
    void handlerFailing(kelmora::RequestKind kind, const QString& message);

private:
    void started();
    void progressed(qint64 received, qint64 total);
    void failed(RequestKind kind, const RequestResult& result);

    const LanguageTables& language_;
    ViewModel& view_;
    MessageSink& messages_;
    QSet<RequestKind> kinds_;
};

}  // namespace kelmora
