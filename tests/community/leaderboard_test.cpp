// The personal leaderboard against a loopback service answering like the sample service
// (statistics and both monitor sites), with single answers replaced to show unknown friends,
// failures, late answers of an older refresh and malformed monitor pages.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "answers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "session/session.h"
#include "support/program_home.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/test_http_server.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

// Takes the place of the message window and keeps the texts in the order they came. The type is
// not kept; tests ask whether a text was shown or that none was.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

using Override = test::SampleReplies::Override;

// The list under test. Its column 0 holds the place, 1 the online status, 2 the nickname and 3 the
// score.
const QString kList = QStringLiteral("LV_personalleaderboard");

// Runs a whole session against one loopback server that plays the statistics service, both monitor
// sites and the live server list. Tests set the friends, start a refresh, let it settle, then read
// the rows through the view and the details through the status slots.
class Leaderboard : public test::SessionTest<RecordingSink> {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        for (const char* path : {"/ASP/getplayerinfo.aspx", "/ASP/searchforplayers.aspx", "/search.php", "/index.php"})
            server_.on(path, [this](const test::RecordedRequest& r) { return answer(r); });
        // Every page of the live server list is a path of its own. Sixty are answered, ten more
        // than the 50 the program may read, so going past the bound would still get answers and
        // show in the count.
        for (int page = 1; page <= 60; ++page)
            server_.on("/bf2/v1/servers/" + std::to_string(page), [this](const test::RecordedRequest& r) { return answer(r); });
        ASSERT_GT(server_.start(), 0);

        startSession();
        LoadLanguageVariables(home_.path(), session_->language);
        session_->config.reload();
        // All four addresses lead to the same server, so no request leaves the machine. They can
        // be set only now, since the base URL is known once the server has started.
        session_->addresses.stats = server_.baseUrl();
        session_->addresses.gameMonitor = server_.baseUrl();
        session_->addresses.bf2Monitor = server_.baseUrl();
        session_->addresses.serverList = server_.baseUrl();
        // The source chooses where the online status comes from: 0 asks /search.php, 1 asks
        // /index.php and 2 reads the pages of the live server list. Tests that need another one
        // change it before they refresh.
        session_->config.changeUnsaved([&](Settings& s) { s.source = 0; });
        // Counts the signal so that tests can check it comes once for a refresh and not once for
        // each friend.
        QObject::connect(&board(), &PersonalLeaderboard::refreshSettled, [this] { ++settled_; });
    }

    void TearDown() override {
        // The session goes first, while the server its requests talk to still exists. The program
        // folder is reset last, so the next test does not start in this one's temporary folder.
        session_.reset();
        server_.stop();
        SetProgramFolder(QString());
    }

    test::Reply answer(const test::RecordedRequest& r) { return replies_(r); }

    // An override is asked first. Where it returns no value the usual sample answer is given, so a
    // test replaces just the answers it is about.
    void setOverride(Override o) { replies_.setOverride(std::move(o)); }

    void setFriends(const QStringList& friends) {
        session_->config.changeUnsaved([&](Settings& s) {
            // Writes all ten slots. value() gives an empty string past the end of the list, so
            // friends from an earlier call in the same test do not stay behind.
            for (int i = 0; i < 10; ++i) s.leaderboardNicks[i] = friends.value(i);
        });
    }

    PersonalLeaderboard& board() { return session_->leaderboard; }
    ViewModel& view() { return session_->view; }
    QString msg(Msg m) const { return session_->language.msg(m); }
    QStringList column(int c) {
        QStringList out;
        for (int row = 0; row < view().rowCount(kList); ++row) out.append(view().cell(kList, row, c));
        return out;
    }
    // Looks the row up by nickname, since its place depends on the scores. A missing row gives a
    // text that no status equals, so the failure says what was wrong.
    QString statusOf(const QString& nick) {
        for (int row = 0; row < view().rowCount(kList); ++row)
            if (view().cell(kList, row, 2) == nick) return view().cell(kList, row, 1);
        return QStringLiteral("<no row>");
    }
    // The controls are meant to be switched together. If some are on and some off the test fails
    // here, instead of the answer depending on which one was looked at.
    bool controlsEnabled() {
        bool all = true, none = true;
        for (const QString& c : PersonalLeaderboard::kControls) {
            all = all && view().isEnabled(c);
            none = none && !view().isEnabled(c);
        }
        EXPECT_TRUE(all || none) << "the four controls disagree";
        return all;
    }
    // Compares the path without its parameters, so requests for different friends count together.
    size_t requestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server_.requests()) n += r.path == path ? 1 : 0;
        return n;
    }

    QTemporaryDir home_;
    test::TestHttpServer server_;
    test::SampleReplies replies_;
    int settled_ = 0;
};

TEST_F(Leaderboard, FriendsByNicknameAndPidRankedByScoreWithGameMonitorStatus) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 0; });
    // The empty second slot costs no request. Three entries are nicknames and need a search for
    // their PID, which makes 3 searches; the PID 45230911 skips that step. All 4 friends then get
    // one statistics request and one status page.
    setFriends({"GeneralHavoc", QString(), "45230911", "Havoc_Ranger", "Foo Bar"});
    board().RefreshPersonalLeaderboard();
    // The controls are off as soon as the call returns, before any answer has come, so a second
    // click can't start another refresh.
    EXPECT_FALSE(controlsEnabled());
    settle();

    // Two friends saved by nickname cost a search each; every friend one statistics request
    // and one status page.
    EXPECT_EQ(requestsTo("/ASP/searchforplayers.aspx"), 3u);
    EXPECT_EQ(requestsTo("/ASP/getplayerinfo.aspx"), 4u);
    EXPECT_EQ(requestsTo("/search.php"), 4u);
    EXPECT_TRUE(controlsEnabled());
    // Four friends and eleven requests still make one refresh, reported as settled once.
    EXPECT_EQ(settled_, 1);
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.join(u'|').toStdString();

    ASSERT_EQ(view().rowCount(kList), 4);
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    QList<int> scores;
    for (const QString& s : column(3)) scores.append(s.toInt());
    // Read from the back the scores must rise, so from the top they fall; equal scores may stand
    // in either order.
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend())) << column(3).join(u',').toStdString();

    EXPECT_EQ(statusOf("Havoc_Ranger"), msg(Msg::Online));
    // This friend was saved as 45230911. The row and the status use the nickname that came with
    // his statistics.
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    EXPECT_EQ(statusOf("Foo Bar"), msg(Msg::Online));
    EXPECT_EQ(statusOf("GeneralHavoc"), msg(Msg::Offline));

    // Slots are looked up by the nickname in the row, not by the text the friend was saved under.
    const OnlineStatusSlot* havoc = board().SlotOf(QStringLiteral("Havoc_Ranger"));
    ASSERT_NE(havoc, nullptr);
    EXPECT_EQ(havoc->lastseen, "00:12:34 h");
    EXPECT_EQ(havoc->serverip, "127.0.0.1");
    EXPECT_EQ(havoc->serverport, "16567");
    EXPECT_EQ(havoc->map, "Strike at Karkand");
    EXPECT_EQ(havoc->servername, "Kelmora Sample Server #1");
    // The comparison is exact. "N/A" is what a slot holds where nothing was read, as for a friend
    // who is offline; the lower-case text belongs to a friend who is online.
    EXPECT_EQ(board().SlotOf(QStringLiteral("Foo Bar"))->lastseen, "n/a");
    EXPECT_EQ(board().SlotOf(QStringLiteral("GeneralHavoc"))->serverip, "N/A");
    EXPECT_EQ(board().OnlineStatusSlots().size(), 4u);

    // All ten keys are written, empty slots as empty values.
    IniFile ini(SettingsPath());
    // The keys in the file count from 1 while the slots in the settings count from 0. The default
    // "x" tells a missing key from one written with an empty value.
    EXPECT_EQ(ini.ReadString("Leaderboard", "Nick1", "x"), "GeneralHavoc");
    EXPECT_EQ(ini.ReadString("Leaderboard", "Nick2", "x"), "");
    EXPECT_EQ(ini.ReadString("Leaderboard", "Nick3", "x"), "45230911");
    EXPECT_EQ(ini.ReadString("Leaderboard", "Nick10", "x"), "");
}

// After a language change the status words shown are those of the new language; other
// texts of the column (no status source: "N/A") stay.
TEST_F(Leaderboard, StatusWordsFollowALanguageChange) {
    setFriends({"GeneralHavoc", "Havoc_Ranger", "Foo Bar"});
    session_->config.changeUnsaved([&](Settings& s) { s.onlinestatus = true; });
    board().RefreshPersonalLeaderboard();
    settle();
    ASSERT_EQ(statusOf("Havoc_Ranger"), msg(Msg::Online));
    ASSERT_EQ(statusOf("GeneralHavoc"), msg(Msg::Offline));
    // The row is searched for because the order by score decides where it stands.
    const int row = [&] {
        for (int r = 0; r < view().rowCount(kList); ++r)
            if (view().cell(kList, r, 2) == "Foo Bar") return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    view().setCell(kList, row, 1, msg(Msg::Loading));  // a status still on its way

    // The old tables are copied before the words change. A cell holds only text, so the old words
    // are needed to recognise which status it shows.
    const LanguageTables before = session_->language;
    session_->language.message(Msg::Online) = "Im Spiel";
    session_->language.message(Msg::Offline) = "Nicht im Spiel";
    session_->language.message(Msg::Loading) = "L\u00e4dt...";
    board().RenameStatusWords(before);
    EXPECT_EQ(statusOf("Havoc_Ranger"), "Im Spiel");
    EXPECT_EQ(statusOf("GeneralHavoc"), "Nicht im Spiel");
    EXPECT_EQ(statusOf("Foo Bar"), "L\u00e4dt...");
    // The pop-up menu still knows a status that has not arrived.
    EXPECT_FALSE(board().OnlineEntriesVisible(row));

    // Any text that is none of the status words has to stay. Here it matches nothing in the table
    // passed in, so the rename leaves it alone.
    view().setCell(kList, row, 1, QStringLiteral("N/A"));
    board().RenameStatusWords(session_->language);
    EXPECT_EQ(statusOf("Foo Bar"), "N/A");
}

TEST_F(Leaderboard, Bf2MonitorStatusAskedByPid) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 1; });
    setFriends({"45230911", "GeneralHavoc"});
    board().RefreshPersonalLeaderboard();
    settle();
    // This source is asked once for each friend, by PID, so the friend saved by nickname can be
    // asked for only after his PID was found.
    EXPECT_EQ(requestsTo("/index.php"), 2u);
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    EXPECT_EQ(statusOf("GeneralHavoc"), msg(Msg::Offline));
    const OnlineStatusSlot* danger = board().SlotOf(QStringLiteral("RangerDanger"));
    ASSERT_NE(danger, nullptr);
    EXPECT_EQ(danger->lastseen, "00:02:00 h");
    EXPECT_EQ(danger->serverport, "16569");
    EXPECT_EQ(danger->servername, "Kelmora Sample Server #2 [Conquest]");
}

TEST_F(Leaderboard, OnlineStatusOffSendsNoStatusRequest) {
    session_->config.changeUnsaved([&](Settings& s) { s.onlinestatus = false; });
    setFriends({"45230911"});
    board().RefreshPersonalLeaderboard();
    settle();
    // Neither monitor may be asked, whichever source is set, so both paths are added up.
    EXPECT_EQ(requestsTo("/search.php") + requestsTo("/index.php"), 0u);
    EXPECT_EQ(statusOf("RangerDanger"), "N/A");
    // The friend keeps his row with his statistics, but no slot is made for him. Code that looks
    // up a slot must expect to find none.
    EXPECT_TRUE(board().OnlineStatusSlots().empty());
    EXPECT_FALSE(board().OnlineEntriesVisible(0));
}

TEST_F(Leaderboard, UnknownFriendAndFailedRequestGiveTheControlsBack) {
    // Fails the statistics of one friend with a server error and leaves the other two to the
    // sample answers.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getplayerinfo.aspx" && r.param("pid") == "45377120") return test::Reply::text("oops", 500);
        return std::nullopt;
    });
    // Each entry ends in another way: the search for the first finds nobody, the statistics of the
    // second fail, the third succeeds. The controls may not wait for three rows, as only one will
    // ever come.
    setFriends({"NobodyOfThatName", "45377120", "45230911"});
    board().RefreshPersonalLeaderboard();
    settle();
    // Neither the unknown friend nor the failed one gets a row; the list never reaches three.
    ASSERT_EQ(view().rowCount(kList), 1);
    EXPECT_EQ(view().cell(kList, 0, 2), "RangerDanger");
    EXPECT_TRUE(controlsEnabled());
    // Friends who fail count as done too. If one were left in the count, the controls would stay
    // off for good.
    EXPECT_EQ(board().statisticsOutstanding(), 0);
    EXPECT_TRUE(sink_.messages.contains(QStringLiteral("HTTP-Error: 500")));
}

TEST_F(Leaderboard, RejectedEntryGivesTheControlsBackAtOnce) {
    // The first friend's statistics come at once but hold no data. The statistics of the other
    // friend are right but 400 ms late, which leaves time to look at the state in between.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getplayerinfo.aspx" && r.param("pid") == "45377120") return test::Reply::text("$\t0\t$");
        if (r.path != "/ASP/getplayerinfo.aspx") return std::nullopt;
        const sample::SampleAnswer a = sample::AnswerFor(r.target, sample::AnswerContext{1700000000, "", ""});
        test::Reply slow = test::Reply::text(a.body, a.status);
        slow.delayMs = 400;
        return slow;
    });
    setFriends({"45377120", "45230911"});
    board().RefreshPersonalLeaderboard();
    // Waits for the controls and not for the end of the refresh, because they must be back while
    // the slow friend is still outstanding.
    test::WaitFor([&] { return controlsEnabled(); }, 5000, 5);
    EXPECT_TRUE(controlsEnabled());
    EXPECT_EQ(board().statisticsOutstanding(), 1);  // the slow friend is still on its way
    // The failure stays visible in the status line, in red, although another answer is still
    // expected.
    EXPECT_EQ(view().text("Load/La_status"), msg(Msg::RequestFailed));
    EXPECT_EQ(view().color("Load/La_status"), StatusColor::Red);
    // Lets the slow answer arrive while the session still exists, before the test ends.
    settle();
}

TEST_F(Leaderboard, AnswersOfAnOlderRefreshAreDropped) {
    // The first refresh's answers are slow; a second refresh starts before they arrive.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        // Delays the statistics of the first refresh's friend and the status page for his
        // nickname, so both would come after the second refresh has begun.
        if (r.param("pid") == "45012873" || r.param("player") == "Havoc_Ranger*") {
            const sample::SampleAnswer a = sample::AnswerFor(r.target, sample::AnswerContext{1700000000, "", ""});
            test::Reply reply = test::Reply::text(a.body, a.status);
            reply.delayMs = 300;
            return reply;
        }
        return std::nullopt;
    });
    setFriends({"45012873", "GeneralHavoc"});
    board().RefreshPersonalLeaderboard();
    // Each refresh has a number, one higher than the last. It travels with the requests, and an
    // answer bearing an older number is ignored.
    const int first = board().generation();
    setFriends({"45230911"});
    board().RefreshPersonalLeaderboard();
    EXPECT_EQ(board().generation(), first + 1);
    settle();
    // One row and one slot: nothing of the two friends asked for first has been added behind the
    // second refresh's back.
    ASSERT_EQ(view().rowCount(kList), 1);
    EXPECT_EQ(view().cell(kList, 0, 2), "RangerDanger");
    ASSERT_EQ(board().OnlineStatusSlots().size(), 1u);
    EXPECT_EQ(board().OnlineStatusSlots()[0].nick, "RangerDanger");
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    EXPECT_TRUE(controlsEnabled());

    // A late status page of the old refresh, or one for a nickname without a slot, changes nothing.
    const QString page = QString::fromStdString(
        sample::AnswerFor("/search.php?player=RangerDanger*&num=10&game=bf2", {1700000000, "", ""}).body);
    // The nickname is right but the number is that of the first refresh. Had the empty page been
    // accepted, the port read before would be gone.
    board().ShowGameMonitorStatus(QString(), PersonalLeaderboard::StatusTag("RangerDanger", first));
    EXPECT_EQ(board().SlotOf("RangerDanger")->serverport, "16569");
    // Now the number is right but nobody of that nickname has a slot. The page must not create one
    // or be written into the slot of another friend.
    board().ShowGameMonitorStatus(page, PersonalLeaderboard::StatusTag("Stranger", board().generation()));
    ASSERT_EQ(board().OnlineStatusSlots().size(), 1u);
    EXPECT_EQ(board().OnlineStatusSlots()[0].nick, "RangerDanger");
    EXPECT_EQ(board().SlotOf("RangerDanger")->serverport, "16569");
}

TEST_F(Leaderboard, MalformedMonitorAnswersLeaveFieldsNotAvailable) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 0; });
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        // The friend's row is there, the server link is cut off.
        if (r.path == "/search.php")
            return test::Reply::text("<table><tr><td>1</td><td>RangerDanger</td><td><a href=\"/bf2_Game");
        return std::nullopt;
    });
    setFriends({"45230911"});
    board().RefreshPersonalLeaderboard();
    settle();
    // Finding the friend's row is enough to call him online, even if the details that follow can't
    // be read.
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    const OnlineStatusSlot* slot = board().SlotOf("RangerDanger");
    ASSERT_NE(slot, nullptr);
    // The page breaks off inside the link, so no field has a value to take. Each falls back to
    // "N/A" and none keeps a piece of the broken text.
    for (const QString& field : {slot->lastseen, slot->serverip, slot->serverport, slot->map, slot->servername})
        EXPECT_EQ(field, "N/A");
    // The menu goes by the status having arrived, not by the details being complete.
    EXPECT_TRUE(board().OnlineEntriesVisible(0));
}

TEST_F(Leaderboard, AddAndDeleteKeepTheSlotsAndTheFile) {
    // Whatever adding a friend sends gets an answer without data, so the test depends only on the
    // slots and the file.
    setOverride([](const test::RecordedRequest&) -> std::optional<test::Reply> { return test::Reply::text("$", 200); });
    // A reference to the session's own settings, so each change shows here without being read
    // again.
    auto& nicks = session_->settings.leaderboardNicks;
    // Opens the file afresh on every call and thus reads what has really been saved by then.
    const auto slot = [&](int n) { return IniFile(SettingsPath()).ReadString("Leaderboard", QStringLiteral("Nick%1").arg(n), "x"); };

    EXPECT_TRUE(board().Add("Foo"));
    EXPECT_TRUE(board().Add("foo"));  // case-sensitive: a second friend
    // The same text twice is refused, and so is an empty one, which would look just like a free
    // slot.
    EXPECT_FALSE(board().Add("Foo"));
    EXPECT_FALSE(board().Add(QString()));
    EXPECT_TRUE(board().Add("45230911"));
    EXPECT_EQ(slot(1), "Foo");
    EXPECT_EQ(slot(2), "foo");
    EXPECT_EQ(slot(3), "45230911");

    // "Delete Nick" compares with the row's nickname, so a friend saved by PID stays.
    board().DeleteNicks({"Foo", "RangerDanger"});
    // A deleted slot is emptied in place. The friends after it do not move up: "foo" is still in
    // slot 2 at the end.
    EXPECT_EQ(nicks[0], "");
    EXPECT_EQ(nicks[2], "45230911");
    EXPECT_EQ(slot(1), "");
    // Delete() compares with the saved text, so a friend saved by PID is removed by giving that
    // PID.
    board().Delete("45230911");
    EXPECT_EQ(slot(3), "");
    EXPECT_EQ(nicks[1], "foo");

    // Slot 10 filled: adding is refused even with earlier slots empty.
    session_->config.changeUnsaved([](Settings& s) { s.leaderboardNicks[9] = "Last"; });
    // Slot 10 alone decides whether there is room. The refusal must not fill slot 1 either,
    // although it is free.
    EXPECT_FALSE(board().Add("Another"));
    EXPECT_EQ(nicks[0], "");
    settle();
}

TEST_F(Leaderboard, EmptySlotsOnlyClearTheList) {
    // Two rows as an earlier refresh would leave them; with no friends saved they have to go.
    view().setRows(kList, 2, 8);
    // Switched off by hand to show that this refresh does not touch the controls. With nothing to
    // ask for there is no answer that would switch them back on.
    for (const QString& c : PersonalLeaderboard::kControls) view().setEnabled(c, false);
    board().RefreshPersonalLeaderboard();
    EXPECT_EQ(view().rowCount(kList), 0);
    EXPECT_FALSE(controlsEnabled());  // left as they were
    // Nothing was sent, so the call was finished when it returned.
    EXPECT_EQ(session_->dispatcher.inFlight(), 0);
}

TEST_F(Leaderboard, LiveServerListReadOnceForAllFriends) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 2; });
    setFriends({"45012873", "RangerDanger", "GeneralHavoc", "45502349"});
    board().RefreshPersonalLeaderboard();
    settle();
    // The list has two pages, and each is read once for all four friends: 2 requests, where
    // reading them for every friend would take 8.
    EXPECT_EQ(requestsTo("/bf2/v1/servers/1"), 1u);
    EXPECT_EQ(requestsTo("/bf2/v1/servers/2"), 1u);
    EXPECT_EQ(requestsTo("/search.php") + requestsTo("/index.php"), 0u);
    EXPECT_EQ(settled_, 1);
    // Havoc_Ranger is listed with a cut-off name and found by his PID.
    EXPECT_EQ(statusOf("Havoc_Ranger"), msg(Msg::Online));
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    EXPECT_EQ(statusOf(QString::fromUtf8("Jäger")), msg(Msg::Online));
    // Offline is a safe conclusion only because both pages were read and he was on neither.
    EXPECT_EQ(statusOf("GeneralHavoc"), msg(Msg::Offline));
    const OnlineStatusSlot* havoc = board().SlotOf("Havoc_Ranger");
    ASSERT_NE(havoc, nullptr);
    EXPECT_EQ(havoc->servername, "Kelmora Sample Server #1");
    EXPECT_EQ(havoc->serverport, "16567");
    // The number of players is part of what this source gives for the friend's server, next to its
    // name and port.
    EXPECT_EQ(havoc->players, "2/64");
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.join(u'|').toStdString();
}

TEST_F(Leaderboard, LiveServerListPageThatIsNotJsonLeavesTheMissingUnknown) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 2; });
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        // The answer has a success status but is not JSON, so only reading it shows that the page
        // is lost.
        if (r.path == "/bf2/v1/servers/2") return test::Reply::text("<html>502 Bad Gateway</html>");
        return std::nullopt;
    });
    setFriends({"45012873", "45502349", "GeneralHavoc"});
    board().RefreshPersonalLeaderboard();
    settle();
    EXPECT_EQ(statusOf("Havoc_Ranger"), msg(Msg::Online));  // on page 1
    EXPECT_EQ(statusOf(QString::fromUtf8("Jäger")), "N/A");  // his server was on the unreadable page
    // He is not on page 1, but he might have been on the page that could not be read. So his
    // status is unknown and not offline.
    EXPECT_EQ(statusOf("GeneralHavoc"), "N/A");
}

TEST_F(Leaderboard, LiveServerListPagesAreBounded) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 2; });
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path.rfind("/bf2/v1/servers/", 0) != 0) return std::nullopt;
        // Each page is an empty list that claims 100000 pages in all. Trusting that number would
        // keep the refresh running almost without end.
        test::Reply reply = test::Reply::text("[]");
        reply.headers.emplace_back("x-total-pages", "100000");
        return reply;
    });
    setFriends({"45230911"});
    board().RefreshPersonalLeaderboard();
    settle();
    size_t pages = 0;
    // rfind() with position 0 matches only at the start of the path, so this counts all pages of
    // the list, whatever their number.
    for (const auto& r : server_.requests()) pages += r.path.rfind("/bf2/v1/servers/", 0) == 0 ? 1 : 0;
    EXPECT_EQ(pages, 50u);
    // Stopping at the bound counts as having read the list to its end: a friend not found by then
    // is offline and not unknown.
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Offline));
}

TEST_F(Leaderboard, JoinArgumentsFromTheLiveServerList) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 2; });
    setFriends({"45230911"});
    board().RefreshPersonalLeaderboard();
    settle();
    // Takes the nicknames of rows as the view knows them and gives the slot that belongs to them,
    // null if there is none.
    const OnlineStatusSlot* slot = board().LastSlotOfRows({"RangerDanger"});
    ASSERT_NE(slot, nullptr);
    session_->joinParameters.setServer(slot->serverip, slot->serverport);
    // An empty text means there is nothing against joining. Address and port come straight from
    // the slot, so they have to be kept in the form the game's arguments need.
    EXPECT_EQ(session_->joinParameters.problem(), "");
    EXPECT_EQ(session_->joinParameters.text(), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 16569");
}

// The friends' watch writes its readings into the list, but never while a refresh started by
// the user is still out: that refresh's answers set the rows.
TEST_F(Leaderboard, WatchedStatusWaitsForARunningRefresh) {
    session_->config.changeUnsaved([&](Settings& s) { s.source = 2; });
    setFriends({"45230911"});
    // A reading that says offline, the opposite of what the refresh will find. If it got into the
    // row, the check after settling would show it.
    MonitorReading offline;
    offline.state = OnlineState::Offline;
    board().RefreshPersonalLeaderboard();
    EXPECT_TRUE(board().refreshRunning());
    // The result tells the watch whether its reading was taken. It is refused from the moment the
    // refresh starts, before any row exists.
    EXPECT_FALSE(board().ApplyWatchedStatus("RangerDanger", offline));
    settle();
    EXPECT_FALSE(board().refreshRunning());
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Online));
    EXPECT_EQ(board().SlotPids(), std::vector<QString>{"45230911"});

    // The same reading is taken once the refresh is over. It changes the word in the row and the
    // slot behind it together, and the server's name gives way to "N/A" since an offline friend is
    // on no server.
    EXPECT_TRUE(board().ApplyWatchedStatus("RangerDanger", offline));
    EXPECT_EQ(statusOf("RangerDanger"), msg(Msg::Offline));
    EXPECT_EQ(board().SlotOf("RangerDanger")->servername, "N/A");
    // A reading for somebody who has no row is refused and adds none.
    EXPECT_FALSE(board().ApplyWatchedStatus("NotAFriend", offline));
}

}  // namespace
}  // namespace kelmora
