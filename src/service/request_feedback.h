#pragma once
// What the user sees of the statistics requests: the progress window's byte gauge follows
// the answer arriving, and a request that fails turns the progress window (when it is shown)
// to its failure state and then shows the error box. An error a handler let escape is shown
// in a box too. Each part of the program that starts requests names its kinds here.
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

private:
    void started();
    void progressed(qint64 received, qint64 total);
    void failed(const RequestResult& result);

    const LanguageTables& language_;
    ViewModel& view_;
    MessageSink& messages_;
    QSet<RequestKind> kinds_;
};

}  // namespace kelmora
