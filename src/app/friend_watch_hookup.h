#pragma once
// Connects the friends' watch to the window program: the watch reads the friends of the
// personal leaderboard and follows the settings; its readings go into the leaderboard's list
// (not while a refresh of the list runs), a friend coming online becomes a desktop
// notification (or the tray icon's message), whose "Join" joins as "Join Server" does and
// whose "Server info" opens the server information window; the tray's tooltip and menu list
// the friends online; a failing watch says so once in the status bar.
#include <QObject>
#include <QString>

namespace kelmora {

class FriendNotifier;
class FriendWatch;
class LeaderboardActions;
class Session;
class TrayPresence;
struct FriendOnline;

class FriendWatchHookup : public QObject {
    Q_OBJECT
public:
    // Made with the main window `form` (which holds the status bar SB_Status) as parent.
    FriendWatchHookup(Session& session, QWidget& form, LeaderboardActions& actions, TrayPresence& tray);

    FriendWatch& watch() { return *watch_; }
    // The desktop notifier, made on first use.
    FriendNotifier& notifier();

    // The tray's tooltip and menu from the watch's last readings, in the current language.
    void updateTray();

private:
    void notify(const FriendOnline& online);
    void join(const FriendOnline& online);

    Session& session_;
    LeaderboardActions& actions_;
    TrayPresence& tray_;
    FriendWatch* watch_ = nullptr;
    FriendNotifier* notifier_ = nullptr;
    QString reportedFailure_;  // the text last put in the status bar
};

}  // namespace kelmora
