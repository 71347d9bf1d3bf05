// The personal leaderboard in the main window against the sample service, the server
// information window and the login window, up to a game started through a fake launcher.
// With KELMORA_SCREENSHOT_DIR set, the windows are also saved there as PNG pictures.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/main_form.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "community/ui/leaderboard_actions.h"
#include "community/ui/login_window.h"
#include "community/ui/serverinfo_window.h"
#include "session/session.h"
#include "support/fake_launcher.h"
#include "support/program_fixture.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Drives the community windows through their real widgets, found by object name, and checks
// labels, settings, messages and the started game. One fixture starts the whole program against
// the sample service; its tests first call ShowAndRefresh, then select a friend's row and trigger
// menu actions or buttons. The other builds just a session and the login window around a fake
// launcher that records how it was called. Stored settings are read back from the settings file to
// see what a click really saved. Pictures are saved only if the environment variable names a
// folder, which must already exist, because a failed save goes unnoticed.
void SaveScreenshot(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

// Returns nothing, so a test has to check the state it waited for afterwards.
void Wait(const std::function<bool()>& done) { test::WaitFor(done, 10000); }

class CommunityWindows : public test::ProgramFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp would only leave that function. The macro makes this
        // one stop too, before it uses a program that was not set up.
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        // Written before startProgram, so the program finds these friends when it starts. Two
        // entries are numbers and two are nicknames; the fifth is unknown to the service and gets
        // no row.
        IniFile ini = settings();
        ini.WriteInteger("Leaderboard", "Source", 0);
        ini.WriteString("Leaderboard", "Nick1", "Havoc_Ranger");
        ini.WriteString("Leaderboard", "Nick2", "45230911");
        ini.WriteString("Leaderboard", "Nick3", "GeneralHavoc");
        ini.WriteString("Leaderboard", "Nick4", "45502349");
        ini.WriteString("Leaderboard", "Nick5", "NoSuchFriend");
        startProgram();
        // The session is there only once the program has started. `a` is a reference, so the
        // assignments change the session's own addresses, and they must be made before the first
        // refresh.
        ServiceAddresses& a = session().addresses;
        a.gameMonitor = a.bf2Monitor = a.serverList = serviceUrl();
    }

    QTreeWidget* list() { return program_->mainForm().findChild<QTreeWidget*>("LV_personalleaderboard"); }
    template <typename T>
    T* In(QWidget& w, const char* name) {
        // A missing widget is reported by name, but null is still returned, since a fatal
        // assertion cannot be used in a function that returns a value. Callers use the result
        // unchecked.
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shows the main window, lets the first activation refresh the leaderboard and waits for
    // every answer, statuses included.
    void ShowAndRefresh() {
        program_->mainForm().show();
        // Called directly, so the refresh does not depend on the platform making the window
        // active.
        program_->mainForm().FormActivate();
        // The count of open requests is also 0 before anything was sent, so the row count has to
        // be part of the condition. The second wait covers status requests that are still open
        // once the rows exist.
        Wait([&] { return session().dispatcher.inFlight() == 0 && list()->topLevelItemCount() == 4; });
        Wait([&] { return session().dispatcher.inFlight() == 0; });
        QApplication::processEvents();
    }
    // Column 2 holds the nickname. The result is -1 when no row matches, and topLevelItem(-1) is
    // null, so a caller must be sure that the friend is listed.
    int RowOf(const QString& nick) {
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            if (list()->topLevelItem(row)->text(2) == nick) return row;
        return -1;
    }
    void Select(const QString& nick) {
        list()->clearSelection();
        const int row = RowOf(nick);
        // This leaves Select only, not the calling test, which goes on with nothing selected.
        ASSERT_GE(row, 0) << nick.toStdString();
        list()->topLevelItem(row)->setSelected(true);
    }
    QAction* Action(const char* name) { return program_->mainForm().findChild<QAction*>(name); }
    LeaderboardActions* Actions() { return program_->mainForm().findChild<LeaderboardActions*>(); }
};

TEST_F(CommunityWindows, LeaderboardShowsFriendsWithTheirStatus) {
    ShowAndRefresh();
    ASSERT_EQ(list()->topLevelItemCount(), 4);  // the unknown friend gets no row
    const QString online = session().language.msg(Msg::Online), offline = session().language.msg(Msg::Offline);
    EXPECT_EQ(list()->topLevelItem(RowOf("Havoc_Ranger"))->text(1), online);
    EXPECT_EQ(list()->topLevelItem(RowOf("GeneralHavoc"))->text(1), offline);
    // Column 0 numbers the rows from 1 in their displayed order.
    for (int row = 0; row < 4; ++row) EXPECT_EQ(list()->topLevelItem(row)->text(0), QString::number(row + 1));
    for (const char* name : {"Bu_RefreshPL", "SBu_leadadd", "SBu_leaddel"})
        EXPECT_TRUE(program_->mainForm().findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_TRUE(Action("MI_DeleteNick")->isEnabled());
    SaveScreenshot(program_->mainForm(), "leaderboard.png");

    // The pop-up menu offers joining only for a row whose status has arrived.
    Actions()->LV_personalleaderboardContextPopup(list()->visualItemRect(list()->topLevelItem(0)).center(), false);
    EXPECT_TRUE(Action("MI_JoinServer")->isVisible());
    EXPECT_TRUE(Action("MI_Serverinfo")->isVisible());
    // The text goes into both the tree item and the view's cell, so the outcome is the same
    // whichever of them the menu handler reads.
    list()->topLevelItem(0)->setText(1, session().language.msg(Msg::Loading));
    session().view.setCell("LV_personalleaderboard", 0, 1, session().language.msg(Msg::Loading));
    // The pop-up has to be opened again, because the entries are shown or hidden for the row under
    // the given point.
    Actions()->LV_personalleaderboardContextPopup(list()->visualItemRect(list()->topLevelItem(0)).center(), false);
    EXPECT_FALSE(Action("MI_JoinServer")->isVisible());
    EXPECT_FALSE(Action("N2")->isVisible());
}

TEST_F(CommunityWindows, SpeedButtonsAddAndDeleteTheNicknameBoxText) {
    ShowAndRefresh();
    auto* box = In<QComboBox>(program_->mainForm(), "Ed_Username");
    box->setEditText("Foo");
    In<QAbstractButton>(program_->mainForm(), "SBu_leadadd")->click();
    // The five friends from SetUp take indexes 0 to 4, so the new one lands at index 5.
    EXPECT_EQ(session().settings.leaderboardNicks[5], "Foo");
    Wait([&] { return session().dispatcher.inFlight() == 0; });
    EXPECT_EQ(list()->topLevelItemCount(), 5);
    // The friend is deleted by the stored text, here a number, while the list shows a nickname.
    // That is why the row is looked up under another name below.
    box->setEditText("45230911");
    In<QAbstractButton>(program_->mainForm(), "SBu_leaddel")->click();
    Wait([&] { return session().dispatcher.inFlight() == 0; });
    // The default "x" tells a missing key from an empty one. The slot is emptied and the later
    // friends stay where they are; had they moved up, Nick2 would now be "GeneralHavoc".
    EXPECT_EQ(IniFile(SettingsPath()).ReadString("Leaderboard", "Nick2", "x"), "");
    EXPECT_EQ(RowOf("RangerDanger"), -1);

    Select("Foo");
    Action("MI_DeleteNick")->trigger();
    EXPECT_EQ(session().settings.leaderboardNicks[5], "");
    // Lets the refresh set off by the deletion finish before the program is taken down.
    Wait([&] { return session().dispatcher.inFlight() == 0; });
}

TEST_F(CommunityWindows, ServerInformationOfTheSelectedFriend) {
    ShowAndRefresh();
    TServerinfo& info = program_->serverinfo();
    Select("Havoc_Ranger");
    Action("MI_Serverinfo")->trigger();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(In<QLabel>(info, "La_Friend")->text(), "Havoc_Ranger") << "the window names the friend";
    EXPECT_EQ(In<QLabel>(info, "La_Servername")->text(), "Kelmora Sample Server #1");
    EXPECT_EQ(In<QLabel>(info, "La_Lastseen")->text(), "00:12:34 h");
    EXPECT_EQ(In<QLabel>(info, "La_Map")->text(), "Strike at Karkand");
    EXPECT_EQ(In<QLabel>(info, "La_Serverip")->text(), "127.0.0.1");
    EXPECT_EQ(In<QLabel>(info, "La_Serverport")->text(), "16567");
    EXPECT_FALSE(In<QLabel>(info, "La_Players")->isVisible());  // the monitor sites do not tell
    SaveScreenshot(info, "serverinfo.png");

    In<QPushButton>(info, "Bu_copymap")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "Strike at Karkand");
    QUrl opened;
    // Takes the place of the real opener, so no browser starts and the address can be checked. It
    // writes to a local variable, so the button must not be clicked after this test ends.
    info.openUrl = [&](const QUrl& url) {
        opened = url;
        return true;
    };
    In<QPushButton>(info, "Bu_gm")->click();
    EXPECT_EQ(opened.toString(), QString::fromStdString(service_.baseUrl()) + "/GameServer/127.0.0.1:16567/");

    // A friend with no slot leaves the labels as they were.
    list()->clearSelection();
    Action("MI_Serverinfo")->trigger();
    EXPECT_EQ(In<QLabel>(info, "La_Map")->text(), "Strike at Karkand");

    // Joining from the list or from the window sets the join arguments.
    Select("Jäger");
    // The menu joins the selected friend's server, port 29900. The information window still shows
    // Havoc_Ranger, so its Connect button below goes to port 16567 whatever is selected in the
    // list.
    Action("MI_JoinServer")->trigger();
    EXPECT_EQ(session().joinParameters.text(), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 29900");
    In<QPushButton>(info, "Bu_Connect")->click();
    EXPECT_EQ(session().joinParameters.text(), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 16567");
}

// Counts how often a window is shown.
class ShowCounter : public QObject {
public:
    using QObject::QObject;
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        // Passes the event on, so the login window still opens normally while it is being counted.
        return QObject::eventFilter(watched, event);
    }
};

// An offline friend has no server: joining him is refused at once, before the login window
// asks for an account that could not be used.
TEST_F(CommunityWindows, JoiningAFriendWithoutAServerIsRefusedBeforeTheLogin) {
    ShowAndRefresh();
    ShowCounter logins;
    program_->login().installEventFilter(&logins);
    TServerinfo& info = program_->serverinfo();
    Select("GeneralHavoc");
    Action("MI_Serverinfo")->trigger();
    // The Connect button works from what the window shows, so the window must hold the offline
    // friend before that path is tried.
    ASSERT_EQ(In<QLabel>(info, "La_Serverip")->text(), "N/A");

    // Both ways to join must behave the same, so they run through one loop with the same checks.
    const struct {
        const char* path;
        std::function<void()> join;
    } paths[] = {
        {"Join Server", [&] { Action("MI_JoinServer")->trigger(); }},
        {"Connect", [&] { In<QPushButton>(info, "Bu_Connect")->click(); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // Without this, the message from the first path would be counted again for the second.
        sink_.messages.clear();
        Select("GeneralHavoc");
        p.join();
        EXPECT_EQ(logins.shown, 0);
        ASSERT_EQ(sink_.messages.size(), 1);
        EXPECT_EQ(sink_.messages[0].type, MessageType::Error);
        EXPECT_TRUE(sink_.messages[0].text.contains("N/A")) << sink_.messages[0].text.toStdString();
    }

    // A friend on a server still gets the login window.
    sink_.messages.clear();
    Select("Havoc_Ranger");
    Action("MI_JoinServer")->trigger();
    // This also proves that the counter works, so the zeros above mean the window really stayed
    // closed.
    EXPECT_EQ(logins.shown, 1);
    program_->login().removeEventFilter(&logins);
}

TEST_F(CommunityWindows, ServerInformationFromTheLiveServerList) {
    // The program has already started with source 0, so the loaded settings are changed along with
    // the file.
    IniFile(SettingsPath()).WriteInteger("Leaderboard", "Source", 2);
    session().config.changeUnsaved([&](Settings& s) { s.source = 2; });
    ShowAndRefresh();
    EXPECT_EQ(list()->topLevelItem(RowOf("Havoc_Ranger"))->text(1), session().language.msg(Msg::Online));
    TServerinfo& info = program_->serverinfo();
    Select("Havoc_Ranger");
    Action("MI_Serverinfo")->trigger();
    EXPECT_EQ(In<QLabel>(info, "La_Servername")->text(), "Kelmora Sample Server #1");
    // With this source the player count is known and its label appears; with source 0 the same
    // label stays hidden.
    EXPECT_TRUE(In<QLabel>(info, "La_Players")->isVisible());
    EXPECT_EQ(In<QLabel>(info, "La_Players")->text(), "2/64");
    SaveScreenshot(info, "serverinfo_list.png");
}

class LoginWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // This setting belongs to the whole process, not to the fixture. It is made before the
        // session and the settings file are used, and TearDown takes it back for the tests that
        // follow.
        SetProgramFolder(home_.path());
        session_ = std::make_unique<Session>(sink_, clock_);
        login_ = std::make_unique<TLogin>(*session_);
        launcher_ = std::make_unique<test::FakeLauncher>(home_.path());
        IniFile ini(SettingsPath());
        ini.WriteString("Login", "LaunchCommand", launcher_->path());
        game_ = test::MakeGameFolder(home_.path());
        ini.WriteString("Login", "GameFolder", game_);
        session_->config.changeUnsaved([&](Settings& s) { s.startparameter = "+restart 1"; });
        session_->joinParameters.setServer("127.0.0.1", "16567");
    }
    void TearDown() override {
        // The window was built on the session, so it must be destroyed before it.
        login_.reset();
        session_.reset();
        SetProgramFolder(QString());
    }
    // Call this after show() when the values matter, because showing the window loads the stored
    // account over the fields.
    void Fill(const QString& nick, const QString& password, bool save) {
        login_->findChild<QLineEdit*>("Ed_nickname")->setText(nick);
        login_->findChild<QLineEdit*>("Ed_password")->setText(password);
        login_->findChild<QCheckBox*>("RB_savedata")->setChecked(save);
    }
    // A key that does not exist reads as "<missing>", so it cannot be mistaken for one stored with
    // empty text.
    QString Setting(const char* key) { return IniFile(SettingsPath()).ReadString("General", key, "<missing>"); }

    // Members are destroyed in reverse order, so the temporary folder outlasts the objects that
    // use files in it, and the sink and clock outlast the session built on them.
    QTemporaryDir home_;
    test::RecordingSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<TLogin> login_;
    std::unique_ptr<test::FakeLauncher> launcher_;
    QString game_;
};

TEST_F(LoginWindow, ConnectStoresTheAccountAndStartsTheGame) {
    Fill("Havoc_Ranger", "s3cret pass", true);
    login_->show();
    // Typed again because show() has just replaced the fields with the stored account, which does
    // not exist yet.
    login_->findChild<QLineEdit*>("Ed_password")->setText("s3cret pass");
    login_->findChild<QLineEdit*>("Ed_nickname")->setText("Havoc_Ranger");
    login_->findChild<QCheckBox*>("RB_savedata")->setChecked(true);
    SaveScreenshot(*login_, "login.png");
    EXPECT_EQ(login_->findChild<QLineEdit*>("Ed_password")->echoMode(), QLineEdit::Password);
    login_->findChild<QPushButton*>("Bu_Connect")->click();
    EXPECT_FALSE(login_->isVisible());
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.texts().join('|').toStdString();
    EXPECT_EQ(Setting("savedata"), "1");
    EXPECT_EQ(Setting("Nickname"), "Havoc_Ranger");
    // The file holds the scrambled form, not the typed text.
    EXPECT_EQ(Setting("Password"), Scramble("s3cret pass"));

    // The launcher runs on its own, so its arguments and folder can be read only after its record
    // has arrived.
    ASSERT_TRUE(launcher_->waitForRecord());
    // The order is the game file, the start parameters, the join arguments and then the account.
    // "+restart 1" is split at its space, while the password "s3cret pass" stays one argument in
    // spite of its own.
    EXPECT_EQ(launcher_->arguments(),
              (QStringList{QDir(game_).filePath("BF2.exe"), "+restart", "1", "+menu", "1", "+fullscreen", "1",
                           "+joinServer", "127.0.0.1", "+port", "16567", "+playerName", "Havoc_Ranger",
                           "+playerPassword", "s3cret pass"}));
    // The temporary folder may be reached through a symbolic link, so the resolved path is
    // compared.
    EXPECT_EQ(launcher_->workingFolder(), QFileInfo(game_).canonicalFilePath());

    // Shown again, the window offers the remembered account.
    Fill("", "", false);
    login_->show();
    EXPECT_EQ(login_->findChild<QLineEdit*>("Ed_nickname")->text(), "Havoc_Ranger");
    EXPECT_EQ(login_->findChild<QLineEdit*>("Ed_password")->text(), "s3cret pass");
    EXPECT_TRUE(login_->findChild<QCheckBox*>("RB_savedata")->isChecked());
    login_->close();
}

TEST_F(LoginWindow, CloseAndConnectWithoutSaveDataEraseTheAccount) {
    for (const char* button : {"Bu_close", "Bu_Connect"}) {
        SCOPED_TRACE(button);
        // Stored anew for each button; otherwise the second pass would find the account already
        // erased by the first.
        IniFile ini(SettingsPath());
        ini.WriteBool("General", "savedata", true);
        ini.WriteString("General", "Nickname", "Old");
        ini.WriteString("General", "Password", Scramble("old"));
        login_->show();
        // Cleared after show(), which ticks the box again from the stored setting.
        login_->findChild<QCheckBox*>("RB_savedata")->setChecked(false);
        login_->findChild<QPushButton*>(button)->click();
        EXPECT_FALSE(login_->isVisible());
        EXPECT_EQ(Setting("savedata"), "0");
        EXPECT_EQ(Setting("Nickname"), "");
        EXPECT_EQ(Setting("Password"), "");
    }
    ASSERT_TRUE(launcher_->waitForRecord());  // only Connect started anything
}

TEST_F(LoginWindow, BadServerAddressIsRefusedButTheAccountKept) {
    // Replaces the valid server from SetUp with the placeholder of a friend who is not on one.
    session_->joinParameters.setServer("N/A", "N/A");
    QString refused;
    QObject::connect(login_.get(), &TLogin::launchRefused, [&](const QString& r) { refused = r; });
    login_->show();
    Fill("Havoc_Ranger", "pw", true);
    login_->findChild<QPushButton*>("Bu_Connect")->click();
    ASSERT_EQ(sink_.messages.size(), 1);
    EXPECT_TRUE(sink_.messages[0].text.contains("N/A"));
    // The signal carries the same text as the message shown to the user.
    EXPECT_EQ(refused, sink_.messages[0].text);
    EXPECT_EQ(Setting("Nickname"), "Havoc_Ranger");
    // No start is expected, so this wait runs to its limit, which is kept short.
    EXPECT_FALSE(launcher_->waitForRecord(300));
}

}  // namespace
}  // namespace kelmora
