#pragma once
// The catalogue of web requests: kinds, addresses and user agents.
#include <QString>

namespace kelmora {

struct Settings;

// The kinds of request. Their numbers stay fixed: the answer checks and the tests use them.
enum class RequestKind : int {
    FriendInfo = 0,
    FriendSearch = 1,
    PlayerInfo = 2,
    NickSearch = 3,
    LeaderboardPos = 4,
    MapInfo = 5,
    Awards = 6,
    Unlocks = 7,
    TopTen = 8,
    PlayerSearch = 9,
    GameMonitorPage = 10,
    Bf2MonitorPage = 11,
    // One page of the live server list (JSON): the friends' online status for source 2.
    ServerListPage = 12,
};
inline constexpr int kRequestKindCount = 13;

// The kind's number, as logs and tests show it.
constexpr int KindNumber(RequestKind kind) { return static_cast<int>(kind); }

// The largest answer the statistics service's kinds (0 to 9) take: its answers are a few
// kilobytes, and each is read on the main thread, so a service sending megabytes would hold
// the window for a moment per answer. The monitor pages and the server list take the
// general limit of a text request.
inline constexpr qint64 kMaxStatsAnswerBytes = 256 * 1024;
constexpr qint64 MaxAnswerBytes(RequestKind kind) {
    return KindNumber(kind) <= KindNumber(RequestKind::PlayerSearch) ? kMaxStatsAnswerBytes : 0;
}


// Column keys asked of the statistics service, sent verbatim.
extern const char* const PlayerInfoKeys;
extern const char* const GameSpyUserAgent;  // "GameSpyHTTP/1.0"
extern const char* const BrowserUserAgent;

// Base addresses (scheme and host, no trailing slash). Built-in defaults, replaced by the
// optional "Services" keys of Settings.ini and then by command-line options.
struct ServiceAddresses {
    QString stats;
    QString gameMonitor;
    QString bf2Monitor;
    QString update;
    QString serverList;  // the live server list (JSON)
    static ServiceAddresses Defaults();
    // Defaults overridden by the non-empty Services settings.
    static ServiceAddresses FromSettings(const Settings& settings);
};

// The full address of a request of `kind`. `subject` is the PID (kinds 0, 2, 4, 5, 6, 7, 11),
// the nickname (kinds 1, 3, 9, 10; sent as percent-encoded UTF-8) or the Top Ten list id
// ("overall", "commander", "team", "combat"; kind 8) or the page number (kind 12, 100 servers a page).
QString RequestUrl(const ServiceAddresses& addresses, RequestKind kind, const QString& subject);
// GameSpyUserAgent for kinds 0..9, BrowserUserAgent for 10 and 11.
QString UserAgentFor(RequestKind kind);

// The donation page of the program's web site (under the update site's address).
QString DonationPageUrl(const ServiceAddresses& addresses);

}  // namespace kelmora
