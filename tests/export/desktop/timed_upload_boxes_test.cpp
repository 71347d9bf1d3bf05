// A timed upload that fails at every interval: at most one box for that failure is open at a
// time, the later failures show in the status bar, and the timers go on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include "export/export_scheduler.h"
#include "support/desktop/desktop_fixture.h"
#include "support/test_clock.h"

using namespace kelmora;
using namespace kelmora::test;

namespace {

int OpenBoxes() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++open;
    return open;
}

}  // namespace

TEST_F(DesktopFixture, AFailingTimedUploadKeepsOneBoxOpenAndTheTimersGoOn) {
    showProgram();
    boxes().answer = false;  // the user is away: the box stays open
    session().config.changeUnsaved([](Settings& s) {
        s.autoupl = true;
        s.uplinterv = 1;
        s.ftpHost = QStringLiteral("127.0.0.1");
        s.ftpPort = QStringLiteral("1");  // nothing listens there
    });
    ExportScheduler& scheduler = session().exportScheduler;
    int failures = 0;
    QObject::connect(&scheduler, &ExportScheduler::uploadFailed, [&] { ++failures; });
    clock_.setTimerIntervalMs(250);
    main().findChild<QComboBox*>(QStringLiteral("Ed_Username"))->setEditText(QStringLiteral("Havoc_Ranger"));
    scheduler.ApplyUpload(true);

    // The box's own event loop runs while it waits for the user, so the watching is done by
    // timers; after a few intervals the user answers it.
    int mostOpen = 0;
    int failuresWhileOpen = -1;
    QTimer sampler;
    sampler.setInterval(40);
    QObject::connect(&sampler, &QTimer::timeout, [&] { mostOpen = std::max(mostOpen, OpenBoxes()); });
    sampler.start();
    // The user comes back once four more intervals have failed (or after 15 s, on a slow machine).
    QTimer answer;
    QElapsedTimer away;
    away.start();
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (failures < 5 && away.elapsed() < 15000) return;
        answer.stop();
        failuresWhileOpen = failures;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(QMessageBox::Ok);
    });
    answer.start(100);
    ASSERT_TRUE(desktop::WaitUntil([&] { return failuresWhileOpen >= 0; }, 30000));
    sampler.stop();
    EXPECT_GE(failuresWhileOpen, 4) << "the timer stopped while the box was open";
    EXPECT_EQ(mostOpen, 1) << "one box for one kind of failure";
    EXPECT_TRUE(scheduler.TimerAutoUpl().isActive());
    ASSERT_GE(boxes().sightings().size(), 1);
    EXPECT_TRUE(boxes().sightings().first().onTop) << boxes().sightings().first().stackTopFirst.toStdString();
    EXPECT_TRUE(session().view.text(QStringLiteral("SB_Status")).startsWith(boxes().sightings().first().text))
        << "the status bar reports the failures";

    // The timer goes on after the answer; the test stops it.
    scheduler.ApplyUpload(false);
    EXPECT_TRUE(desktop::WaitUntil([] { return OpenBoxes() == 0; }, 5000));
}
