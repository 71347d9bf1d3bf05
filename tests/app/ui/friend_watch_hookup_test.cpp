// The friends' watch in the whole program on the sample service's live server list: off by
// default, the tray lists the friends online and joins them, the leaderboard's list takes the
// watch's readings, and a failing watch is said once in the status bar.
#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/friend_watch_hookup.h"
#include "app/main_form.h"
#include "common/ui/status_panel.h"
#include "community/friend_watch.h"
#include "community/ui/friend_notifier.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

constexpr qint64 kMinute = FriendWatch::kMinuteMs;

class FriendWatchHookupTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        // No desktop's notification service: whatever is said goes to the fallback.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelmora-test-bus");
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        IniFile ini = settings();
        ini.WriteInteger("Leaderboard", "Source", 2);
        ini.WriteString("Leaderboard", "Nick1", "45230911");  // RangerDanger, on the second server
        ini.WriteString("Leaderboard", "Nick2", "GeneralHavoc");
    }

    void start(bool watch) {
        settings().WriteBool("Leaderboard", "Watch", watch);
        startProgram();
        session().addresses.serverList = serviceUrl();
        hookup_ = main().findChild<FriendWatchHookup*>();
        ASSERT_NE(hookup_, nullptr);
        hookup_->notifier().fallback = [this](const QString& title, const QString& body) {
            said_.append(title + '|' + body);
        };
    }
    FriendWatch& watch() { return hookup_->watch(); }
    void refresh() {
        ASSERT_TRUE(watch().Poll());
        ASSERT_TRUE(test::WaitFor([this] { return !watch().busy(); }, 10000));
    }
    QSystemTrayIcon* icon() { return main().findChild<QSystemTrayIcon*>("spTrayIcon1"); }
    QString statusBar() { return main().findChild<StatusPanel*>("SB_Status")->ownText(); }

    FriendWatchHookup* hookup_ = nullptr;
    QStringList said_;
};

TEST_F(FriendWatchHookupTest, OffUnlessAskedFor) {
    start(false);
    EXPECT_FALSE(watch().enabled());
    EXPECT_FALSE(watch().Poll());
    EXPECT_EQ(icon()->toolTip(), "Kelmora");
}

TEST_F(FriendWatchHookupTest, TrayListsAndJoinsTheFriendsOnline) {
    start(true);
    // Before the leaderboard's first refresh the saved slots are watched.
    refresh();
    EXPECT_TRUE(said_.isEmpty()) << "nobody is new at the first refresh";
    EXPECT_EQ(icon()->toolTip(), QString::fromUtf8("Kelmora\nFriends online:\n45230911 \u2013 "
                                                   "Kelmora Sample Server #2 [Conquest] (Wake Island 2007)"));

    // After a refresh of the list the friends go by their nicknames.
    session().leaderboard.RefreshPersonalLeaderboard();
    settle();
    clock_.advanceMs(3 * kMinute);
    refresh();
    EXPECT_EQ(icon()->toolTip(), QString::fromUtf8("Kelmora\nFriends online:\nRangerDanger \u2013 "
                                                   "Kelmora Sample Server #2 [Conquest] (Wake Island 2007)"));
    auto* entry = main().findChild<QAction*>("MI_TrayFriend1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Join RangerDanger on Kelmora Sample Server #2 [Conquest]");
    EXPECT_EQ(main().findChild<QAction*>("MI_TrayFriend2"), nullptr);
    entry->trigger();
    EXPECT_EQ(session().joinParameters.text(), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 16569");
    EXPECT_TRUE(sink_.messages.isEmpty());
}

TEST_F(FriendWatchHookupTest, ListTakesTheReadingsAndFailureIsSaidOnceInTheStatusBar) {
    start(true);
    session().leaderboard.RefreshPersonalLeaderboard();
    settle();
    auto* list = main().findChild<QTreeWidget*>("LV_personalleaderboard");
    const auto statusOf = [list](const QString& nick) {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(2) == nick) return list->topLevelItem(row)->text(1);
        return QStringLiteral("<no row>");
    };
    ASSERT_EQ(statusOf("RangerDanger"), "Online");
    // What the list shows is the watch's latest reading.
    for (int row = 0; row < session().view.rowCount("LV_personalleaderboard"); ++row)
        session().view.setCell("LV_personalleaderboard", row, 1, "Offline");
    refresh();
    EXPECT_EQ(statusOf("RangerDanger"), "Online");
    EXPECT_EQ(statusOf("GeneralHavoc"), "Offline");
    clock_.advanceMs(3 * kMinute);

    // The list site goes away: list and tray keep what they showed, and the failure is said
    // once, in the status bar, not in a box.
    session().addresses.serverList = test::kClosedSite;
    refresh();
    const QString failing = "The friends' online status could not be read; the watch tries again in 2 minutes.";
    EXPECT_EQ(statusBar(), failing);
    EXPECT_EQ(statusOf("RangerDanger"), "Online");
    EXPECT_TRUE(icon()->toolTip().contains("RangerDanger"));
    EXPECT_TRUE(sink_.messages.isEmpty());
    session().view.setText("SB_Status", "something else");
    clock_.advanceMs(2 * kMinute);
    refresh();
    EXPECT_EQ(statusBar(), "something else");
    EXPECT_EQ(watch().backOffMinutes(), 4);

    // Back again: the status bar's own text is taken back only while it still says the failure.
    session().view.setText("SB_Status", failing);
    session().addresses.serverList = serviceUrl();
    clock_.advanceMs(4 * kMinute);
    refresh();
    EXPECT_EQ(statusBar(), StatusPanel::idleText());
    EXPECT_TRUE(said_.isEmpty());
}

}  // namespace
}  // namespace kelmora
