// No exception leaves an event handler: the application reports it through the program's
// message box and goes on delivering events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <stdexcept>

#include "app/guarded_application.h"
#include "common/conversion.h"
#include "support/program_fixture.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

class EventGuard : public test::ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ASSERT_NE(qobject_cast<GuardedApplication*>(qApp), nullptr) << "the tests run under the program's application";
        startProgram();
        sink_.messages.clear();
    }

    // Runs `slot` as a queued call on the main window, as a signal of another thread or a
    // timer would.
    void queue(std::function<void()> slot) {
        QMetaObject::invokeMethod(&main(), std::move(slot), Qt::QueuedConnection);
    }
    void drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(EventGuard, AThrowingSlotIsReportedAndTheProgramGoesOn) {
    const struct {
        const char* what;
        std::function<void()> slot;
        const char* named;  // in the message
    } cases[] = {
        {"conversion error", [] { throw ConversionError(QStringLiteral("'' is not a valid integer value")); },
         "'' is not a valid integer value"},
        {"standard exception", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {"anything else", [] { throw 42; }, "unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sink_.messages.clear();
        bool after = false;
        queue(c.slot);
        queue([&] { after = true; });
        ASSERT_TRUE(test::WaitFor([&] { return after && !sink_.messages.isEmpty(); }, 5000));
        drain();
        ASSERT_EQ(sink_.messages.size(), 1);
        EXPECT_EQ(sink_.messages[0].type, MessageType::Error);
        EXPECT_TRUE(sink_.messages[0].text.startsWith("Kelmora met an unexpected error and carried on: "))
            << sink_.messages[0].text.toStdString();
        EXPECT_TRUE(sink_.messages[0].text.contains(QString::fromUtf8(c.named), Qt::CaseInsensitive))
            << sink_.messages[0].text.toStdString();
    }

    // The program still works: a timer fires and the main window answers.
    bool fired = false;
    QTimer::singleShot(0, &main(), [&] { fired = true; });
    ASSERT_TRUE(test::WaitFor([&] { return fired; }, 5000));
    EXPECT_TRUE(sink_.messages.size() == 1);
}

// A handler that fails on every event (a repaint, a timer) does not bury the user under boxes:
// failures that come while one report waits give no second box.
TEST_F(EventGuard, ABurstOfFailuresGivesOneMessage) {
    for (int i = 0; i < 5; ++i) queue([] { throw std::runtime_error("again"); });
    bool after = false;
    queue([&] { after = true; });
    ASSERT_TRUE(test::WaitFor([&] { return after; }, 5000));
    drain();
    EXPECT_EQ(sink_.messages.size(), 1);

    // Once it has been shown, the next failure is reported again.
    queue([] { throw std::runtime_error("later"); });
    ASSERT_TRUE(test::WaitFor([&] { return sink_.messages.size() == 2; }, 5000));
    EXPECT_TRUE(sink_.messages[1].text.contains("later"));
}

}  // namespace
}  // namespace kelmora
