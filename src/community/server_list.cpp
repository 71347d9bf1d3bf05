/*
 * Parses pages of the live server list and looks a friend up in the result. ParseServerListPage is
 * all or nothing: one malformed server or player discards the page, so a caller never gets a
 * partly read one. FindOnServerList then scans servers and their players in list order. PIDs are
 * compared as text, which is why WholeNumber brings JSON numbers and strings to a common textual
 * form.
 */
#include "community/server_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelmora {

namespace {

// A JSON number or string holding a whole number, as decimal text; empty otherwise.
QString WholeNumber(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range test must come first, as casting a double outside the range of qint64 is
        // undefined. The upper bound is 2^53 - 1, up to which a double holds whole numbers
        // exactly. So 42.0 gives "42", while 42.5 and -1 give an empty text.
        if (d >= 0 && d <= 9007199254740991.0 && d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString();
    }
    if (v.isString()) {
        const QString s = v.toString();
        bool ok = false;
        s.toLongLong(&ok);
        // The string is returned as written, not reformatted: "007" keeps its zeros.
        return ok ? s : QString();
    }
    return QString();
}

}  // namespace

std::optional<std::vector<ListedServer>> ParseServerListPage(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An empty array passes and yields an empty list, which differs from nullopt: the page was
    // readable but named no servers.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    std::vector<ListedServer> out;
    for (const QJsonValue& v : doc.array()) {
        if (!v.isObject()) return std::nullopt;
        const QJsonObject o = v.toObject();
        for (const char* key : {"name", "ip", "gamePort", "mapName", "numPlayers", "maxPlayers", "players"}) {
            if (!o.contains(QLatin1String(key))) return std::nullopt;
        }
        // Only these three are checked for type. A port, map or player count of the wrong type
        // does not reject the page; it becomes an empty text or 0.
        if (!o.value("players").isArray() || !o.value("name").isString() || !o.value("ip").isString())
            return std::nullopt;
        ListedServer s;
        s.name = o.value("name").toString();
        s.ip = o.value("ip").toString();
        s.gamePort = WholeNumber(o.value("gamePort"));
        s.mapName = o.value("mapName").toString();
        s.numPlayers = o.value("numPlayers").toInt();
        s.maxPlayers = o.value("maxPlayers").toInt();
        for (const QJsonValue& p : o.value("players").toArray()) {
            const QJsonObject player = p.toObject();
            if (!p.isObject() || !player.contains("pid") || !player.contains("name")) return std::nullopt;
            s.players.push_back({WholeNumber(player.value("pid")), player.value("name").toString()});
        }
        out.push_back(std::move(s));
    }
    return out;
}

MonitorReading FindOnServerList(const std::vector<ListedServer>& servers, const QString& pid, const QString& nick) {
    MonitorReading r;
    r.state = OnlineState::Offline;
    for (const ListedServer& s : servers) {
        for (const ListedPlayer& p : s.players) {
            // With a PID given, the nickname is ignored even if it is equal. A listed player whose
            // PID could not be read has an empty one and so never matches here.
            const bool match = pid.isEmpty() ? (!nick.isEmpty() && p.name == nick) : p.pid == pid;
            if (!match) continue;
            r.state = OnlineState::Online;
            r.lastseen = QStringLiteral("00:00:00 h");  // on a server now
            r.serverip = s.ip;
            r.serverport = s.gamePort;
            r.map = s.mapName;
            r.servername = s.name;
            r.players = QStringLiteral("%1/%2").arg(s.numPlayers).arg(s.maxPlayers);
            // The first match wins, so a friend listed on two servers is reported on the earlier
            // one.
            return r;
        }
    }
    return r;
}

}  // namespace kelmora
