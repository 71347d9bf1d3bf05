#pragma once
// The desktop notification that a friend started playing: sent to the freedesktop
// notification service over D-Bus with the actions "Join" and "Server info", whose choice comes
// back as joinRequested / serverInfoRequested. Where the service is missing (no session bus, no
// notification daemon, or it refused the call) the title and text go to `fallback` instead
// (the tray icon's message).
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "community/friend_watch.h"

namespace kelmora {

class FriendNotifier : public QObject {
    Q_OBJECT
public:
    static const QString kService;    // "org.freedesktop.Notifications"
    static const QString kPath;       // "/org/freedesktop/Notifications"
    static const QString kJoinKey;    // the action keys sent with the notification
    static const QString kServerInfoKey;
    // How long the notification stays up, in milliseconds.
    static constexpr int kShowMs = 15000;

    // What the notification says; the caller takes the words from the language file.
    struct Texts {
        QString title;
        QString body;
        QString join;        // "Join"
        QString serverInfo;  // "Server info"
    };

    explicit FriendNotifier(QDBusConnection bus, QObject* parent = nullptr);

    std::function<void(const QString& title, const QString& body)> fallback;

    void notify(const FriendOnline& online, const Texts& texts);
    // Notifications shown by the service and not yet closed.
    int open() const { return static_cast<int>(shown_.size()); }
    int fallbacksUsed() const { return fallbacks_; }

Q_SIGNALS:
    void joinRequested(const kelmora::FriendOnline& online);
    void serverInfoRequested(const kelmora::FriendOnline& online);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    void useFallback(const Texts& texts);

    QDBusConnection bus_;
    QHash<uint, FriendOnline> shown_;
    int fallbacks_ = 0;
};

}  // namespace kelmora
