/*
 * Routes the signals of a FriendWatch to the leaderboard, the tray, the notifier and the status
 * bar. The constructor makes the watch, gives it its source of friends, connects the signals and
 * applies the settings last, so whatever that sets off finds its receivers in place. A refresh
 * writes readings into the session's leaderboard and then rebuilds the tray lines. A friend coming
 * online passes through notify() to a notifier made on demand; its join request and a choice in
 * the tray menu both end in join().
 */
#include "app/friend_watch_hookup.h"

#include <QSystemTrayIcon>
#include <QWidget>

#include "app/tray_presence.h"
#include "common/config.h"
#include "common/ui/status_panel.h"
#include "community/friend_watch.h"
#include "community/ui/friend_notifier.h"
#include "community/ui/leaderboard_actions.h"
#include "session/session.h"

namespace kelmora {

namespace {

const QString kStatus = QStringLiteral("SB_Status");

}  // namespace

// The form owns this object as its QObject parent, and this object owns the watch. Session,
// actions and tray are kept by reference and must stay valid while signals can still arrive.
FriendWatchHookup::FriendWatchHookup(Session& session, QWidget& form, LeaderboardActions& actions, TrayPresence& tray)
    : QObject(&form), session_(session), actions_(actions), tray_(tray) {
    watch_ = new FriendWatch({session.settings, session.addresses, session.clock}, this);
    // Worked out afresh at each call, so a change of the leaderboard or the settings needs no push
    // to the watch.
    watch_->friends = [this] { return FriendsToWatch(session_.leaderboard, session_.settings); };
    connect(watch_, &FriendWatch::refreshed, this, [this](const std::vector<FriendReading>& readings) {
        // A friend the refresh could not tell about keeps the status shown.
        for (const FriendReading& r : readings)
            if (r.reading.state != OnlineState::Unknown) session_.leaderboard.ApplyWatchedStatus(r.nick, r.reading);
        updateTray();
    });
    connect(watch_, &FriendWatch::friendCameOnline, this, &FriendWatchHookup::notify);
    connect(watch_, &FriendWatch::watchFailing, this, [this](int minutes) {
        // Once per run of failures, in the status bar; never a box.
        reportedFailure_ = session_.language.text(Txt::WatchFailing).arg(minutes);
        session_.view.setText(kStatus, reportedFailure_);
    });
    connect(watch_, &FriendWatch::watchRecovered, this, [this] {
        auto* status = parent() ? static_cast<QWidget*>(parent())->findChild<StatusPanel*>(kStatus) : nullptr;
        // The text is compared with the one put there: a message written by someone else since the
        // failure stays.
        if (status && status->ownText() == reportedFailure_) session_.view.setText(kStatus, StatusPanel::idleText());
        reportedFailure_.clear();
    });
    connect(&tray_, &TrayPresence::friendChosen, this, [this](int index) {
        const std::vector<FriendOnline> online = watch_->onlineFriends();
        // The index counts in the order updateTray() listed the friends. With two friends online,
        // 0 and 1 join, while -1 or 2 does nothing.
        if (index >= 0 && index < static_cast<int>(online.size())) join(online[static_cast<size_t>(index)]);
    });
    connect(&session_.config, &Config::changed, this, [this](const SettingKeyList& keys) {
        if (Config::containsAny(keys, {&keys::Watch, &keys::WatchMinutes, &keys::Notify, &keys::onlinestatus,
                                       &keys::Source, &keys::Nick}))
            watch_->applySettings();
        // The tray's heading and captions are language texts, so a new language needs them built
        // again.
        if (Config::containsAny(keys, {&keys::lng})) updateTray();
        // With the watch off, updateTray() hands over empty lists in place of the friends listed
        // before.
        if (!watch_->enabled()) updateTray();
    });
    watch_->applySettings();
}

// Made at the first notification: the session bus connection (a thread and the D-Bus
// libraries) is not held by a program that never notifies.
FriendNotifier& FriendWatchHookup::notifier() {
    if (notifier_) return *notifier_;
    notifier_ = new FriendNotifier(QDBusConnection::sessionBus(), this);
    // Without the desktop's notification service: the tray icon's message while the window is in
    // the tray, otherwise the window's status bar (a hidden icon shows no message).
    notifier_->fallback = [this](const QString& title, const QString& body) {
        if (tray_.icon().isVisible())
            tray_.icon().showMessage(title, body, QSystemTrayIcon::Information, FriendNotifier::kShowMs);
        else
            session_.view.setText(kStatus, title + QStringLiteral(" ") + body);
    };
    connect(notifier_, &FriendNotifier::joinRequested, this, &FriendWatchHookup::join);
    connect(notifier_, &FriendNotifier::serverInfoRequested, this, [this](const FriendOnline& o) {
        // The leaderboard's slot is preferred; a friend without one there gets a slot filled from
        // the notification's own data.
        const OnlineStatusSlot* slot = session_.leaderboard.SlotOf(o.nick);
        actions_.ShowServerInfo(slot ? *slot
                                     : OnlineStatusSlot{o.nick, QString(), o.serverip, o.serverport, o.map,
                                                        o.servername, o.players});
    });
    return *notifier_;
}

void FriendWatchHookup::notify(const FriendOnline& online) {
    const LanguageTables& l = session_.language;
    notifier().notify(online, {l.text(Txt::FriendOnlineTitle).arg(online.nick),
                                l.text(Txt::FriendOnlineBody).arg(online.servername, online.map),
                                l.text(Txt::NotifyJoin), l.text(Txt::NotifyServerInfo)});
}

void FriendWatchHookup::join(const FriendOnline& online) { actions_.JoinServerAt(online.serverip, online.serverport); }

// Lines and captions are filled in one loop over onlineFriends(), so position n means the same
// friend in both and in the friendChosen handler.
void FriendWatchHookup::updateTray() {
    QStringList lines;
    QStringList captions;
    if (watch_->enabled()) {
        for (const FriendOnline& o : watch_->onlineFriends()) {
            lines.append(o.nick + QStringLiteral(" \u2013 ") + o.servername + QStringLiteral(" (") + o.map + u')');
            // A menu caption shows "&&" as one "&".
            QString caption = session_.language.text(Txt::TrayJoinFriend).arg(o.nick, o.servername);
            // Done on the finished caption, so ampersands from the nick, the server name and the
            // language text are all doubled: "Rock & Roll" goes out as "Rock && Roll".
            captions.append(caption.replace(u'&', QStringLiteral("&&")));
        }
    }
    tray_.setOnlineFriends(session_.language.text(Txt::TrayFriendsOnline), lines, captions);
}

}  // namespace kelmora
