#pragma once
// The fixture of the core tests that run a Session: the session on a test clock, the message
// sink of the test's choice, and the bounded wait until its requests have been handed back.
// The test makes the session (startSession) once its servers run and the program folder is
// prepared.
#include <gtest/gtest.h>

#include <memory>

#include "common/messages.h"
#include "session/session.h"
#include "support/test_clock.h"
#include "support/wait_for.h"

namespace kelmora::test {

// Keeps no message.
class NullSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

template <class Sink = NullSink>
class SessionTest : public ::testing::Test {
protected:
    void TearDown() override { session_.reset(); }

    Session& startSession() {
        session_ = std::make_unique<Session>(sink_, clock_);
        return *session_;
    }

    // Runs the event loop until the session has no request in flight; a failure of the test
    // when requests are still in flight after `timeoutMs`.
    void settle(int timeoutMs = 10000, int sliceMs = 20) {
        if (!RunEventsUntil([this] { return session_->dispatcher.inFlight() == 0; }, timeoutMs, sliceMs))
            ADD_FAILURE() << "requests still in flight";
    }

    Sink sink_;
    TestClock clock_;
    std::unique_ptr<Session> session_;
};

}  // namespace kelmora::test
