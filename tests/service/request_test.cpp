/*
 * Checks how request URLs, user agents and service addresses are put together, without any
 * network. RequestUrl joins a base address from ServiceAddresses with a path and query chosen by
 * RequestKind, and puts the percent-encoded subject into it. The addresses come either from fixed
 * test hosts or from Defaults() and FromSettings(), where settings text is tidied before it
 * replaces a default. Expected strings are written out in full, so a changed parameter or its
 * order fails a test.
 */
#include "service/request.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/settings.h"

using namespace kelmora;

namespace {

// The info list that FriendInfo, PlayerInfo and LeaderboardPos share. The adjacent literals join
// into one string without a gap, so each piece but the last has to end in a comma or two keys
// would run together.
const QString kKeys = QStringLiteral(
    "per*,cmb*,twsc,cpcp,cacp,dfcp,kila,heal,rviv,rsup,rpar,tgte,dkas,dsab,cdsc,rank,cmsc,kick,kill,deth,"
    "suic,"
    "ospm,klpm,klpr,dtpr,bksk,wdsk,bbrs,tcdr,ban,dtpm,lbtl,osaa,vrk,tsql,tsqm,tlwf,mvks,vmks,mvn*,vmr*,fkit,"
    "fmap,fveh,fwea,wtm-,wkl-,wdt-,wac-,wkd-,vtm-,vkl-,vdt-,vkd-,vkr-,atm-,awn-,alo-,abr-,ktm-,kkl-,kdt-,"
    "kkd-");

// Every field gets a host of its own, so a URL built from the wrong field shows in the comparison.
ServiceAddresses testAddresses() {
    ServiceAddresses a;
    a.stats = "http://stats.test";
    a.gameMonitor = "http://gm.test";
    a.bf2Monitor = "http://bm.test";
    a.update = "http://up.test";
    a.serverList = "http://list.test";
    return a;
}

}  // namespace

TEST(RequestUrl, EveryKindHasItsAddress) {
    struct Case {
        RequestKind kind;
        QString subject;
        QString url;
    };
    // Most subjects land in the query, but ServerListPage puts its subject into the path: "2"
    // becomes /servers/2. The last row casts 13, a number without an address, and expects an empty
    // string instead of a half-built URL.
    const std::vector<Case> cases = {
        {RequestKind::FriendInfo, "45", "http://stats.test/ASP/getplayerinfo.aspx?pid=45&info=" + kKeys},
        {RequestKind::FriendSearch, "Foo", "http://stats.test/ASP/searchforplayers.aspx?where=a&nick=Foo"},
        {RequestKind::PlayerInfo, "45", "http://stats.test/ASP/getplayerinfo.aspx?pid=45&info=" + kKeys},
        {RequestKind::NickSearch, "Foo", "http://stats.test/ASP/searchforplayers.aspx?where=a&nick=Foo"},
        {RequestKind::LeaderboardPos, "45",
         "http://stats.test/ASP/getleaderboard.aspx?type=score&id=overall&pid=45&info=" + kKeys},
        {RequestKind::MapInfo, "45", "http://stats.test/ASP/getplayerinfo.aspx?pid=45&info=mtm-,mwn-,mls-"},
        {RequestKind::Awards, "45", "http://stats.test/ASP/getawardsinfo.aspx?pid=45"},
        {RequestKind::Unlocks, "45", "http://stats.test/ASP/getunlocksinfo.aspx?pid=45"},
        {RequestKind::TopTen, "commander",
         "http://stats.test/ASP/getleaderboard.aspx?type=score&id=commander&pos=1&before=0&after=9"},
        {RequestKind::PlayerSearch, "Foo", "http://stats.test/ASP/searchforplayers.aspx?where=a&nick=Foo"},
        {RequestKind::GameMonitorPage, "Foo", "http://gm.test/search.php?player=Foo*&num=10&game=bf2"},
        {RequestKind::Bf2MonitorPage, "45", "http://bm.test/index.php?page=status&pid=45"},
        {RequestKind::ServerListPage, "2", "http://list.test/bf2/v1/servers/2?perPage=100"},
        {static_cast<RequestKind>(13), "45", ""},
    };
    for (const Case& c : cases) {
        // Names the kind in a failure message, since all rows share the one EXPECT_EQ.
        SCOPED_TRACE(KindNumber(c.kind));
        EXPECT_EQ(RequestUrl(testAddresses(), c.kind, c.subject), c.url);
    }
}

TEST(RequestUrl, NicknamesGoAsPercentEncodedUtf8) {
    struct Case {
        QString nick;
        QString encoded;
    };
    // Escaping works on UTF-8 bytes: the letter U+00F6 is C3 B6 and so becomes %C3%B6. The
    // characters & and = are escaped as well, so "x=1&pid=2" stays one nickname and cannot add a
    // pid parameter. Hyphen, underscore, dot and tilde pass unchanged.
    const std::vector<Case> cases = {
        {QString::fromUtf8("J\u00f6hn"), "J%C3%B6hn"},
        {QString::fromUtf8("\u041f\u0451\u0442\u0440"), "%D0%9F%D1%91%D1%82%D1%80"},
        {"a b&c#d+e%f", "a%20b%26c%23d%2Be%25f"},
        {"x=1&pid=2", "x%3D1%26pid%3D2"},
        {"[-=Clan=-]_.~", "%5B-%3DClan%3D-%5D_.~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick.toStdString());
        EXPECT_EQ(RequestUrl(testAddresses(), RequestKind::NickSearch, c.nick),
                  "http://stats.test/ASP/searchforplayers.aspx?where=a&nick=" + c.encoded);
        // The site's wildcard after the nickname stays literal.
        EXPECT_EQ(RequestUrl(testAddresses(), RequestKind::GameMonitorPage, c.nick),
                  "http://gm.test/search.php?player=" + c.encoded + "*&num=10&game=bf2");
    }
}

TEST(RequestUrl, UserAgentsByKind) {
    EXPECT_STREQ(GameSpyUserAgent, "GameSpyHTTP/1.0");
    EXPECT_STREQ(
        BrowserUserAgent,
        "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12) Gecko/2008020121 Firefox/2.0.0.12");
    // Walks the numbers instead of a list of names; the two monitor pages get the browser's text,
    // the other numbers up to 11 the GameSpy one.
    for (int number = 0; number <= 11; ++number) {
        const auto kind = static_cast<RequestKind>(number);
        const bool browser = kind == RequestKind::GameMonitorPage || kind == RequestKind::Bf2MonitorPage;
        EXPECT_EQ(UserAgentFor(kind), browser ? BrowserUserAgent : GameSpyUserAgent) << number;
    }
}

TEST(ServiceAddresses, SettingsOverrideTheDefaultsWhenGiven) {
    const ServiceAddresses d = ServiceAddresses::Defaults();
    EXPECT_EQ(d.stats, "http://bf2web.bf2hub.com");
    EXPECT_EQ(d.gameMonitor, "http://www.game-monitor.com");
    EXPECT_EQ(d.bf2Monitor, "http://www.bf2monitor.com");
    EXPECT_EQ(d.update, "") << "no update site until the project runs one";
    EXPECT_EQ(DonationPageUrl(d), "");

    // Untouched settings hold no override, so the defaults must come through unchanged.
    Settings s;
    const ServiceAddresses same = ServiceAddresses::FromSettings(s);
    EXPECT_EQ(same.stats, d.stats);
    EXPECT_EQ(same.update, d.update);

    // Surrounding blanks and trailing slashes are cut, even two of them as in the next value.
    // RequestUrl appends paths that begin with a slash, so one left over would be doubled.
    s.statsBaseUrl = " http://127.0.0.1:8080/ ";
    s.gameMonitorBaseUrl = "http://gm.local//";
    // Blanks alone count as not given, so the default stays.
    s.updateBaseUrl = "   ";
    const ServiceAddresses a = ServiceAddresses::FromSettings(s);
    EXPECT_EQ(a.stats, "http://127.0.0.1:8080");
    EXPECT_EQ(a.gameMonitor, "http://gm.local");
    EXPECT_EQ(a.bf2Monitor, d.bf2Monitor);
    EXPECT_EQ(a.update, d.update);

    s.updateBaseUrl = "http://updates.local/";
    EXPECT_EQ(ServiceAddresses::FromSettings(s).update, "http://updates.local");
    // The donation page hangs on the update address: with that empty the result above was empty,
    // and with it set the path is appended.
    EXPECT_EQ(DonationPageUrl(ServiceAddresses::FromSettings(s)), "http://updates.local/kelmora/donate.html");
}
