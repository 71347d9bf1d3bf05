#pragma once
// The watch on the friends' online status: while it is on ([Leaderboard] Watch=1 and the online
// status shown), the online status alone (no statistics) is read every WatchMinutes minutes:
// one read of the live server list, or one request per friend from the older monitor sites.
//
// A friend who was offline at the previous reading and is online now is reported once
// (friendCameOnline), at most once an hour per friend, never for a friend seen for the first
// time (so none at the first refresh after start) and not at all while [Leaderboard] Notify=0.
// Ticks never overlap: a tick due while the previous one is still out is skipped. The requests
// go out on their own, not through the statistics dispatcher, so they neither move the gauge
// nor show a failure box; a failed refresh waits 2, 4, 8 ... up to 30 minutes before the next
// one and is reported once (watchFailing) until a refresh succeeds again (watchRecovered).
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "community/online_status.h"
#include "community/server_list.h"

namespace kelmora {

class Clock;
class RequestTask;
struct RequestResult;
struct ServiceAddresses;
struct Settings;
enum class RequestKind : int;

// A friend to watch: the nickname, and the PID where it is known.
struct WatchedFriend {
    QString nick;
    QString pid;
};

class PersonalLeaderboard;
// The friends of the personal leaderboard's last refresh (nickname and PID); before any
// refresh the saved slots, each a nickname or a PID.
std::vector<WatchedFriend> FriendsToWatch(const PersonalLeaderboard& board, const Settings& settings);

// A friend online: where they play.
struct FriendOnline {
    QString nick;
    QString servername;
    QString serverip;
    QString serverport;
    QString map;
    QString players;  // "12/64"; empty where the source does not say
};

// One friend's reading of a watch refresh.
struct FriendReading {
    QString nick;
    MonitorReading reading;
};

struct FriendWatchParts {
    const Settings& settings;
    const ServiceAddresses& addresses;
    const Clock& clock;
};

class FriendWatch : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMinuteMs = 60 * 1000;
    // No two watch refreshes start closer together than this.
    static constexpr qint64 kMinGapMs = kMinuteMs;
    static constexpr int kMaxBackOffMinutes = 30;
    static constexpr qint64 kRenotifyMs = 60 * kMinuteMs;
    // How often the timer looks whether a refresh is due.
    static constexpr int kPollMs = 15 * 1000;

    explicit FriendWatch(FriendWatchParts parts, QObject* parent = nullptr);
    ~FriendWatch() override;

    // The friends to watch (set by whoever composes the program).
    std::function<std::vector<WatchedFriend>()> friends;

    // Follows the settings: starts the watch (its first refresh at once) or stops it (requests
    // still out are dropped). Call after a change of Watch, WatchMinutes, Notify,
    // onlinestatus, Source or the friends.
    void applySettings();
    // Whether the settings ask for the watch.
    bool enabled() const;
    // The minutes between two refreshes as the settings give them (at least 1).
    int intervalMinutes() const;

    // What the timer runs: starts a refresh when one is due. A refresh due while the previous
    // one is still out is skipped (counted in skippedTicks). True when a refresh was started.
    bool Poll();
    // A refresh is out.
    bool busy() const { return outstanding_ > 0; }
    int skippedTicks() const { return skipped_; }
    int refreshesStarted() const { return started_; }
    // Consecutive failed refreshes, and the wait in minutes after the last one (0: none).
    int failures() const { return failures_; }
    int backOffMinutes() const;
    // Milliseconds on the clock's counter at which the next refresh is due.
    qint64 nextDueMs() const { return nextDueMs_; }

    // The friends online at the last readings, in the order of the friends' list.
    std::vector<FriendOnline> onlineFriends() const;

Q_SIGNALS:
    // A friend went from offline to online between two refreshes.
    void friendCameOnline(const kelmora::FriendOnline& online);
    // A refresh has ended; `readings` holds every friend the refresh could say something of.
    void refreshed(const std::vector<kelmora::FriendReading>& readings);
    // The first failed refresh of a run of failures: the next one follows in `minutes`.
    void watchFailing(int minutes);
    // A refresh succeeded after failed ones.
    void watchRecovered();

private:
    void startRefresh();
    void stop();
    void send(const QString& url, RequestKind kind, std::function<void(const RequestResult&)> done);
    void requestListPage(int page);
    void onListPage(int page, const RequestResult& result);
    void onMonitorAnswer(const WatchedFriend& f, int source, const RequestResult& result);
    void requestEnded();
    void finish();
    void take(const QString& nick, const MonitorReading& reading);

    FriendWatchParts p_;
    QTimer timer_;
    std::vector<RequestTask*> tasks_;
    std::vector<WatchedFriend> watched_;  // the friends of the refresh out
    std::vector<ListedServer> listed_;
    std::vector<FriendReading> readings_;
    bool listIncomplete_ = false;
    bool failed_ = false;
    int outstanding_ = 0;
    int skipped_ = 0;
    int started_ = 0;
    int failures_ = 0;
    bool active_ = false;
    qint64 lastStartMs_ = -1;
    qint64 nextDueMs_ = 0;
    // The last known state of each friend (Online or Offline), and when each was last reported.
    QHash<QString, OnlineState> known_;
    QHash<QString, FriendOnline> where_;
    QHash<QString, qint64> notifiedMs_;
    std::vector<QString> order_;  // the friends in list order, for onlineFriends
};

}  // namespace kelmora
