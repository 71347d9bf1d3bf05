// Reading the live server list and finding friends in it.
#include <gtest/gtest.h>

#include "answers.h"
#include "community/server_list.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Joins both pages of the sample list in page order. Tests use fixed positions such as list[3], so
// that order must be kept.
std::vector<ListedServer> SampleList() {
    std::vector<ListedServer> all;
    for (int page = 1; page <= 2; ++page) {
        const auto a = sample::AnswerFor("/bf2/v1/servers/" + std::to_string(page) + "?perPage=100", {});
        auto servers = ParseServerListPage(QByteArray::fromStdString(a.body));
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // returns a vector. The condition on the next line therefore guards the access when a page
        // was refused.
        EXPECT_TRUE(servers.has_value()) << page;
        if (servers) all.insert(all.end(), servers->begin(), servers->end());
    }
    return all;
}

TEST(ServerList, FriendsFoundByPidOrByNameBeforeThePidIsKnown) {
    const std::vector<ListedServer> list = SampleList();
    ASSERT_EQ(list.size(), 4u);
    // One listed server has nobody on it, so the searches below also pass over an empty player
    // list.
    EXPECT_TRUE(list[3].players.empty());

    // The PID decides whenever it is given, and the nickname is compared only when the PID is
    // empty. "45012873" is thus found although the listed name is cut off, and "45720458" stays
    // offline although a "Foo Bar" is playing. With both empty nothing may match.
    const struct {
        const char* pid;
        const char* nick;
        OnlineState state;
        const char* server;
    } cases[] = {
        {"45230911", "RangerDanger", OnlineState::Online, "Kelmora Sample Server #2 [Conquest]"},
        {"45012873", "Havoc_Ranger", OnlineState::Online, "Kelmora Sample Server #1"},  // listed as "Havoc_Rang"
        {"", "Havoc_Ranger", OnlineState::Offline, "N/A"},  // by name only, the cut-off name does not match
        {"", "Foo Bar", OnlineState::Online, "Kelmora Sample Server #1"},
        {"45377120", "GeneralHavoc", OnlineState::Offline, "N/A"},
        {"45720458", "Foo Bar", OnlineState::Offline, "N/A"},  // a known PID wins over a matching name
        {"", "", OnlineState::Offline, "N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pid) + " " + c.nick);
        const MonitorReading r = FindOnServerList(list, c.pid, QString::fromUtf8(c.nick));
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.servername, c.server);
    }
    // No player is called "x", so this reading can only come from the PID.
    const MonitorReading danger = FindOnServerList(list, "45230911", "x");
    EXPECT_EQ(danger.serverip, "127.0.0.1");
    EXPECT_EQ(danger.serverport, "16569");
    EXPECT_EQ(danger.map, "Wake Island 2007");
    // Players on the server and its maximum, joined by a slash. The time below is zero because a
    // listed friend is playing at this moment.
    EXPECT_EQ(danger.players, "1/64");
    EXPECT_EQ(danger.lastseen, "00:00:00 h");
}

TEST(ServerList, PagesThatAreNotTheListAreRefused) {
    // In order: text that is no JSON, an object where an array is needed, entries that are not
    // objects, a server without maxPlayers and players, a player without a pid, and an empty text.
    // A missing field refuses the page; the server is not read with a gap.
    const char* const pages[] = {
        "<html>Bad gateway</html>",
        "{\"servers\": []}",
        "[1, 2]",
        "[{\"name\": \"x\", \"ip\": \"1.2.3.4\", \"gamePort\": 16567, \"mapName\": \"m\", \"numPlayers\": 0}]",
        "[{\"name\": \"x\", \"ip\": \"1.2.3.4\", \"gamePort\": 16567, \"mapName\": \"m\", \"numPlayers\": 1, "
        "\"maxPlayers\": 64, \"players\": [{\"name\": \"nopid\"}]}]",
        "",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(ParseServerListPage(page).has_value());
    }
    // A list without servers is a valid answer and gives an empty vector. It must stay distinct
    // from a refused page, which gives no value.
    const auto empty = ParseServerListPage("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // Here gamePort and pid are JSON strings instead of numbers. Both forms are accepted, and the
    // PID "45" then matches as usual.
    const auto stringPid = ParseServerListPage(
        "[{\"name\": \"x\", \"ip\": \"1.2.3.4\", \"gamePort\": \"16567\", \"mapName\": \"m\", \"numPlayers\": 1, "
        "\"maxPlayers\": 64, \"players\": [{\"pid\": \"45\", \"name\": \"a\"}]}]");
    ASSERT_TRUE(stringPid.has_value());
    EXPECT_EQ(FindOnServerList(*stringPid, "45", "").serverport, "16567");
}

}  // namespace
}  // namespace kelmora
