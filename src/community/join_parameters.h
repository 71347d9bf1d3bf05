#pragma once
// The arguments for joining a game server. Both joining paths (a friend's row, the server
// information window) set them; the login window reads them when it starts the game. The
// address and port come from third-party monitor pages, so they are checked before any of
// it reaches the game.
#include <QString>
#include <QStringList>

namespace kelmora {

struct JoinParameters {
    QString serverIp;
    QString serverPort;
    bool set = false;  // false until the first join chose a server; never cleared after use

    void setServer(const QString& ip, const QString& port) {
        serverIp = ip;
        serverPort = port;
        set = true;
    }
    // "+menu 1 +fullscreen 1 +joinServer ADDRESS +port PORT"
    QString text() const;
    // The same as separate arguments, one per part.
    QStringList arguments() const;
    // The arguments that follow the user's start parameters `user` (already split): the game
    // may take the first of two equal keys, so a display key the user gave (+menu,
    // +fullscreen; letter case ignored) is not given again.
    QStringList argumentsAfter(const QStringList& user) const;
    // Empty when the address is a plain IPv4 address or host name and the port a number
    // 1..65535; otherwise the message to show instead of starting the game.
    QString problem() const;
};

// The user's start parameters (already split) without the keys that the join and the login
// set themselves (+joinServer, +port, +playerName, +playerPassword; letter case ignored) and
// the value after each: the server chosen and the account typed are what a join is for.
QStringList WithoutJoinKeys(const QStringList& user);

// Dotted IPv4 address (four decimal parts 0..255) or a host name of letters, digits, hyphens
// and dots (labels of 1..63 characters not starting or ending with a hyphen, 253 at most).
bool IsPlainServerAddress(const QString& address);
// Decimal digits only, 1..65535.
bool IsServerPort(const QString& port);

}  // namespace kelmora
