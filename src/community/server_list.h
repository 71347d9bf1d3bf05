#pragma once
// Friends' online status from the live server list: a JSON array of game servers per page,
// each with its players. One refresh reads the whole list once and finds every friend in it.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "community/online_status.h"

namespace kelmora {

inline constexpr int kMaxServerListPages = 50;

struct ListedPlayer {
    QString pid;   // decimal
    QString name;  // may be cut off by the list
};

struct ListedServer {
    QString name;
    QString ip;
    QString gamePort;
    QString mapName;
    int numPlayers = 0;
    int maxPlayers = 0;
    std::vector<ListedPlayer> players;
};

// One page: nullopt when it is not a JSON array of objects with name, ip, gamePort, mapName,
// numPlayers, maxPlayers and players (objects with pid and name).
std::optional<std::vector<ListedServer>> ParseServerListPage(const QByteArray& json);

// Where a friend plays: matched by PID, or by exact nickname only when no PID is known (the
// list cuts long names off). Online with the server's fields, `players` as "12/64"; offline
// when no server lists the friend.
MonitorReading FindOnServerList(const std::vector<ListedServer>& servers, const QString& pid, const QString& nick);

}  // namespace kelmora
