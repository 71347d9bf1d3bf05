/*
 * Tells whether a sample player is on a game server, in the formats of two monitor sites. The
 * search and the server page count a player as present only if IsOnline says so, and the search
 * links to the server page with the address that ServerKey builds. The status line instead reports
 * the stored seconds and server and leaves the judgement to its reader. A player's presence holds
 * an index into GameServers(), negative for none, so it has to be checked before it is used.
 */
#include "monitor_pages.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "sample_data.h"

namespace kelmora::sample {

namespace {

// This only converts; letter case is ignored later by the comparisons. They need a QString because
// comparing UTF-8 bytes would not match upper and lower case beyond ASCII.
QString Folded(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Someone seen 899 seconds ago is online, at 900 no longer. The index test also guards the
// callers, which use the index right after this.
bool IsOnline(const SamplePlayer& p) { return p.presence.server >= 0 && p.presence.lastSeenSeconds < 900; }

std::string ServerKey(const GameServer& s) { return std::string(s.ip) + ":" + std::to_string(s.port); }

}  // namespace

// Game-Monitor's player search: players on a server now whose nickname matches; a trailing
// "*" makes the text a prefix. One table row per player, numbered from 1.
SampleAnswer GameMonitorSearch(const ParsedTarget& t) {
    std::string pattern = Param(t, "player");
    // A lone "*" leaves an empty prefix, which every nickname starts with, so it finds all players
    // online.
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    if (prefix) pattern.pop_back();
    const QString wanted = Folded(pattern);
    // num=0 gives one row and num=200 gives fifty; a value that is no number gives ten.
    const int limit = std::clamp(IntParam(t, "num", 10), 1, 50);
    std::vector<const SamplePlayer*> found;
    // A missing game counts as bf2, and another game gives an empty table rather than an error.
    if (Param(t, "game") == "bf2" || !HasParam(t, "game")) {
        for (const auto& p : SamplePlayers()) {
            const QString nick = Folded(p.nick);
            const bool match = prefix ? nick.startsWith(wanted, Qt::CaseInsensitive)
                                      : nick.compare(wanted, Qt::CaseInsensitive) == 0;
            if (match && IsOnline(p)) found.push_back(&p);
        }
    }
    // Exact matches come first, then the rest by name. Sorting has to precede the cut to the
    // limit, or an exact match late in the data could be lost behind longer names.
    std::stable_sort(found.begin(), found.end(), [&](const SamplePlayer* a, const SamplePlayer* b) {
        const bool ea = Folded(a->nick).compare(wanted, Qt::CaseInsensitive) == 0;
        const bool eb = Folded(b->nick).compare(wanted, Qt::CaseInsensitive) == 0;
        if (ea != eb) return ea;
        return Folded(a->nick).compare(Folded(b->nick), Qt::CaseInsensitive) < 0;
    });
    if (static_cast<int>(found.size()) > limit) found.resize(limit);

    std::string rows;
    int n = 0;
    for (const SamplePlayer* p : found) {
        const GameServer& s = GameServers()[p->presence.server];
        const std::string key = ServerKey(s);
        // The unknown time changes the text alone; the stored seconds have already decided whether
        // the player is listed.
        const std::string seen =
            p->presence.utimeUnknown ? "n/a" : std::to_string(p->presence.lastSeenSeconds) + "s";
        rows += "<tr><td>" + std::to_string(++n) + "</td><td>" + HtmlEscape(p->nick) + "</td>" +
                "<td><a href=\"/bf2_GameServer/" + key + "/\">" + HtmlEscape(s.name) + "</a></td>" +
                "<td><a href=\"/GameServer/" + key + "/\">" + s.ip + "</a></td>" + "<td>" +
                std::to_string(s.port) + "</td><td>" + HtmlEscape(s.map) + "</td>" + "<td name=\"utime\">" +
                seen + "</td></tr>\n";
    }
    // Uses the parameter again instead of pattern, which has lost its star by now.
    std::string content = "<h1>Player search: " + HtmlEscape(Param(t, "player")) + "</h1>\n";
    content +=
        "<table class=\"results\">\n<tr><th>#</th><th>Player</th><th>Server</th><th>IP</th>"
        "<th>Port</th><th>Map</th><th>Last seen</th></tr>\n" +
        rows + "</table>\n";
    if (found.empty()) content += "<p>No players found.</p>\n";
    SampleAnswer answer{200, kHtmlType, HtmlPage("Game-Monitor - player search", content)};
    return answer;
}

// Game-Monitor's page of one server ("/GameServer/<ip>:<port>/" or "/bf2_GameServer/...").
SampleAnswer GameMonitorServer(const std::string& key) {
    for (const auto& s : GameServers()) {
        // The address is compared as text, so it must be written exactly as ServerKey writes it.
        if (ServerKey(s) != key) continue;
        std::string players;
        for (const auto& p : SamplePlayers()) {
            // Comparing addresses works because both references point into the one vector that
            // GameServers() returns. IsOnline must stay on the left, as it keeps a negative index
            // from being used.
            if (IsOnline(p) && &GameServers()[p.presence.server] == &s)
                players += "<li>" + HtmlEscape(p.nick) + "</li>\n";
        }
        const std::string content = "<h1>" + HtmlEscape(s.name) + "</h1>\n<p>Address: " + key +
                                    "</p>\n<p>Map: " + HtmlEscape(s.map) + "</p>\n<ul>\n" + players +
                                    "</ul>\n";
        return SampleAnswer{200, kHtmlType, HtmlPage(s.name, content)};
    }
    return SampleAnswer{404, kHtmlType, HtmlPage("Not found", "<p>Unknown server.</p>\n")};
}

// BF2Monitor's status line: pid, seconds since last seen, server address (-1: none), game,
// port, map, server name. An unknown player gets an HTML page instead of a line.
SampleAnswer Bf2MonitorStatus(const ParsedTarget& t) {
    const std::string pid = Param(t, "pid");
    // The digit test comes before std::stoll, which would throw on other text. A wrong page, a bad
    // pid and an unknown player all end in the same HTML page, with status 200, so a reader has to
    // tell them apart from a status line by the content.
    const SamplePlayer* p =
        Param(t, "page") == "status" && IsDigits(pid) ? FindPlayer(std::stoll(pid)) : nullptr;
    if (!p) {
        return SampleAnswer{200, kHtmlType, HtmlPage("BF2Monitor", "<p>No status for this player.</p>\n")};
    }
    // IsOnline is not asked here: a player last seen long ago still gets a server if one is
    // stored.
    std::string line = std::to_string(p->pid) + "," + std::to_string(p->presence.lastSeenSeconds) + ",";
    if (p->presence.server >= 0) {
        const GameServer& s = GameServers()[p->presence.server];
        line += std::string(s.ip) + ",bf2," + std::to_string(s.port) + "," + s.map + "," + s.name;
    } else {
        // Keeps the count of seven fields, so a reader can split both forms of the line alike.
        line += "-1,bf2,-1,-1,-1";
    }
    return PlainAnswer(line + "\n");
}

}  // namespace kelmora::sample
