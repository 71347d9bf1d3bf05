// The friends' watch against a loopback service answering like the sample service (its live
// server list and the Game-Monitor pages), on a test clock: a friend coming online is reported
// once with the server and map, not again within the hour, not at the first refresh and not
// with notifications off; ticks do not overlap and a failing list backs off.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "common/settings.h"
#include "community/friend_watch.h"
#include "service/request.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/test_clock.h"
#include "support/test_http_server.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

constexpr qint64 kMinute = FriendWatch::kMinuteMs;
const QString kRanger = QStringLiteral("RangerDanger");

class FriendWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int page = 1; page <= 5; ++page)
            server_.on("/bf2/v1/servers/" + std::to_string(page), [this](const test::RecordedRequest& r) { return replies_(r); });
        for (const char* path : {"/search.php", "/index.php", "/ASP/getplayerinfo.aspx", "/ASP/searchforplayers.aspx"})
            server_.on(path, [this](const test::RecordedRequest& r) { return replies_(r); });
        ASSERT_GT(server_.start(), 0);
        addresses_.serverList = addresses_.gameMonitor = addresses_.bf2Monitor = addresses_.stats = server_.baseUrl();
        settings_.watch = true;
        settings_.source = 2;
        watch_ = std::make_unique<FriendWatch>(FriendWatchParts{settings_, addresses_, clock_});
        // RangerDanger plays on the sample's second server; GeneralHavoc is not on any.
        watch_->friends = [] {
            return std::vector<WatchedFriend>{{kRanger, QStringLiteral("45230911")},
                                              {QStringLiteral("GeneralHavoc"), QStringLiteral("45377120")}};
        };
        QObject::connect(watch_.get(), &FriendWatch::friendCameOnline, [this](const FriendOnline& o) { events_.push_back(o); });
        QObject::connect(watch_.get(), &FriendWatch::watchFailing, [this](int minutes) { failing_.push_back(minutes); });
        QObject::connect(watch_.get(), &FriendWatch::watchRecovered, [this] { ++recovered_; });
    }

    void TearDown() override {
        watch_.reset();
        server_.stop();
    }

    // The live list as the sample has it, or (hidden) with nobody on it.
    void setListEmpty(bool empty) {
        replies_.setOverride([empty](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (empty && r.path.rfind("/bf2/v1/servers/", 0) == 0) return test::Reply::text("[]");
            return std::nullopt;
        });
    }
    void setListStatus(int status) {
        replies_.setOverride([status](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (r.path.rfind("/bf2/v1/servers/", 0) == 0) return test::Reply::text("busy", status);
            return std::nullopt;
        });
    }

    // One due refresh, waited for.
    void refresh() {
        ASSERT_TRUE(watch_->Poll()) << "no refresh was due";
        ASSERT_TRUE(test::WaitFor([this] { return !watch_->busy(); }, 10000));
    }
    void advanceMinutes(qint64 minutes) { clock_.advanceMs(minutes * kMinute); }
    size_t requestsStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& r : server_.requests()) n += r.path.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    test::TestHttpServer server_;
    test::SampleReplies replies_;
    test::TestClock clock_;
    Settings settings_;
    ServiceAddresses addresses_;
    std::unique_ptr<FriendWatch> watch_;
    std::vector<FriendOnline> events_;
    std::vector<int> failing_;
    int recovered_ = 0;
};

TEST_F(FriendWatchTest, FriendComingOnlineIsReportedOnceAnHourWithServerAndMap) {
    setListEmpty(true);
    watch_->applySettings();
    refresh();
    EXPECT_TRUE(watch_->onlineFriends().empty());

    setListEmpty(false);
    advanceMinutes(3);
    refresh();
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].nick, kRanger);
    EXPECT_EQ(events_[0].servername, "Kelmora Sample Server #2 [Conquest]");
    EXPECT_EQ(events_[0].serverip, "127.0.0.1");
    EXPECT_EQ(events_[0].serverport, "16569");
    EXPECT_EQ(events_[0].map, "Wake Island 2007");
    ASSERT_EQ(watch_->onlineFriends().size(), 1u);
    EXPECT_EQ(watch_->onlineFriends()[0].nick, kRanger);

    // Still online: nothing new. Offline and back within the hour: nothing either.
    advanceMinutes(3);
    refresh();
    setListEmpty(true);
    advanceMinutes(3);
    refresh();
    EXPECT_TRUE(watch_->onlineFriends().empty());
    setListEmpty(false);
    advanceMinutes(3);
    refresh();
    EXPECT_EQ(events_.size(), 1u);

    // An hour after the report the next coming online is reported again.
    setListEmpty(true);
    advanceMinutes(48);
    refresh();
    setListEmpty(false);
    advanceMinutes(3);
    refresh();
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(requestsStartingWith("/ASP/"), 0u) << "a watch refresh asks for no statistics";
}

TEST_F(FriendWatchTest, NoReportAtTheFirstRefreshNorWithNotificationsOff) {
    struct Case {
        const char* what;
        bool notify;
        bool emptyFirst;
    };
    for (const Case c : {Case{"online at the first refresh", true, false}, Case{"notifications off", false, true}}) {
        SCOPED_TRACE(c.what);
        events_.clear();
        settings_.notify = c.notify;
        watch_ = std::make_unique<FriendWatch>(FriendWatchParts{settings_, addresses_, clock_});
        watch_->friends = [] { return std::vector<WatchedFriend>{{kRanger, QStringLiteral("45230911")}}; };
        QObject::connect(watch_.get(), &FriendWatch::friendCameOnline, [this](const FriendOnline& o) { events_.push_back(o); });
        setListEmpty(c.emptyFirst);
        watch_->applySettings();
        refresh();
        setListEmpty(false);
        advanceMinutes(3);
        refresh();
        EXPECT_TRUE(events_.empty());
        // The tray still learns who is online.
        ASSERT_EQ(watch_->onlineFriends().size(), 1u);
        EXPECT_EQ(watch_->onlineFriends()[0].servername, "Kelmora Sample Server #2 [Conquest]");
    }
}

TEST_F(FriendWatchTest, TicksNeverOverlapNorComeMoreOftenThanTheInterval) {
    settings_.watchMinutes = 0;  // taken as 1
    watch_->applySettings();
    ASSERT_TRUE(watch_->Poll());
    // The first refresh is still out (no event has been handled): the next tick is skipped.
    advanceMinutes(1);
    EXPECT_FALSE(watch_->Poll());
    EXPECT_EQ(watch_->skippedTicks(), 1);
    ASSERT_TRUE(test::WaitFor([this] { return !watch_->busy(); }, 10000));
    EXPECT_EQ(requestsStartingWith("/bf2/v1/servers/1"), 1u);

    // The skipped tick moved the next one a whole interval on.
    advanceMinutes(1);
    clock_.advanceMs(-1);
    EXPECT_FALSE(watch_->Poll());
    clock_.advanceMs(1);
    refresh();
    clock_.advanceMs(kMinute - 1000);
    EXPECT_FALSE(watch_->Poll());
    EXPECT_EQ(watch_->refreshesStarted(), 2);
}

TEST_F(FriendWatchTest, FailedRefreshesBackOffAndAreReportedOnce) {
    setListStatus(503);
    watch_->applySettings();
    const int expected[] = {2, 4, 8, 16, 30, 30};
    for (int minutes : expected) {
        refresh();
        EXPECT_EQ(watch_->backOffMinutes(), minutes);
        advanceMinutes(minutes);
        clock_.advanceMs(-1);
        EXPECT_FALSE(watch_->Poll()) << "due before the back-off of " << minutes << " minutes";
        clock_.advanceMs(1);
    }
    EXPECT_EQ(failing_, std::vector<int>{2});
    EXPECT_TRUE(events_.empty());

    setListEmpty(false);
    refresh();
    EXPECT_EQ(watch_->failures(), 0);
    EXPECT_EQ(recovered_, 1);
    EXPECT_EQ(watch_->nextDueMs() - clock_.elapsedMs(), 3 * kMinute);
}

TEST_F(FriendWatchTest, MonitorSourceAsksOncePerFriendAndNothingWhenOff) {
    settings_.source = 0;
    watch_->applySettings();
    refresh();
    EXPECT_EQ(requestsStartingWith("/search.php"), 2u);
    EXPECT_EQ(requestsStartingWith("/bf2/"), 0u);

    settings_.watch = false;
    watch_->applySettings();
    advanceMinutes(10);
    EXPECT_FALSE(watch_->Poll());
    settings_.watch = true;
    settings_.onlinestatus = false;
    watch_->applySettings();
    EXPECT_FALSE(watch_->Poll());
    EXPECT_EQ(watch_->refreshesStarted(), 1);
}

}  // namespace
}  // namespace kelmora
