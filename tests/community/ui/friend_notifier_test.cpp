// The notification that a friend started playing, over a private D-Bus session bus with a fake
// notification service: what is sent, the actions coming back (an action of "Join" starts the
// game through a fake launcher, with the checks of "Join Server"), and the fallback where no
// service answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "community/ui/friend_notifier.h"
#include "community/ui/leaderboard_actions.h"
#include "community/ui/login_window.h"
#include "community/ui/serverinfo_window.h"
#include "session/session.h"
#include "support/fake_launcher.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

// Stands in for the desktop's notification daemon on the bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One recorded Notify call. The replaced id, the icon, the hints and the timeout are dropped,
    // since no test looks at them.
    struct Shown {
        uint id;
        QString app;
        QString summary;
        QString body;
        QStringList actions;
    };
    // Calls in order of arrival, so back() is the latest one.
    std::vector<Shown> shown;

public Q_SLOTS:
    // QtDBus finds the slot for an incoming call by its parameter types, so the unnamed parameters
    // have to stay although their values go nowhere.
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        // The id is taken before the push: the first notification gets 100, the second 101. No id
        // is 0, which leaves 0 free to mean "none" in notifyRanger().
        const uint id = 100 + static_cast<uint>(shown.size());
        shown.push_back({id, app, summary, body, actions});
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

Q_SIGNALS:
    // The tests emit this on the local object. ExportAllSignals in SetUp() relays it to the bus,
    // and from there it reaches the notifier's own connection.
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);
};

// Keeps the texts the session would show to the user, so that a test can wait for a refusal or
// prove that none came.
class CollectingSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

// Qt keeps bus connections under process-wide names. Two names give two connections, so calls and
// signals really cross the daemon, and a test can get either connection again by its name.
const QString kServerConnection = QStringLiteral("fake-notifications");
const QString kClientConnection = QStringLiteral("kelmora-client");

// The address and port come back as launch arguments in the join test, so a change here has to be
// made there too.
FriendOnline Ranger() {
    return FriendOnline{QStringLiteral("RangerDanger"), QStringLiteral("Kelmora Sample Server #2 [Conquest]"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("16569"), QStringLiteral("Wake Island 2007"),
                        QStringLiteral("2/64")};
}

// In order: title, body, label of the join action, label of the server info action. The notifier
// is handed finished texts, and the tests expect them back unchanged.
const FriendNotifier::Texts kTexts{QStringLiteral("RangerDanger is playing"),
                                   QStringLiteral("on Kelmora Sample Server #2 [Conquest], map Wake Island 2007"),
                                   QStringLiteral("Join"), QStringLiteral("Server info")};

// Each test gets its own bus daemon, fake service, home folder and session, so neither the
// desktop's real notifications nor the user's settings are touched.
class FriendNotifierTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp() and skips the test body, but TearDown() still runs and has
    // to cope with members that were not built.
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon is needed; scripts/deps.sh installs it";
        // With --nofork the daemon stays the direct child of bus_, so kill() in TearDown() ends
        // it. --print-address=1 writes the address to standard output, where it is read below.
        bus_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(bus_.waitForReadyRead(5000));
        address_ = QString::fromLatin1(bus_.readLine().trimmed());
        ASSERT_FALSE(address_.isEmpty());

        QDBusConnection server = QDBusConnection::connectToBus(address_, kServerConnection);
        ASSERT_TRUE(server.isConnected());
        // The object is exported before the service name is claimed, so whoever sees the name on
        // the bus finds an object that answers.
        ASSERT_TRUE(server.registerObject(FriendNotifier::kPath, &service_,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(server.registerService(FriendNotifier::kService));
        QDBusConnection client = QDBusConnection::connectToBus(address_, kClientConnection);
        ASSERT_TRUE(client.isConnected());
        notifier_ = std::make_unique<FriendNotifier>(client);
        // Title and body are joined with '|', so one string comparison checks both.
        notifier_->fallback = [this](const QString& title, const QString& body) { fallbacks_.append(title + '|' + body); };

        // A game installation and an account for the join.
        ASSERT_TRUE(home_.isValid());
        // The program folder is process-wide state. It points to the temporary home before the
        // settings are written and the session is built, and TearDown() sets it back to an empty
        // string.
        SetProgramFolder(home_.path());
        launcher_ = std::make_unique<test::FakeLauncher>(home_.path());
        IniFile ini(SettingsPath());
        // The launch command is the fake launcher, so a join records its arguments instead of
        // running a game. The values are written before the session exists, however early it reads
        // them.
        ini.WriteString("Login", "LaunchCommand", launcher_->path());
        game_ = test::MakeGameFolder(home_.path());
        ini.WriteString("Login", "GameFolder", game_);
        session_ = std::make_unique<Session>(sink_, clock_);
        login_ = std::make_unique<TLogin>(*session_);
        serverinfo_ = std::make_unique<TServerinfo>(*session_);
        // The windows are handed over through functions, and the last function stands in for
        // showing a window: it counts the call, fills in the login and connects at once, so no
        // test waits for a user.
        actions_ = std::make_unique<LeaderboardActions>(
            *session_, main_, [this]() -> TServerinfo& { return *serverinfo_; },
            [this]() -> TLogin& { return *login_; }, [this](QWidget* w) {
            // The login window as the user fills it in and connects.
            ++loginsShown_;
            w->findChild<QLineEdit*>("Ed_nickname")->setText("Havoc_Ranger");
            w->findChild<QLineEdit*>("Ed_password")->setText("pass");
            w->findChild<QCheckBox*>("RB_savedata")->setChecked(false);
            w->findChild<QPushButton*>("Bu_Connect")->click();
        });
        // With actions_ as the context object, the connection ends when actions_ is destroyed.
        // Address and port are passed on exactly as the notification carried them, which leaves
        // the checking to JoinServerAt().
        QObject::connect(notifier_.get(), &FriendNotifier::joinRequested, actions_.get(),
                         [this](const FriendOnline& o) { actions_->JoinServerAt(o.serverip, o.serverport); });
    }

    // Users go before what they use: the actions hold the session and both windows, the windows
    // hold the session, and the notifier holds the client connection. After a SetUp() that stopped
    // early, resetting an empty pointer does nothing.
    void TearDown() override {
        actions_.reset();
        serverinfo_.reset();
        login_.reset();
        session_.reset();
        notifier_.reset();
        SetProgramFolder(QString());
        // connectToBus() returns an existing connection of the same name. Without these two calls
        // the next test would get the connection to this test's dead daemon.
        QDBusConnection::disconnectFromBus(kClientConnection);
        QDBusConnection::disconnectFromBus(kServerConnection);
        bus_.kill();
        bus_.waitForFinished(5000);
    }

    // Sends a notification and waits until the fake service has it.
    uint notifyRanger() {
        // The wait covers both sides: the fake has recorded the call, and the notifier counts an
        // open notification. An action emitted sooner could reach a notifier that does not know
        // the id yet.
        const size_t before = service_.shown.size();
        notifier_->notify(Ranger(), kTexts);
        EXPECT_TRUE(test::WaitFor([&] { return service_.shown.size() > before && notifier_->open() > 0; }, 5000));
        return service_.shown.empty() ? 0 : service_.shown.back().id;
    }

    QProcess bus_;
    QString address_;
    // Exported on the server connection by address, so it has to live until TearDown() has
    // disconnected that connection.
    FakeNotifications service_;
    std::unique_ptr<FriendNotifier> notifier_;
    QStringList fallbacks_;

    QTemporaryDir home_;
    std::unique_ptr<test::FakeLauncher> launcher_;
    QString game_;
    // The sink and the clock are declared before session_, which is built on them; members are
    // destroyed in reverse order.
    CollectingSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
    QWidget main_;
    std::unique_ptr<TLogin> login_;
    std::unique_ptr<TServerinfo> serverinfo_;
    std::unique_ptr<LeaderboardActions> actions_;
    int loginsShown_ = 0;
};

TEST_F(FriendNotifierTest, NotificationCarriesTheTextsAndBothActions) {
    notifyRanger();
    ASSERT_EQ(service_.shown.size(), 1u);
    EXPECT_EQ(service_.shown[0].app, "Kelmora");
    EXPECT_EQ(service_.shown[0].summary, "RangerDanger is playing");
    EXPECT_EQ(service_.shown[0].body, "on Kelmora Sample Server #2 [Conquest], map Wake Island 2007");
    // The notification protocol sends actions as one flat list in which each key is followed by
    // its label, so two actions make four strings.
    EXPECT_EQ(service_.shown[0].actions, (QStringList{"join", "Join", "server-info", "Server info"}));
    EXPECT_TRUE(fallbacks_.isEmpty());
}

TEST_F(FriendNotifierTest, JoinActionStartsTheGameOnTheFriendsServer) {
    const uint id = notifyRanger();
    std::vector<FriendOnline> infos;
    QObject::connect(notifier_.get(), &FriendNotifier::serverInfoRequested, [&](const FriendOnline& o) { infos.push_back(o); });

    // Another program's notification is none of ours.
    Q_EMIT service_.ActionInvoked(id + 50, FriendNotifier::kJoinKey);
    // This valid action also serves as a fence. Signals of one sender arrive in order, so once the
    // server info is here, the join for the unknown id (150 when the own id is 100) has been
    // handled, and zero logins proves it was ignored.
    Q_EMIT service_.ActionInvoked(id, FriendNotifier::kServerInfoKey);
    ASSERT_TRUE(test::WaitFor([&] { return !infos.empty(); }, 5000));
    EXPECT_EQ(infos[0].servername, "Kelmora Sample Server #2 [Conquest]");
    EXPECT_EQ(loginsShown_, 0);

    // The same id is used a second time: asking for the server info must not make the notifier
    // forget the notification.
    Q_EMIT service_.ActionInvoked(id, FriendNotifier::kJoinKey);
    ASSERT_TRUE(test::WaitFor([&] { return loginsShown_ == 1; }, 5000));
    ASSERT_TRUE(launcher_->waitForRecord());
    EXPECT_EQ(launcher_->arguments(),
              (QStringList{QDir(game_).filePath("BF2.exe"), "+menu", "1", "+fullscreen", "1", "+joinServer", "127.0.0.1",
                           "+port", "16569", "+playerName", "Havoc_Ranger", "+playerPassword", "pass"}));
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.join('|').toStdString();
}

TEST_F(FriendNotifierTest, JoinKeepsTheChecksOfJoinServer) {
    FriendOnline odd = Ranger();
    // Taken over unchecked, the part after the blank would become a further argument of the game.
    odd.serverip = QStringLiteral("127.0.0.1 +exec evil.con");
    notifier_->notify(odd, kTexts);
    ASSERT_TRUE(test::WaitFor([&] { return notifier_->open() == 1; }, 5000));
    Q_EMIT service_.ActionInvoked(service_.shown.back().id, FriendNotifier::kJoinKey);
    // The refusal comes as a message. It is awaited first, so that the checks for no login and no
    // launch look at a join that has been dealt with.
    ASSERT_TRUE(test::WaitFor([&] { return !sink_.messages.isEmpty(); }, 5000));
    EXPECT_EQ(loginsShown_, 0);
    EXPECT_FALSE(launcher_->waitForRecord(300));
}

TEST_F(FriendNotifierTest, WithoutAServiceTheFallbackSaysIt) {
    // The daemon leaves the bus.
    QDBusConnection::connectToBus(address_, kServerConnection).unregisterService(FriendNotifier::kService);
    // The client's connection is asked, since that is the one the notifier sends on; notifying
    // before the name is gone could still reach the fake.
    ASSERT_TRUE(test::WaitFor(
        [&] {
            return !QDBusConnection(kClientConnection).interface()->isServiceRegistered(FriendNotifier::kService).value();
        },
        5000));
    notifier_->notify(Ranger(), kTexts);
    // Here the fallback follows a call over the bus that fails, so it has to be awaited. The
    // offline notifier below is checked without any wait.
    ASSERT_TRUE(test::WaitFor([&] { return !fallbacks_.isEmpty(); }, 5000));
    EXPECT_EQ(fallbacks_, QStringList{"RangerDanger is playing|on Kelmora Sample Server #2 [Conquest], map Wake Island 2007"});

    // No bus at all: at once.
    FriendNotifier offline(QDBusConnection(QStringLiteral("no-such-connection")));
    QStringList said;
    offline.fallback = [&](const QString& title, const QString&) { said.append(title); };
    offline.notify(Ranger(), kTexts);
    EXPECT_EQ(said, QStringList{"RangerDanger is playing"});
    // Neither of the two notifications reached the fake.
    EXPECT_EQ(service_.shown.size(), 0u);
}

}  // namespace
}  // namespace kelmora

#include "friend_notifier_test.moc"
