/*
 * Sends "friend is online" notifications over D-Bus and turns the button the user presses into a
 * signal carrying that friend. The service's reply supplies an id, under which the friend is kept
 * until the notification closes; action signals are matched by that id. If the bus is not
 * connected or the call fails, the text goes to the fallback callback instead.
 */
#include "community/ui/friend_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace kelmora {

const QString FriendNotifier::kService = QStringLiteral("org.freedesktop.Notifications");
const QString FriendNotifier::kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString FriendNotifier::kJoinKey = QStringLiteral("join");
const QString FriendNotifier::kServerInfoKey = QStringLiteral("server-info");

FriendNotifier::FriendNotifier(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    // Without a bus there is nothing to listen to; notify() tests the connection again and takes
    // the fallback.
    if (!bus_.isConnected()) return;
    bus_.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

void FriendNotifier::notify(const FriendOnline& online, const Texts& texts) {
    if (!bus_.isConnected()) {
        useFallback(texts);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The list alternates key and label: the key comes back in ActionInvoked, the label is what
    // the user sees.
    const QStringList actions{kJoinKey, texts.join, kServerInfoKey, texts.serverInfo};
    // The order and the exact types form the D-Bus signature of Notify, hence uint(0), which means
    // that no earlier notification is replaced.
    call << QStringLiteral("Kelmora") << uint(0) << QStringLiteral("kelmora") << texts.title << texts.body << actions
         << QVariantMap{{QStringLiteral("category"), QStringLiteral("presence.online")}} << kShowMs;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The reply arrives after notify() has returned, so the friend and the texts are captured by
    // value.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, online, texts](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        // No service on the bus (none running and none to start): the tray says it instead.
        if (reply.isError()) {
            useFallback(texts);
            return;
        }
        shown_.insert(reply.value(), online);
    });
}

void FriendNotifier::useFallback(const Texts& texts) {
    ++fallbacks_;
    if (fallback) fallback(texts.title, texts.body);
}

void FriendNotifier::onActionInvoked(uint id, const QString& key) {
    const auto it = shown_.constFind(id);
    if (it == shown_.constEnd()) return;  // another program's notification
    // A copy, so the signal's argument stays valid even if a receiver causes the entry to be
    // removed from shown_.
    const FriendOnline online = *it;
    if (key == kJoinKey) Q_EMIT joinRequested(online);
    else if (key == kServerInfoKey) Q_EMIT serverInfoRequested(online);
}

// Close signals for other programs' ids arrive here too; removing an absent id does nothing.
void FriendNotifier::onClosed(uint id, uint) { shown_.remove(id); }

}  // namespace kelmora
