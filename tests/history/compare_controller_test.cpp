// Getting two players for a comparison: live from the sample service, stored from the
// history, a live lookup that fails falling back to the stored state, and the failures.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "history/compare_controller.h"
#include "history/history_fixture.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "sample_service.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Runs comparisons through a CompareController against a local sample service and a history file
// in a temporary directory, and checks the result delivered by the finished signal. SetUp starts
// the service, points setup_ at it and opens the store; a test then builds its own controller from
// these and hands it to run(), which waits for the signal and returns its result. storeCareer puts
// players into the history beforehand, and Row picks single figures out of a result. Stopping or
// slowing the service in mid-test leads to the fallback and failure paths.
class CompareControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadEnglish(setup_.language));
        ASSERT_GT(service_.start(), 0);
        // The address is read only after start() has succeeded, and the controllers are built
        // later still, from the finished setup_.
        setup_.addresses.stats = QString::fromStdString(service_.baseUrl());
        setup_.settings.httpTimeOut = 3000;
        store_ = std::make_unique<HistoryStore>(dir_.filePath(QStringLiteral("history.sqlite")), clock_);
        ASSERT_TRUE(store_->open().ok);
    }

    // Runs one comparison to its end (bounded in time).
    CompareResult run(CompareController& controller, const QString& a, const QString& b, CompareSource source) {
        CompareResult result;
        bool done = false;
        QObject::connect(&controller, &CompareController::finished, [&](const CompareResult& r) {
            result = r;
            done = true;
        });
        controller.start(a, b, source);
        // The result has to come later through the event loop, so a caller is never called back
        // while still inside start().
        EXPECT_FALSE(done) << "finished arrived inside start()";
        // These checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value; after a timeout the default result is returned and the test goes on, already
        // marked as failed.
        EXPECT_TRUE(test::WaitFor([&] { return done; }, 20000)) << "no result in time";
        return result;
    }

    void storeCareer(const QString& pid, const QString& nick, qint64 score, const QDateTime& when) {
        test::Career c;
        c.score = score;
        StoredLookup l = c.lookup(when);
        l.pid = pid;
        l.nick = nick;
        // The main answer is rebuilt so that its pid, nick and score agree with the lookup's own
        // fields. The awards and unlocks answers keep the fixture's pid 45 and nick Foo, whichever
        // player is stored.
        l.answers.main = test::MainAnswerColumns().set("pid", pid).set("nick", nick).set("scor", score).text();
        ASSERT_EQ(store_->store(l).outcome, HistoryStore::StoreResult::Outcome::Stored);
    }

    // First row with this key across all sections, or null when there is none. The pointer leads
    // into r, so it is valid only as long as that result lives.
    static const CompareRow* Row(const CompareResult& r, const QString& key) {
        for (const CompareSection& s : r.comparison.sections)
            for (const CompareRow& row : s.rows)
                if (row.key == key) return &row;
        return nullptr;
    }

    test::TestClock clock_;
    QTemporaryDir dir_;
    CompareSetup setup_;
    sample::SampleService service_;
    // Declared last and therefore destroyed first: the history file is closed before dir_ removes
    // its directory.
    std::unique_ptr<HistoryStore> store_;
};

TEST_F(CompareControllerTest, TwoLivePlayersAreComparedAndKept) {
    CompareController controller(setup_, store_.get(), clock_);
    const CompareResult r = run(controller, QStringLiteral("Havoc_Ranger"), QStringLiteral("Rookie_Ranger"),
                                CompareSource::Live);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.comparison.a.nick, "Havoc_Ranger");
    EXPECT_EQ(r.comparison.a.pid, "45012873");
    EXPECT_EQ(r.comparison.b.nick, "Rookie_Ranger");
    EXPECT_EQ(r.comparison.b.pid, "45619004");
    // An invalid storedAt marks a side that was answered live.
    EXPECT_FALSE(r.comparison.a.storedAt.isValid());
    EXPECT_TRUE(r.notes.isEmpty());
    const CompareRow* rank = Row(r, "rank");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->a, "Brigadier General");
    EXPECT_EQ(rank->difference, "+18");
    EXPECT_EQ(rank->better, BetterSide::A);
    EXPECT_EQ(Row(r, "globalScore")->a, "186420");
    // Both lookups went into the history like any completed lookup.
    EXPECT_EQ(store_->lookups("45012873").size(), 1u);
    EXPECT_EQ(store_->lookups("45619004").size(), 1u);

    controller.storeLookups = false;
    // Havoc_Ranger already has a lookup from the first run, so only a player new to this history
    // can show that nothing was kept.
    ASSERT_TRUE(run(controller, QStringLiteral("Foo Bar"), QStringLiteral("Havoc_Ranger"), CompareSource::Live).ok);
    EXPECT_TRUE(store_->lookups("45481266").empty());
}

TEST_F(CompareControllerTest, APlayerTheServiceDoesNotKnowFailsThatSide) {
    CompareController controller(setup_, store_.get(), clock_);
    const CompareResult r = run(controller, QStringLiteral("Havoc_Ranger"), QStringLiteral("Nobody_Here"),
                                CompareSource::Live);
    EXPECT_FALSE(r.ok);
    // Sides count from 0: 0 is the first player given to start(), 1 the second.
    EXPECT_EQ(r.failedSide, 1);
    EXPECT_EQ(CompareFailureKindName(r.kind), "rejected");
    EXPECT_TRUE(r.message.startsWith("answer rejected: ")) << r.message.toStdString();

    // A name of blanks only counts as no input, and is reported for its own side although the
    // other name is good.
    const CompareResult empty = run(controller, QStringLiteral("   "), QStringLiteral("Havoc_Ranger"), CompareSource::Live);
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.failedSide, 0);
    EXPECT_EQ(CompareFailureKindName(empty.kind), "input");
}

TEST_F(CompareControllerTest, StoredPlayersAreReplayedAndAFailedLookupFallsBack) {
    storeCareer("45", "Foo", 3000, test::Day(1));
    storeCareer("45", "Foo", 3400, test::Day(2));
    storeCareer("46", "Bar", 5000, test::Day(3));
    CompareController controller(setup_, store_.get(), clock_);

    // One side is given by nickname and the other by pid; both forms find a stored player.
    const CompareResult stored = run(controller, QStringLiteral("Foo"), QStringLiteral("46"), CompareSource::Stored);
    ASSERT_TRUE(stored.ok) << stored.message.toStdString();
    EXPECT_EQ(stored.comparison.a.storedAt, test::Day(2)) << "the latest stored lookup";
    EXPECT_EQ(stored.comparison.b.nick, "Bar");
    // The difference is the first side minus the second: 3400 from Foo's later lookup less Bar's
    // 5000 gives -1600. Foo's older 3000 would give -2000.
    EXPECT_EQ(Row(stored, "globalScore")->difference, "-1600");
    // This holds only while no live comparison has run in this test, so it has to stay ahead of
    // the live runs below.
    EXPECT_EQ(service_.requestLog().size(), 0u) << "nothing is sent for stored players";

    const CompareResult missing = run(controller, QStringLiteral("Foo"), QStringLiteral("Nobody"), CompareSource::Stored);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.failedSide, 1);
    EXPECT_EQ(CompareFailureKindName(missing.kind), "not-stored");
    const CompareResult blank = run(controller, QStringLiteral(""), QStringLiteral("Foo"), CompareSource::Stored);
    EXPECT_EQ(blank.failedSide, 0);
    EXPECT_EQ(CompareFailureKindName(blank.kind), "input");

    // The service is gone: the stored player falls back, the other fails the comparison.
    service_.stop();
    const CompareResult down = run(controller, QStringLiteral("Bar"), QStringLiteral("Foo"), CompareSource::Live);
    ASSERT_TRUE(down.ok) << down.message.toStdString();
    EXPECT_EQ(down.comparison.a.storedAt, test::Day(3));
    // One note for each side that fell back, the first player's first. ASSERT protects the
    // indexing that follows.
    ASSERT_EQ(down.notes.size(), 2);
    EXPECT_TRUE(down.notes[0].startsWith("Bar: ")) << down.notes[0].toStdString();
    EXPECT_TRUE(down.notes[0].endsWith("compared with stored " + StoredDate(test::Day(3)))) << down.notes[0].toStdString();

    const CompareResult unknown = run(controller, QStringLiteral("Bar"), QStringLiteral("Havoc_Ranger"),
                                      CompareSource::Live);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.failedSide, 1);
    // Without a stored state to fall back on, the failed request itself is reported, not
    // "not-stored".
    EXPECT_EQ(CompareFailureKindName(unknown.kind), "request");
}

TEST_F(CompareControllerTest, ASlowServiceEndsAtTheDeadline) {
    service_.setLatencyMs(2000);
    // With no history store there is nothing to fall back on, so the timeout reaches the result.
    CompareController controller(setup_, nullptr, clock_);
    // The deadline of 200 ms runs out long before the first answer, which the service holds back
    // for 2000 ms.
    controller.deadlineMs = 200;
    const CompareResult r = run(controller, QStringLiteral("Havoc_Ranger"), QStringLiteral("Foo Bar"),
                                CompareSource::Live);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedSide, 0);
    EXPECT_EQ(CompareFailureKindName(r.kind), "timeout");
}

}  // namespace
}  // namespace kelmora
