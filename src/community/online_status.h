#pragma once
// Reading a friend's online status from the two server-monitor sites: the Game-Monitor player
// search page, scraped by fixed text markers, and the BF2Monitor status line, comma separated.
// Pure functions: the leaderboard decides which slot and rows the result goes to.
#include <QString>
#include <optional>

namespace kelmora {

// One friend's online-status slot; `nick` is its key.
struct OnlineStatusSlot {
    QString nick;
    QString lastseen;
    QString serverip;
    QString serverport;
    QString map;
    QString servername;
    QString players;  // "12/64" from the live server list; empty from the monitor sites
};

enum class OnlineState { Online, Offline, Unknown };

// What one monitor answer says about a friend. Fields the answer does not carry are "N/A".
struct MonitorReading {
    OnlineState state = OnlineState::Unknown;
    QString lastseen = QStringLiteral("N/A");
    QString serverip = QStringLiteral("N/A");
    QString serverport = QStringLiteral("N/A");
    QString map = QStringLiteral("N/A");
    QString servername = QStringLiteral("N/A");
    QString players;
};

// The Game-Monitor player search page for `nick`: offline when the page has no row
// "<td>1</td><td>NICK</td>" (letter case ignored), otherwise online with the server's name,
// address, port, map and last-seen time read after that row. A marker missing further on
// leaves that field and every later one "N/A".
MonitorReading ReadGameMonitorPage(const QString& page, const QString& nick);

// The BF2Monitor status line "pid,seconds,address,game,port,map,name". An HTML page (first
// character "<") or an answer without a seconds field is unknown with every field "N/A";
// fields missing at the end of a short line are "N/A". nullopt when the seconds field is
// there but not an integer: such an answer changes nothing.
std::optional<MonitorReading> ReadBf2MonitorLine(const QString& answer);

// The Game-Monitor page of a server: base + "/GameServer/" + address + ":" + port + "/".
QString GameMonitorServerUrl(const QString& gameMonitorBaseUrl, const QString& serverip, const QString& serverport);

// "HH:MM:SS h" for a run of decimal digits (seconds); any other text unchanged.
QString LastSeenText(const QString& seconds);

}  // namespace kelmora
