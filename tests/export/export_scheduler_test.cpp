// The timed export: its two timers, the lookups they start and what the timed export writes.
#include "export_scheduler_fixture.h"

namespace kelmora::scheduler_test {
namespace {

TEST_F(ExportSchedulerTest, ATimerFiresOnlyWhenItsCountReachesTheInterval) {
    edit([&](Settings& s) { s.geninterv = 3; });
    edit([&](Settings& s) { s.uplinterv = 2; });
    std::vector<std::pair<ExportTimer, TickOutcome>> ticks;
    QObject::connect(&scheduler(), &ExportScheduler::ticked,
                     [&](ExportTimer timer, TickOutcome outcome) { ticks.emplace_back(timer, outcome); });
    for (int tick = 1; tick <= 2; ++tick) {
        EXPECT_EQ(scheduler().TimerAutoGenTimer(), TickOutcome::Counting);
        EXPECT_EQ(scheduler().GenTicks, tick);
    }
    EXPECT_EQ(lookupsAsked_, 0);
    EXPECT_FALSE(scheduler().GenRequested);
    EXPECT_EQ(scheduler().TimerAutoGenTimer(), TickOutcome::LookupStarted);
    EXPECT_EQ(lookupsAsked_, 1) << "the third tick starts the lookup";
    EXPECT_TRUE(scheduler().GenRequested);
    EXPECT_EQ(scheduler().GenTicks, 0);
    EXPECT_FALSE(scheduler().UplRequested) << "each timer has its own flag";
    settle();

    scheduler().TimerAutoUplTimer();
    scheduler().TimerAutoUplTimer();
    EXPECT_EQ(lookupsAsked_, 2);
    EXPECT_TRUE(scheduler().UplRequested);
    EXPECT_EQ(scheduler().UplTicks, 0);
    settle();
    using enum TickOutcome;
    const auto gen = ExportTimer::Generation, upl = ExportTimer::Upload;
    EXPECT_EQ(ticks, (std::vector<std::pair<ExportTimer, TickOutcome>>{
                         {gen, Counting}, {gen, Counting}, {gen, LookupStarted}, {upl, Counting}, {upl, LookupStarted}}))
        << "every tick is reported with what it did";
}

// A count already past the interval (the interval was lowered in the options) fires at the
// next tick, and an interval below one minute counts as one, so neither stops the timer.
TEST_F(ExportSchedulerTest, ACountPastItsIntervalOrAnIntervalBelowOneStillFires) {
    const struct {
        int interval;
        int countBefore;
        TickOutcome outcome;
    } cases[] = {
        {3, 5, TickOutcome::LookupStarted},   // lowered from 10 to 3 at count 5
        {3, 2, TickOutcome::LookupStarted},   // reached exactly
        {3, 1, TickOutcome::Counting},        // not yet
        {0, 0, TickOutcome::LookupStarted},   // every minute
        {-4, 0, TickOutcome::LookupStarted},  // every minute
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", count " << c.countBefore);
        for (const ExportTimer timer : {ExportTimer::Generation, ExportTimer::Upload}) {
            const bool gen = timer == ExportTimer::Generation;
            edit([&](Settings& s) { (gen ? s.geninterv : s.uplinterv) = c.interval; });
            int& count = gen ? scheduler().GenTicks : scheduler().UplTicks;
            count = c.countBefore;
            const int asked = lookupsAsked_;
            const TickOutcome outcome = gen ? scheduler().TimerAutoGenTimer() : scheduler().TimerAutoUplTimer();
            EXPECT_EQ(outcome, c.outcome);
            const bool fired = c.outcome == TickOutcome::LookupStarted;
            EXPECT_EQ(lookupsAsked_, asked + (fired ? 1 : 0));
            EXPECT_EQ(count, fired ? 0 : c.countBefore + 1) << "a fired timer counts from nothing again";
            settle();
        }
    }
}

TEST_F(ExportSchedulerTest, ATickDuringALookupLeavesTheWorkToThatLookup) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 1; });
    session_->lookup.StartLookup(QStringLiteral("45012873"));  // the user's lookup, still running
    EXPECT_EQ(scheduler().TimerAutoGenTimer(), TickOutcome::LeftToRunningLookup);
    EXPECT_EQ(lookupsAsked_, 0) << "no second lookup while one runs";
    EXPECT_TRUE(scheduler().GenRequested);
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 1) << "the running lookup's completion writes the export";

    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 1) << "once it has ended, a tick starts a lookup again";
    settle();
}

// A lookup that fails ends before its box opens: a tick while the box still waits for the
// user (who is away) starts the next lookup instead of being left to the failed one. A
// follow-up answer that cannot be read lets the lookup complete behind its box.
TEST_F(ExportSchedulerTest, ATickWhileAFailedLookupsBoxIsOpenStartsTheNextLookup) {
    const struct {
        const char* name;
        const char* path;
        int status;
        const char* body;
        bool completes;
    } cases[] = {
        {"the service fails", "/ASP/getplayerinfo.aspx", 500, "Internal Server Error", false},
        {"player data without its figures", "/ASP/getplayerinfo.aspx", 200,
         "O\nH\tasof\nD\t1700000000\nH\tpid\tnick\nD\t45012873\tHavoc_Ranger\n$\t30\t$", false},
        {"an unreadable leaderboard row", "/ASP/getleaderboard.aspx", 200,
         "O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\trank\nD\t1\t45012873\tHavoc_Ranger\t10\tlots\n$\t30\t$",
         true},
    };
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 1; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replies_.setOverride([&c](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            // The player's own row only: the Top Ten is asked at the same address.
            if (r.path == c.path && !r.param("pid").empty()) return test::Reply::text(c.body, c.status);
            return std::nullopt;
        });
        const int asked = lookupsAsked_, completed = completions_, boxes = sink_.errors.size();
        std::optional<TickOutcome> tickInBox;
        bool endedInBox = false;
        sink_.whileOpen = [&] {
            endedInBox = test::WaitFor([&] { return !session_->lookup.running(); }, 3000, 10);
            tickInBox = scheduler().TimerAutoGenTimer();
        };
        scheduler().TimerAutoGenTimer();
        ASSERT_TRUE(test::WaitFor([&] { return tickInBox.has_value(); }, 10000, 10)) << "no box opened";
        EXPECT_TRUE(endedInBox) << "the lookup still ran behind its box";
        EXPECT_EQ(*tickInBox, TickOutcome::LookupStarted);
        EXPECT_EQ(lookupsAsked_, asked + 2) << "the tick in the box started the next lookup";
        EXPECT_EQ(completions_, completed + (c.completes ? 1 : 0));
        replies_.setOverride(nullptr);
        settle();
        test::WaitFor([&] { return !session_->lookup.running(); }, 5000, 10);
        EXPECT_GT(sink_.errors.size(), boxes);
        sink_.whileOpen = nullptr;
    }
}

// Closing the progress window mid-lookup ends that lookup for the timers too: the next tick
// that reaches its interval starts a lookup again.
TEST_F(ExportSchedulerTest, ACancelledLookupDoesNotStopTheTimers) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 1; });
    scheduler().TimerAutoGenTimer();
    ASSERT_EQ(lookupsAsked_, 1);
    ASSERT_GT(session_->dispatcher.inFlight(), 0) << "the lookup is still under way";
    session_->lookup.CancelLookup();
    EXPECT_EQ(scheduler().TimerAutoGenTimer(), TickOutcome::LookupStarted);
    EXPECT_EQ(lookupsAsked_, 2) << "the tick after the cancel starts a lookup";
    settle();
    EXPECT_EQ(completions_, 1);
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 3);
    settle();
}

// Apply with both timed exports ticked asks for a lookup twice at once: the later one takes
// over, the completion runs the export steps once, and the timers see the lookup end.
TEST_F(ExportSchedulerTest, ApplyWithBothTimersTickedCompletesOneLookupOnce) {
    UseFtpServer();
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    std::vector<LookupOutcome> outcomes;
    QObject::connect(&session_->lookup, &LookupController::finished,
                     [&](const LookupResult& r) { outcomes.push_back(r.outcome); });
    scheduler().ApplyGeneration(true);
    scheduler().ApplyUpload(true);
    EXPECT_EQ(lookupsAsked_, 2);
    settle();
    awaitUpload();
    EXPECT_EQ(outcomes, (std::vector<LookupOutcome>{LookupOutcome::Cancelled, LookupOutcome::Completed}));
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 2) << "one timed export and one page for the upload: " << exports_.join(u'|');
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    scheduler().StopTimers();
}

TEST_F(ExportSchedulerTest, TimersStartAtFirstActivationAsTheSettingsSay) {
    const struct {
        bool autogen, autoupl;
        int geninterv, uplinterv;
        bool genActive, uplActive;
        int lookups, genAfter, uplAfter;
    } cases[] = {
        {true, true, 0, -5, true, true, 1, 1, 1},
        {true, false, 3, 20, true, false, 1, 3, 20},
        {false, true, 20, 7, false, true, 1, 20, 7},
        {false, false, 20, 20, false, false, 0, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autogen << c.autoupl);
        edit([&](Settings& s) { s.autogen = c.autogen; });
        edit([&](Settings& s) { s.autoupl = c.autoupl; });
        edit([&](Settings& s) { s.geninterv = c.geninterv; });
        edit([&](Settings& s) { s.uplinterv = c.uplinterv; });
        scheduler().GenTicks = scheduler().UplTicks = 0;
        scheduler().GenRequested = scheduler().UplRequested = false;  // the last case's lookup set them
        lookupsAsked_ = 0;
        scheduler().StopTimers();
        scheduler().StartGenTimer();
        scheduler().StartUplTimer();
        EXPECT_EQ(scheduler().TimerAutoGen().isActive(), c.genActive);
        EXPECT_EQ(scheduler().TimerAutoUpl().isActive(), c.uplActive);
        EXPECT_EQ(scheduler().TimerAutoGen().interval(), 60000);
        EXPECT_EQ(lookupsAsked_, c.lookups);
        EXPECT_EQ(settings().geninterv, c.genAfter);
        EXPECT_EQ(settings().uplinterv, c.uplAfter);
        EXPECT_FALSE(scheduler().GenRequested) << "start-up lookups ask for no export";
        EXPECT_FALSE(scheduler().UplRequested);
        settle();
    }
}

TEST_F(ExportSchedulerTest, TheRunningTimersCountMinutesOnTheirOwn) {
    clock_.setTimerIntervalMs(5);
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 3; });
    scheduler().StartGenTimer();  // one lookup at once
    test::WaitFor([this] { return lookupsAsked_ >= 2; }, 5000, 5);
    scheduler().StopTimers();
    EXPECT_EQ(lookupsAsked_, 2) << "the timer itself fired and counted to its interval";
    EXPECT_TRUE(scheduler().GenRequested);
    settle();
}

TEST_F(ExportSchedulerTest, TheStartUpLookupWritesNothingAndTheNextOneWrites) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    scheduler().StartGenTimer();
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(exports_.isEmpty()) << "the start-up lookup writes no file";
    EXPECT_TRUE(scheduler().GenRequested) << "but every completed lookup after it does";

    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_EQ(exports_, QStringList{QStringLiteral("html ") + settings().localpath + QStringLiteral("kelmora.html")});
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora.html")), content_);
    EXPECT_EQ(statuses_.value(statuses_.size() - 1),
              QStringLiteral("Exported on ") + Stamp() + QStringLiteral(" (") +
                  TimeZoneNameAt(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32))) + u')');
    EXPECT_EQ(focusRequests_, 2);
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
}

// The type chooses the export; a CSV export never takes the page's name: a "Filename" ending
// in .html or .htm (any letter case) gives the CSV file the same name ending in .csv.
TEST_F(ExportSchedulerTest, TheExportTypeChoosesWhatTheTimedExportWrites) {
    const struct {
        const char* type;
        const char* filename;
        const char* expected;  // nullptr: nothing written
    } cases[] = {
        {"0", "stats.csv", "html /out/stats.csv"},
        {"1", "stats.csv", "csv /out/stats.csv"},
        {"2", "stats.csv", nullptr},
        {"0", "kelmora.html", "html /out/kelmora.html"},
        {"1", "kelmora.html", "csv /out/kelmora.csv"},
        {"1", "Stats.HTM", "csv /out/Stats.csv"},
        {"1", "page.Html", "csv /out/page.csv"},
        {"1", "stats.txt", "csv /out/stats.txt"},
        {"1", "page.html.bak", "csv /out/page.html.bak"},
        {"1", "html", "csv /out/html"},
    };
    edit([&](Settings& s) { s.localpath = QStringLiteral("/out/"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.filename);
        exports_.clear();
        edit([&](Settings& s) { s.type = QString::fromUtf8(c.type); });
        edit([&](Settings& s) { s.filename = QString::fromUtf8(c.filename); });
        EXPECT_TRUE(scheduler().TimedExport().ok());
        EXPECT_EQ(exports_, c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList());
    }
}

// A failed timed export ends the completion without a box, but the status bar no longer tells
// of the export before it: it says what failed, stamped.
TEST_F(ExportSchedulerTest, AFailedTimedExportEndsTheCompletionAndSaysSoInTheStatusBar) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    ASSERT_TRUE(scheduler().TimedExport().ok());
    ASSERT_TRUE(statuses_.last().startsWith(QStringLiteral("Exported on "))) << statuses_.join(u'|');
    scheduler().GenRequested = true;
    scheduler().UplRequested = true;
    exports_.clear();
    exportError_ = QStringLiteral("Cannot create file \"kelmora.html\".");
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 1) << "no upload after the failed export";
    EXPECT_TRUE(scheduler().UplRequested) << "the flags stay as they were";
    EXPECT_TRUE(sink_.errors.isEmpty()) << "no box";
    EXPECT_EQ(focusRequests_, 0) << "the nickname box does not get the focus";
    EXPECT_EQ(statuses_.last(), exportError_ + QStringLiteral(" (") + Stamp() + QStringLiteral(" (") +
                                    TimeZoneNameAt(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32))) +
                                    QStringLiteral("))"));
}

}  // namespace
}  // namespace kelmora::scheduler_test
