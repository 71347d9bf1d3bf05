// The failure boxes of the requests while a box is open: the user has not answered it yet,
// and the other requests in flight fail meanwhile (their answers arrive in the box's own
// event loop).
#include "service/request_feedback.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "support/qstring_printer.h"

using namespace kelmora;

namespace {

// A box stays "open" while `whileOpen` runs for it, as the real box runs its event loop.
class OpenBoxSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override { showDetailedMessage(type, text, QString()); }
    void showDetailedMessage(MessageType, const QString& text, const QString&) override {
        shown.push_back(text);
        if (whileOpen) {
            auto during = std::move(whileOpen);
            whileOpen = nullptr;
            during();
        }
    }
    std::vector<QString> shown;
    std::function<void()> whileOpen;
};

RequestResult Failure(const QString& transportError) {
    RequestResult r;
    r.transportError = transportError;
    return r;
}

RequestResult HttpFailure(int status) {
    RequestResult r;
    r.status = r.receivedStatus = status;
    return r;
}

class RequestFeedbackBoxes : public ::testing::Test {
protected:
    RequestFeedbackBoxes() : dispatcher(settings), feedback(dispatcher, language, view, sink) {
        feedback.follow({RequestKind::PlayerInfo, RequestKind::Awards, RequestKind::Unlocks});
    }

    Settings settings;
    LanguageTables language;
    ViewModel view;
    OpenBoxSink sink;
    RequestDispatcher dispatcher;
    RequestFeedback feedback;
};

TEST_F(RequestFeedbackBoxes, AFailureAlreadyInAnOpenBoxIsNotShownAgainOnTopOfIt) {
    const QString cut = QStringLiteral("the connection ended without a complete answer");
    sink.whileOpen = [&] {
        // Three more requests fail while the first box waits: two the same way, one otherwise,
        // and one failure of a handler that is already on screen in the same words.
        emit dispatcher.requestFailed(RequestKind::Awards, Failure(cut));
        emit dispatcher.requestFailed(RequestKind::Unlocks, Failure(cut));
        emit dispatcher.requestFailed(RequestKind::Unlocks, HttpFailure(500));
        emit dispatcher.handlerFailed(RequestKind::Awards, cut);
    };
    emit dispatcher.requestFailed(RequestKind::PlayerInfo, Failure(cut));
    EXPECT_EQ(sink.shown, (std::vector<QString>{cut, QStringLiteral("HTTP-Error: 500")}));

    // Once the box is closed, the next such failure gets its box again.
    emit dispatcher.requestFailed(RequestKind::Awards, Failure(cut));
    EXPECT_EQ(sink.shown.size(), 3u);
    EXPECT_EQ(sink.shown.back(), cut);
}

TEST_F(RequestFeedbackBoxes, FailuresOneAfterAnotherEachGetTheirBox) {
    // Nothing is open in between: the same failure twice is shown twice.
    emit dispatcher.requestFailed(RequestKind::PlayerInfo, HttpFailure(503));
    emit dispatcher.requestFailed(RequestKind::PlayerInfo, HttpFailure(503));
    emit dispatcher.handlerFailed(RequestKind::Awards, QStringLiteral("No Hex-Number"));
    EXPECT_EQ(sink.shown, (std::vector<QString>{QStringLiteral("HTTP-Error: 503"), QStringLiteral("HTTP-Error: 503"),
                                                QStringLiteral("No Hex-Number")}));
}

}  // namespace
