// Reading a friend's status from the two monitor sites' answers.
#include <gtest/gtest.h>

#include "answers.h"
#include "community/online_status.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Takes the page from the sample service's answer function in-process, so the page tests need no
// server or network. The path is added here and the caller gives only the query string.
QString SamplePage(const std::string& query) {
    return QString::fromStdString(sample::AnswerFor("/search.php?" + query, {1700000000, "", ""}).body);
}

// %1 stands for the time cell, which each test fills in. The two links differ on purpose:
// "/GameServer/" does not occur inside "/bf2_GameServer/", because an underscore stands before
// "GameServer" there. A search for either marker therefore finds its own link. The cell order
// matters too, since the cutting test below relies on it.
const char kRow[] =
    "<tr><td>1</td><td>Havoc_Ranger</td><td><a href=\"/bf2_GameServer/10.0.0.1:16567/\">Night Ops</a></td>"
    "<td><a href=\"/GameServer/10.0.0.1:16567/\">10.0.0.1</a></td><td>16567</td><td>Karkand</td>"
    "<td name=\"utime\">%1</td></tr>";

TEST(GameMonitorPage, ReadsTheFriendsServerAndLastSeen) {
    const MonitorReading r = ReadGameMonitorPage(SamplePage("player=Havoc_Ranger*&num=10&game=bf2"), "Havoc_Ranger");
    EXPECT_EQ(r.state, OnlineState::Online);
    EXPECT_EQ(r.servername, "Kelmora Sample Server #1");
    EXPECT_EQ(r.serverip, "127.0.0.1");
    EXPECT_EQ(r.serverport, "16567");
    EXPECT_EQ(r.map, "Strike at Karkand");
    EXPECT_EQ(r.lastseen, "00:12:34 h");
}

// 754 seconds are 12 * 60 + 34, hence "00:12:34 h". Text that is not a number of seconds followed
// by "s" comes back as it stands in the cell, even when it is empty.
TEST(GameMonitorPage, CasesOfTheMarkerAndTheTimeCell) {
    const struct {
        const char* utime;
        const char* nick;
        OnlineState state;
        // The page's own "n/a" is passed through in lower case. The upper-case "N/A" is the
        // reader's mark for a field it did not read, as in the offline case, where the other
        // player's time must not be reported.
        const char* lastseen;
    } cases[] = {
        {"754s", "Havoc_Ranger", OnlineState::Online, "00:12:34 h"},
        {"754s", "havoc_ranger", OnlineState::Online, "00:12:34 h"},  // letter case ignored
        {"n/a", "Havoc_Ranger", OnlineState::Online, "n/a"},
        {"75S", "Havoc_Ranger", OnlineState::Online, "75S"},  // only a lower-case s is dropped
        {"", "Havoc_Ranger", OnlineState::Online, ""},
        {"754s", "Havoc", OnlineState::Offline, "N/A"},  // a longer name is another player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utime + std::string(" ") + c.nick);
        const MonitorReading r = ReadGameMonitorPage(QString::fromLatin1(kRow).arg(QLatin1String(c.utime)), c.nick);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.lastseen, c.lastseen);
    }
}

TEST(GameMonitorPage, MissingMarkersLeaveTheRestNotAvailable) {
    const QString full = QString::fromLatin1(kRow).arg("754s");
    // Cut the page at each marker in turn: what lies before the cut is read, the rest is "N/A".
    const struct {
        // Must occur in the page: indexOf() gives -1 for a missing text, and left(-1) returns the
        // whole string, so nothing would be cut.
        const char* cutBefore;
        // Counts from the left in the order of `got` below. Cutting before "/GameServer/" keeps
        // the first link, so the server name is read and the count is 1.
        int fieldsRead;  // servername, serverip, serverport, map, lastseen
    } cases[] = {{"/bf2_GameServer/", 0}, {"/GameServer/", 1}, {"<td>16567", 2}, {"<td>Karkand", 3}, {"<td name", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutBefore);
        const MonitorReading r = ReadGameMonitorPage(full.left(full.indexOf(QLatin1String(c.cutBefore))), "Havoc_Ranger");
        // The nickname cell stands before the earliest cut, so the friend counts as online even
        // when no server field can be read.
        EXPECT_EQ(r.state, OnlineState::Online);
        const QStringList got{r.servername, r.serverip, r.serverport, r.map, r.lastseen};
        const QStringList expected{"Night Ops", "10.0.0.1", "16567", "Karkand", "00:12:34 h"};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], i < c.fieldsRead ? expected[i] : QStringLiteral("N/A")) << i;
    }
}

// An empty page counts as offline too, unlike an empty line from the other monitor, which gives
// Unknown.
TEST(GameMonitorPage, PageWithoutTheFriendMeansOffline) {
    const MonitorReading r = ReadGameMonitorPage(SamplePage("player=GeneralHavoc*&num=10&game=bf2"), "GeneralHavoc");
    EXPECT_EQ(r.state, OnlineState::Offline);
    EXPECT_EQ(r.serverip, "N/A");
    EXPECT_EQ(ReadGameMonitorPage(QString(), "x").state, OnlineState::Offline);
}

// Field 2 holds the seconds, field 3 the address, and fields 5 to 7 the port, map and name. Online
// needs both an address and a recent time: 120 seconds pass, 900 do not, and 10 seconds with the
// address -1 do not either. Negative seconds are shown unformatted. A text without any comma gives
// Unknown.
TEST(Bf2MonitorLine, StatusFromSecondsAndAddress) {
    const struct {
        const char* answer;
        OnlineState state;
        const char* lastseen;
        const char* ip;
        const char* port;
        const char* map;
        const char* name;
    } cases[] = {
        {"45,120,10.0.0.1,bf2,16567,Karkand,Night Ops\n", OnlineState::Online, "00:02:00 h", "10.0.0.1", "16567",
         "Karkand", "Night Ops"},
        {"45,900,10.0.0.1,bf2,16567,Karkand,Night Ops", OnlineState::Offline, "00:15:00 h", "10.0.0.1", "16567",
         "Karkand", "Night Ops"},
        {"45,10,-1,bf2,-1,-1,-1", OnlineState::Offline, "00:00:10 h", "-1", "-1", "-1", "-1"},
        {"45,-5,10.0.0.1,bf2,1,m,n", OnlineState::Online, "-5", "10.0.0.1", "1", "m", "n"},
        // A short line: the missing fields are "N/A", and no address means not on a server.
        {"45,120,10.0.0.1,bf2", OnlineState::Online, "00:02:00 h", "10.0.0.1", "N/A", "N/A", "N/A"},
        {"45,120", OnlineState::Offline, "00:02:00 h", "N/A", "N/A", "N/A", "N/A"},
        {"", OnlineState::Unknown, "N/A", "N/A", "N/A", "N/A", "N/A"},
        {"<html><body>No status</body></html>", OnlineState::Unknown, "N/A", "N/A", "N/A", "N/A", "N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto r = ReadBf2MonitorLine(QString::fromLatin1(c.answer));
        // Unknown is still a value, so each case here must return one. The check has to come
        // before the r-> lines, which need a value.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->state, c.state);
        EXPECT_EQ(r->lastseen, c.lastseen);
        EXPECT_EQ(r->serverip, c.ip);
        EXPECT_EQ(r->serverport, c.port);
        EXPECT_EQ(r->map, c.map);
        EXPECT_EQ(r->servername, c.name);
    }
}

// No value at all is a different result from Unknown: the caller gets no reading to apply. An
// empty second field counts as no integer, whereas a line that ends early is still read.
TEST(Bf2MonitorLine, SecondsThatAreNoIntegerChangeNothing) {
    EXPECT_FALSE(ReadBf2MonitorLine("45,soon,10.0.0.1,bf2,16567,m,n").has_value());
    EXPECT_FALSE(ReadBf2MonitorLine("45,,10.0.0.1").has_value());
}

}  // namespace
}  // namespace kelmora
