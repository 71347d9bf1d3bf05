/*
 * Builds the address and picks the user agent for each kind of request. ServiceAddresses starts
 * from built-in base addresses, and FromSettings replaces those for which the settings hold
 * something. RequestUrl then joins a base address, a fixed path and the encoded subject by plain
 * concatenation, which works because bases taken from the settings have lost their trailing
 * slashes and each path begins with one.
 */
#include "service/request.h"

#include <QUrl>

#include "common/settings.h"
#include "service/known_services.h"

namespace kelmora {

const char* const PlayerInfoKeys =
    "per*,cmb*,twsc,cpcp,cacp,dfcp,kila,heal,rviv,rsup,rpar,tgte,dkas,dsab,cdsc,rank,cmsc,kick,kill,deth,"
    "suic,ospm,klpm,klpr,dtpr,bksk,wdsk,bbrs,tcdr,ban,dtpm,lbtl,osaa,vrk,tsql,tsqm,tlwf,mvks,vmks,mvn*,"
    "vmr*,fkit,fmap,fveh,fwea,wtm-,wkl-,wdt-,wac-,wkd-,vtm-,vkl-,vdt-,vkd-,vkr-,atm-,awn-,alo-,abr-,ktm-,"
    "kkl-,kdt-,kkd-";
const char* const GameSpyUserAgent = "GameSpyHTTP/1.0";
const char* const BrowserUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12) Gecko/2008020121 Firefox/2.0.0.12";

namespace {

QString withoutTrailingSlash(QString url) {
    while (url.endsWith(u'/')) url.chop(1);
    return url;
}

// A setting that is blank, or made of slashes alone, trims to nothing and leaves the default in
// `address`.
void overrideWith(QString& address, const QString& setting) {
    const QString trimmed = withoutTrailingSlash(setting.trimmed());
    if (!trimmed.isEmpty()) address = trimmed;
}

// The subject as UTF-8, percent-encoded: only letters, digits and "-._~" stay as they are,
// so a blank, "&", "#", "+" or "%" in a nickname cannot change the request.
QString encoded(const QString& subject) { return QString::fromLatin1(QUrl::toPercentEncoding(subject)); }

}  // namespace

ServiceAddresses ServiceAddresses::Defaults() {
    ServiceAddresses a;
    // The first known service is the default, so the order of that table matters and it must not
    // be empty.
    a.stats = QString::fromLatin1(kKnownServices[0].url);
    a.gameMonitor = QStringLiteral("http://www.game-monitor.com");
    a.bf2Monitor = QStringLiteral("http://www.bf2monitor.com");
    // No update site until the project runs one: an address in a domain it does not hold
    // would let whoever registers that domain serve files to the updater.
    a.update = QString();
    a.serverList = QStringLiteral("https://api.bflist.io");
    return a;
}

ServiceAddresses ServiceAddresses::FromSettings(const Settings& settings) {
    ServiceAddresses a = Defaults();
    overrideWith(a.stats, settings.statsBaseUrl);
    overrideWith(a.gameMonitor, settings.gameMonitorBaseUrl);
    overrideWith(a.bf2Monitor, settings.bf2MonitorBaseUrl);
    overrideWith(a.update, settings.updateBaseUrl);
    overrideWith(a.serverList, settings.serverListBaseUrl);
    return a;
}

QString RequestUrl(const ServiceAddresses& addresses, RequestKind kind, const QString& subject) {
    // Encoded once for every kind, so "a&b" goes out as "a%26b" and stays within its own
    // parameter.
    const QString s = encoded(subject);
    const QString keys = QString::fromLatin1(PlayerInfoKeys);
    const QString& stats = addresses.stats;
    switch (kind) {
        case RequestKind::FriendInfo:
        case RequestKind::PlayerInfo:
            return stats + QStringLiteral("/ASP/getplayerinfo.aspx?pid=") + s + QStringLiteral("&info=") +
                   keys;
        case RequestKind::FriendSearch:
        case RequestKind::NickSearch:
        case RequestKind::PlayerSearch:
            return stats + QStringLiteral("/ASP/searchforplayers.aspx?where=a&nick=") + s;
        case RequestKind::LeaderboardPos:
            return stats + QStringLiteral("/ASP/getleaderboard.aspx?type=score&id=overall&pid=") + s +
                   QStringLiteral("&info=") + keys;
        case RequestKind::MapInfo:
            return stats + QStringLiteral("/ASP/getplayerinfo.aspx?pid=") + s +
                   QStringLiteral("&info=mtm-,mwn-,mls-");
        case RequestKind::Awards:
            return stats + QStringLiteral("/ASP/getawardsinfo.aspx?pid=") + s;
        case RequestKind::Unlocks:
            return stats + QStringLiteral("/ASP/getunlocksinfo.aspx?pid=") + s;
        case RequestKind::TopTen:
            // Place 1, none before it and nine after it: ten entries, 1 to 10.
            return stats + QStringLiteral("/ASP/getleaderboard.aspx?type=score&id=") + s +
                   QStringLiteral("&pos=1&before=0&after=9");
        case RequestKind::GameMonitorPage:
            // The "*" is the site's wildcard and stays literal.
            return addresses.gameMonitor + QStringLiteral("/search.php?player=") + s +
                   QStringLiteral("*&num=10&game=bf2");
        case RequestKind::Bf2MonitorPage:
            return addresses.bf2Monitor + QStringLiteral("/index.php?page=status&pid=") + s;
        case RequestKind::ServerListPage:
            return addresses.serverList + QStringLiteral("/bf2/v1/servers/") + s + QStringLiteral("?perPage=100");
    }
    // Each enumerator returns above, so only a number cast to RequestKind from outside the
    // enumeration gets here and yields an empty address.
    return QString();
}

QString UserAgentFor(RequestKind kind) {
    // The two monitor pages and the server list are asked for as a browser would; a kind added
    // later gets the GameSpy agent unless it is named here.
    return QString::fromLatin1(kind == RequestKind::GameMonitorPage || kind == RequestKind::Bf2MonitorPage || kind == RequestKind::ServerListPage
                                  ? BrowserUserAgent
                                                                                     : GameSpyUserAgent);
}

QString DonationPageUrl(const ServiceAddresses& addresses) {
    // The update address is empty by default; without this check the result would be a bare path
    // with no host.
    if (addresses.update.isEmpty()) return {};
    return addresses.update + QStringLiteral("/kelmora/donate.html");
}

}  // namespace kelmora
