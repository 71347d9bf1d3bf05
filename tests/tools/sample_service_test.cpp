// The sample statistics service, tested over real loopback connections: the exact line format
// of every statistics answer, what the answers carry, the search, unknown players, faults,
// latency, the monitor pages, the update site, the request log and the program itself.
#include "sample_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sample_data.h"

namespace kelmora::sample {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::int64_t kAsof = 1262304000;  // ten digits, like the real service's times

// The key list the program sends with every player request.
const char* const kPlayerInfoKeys =
    "per*,cmb*,twsc,cpcp,cacp,dfcp,kila,heal,rviv,rsup,rpar,tgte,dkas,dsab,cdsc,rank,cmsc,kick,kill,deth,"
    "suic,"
    "ospm,klpm,klpr,dtpr,bksk,wdsk,bbrs,tcdr,ban,dtpm,lbtl,osaa,vrk,tsql,tsqm,tlwf,mvks,vmks,mvn*,vmr*,fkit,"
    "fmap,"
    "fveh,fwea,wtm-,wkl-,wdt-,wac-,wkd-,vtm-,vkl-,vdt-,vkd-,vkr-,atm-,awn-,alo-,abr-,ktm-,kkl-,kdt-,kkd-";

const std::vector<std::string> kContractColumns = {
    "pid",  "nick", "scor", "twsc", "cmsc", "cdsc", "tcdr", "tsql", "tsqm", "tlwf", "time", "wins",
    "loss", "cpcp", "cacp", "dfcp", "kila", "heal", "rviv", "rsup", "rpar", "dsab", "osaa", "ospm",
    "suic", "kill", "deth", "bksk", "klpm", "klpr", "wdsk", "dtpm", "dtpr", "jond", "lbtl", "mvns",
    "mvks", "vmns", "vmks", "kick", "ban",  "fkit", "fmap", "fveh", "fwea", "rank"};

const std::vector<int> kMapNumbers = {0,   1,   2,   3,   4,   5,   6,   100, 101, 102, 103, 105, 601, 12,
                                      300, 301, 302, 303, 304, 305, 306, 307, 10,  11,  110, 200, 201, 202};

std::vector<std::string> NumberedKeys() {
    std::vector<std::string> keys;
    auto add = [&](std::initializer_list<const char*> stems, int from, int to) {
        for (const char* stem : stems) {
            for (int i = from; i <= to; ++i) keys.push_back(stem + std::to_string(i));
        }
    };
    add({"atm-", "awn-", "alo-", "abr-"}, 0, 9);
    add({"ktm-", "kkl-", "kdt-", "kkd-"}, 0, 6);
    add({"wtm-", "wkl-", "wdt-", "wac-", "wkd-"}, 0, 13);
    add({"vtm-", "vkl-", "vdt-", "vkr-", "vkd-"}, 0, 6);
    add({"de-"}, 6, 8);
    return keys;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool IsInteger(const std::string& s) {
    const std::size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() > start &&
           std::all_of(s.begin() + start, s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// ---------------------------------------------------------------------------------------
// A raw HTTP GET: the target goes out exactly as given, one connection per request.

struct Reply {
    bool received = false;  // any byte at all came back
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

Reply Get(int port, const std::string& target, const std::string& userAgent = "GameSpyHTTP/1.0") {
    Reply reply;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return reply;
    }
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + userAgent +
                                "\r\nConnection: close\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string raw;
    char buffer[65536];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        raw.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    reply.received = !raw.empty();
    const auto end = raw.find("\r\n\r\n");
    if (end == std::string::npos) return reply;
    const auto lines = Split(raw.substr(0, end), '\n');
    reply.status = std::stoi(lines[0].substr(9, 3));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        reply.headers[name] = line.substr(colon + 2);
    }
    reply.body = raw.substr(end + 4);
    return reply;
}

// ---------------------------------------------------------------------------------------
// The service's line format, read strictly: any deviation is reported in `error`.

struct Block {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Value of `column` in data row `row`, empty when absent.
    std::string at(const std::string& column, std::size_t row = 0) const {
        const auto it = std::find(header.begin(), header.end(), column);
        if (it == header.end() || row >= rows.size()) return {};
        return rows[row][static_cast<std::size_t>(it - header.begin())];
    }
};

struct Answer {
    std::string first;  // "O", or "E" + tab + number
    std::vector<Block> blocks;
    std::string error;
};

Answer ParseAnswer(const std::string& body) {
    Answer a;
    auto fail = [&a](const std::string& why) {
        a.error = why;
        return a;
    };
    if (body.find('\r') != std::string::npos) return fail("carriage return in the answer");
    if (!body.empty() && body.back() == '\n') return fail("line end after the trailer");
    std::vector<std::string> lines = Split(body, '\n');
    if (lines.size() < 2) return fail("fewer than two lines");
    const std::string trailer = lines.back();
    lines.pop_back();
    const auto t = Split(trailer, '\t');
    if (t.size() != 3 || t[0] != "$" || t[2] != "$") return fail("trailer line: " + trailer);
    const std::string before = body.substr(0, body.size() - trailer.size());
    const auto count =
        std::count_if(before.begin(), before.end(), [](char c) { return c != '\t' && c != '\n'; });
    if (t[1] != std::to_string(count))
        return fail("trailer counts " + t[1] + ", expected " + std::to_string(count));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto fields = Split(lines[i], '\t');
        for (const auto& f : fields) {
            if (f.empty()) return fail("empty field in line " + std::to_string(i + 1));
        }
        if (i == 0) {
            if (!(fields.size() == 1 && fields[0] == "O") && !(fields.size() == 2 && fields[0] == "E"))
                return fail("first line: " + lines[0]);
            a.first = lines[0];
        } else if (fields[0] == "H") {
            a.blocks.push_back({{fields.begin() + 1, fields.end()}, {}});
        } else if (fields[0] == "D") {
            if (a.blocks.empty()) return fail("data line before any header");
            if (fields.size() - 1 != a.blocks.back().header.size())
                return fail("line " + std::to_string(i + 1) + " has another width than its header");
            a.blocks.back().rows.emplace_back(fields.begin() + 1, fields.end());
        } else {
            return fail("line " + std::to_string(i + 1) + " begins with " + fields[0]);
        }
    }
    return a;
}

std::string Hms(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

const SamplePlayer& PlayerNamed(const std::string& nick) {
    for (const auto& p : SamplePlayers()) {
        if (nick == p.nick) return p;
    }
    throw std::runtime_error("no sample player " + nick);
}

// ---------------------------------------------------------------------------------------

class SampleServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SampleServiceOptions options;
        options.fixedTime = kAsof;
        service_ = new SampleService(options);
        ASSERT_GT(service_->start(), 0) << service_->lastError();
    }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }
    void TearDown() override { service_->clearFaults(); }

    static Reply Fetch(const std::string& target, const std::string& userAgent = "GameSpyHTTP/1.0") {
        return Get(service_->port(), target, userAgent);
    }
    static Answer FetchAnswer(const std::string& target) {
        const Reply reply = Fetch(target);
        EXPECT_EQ(reply.status, 200) << target;
        Answer answer = ParseAnswer(reply.body);
        EXPECT_EQ(answer.error, "") << target << "\n" << reply.body;
        return answer;
    }
    // The player's columns as the full player request returns them.
    static std::map<std::string, std::string> PlayerValues(int pid,
                                                           const std::string& info = kPlayerInfoKeys) {
        const Answer a = FetchAnswer("/ASP/getplayerinfo.aspx?pid=" + std::to_string(pid) + "&info=" + info);
        std::map<std::string, std::string> values;
        if (a.blocks.size() == 2 && a.blocks[1].rows.size() == 1) {
            for (std::size_t i = 0; i < a.blocks[1].header.size(); ++i)
                values[a.blocks[1].header[i]] = a.blocks[1].rows[0][i];
        }
        return values;
    }

    static SampleService* service_;
};

SampleService* SampleServiceTest::service_ = nullptr;

TEST_F(SampleServiceTest, EveryPathAnswersInTheExactLineFormat) {
    struct Case {
        std::string target;
        std::string first;
        std::size_t blocks;
    };
    const std::string pid = "45481266";  // Foo Bar: a blank inside a value
    const std::vector<Case> cases = {
        {"/ASP/getplayerinfo.aspx?pid=" + pid + "&info=" + kPlayerInfoKeys, "O", 2},
        {"/ASP/getplayerinfo.aspx?pid=45502349&info=mtm-,mwn-,mls-", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pid=" + pid + "&info=" + kPlayerInfoKeys, "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=commander&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=team&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=combat&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getawardsinfo.aspx?pid=" + pid, "O", 2},
        {"/ASP/getawardsinfo.aspx?pid=45619004", "O", 2},  // no award: header only
        {"/ASP/getunlocksinfo.aspx?pid=" + pid, "O", 3},
        {"/ASP/searchforplayers.aspx?where=a&nick=ranger", "O", 2},
        {"/ASP/searchforplayers.aspx?where=a&nick=nobody", "O", 2},
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=per*", "E\t998", 1},
        {"/ASP/getplayerinfo.aspx?pid=abc&info=per*", "E\t107", 1},
    };
    for (const auto& c : cases) {
        const Reply reply = Fetch(c.target);
        EXPECT_EQ(reply.status, 200) << c.target;
        const Answer answer = ParseAnswer(reply.body);
        EXPECT_EQ(answer.error, "") << c.target << "\n" << reply.body;
        EXPECT_EQ(answer.first, c.first) << c.target;
        EXPECT_EQ(answer.blocks.size(), c.blocks) << c.target;
        if (!answer.blocks.empty() && c.first == "O") {
            // Every answer but the leaderboard opens with the time of its data.
            const auto& h = answer.blocks[0].header;
            EXPECT_TRUE(std::find(h.begin(), h.end(), "asof") != h.end()) << c.target;
        }
    }
}

TEST_F(SampleServiceTest, PlayerAnswerCarriesEveryContractColumnAndNumberedKey) {
    std::vector<std::string> expected = kContractColumns;
    const auto numbered = NumberedKeys();
    expected.insert(expected.end(), numbered.begin(), numbered.end());
    // Decimal rates; every other column but the nicknames is a whole number.
    const std::set<std::string> decimals = {"klpm", "klpr", "dtpm", "dtpr", "ospm"};
    const std::set<std::string> texts = {"nick", "mvns", "vmns"};
    for (const auto& player : SamplePlayers()) {
        const auto values = PlayerValues(player.pid);
        for (const auto& column : expected) {
            const auto it = values.find(column);
            ASSERT_NE(it, values.end()) << player.nick << " lacks " << column;
            if (texts.count(column)) continue;
            if (decimals.count(column)) {
                EXPECT_NE(it->second.find('.'), std::string::npos)
                    << player.nick << " " << column << "=" << it->second;
            } else {
                EXPECT_TRUE(IsInteger(it->second)) << player.nick << " " << column << "=" << it->second;
            }
        }
        EXPECT_EQ(values.at("pid"), std::to_string(player.pid));
        EXPECT_EQ(values.at("nick"), player.nick);
    }
}

TEST_F(SampleServiceTest, PlayerAnswerCarriesOnlyTheRequestedKeys) {
    std::vector<std::string> maps;
    for (const char* stem : {"mtm-", "mwn-", "mls-"}) {
        for (int n : kMapNumbers) maps.push_back(stem + std::to_string(n));
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"pid,nick", {"pid", "nick"}},
        {"nosuchkey,scor", {"scor"}},
        {"de-", {"de-6", "de-7", "de-8"}},
        {"ktm-", {"ktm-0", "ktm-1", "ktm-2", "ktm-3", "ktm-4", "ktm-5", "ktm-6"}},
        {"vmr*,mvn*", {"vmns", "vmrs", "mvns", "mvrs"}},
        {"rank,rank,pid", {"rank", "pid"}},
        {"mtm-,mwn-,mls-", maps},
    };
    for (const auto& [info, names] : cases) {
        const Answer a = FetchAnswer("/ASP/getplayerinfo.aspx?pid=45012873&info=" + info);
        ASSERT_EQ(a.blocks.size(), 2u) << info;
        EXPECT_EQ(a.blocks[0].header, std::vector<std::string>{"asof"});
        EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
        EXPECT_EQ(a.blocks[1].header, names) << info;
    }
}

TEST_F(SampleServiceTest, SamplePlayersCoverTheCasesTheProgramMeets) {
    std::set<int> ranks;
    std::set<int> pids;
    bool blank = false, nonAscii = false;
    for (const auto& p : SamplePlayers()) {
        ranks.insert(p.rank);
        pids.insert(p.pid);
        const std::string nick = p.nick;
        blank = blank || nick.find(' ') != std::string::npos;
        nonAscii = nonAscii || std::any_of(nick.begin(), nick.end(),
                                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        EXPECT_EQ(std::to_string(p.pid).substr(0, 2), "45") << nick;
        EXPECT_EQ(std::to_string(p.pid).size(), 8u) << nick;
        EXPECT_EQ(std::string(p.country).size(), 2u) << nick;
    }
    EXPECT_EQ(pids.size(), SamplePlayers().size()) << "PIDs repeat";
    for (int rank : {0, 18, 20, 21}) EXPECT_TRUE(ranks.count(rank)) << "no player of rank " << rank;
    EXPECT_TRUE(blank);
    EXPECT_TRUE(nonAscii);
    // The Top Ten lists need ten players.
    EXPECT_GE(SamplePlayers().size(), 10u);
}

TEST_F(SampleServiceTest, PlayerFiguresAddUpWithTheirTotals) {
    const std::array<int, 22> rankPoints = {0,      150,    500,    800,    2500,   5000,  8000,  20000,
                                            20000,  50000,  50000,  50000,  60000,  75000, 90000, 115000,
                                            125000, 150000, 180000, 180000, 200000, 200000};
    auto sum = [](const std::map<std::string, std::string>& v, const char* stem,
                  const std::vector<int>& ids) {
        long long total = 0;
        for (int id : ids) total += std::stoll(v.at(stem + std::to_string(id)));
        return total;
    };
    std::vector<int> armies(10), kits(7), weapons(14);
    std::iota(armies.begin(), armies.end(), 0);
    std::iota(kits.begin(), kits.end(), 0);
    std::iota(weapons.begin(), weapons.end(), 0);
    int negativeRemainders = 0;
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        const auto v = PlayerValues(p.pid);
        const auto m = PlayerValues(p.pid, "mtm-,mwn-,mls-");
        const long long time = std::stoll(v.at("time")), kill = std::stoll(v.at("kill")),
                        deth = std::stoll(v.at("deth"));
        const int rank = std::stoi(v.at("rank"));
        ASSERT_GE(rank, 0);
        ASSERT_LE(rank, 21);
        EXPECT_GE(std::stoll(v.at("scor")), rankPoints[rank]);
        EXPECT_EQ(std::stoll(v.at("tcdr")) + std::stoll(v.at("tsql")) + std::stoll(v.at("tsqm")) +
                      std::stoll(v.at("tlwf")),
                  time);
        EXPECT_EQ(sum(v, "atm-", armies), time);
        EXPECT_EQ(sum(v, "awn-", armies), std::stoll(v.at("wins")));
        EXPECT_EQ(sum(v, "ktm-", kits), time);
        EXPECT_EQ(sum(v, "kkl-", kits), kill);
        EXPECT_EQ(sum(v, "kdt-", kits), deth);
        EXPECT_EQ(sum(v, "wkl-", weapons) + sum(v, "vkl-", {0, 1, 2, 3, 4, 5, 6}), kill);
        EXPECT_LE(sum(m, "mtm-", kMapNumbers), time);
        EXPECT_LE(sum(m, "mls-", kMapNumbers), std::stoll(v.at("loss")));
        if (sum(m, "mwn-", kMapNumbers) > std::stoll(v.at("wins"))) ++negativeRemainders;
        // A favourite is the item played longest, or -1 when nothing was played.
        const long long vehicleTime = sum(v, "vtm-", {0, 1, 2, 3, 4, 6});
        EXPECT_EQ(v.at("fveh") == "-1", vehicleTime == 0);
        EXPECT_EQ(v.at("fmap") == "-1", sum(m, "mtm-", kMapNumbers) == 0);
        EXPECT_GE(std::stoll(v.at("mvks")), 1);
    }
    EXPECT_EQ(negativeRemainders, 1) << "one player's map wins should exceed his wins";
    const auto rookie = PlayerValues(PlayerNamed("Rookie_Ranger").pid);
    EXPECT_EQ(rookie.at("fveh"), "-1");
    EXPECT_EQ(rookie.at("fmap"), "-1");
    EXPECT_NE(rookie.at("fkit"), "-1");
}

TEST_F(SampleServiceTest, SearchFindsSubstringsWhateverTheCase) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ranger", {"RangerDanger", "Havoc_Ranger", "Ranger_Tampa", "Rookie_Ranger"}},
        {"RANGER", {"RangerDanger", "Havoc_Ranger", "Ranger_Tampa", "Rookie_Ranger"}},
        {"havoc", {"GeneralHavoc", "Havoc_Ranger", "HavocHunter"}},
        {"foo", {"Foo", "Foo Bar"}},  // the exact match first, then by score
        {"o%20b", {"Foo Bar"}},
        {"j%C3%A4ger", {"J\u00e4ger", "J\u00c4GERMEISTER"}},
        {"J%C3%84GER", {"J\u00e4ger", "J\u00c4GERMEISTER"}},
        {"J\xc3\xa4germeister", {"J\u00c4GERMEISTER"}},  // raw UTF-8 in the query
        {"zzz", {}},
    };
    for (const auto& [query, nicks] : cases) {
        const std::string target = "/ASP/searchforplayers.aspx?where=a&nick=" + query;
        const Reply reply = Fetch(target);
        const Answer a = ParseAnswer(reply.body);
        ASSERT_EQ(a.error, "") << target;
        ASSERT_EQ(a.blocks.size(), 2u) << target;
        EXPECT_EQ(a.blocks[0].header, std::vector<std::string>{"asof"});
        EXPECT_EQ(a.blocks[1].header, (std::vector<std::string>{"n", "pid", "nick", "score"}));
        std::vector<std::string> found;
        for (std::size_t r = 0; r < a.blocks[1].rows.size(); ++r) {
            const Block& b = a.blocks[1];
            found.push_back(b.at("nick", r));
            EXPECT_EQ(b.at("n", r), std::to_string(r + 1));
            const auto& p = PlayerNamed(b.at("nick", r));
            EXPECT_EQ(b.at("pid", r), std::to_string(p.pid));
            EXPECT_EQ(b.at("score", r), std::to_string(p.scor));
        }
        if (query == "foo") {
            EXPECT_EQ(found, nicks);
        } else {
            std::vector<std::string> sortedFound = found, sortedNicks = nicks;
            std::sort(sortedFound.begin(), sortedFound.end());
            std::sort(sortedNicks.begin(), sortedNicks.end());
            EXPECT_EQ(sortedFound, sortedNicks) << target;
        }
        if (nicks.empty()) {
            // The trailer follows the header at once: its "$" is the 42nd character.
            ASSERT_GE(reply.body.size(), 42u);
            EXPECT_EQ(reply.body[41], '$');
            EXPECT_EQ(reply.body.find("\nD\t", reply.body.find("\tscore")), std::string::npos);
        } else {
            // The 12th character begins the asof time: a digit, never the trailer's "$".
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(reply.body[11]))) << target;
        }
    }
}

TEST_F(SampleServiceTest, UnknownPlayerOrBadRequestGetsAnErrorAnswer) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=per*", "E\t998"},
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=mtm-,mwn-,mls-", "E\t998"},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pid=45999999&info=per*", "E\t998"},
        {"/ASP/getawardsinfo.aspx?pid=45999999", "E\t998"},
        {"/ASP/getunlocksinfo.aspx?pid=45999999", "E\t998"},
        {"/ASP/getawardsinfo.aspx", "E\t107"},
        {"/ASP/getplayerinfo.aspx?pid=45012873", "E\t107"},  // no key list
        {"/ASP/getleaderboard.aspx?type=score&id=nosuchlist&pos=1", "E\t107"},
        {"/ASP/searchforplayers.aspx?where=a", "E\t107"},
    };
    for (const auto& [target, first] : cases) {
        const Answer a = FetchAnswer(target);
        EXPECT_EQ(a.first, first) << target;
        ASSERT_EQ(a.blocks.size(), 1u) << target;
        EXPECT_EQ(a.blocks[0].header, (std::vector<std::string>{"asof", "err"}));
        EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
        EXPECT_EQ(a.blocks[0].at("err"), first == "E\t998" ? "Player Not Found!" : "Invalid Syntax!");
    }
    EXPECT_EQ(Fetch("/ASP/getplayerinfo.aspx?pid=45999999&info=per*").body,
              "E\t998\nH\tasof\terr\nD\t1262304000\tPlayer Not Found!\n$\t40\t$");
}

TEST_F(SampleServiceTest, LeaderboardRowOfAPlayerCarriesRankAndCountry) {
    std::vector<const SamplePlayer*> byScore;
    for (const auto& p : SamplePlayers()) byScore.push_back(&p);
    std::sort(byScore.begin(), byScore.end(), [](auto a, auto b) { return a->scor > b->scor; });
    for (std::size_t i = 0; i < byScore.size(); ++i) {
        const SamplePlayer& p = *byScore[i];
        const Answer a =
            FetchAnswer("/ASP/getleaderboard.aspx?type=score&id=overall&pid=" + std::to_string(p.pid) +
                        "&info=" + kPlayerInfoKeys);
        ASSERT_EQ(a.blocks.size(), 2u);
        ASSERT_EQ(a.blocks[1].rows.size(), 1u) << p.nick;
        const Block& row = a.blocks[1];
        EXPECT_EQ(row.at("n"), std::to_string(i + 1)) << p.nick;
        EXPECT_EQ(row.at("pid"), std::to_string(p.pid));
        EXPECT_EQ(row.at("nick"), p.nick);
        EXPECT_EQ(row.at("playerrank"), std::to_string(p.rank));
        EXPECT_EQ(row.at("countrycode"), p.country);
    }
}

TEST_F(SampleServiceTest, TopTenListsHoldTenRowsAsWideAsTheirHeader) {
    struct Case {
        const char* id;
        const char* score;
        const char* time;
    };
    const std::vector<Case> cases = {{"overall", "score", "totaltime"},
                                     {"commander", "coscore", "cotime"},
                                     {"team", "teamscore", "totaltime"},
                                     {"combat", "totalkills", "totaltime"}};
    for (const auto& c : cases) {
        const Answer a = FetchAnswer(std::string("/ASP/getleaderboard.aspx?type=score&id=") + c.id +
                                     "&pos=1&before=0&after=9");
        ASSERT_EQ(a.blocks.size(), 2u) << c.id;
        EXPECT_EQ(a.blocks[0].rows.size(), 1u) << "a first header-and-data pair";
        const Block& list = a.blocks[1];
        for (const char* column : {"n", "nick", "pid", c.score, c.time, "countrycode"}) {
            EXPECT_NE(std::find(list.header.begin(), list.header.end(), column), list.header.end())
                << c.id << " " << column;
        }
        ASSERT_EQ(list.rows.size(), 10u) << c.id;
        for (std::size_t r = 0; r < 10; ++r) {
            EXPECT_EQ(list.at("n", r), std::to_string(r + 1));
            EXPECT_TRUE(IsInteger(list.at(c.time, r)));
            if (r > 0) {
                EXPECT_GE(std::stoll(list.at(c.score, r - 1)), std::stoll(list.at(c.score, r))) << c.id;
            }
        }
    }
}

TEST_F(SampleServiceTest, EveryLeaderboardListPagesThroughItsPlayers) {
    struct Case {
        std::string list;  // type and id parameters
        std::vector<std::string> figures;
    };
    std::vector<Case> cases = {{"type=risingstar", {"weeklyscore", "totaltime", "date"}}};
    for (int id = 0; id < 7; ++id) {
        cases.push_back({"type=kit&id=" + std::to_string(id), {"killswith", "deathsby", "timeplayed"}});
        cases.push_back({"type=vehicle&id=" + std::to_string(id), {"killswith", "deathsby", "timeused"}});
    }
    // The weapon lists carry the misspelled deaths column one real service sends.
    for (int id = 0; id < 9; ++id)
        cases.push_back({"type=weapon&id=" + std::to_string(id), {"killswith", "detahsby", "timeused", "accuracy"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<std::string> header = {"n", "pid", "nick"};
        header.insert(header.end(), c.figures.begin(), c.figures.end());
        header.insert(header.end(), {"playerrank", "countrycode"});
        long long size = -1, seen = 0;
        for (int page = 0; page < 4; ++page) {
            const Answer a = FetchAnswer("/ASP/getleaderboard.aspx?" + c.list + "&pos=" + std::to_string(1 + 20 * page) +
                                         "&before=0&after=19");
            ASSERT_EQ(a.blocks.size(), 2u);
            EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
            size = std::stoll(a.blocks[0].at("size"));
            const Block& rows = a.blocks[1];
            EXPECT_EQ(rows.header, header);
            EXPECT_EQ(static_cast<long long>(rows.rows.size()), std::clamp(size - 20 * page, 0LL, 20LL));
            for (std::size_t r = 0; r < rows.rows.size(); ++r) {
                EXPECT_EQ(rows.at("n", r), std::to_string(++seen));
                if (r > 0) {
                    EXPECT_GE(std::stoll(rows.at(c.figures[0], r - 1)), std::stoll(rows.at(c.figures[0], r)));
                }
                // A player's own row has the same position and figures as the page shows.
                if (r == 0) {
                    const Answer own =
                        FetchAnswer("/ASP/getleaderboard.aspx?" + c.list + "&pid=" + rows.at("pid", r));
                    ASSERT_EQ(own.blocks.size(), 2u);
                    ASSERT_EQ(own.blocks[1].rows.size(), 1u);
                    EXPECT_EQ(own.blocks[1].rows[0], rows.rows[r]);
                }
            }
        }
        EXPECT_EQ(seen, size);
    }
    // Three pages of rising stars; vehicle 5 is no vehicle class: a header and no rows, and a
    // known player's own row is missing too.
    EXPECT_EQ(FetchAnswer("/ASP/getleaderboard.aspx?type=risingstar&pos=1").blocks[0].at("size"), "57");
    // A player's row with its neighbours: Reserve_41 is 51st of 57.
    const Answer around = FetchAnswer("/ASP/getleaderboard.aspx?type=risingstar&pid=46004141&before=2&after=9");
    ASSERT_EQ(around.blocks.size(), 2u);
    ASSERT_EQ(around.blocks[1].rows.size(), 9u);
    EXPECT_EQ(around.blocks[1].at("n", 0), "49");
    EXPECT_EQ(around.blocks[1].at("nick", 2), "Reserve_41");
    EXPECT_EQ(around.blocks[1].at("n", 8), "57");
    for (const std::string target : {"/ASP/getleaderboard.aspx?type=vehicle&id=5&pos=1&before=0&after=19",
                                     "/ASP/getleaderboard.aspx?type=vehicle&id=5&pid=45481266"}) {
        const Answer empty = FetchAnswer(target);
        ASSERT_EQ(empty.blocks.size(), 2u) << target;
        EXPECT_EQ(empty.blocks[0].at("size"), "0");
        EXPECT_TRUE(empty.blocks[1].rows.empty());
    }
    for (const std::string target : {"/ASP/getleaderboard.aspx?type=kit&id=7&pos=1", "/ASP/getleaderboard.aspx?type=weapon",
                                     "/ASP/getleaderboard.aspx?type=kit&id=1&pid=abc"})
        EXPECT_EQ(FetchAnswer(target).first, "E\t107") << target;
    EXPECT_EQ(FetchAnswer("/ASP/getleaderboard.aspx?type=kit&id=1&pid=45999999").first, "E\t998");
}

TEST_F(SampleServiceTest, AwardsAnswerRowsAreCodeLevelAndDate) {
    const auto& badges = BadgeCodes();
    const auto& ribbons = RibbonCodes();
    const auto& medals = MedalCodes();
    ASSERT_EQ(badges.size(), 30u);
    ASSERT_EQ(ribbons.size(), 28u);
    ASSERT_EQ(medals.size(), 25u);
    auto in = [](const std::vector<std::string>& list, const std::string& code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        const Answer a = FetchAnswer("/ASP/getawardsinfo.aspx?pid=" + std::to_string(p.pid));
        ASSERT_EQ(a.blocks.size(), 2u);
        EXPECT_EQ(a.blocks[0].at("pid"), std::to_string(p.pid));
        const Block& rows = a.blocks[1];
        EXPECT_EQ(rows.header, (std::vector<std::string>{"award", "level", "when", "first"}));
        std::map<std::string, int> lastBadgeLevel;
        std::set<std::string> ribbonsHeld, medalsHeld;
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            const std::string code = rows.at("award", r);
            const int level = std::stoi(rows.at("level", r));
            const long long when = std::stoll(rows.at("when", r)), first = std::stoll(rows.at("first", r));
            EXPECT_GE(when, p.jond) << code;
            EXPECT_LE(when, p.lbtl) << code;
            EXPECT_LE(first, when) << code;
            if (in(badges, code)) {
                // Each level of a badge has its own row, the levels in ascending order.
                EXPECT_EQ(level, lastBadgeLevel[code] + 1) << code;
                lastBadgeLevel[code] = level;
            } else if (in(ribbons, code)) {
                EXPECT_EQ(level, 1) << code;
                // Only "Foo" was given a ribbon twice (3240301).
                if (!ribbonsHeld.insert(code).second) {
                    EXPECT_EQ(std::string(p.nick) + " " + code, "Foo 3240301") << " twice";
                }
            } else if (code == "1099999") {
                EXPECT_STREQ(p.nick, "Foo");  // the one code no award has
            } else {
                ASSERT_TRUE(in(medals, code)) << "unknown award " << code;
                EXPECT_GE(level, 1) << code;
                EXPECT_TRUE(medalsHeld.insert(code).second) << code << " twice";
            }
        }
        if (p.rank == 0) {
            EXPECT_TRUE(rows.rows.empty());
        }
        if (p.rank == 21) {
            EXPECT_EQ(ribbonsHeld.size(), 28u);
            EXPECT_EQ(medalsHeld.size(), 25u);
        }
    }
}

TEST_F(SampleServiceTest, UnlocksAnswerGivesEveryCodeItsState) {
    const std::vector<std::string> codes = {"11", "22", "33",  "44",  "55",  "66",  "77",
                                            "88", "99", "111", "222", "333", "444", "555"};
    for (const auto& p : SamplePlayers()) {
        const Answer a = FetchAnswer("/ASP/getunlocksinfo.aspx?pid=" + std::to_string(p.pid));
        ASSERT_EQ(a.blocks.size(), 3u);
        const Block& list = a.blocks[2];
        ASSERT_EQ(list.header, (std::vector<std::string>{"id", "state"}));
        ASSERT_EQ(list.rows.size(), codes.size());
        int open = 0;
        for (std::size_t r = 0; r < codes.size(); ++r) {
            EXPECT_EQ(list.at("id", r), codes[r]);
            const std::string state = list.at("state", r);
            EXPECT_TRUE(state == "s" || state == "n") << state;
            open += state == "s";
        }
        if (p.rank == 0) {
            EXPECT_EQ(open, 0) << p.nick;
        }
        if (p.rank >= 18) {
            EXPECT_EQ(open, 14) << p.nick;
        }
    }
}

TEST_F(SampleServiceTest, FaultsBreakTheAnswersOfTheirPathOnly) {
    const std::string path = "/ASP/getawardsinfo.aspx";
    const std::string target = path + "?pid=45481266";
    const std::string other = "/ASP/getunlocksinfo.aspx?pid=45481266";
    struct Case {
        std::string faultText;
        std::function<void(const Reply&, milliseconds)> check;
    };
    const std::vector<Case> cases = {
        {"status:500", [](const Reply& r, milliseconds) { EXPECT_EQ(r.status, 500); }},
        {"status:404", [](const Reply& r, milliseconds) { EXPECT_EQ(r.status, 404); }},
        {"redirect",
         [&](const Reply& r, milliseconds) {
             EXPECT_EQ(r.status, 302);
             const std::string location = r.headers.count("location") ? r.headers.at("location") : "";
             EXPECT_EQ(location, service_->baseUrl() + "/moved" + target);
             // The new place answers normally, although the fault is still set.
             const Reply moved = Fetch(location.substr(service_->baseUrl().size()));
             EXPECT_EQ(moved.status, 200);
             EXPECT_EQ(ParseAnswer(moved.body).error, "");
         }},
        {"delay:300",
         [](const Reply& r, milliseconds elapsed) {
             EXPECT_GE(elapsed.count(), 300);
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(ParseAnswer(r.body).error, "");
         }},
        {"drop", [](const Reply& r, milliseconds) { EXPECT_FALSE(r.received) << "bytes arrived"; }},
        {"garbage",
         [](const Reply& r, milliseconds) {
             EXPECT_EQ(r.status, 200);
             EXPECT_GE(r.body.size(), 1000u);
             EXPECT_NE(r.body.rfind("O\n", 0), 0u);
             EXPECT_NE(ParseAnswer(r.body).error, "");
         }},
        {"oversize:3000000",
         [](const Reply& r, milliseconds) {
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(r.body.size(), 3000000u);
             EXPECT_EQ(r.headers.count("content-length") ? r.headers.at("content-length") : "", "3000000");
             EXPECT_EQ(r.body.rfind("O\nD\t", 0), 0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultText);
        ASSERT_TRUE(service_->setFault(path, c.faultText));
        const auto start = Clock::now();
        const Reply reply = Fetch(target);
        c.check(reply, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
        EXPECT_EQ(ParseAnswer(Fetch(other).body).error, "") << "another path is broken too";
        service_->clearFault(path);
        EXPECT_EQ(ParseAnswer(Fetch(target).body).error, "") << "the fault outlived clearFault";
    }
    // "*" breaks every path.
    ASSERT_TRUE(service_->setFault("*", "status:503"));
    EXPECT_EQ(Fetch(target).status, 503);
    EXPECT_EQ(Fetch("/kelmora/version.xml").status, 503);
    service_->clearFaults();
    EXPECT_EQ(Fetch("/kelmora/version.xml").status, 200);
}

TEST(SampleServiceFaults, SpecsAreParsedStrictly) {
    using K = Fault::Kind;
    const std::vector<std::pair<std::string, std::optional<Fault>>> cases = {
        {"status:500", Fault{K::Status, 500}},
        {"status:302", Fault{K::Status, 302}},
        {"redirect", Fault{K::Redirect, 0}},
        {"delay:250", Fault{K::Delay, 250}},
        {"drop", Fault{K::Drop, 0}},
        {"garbage", Fault{K::Garbage, 0}},
        {"oversize", Fault{K::Oversize, kDefaultOversizeBytes}},
        {"oversize:1024", Fault{K::Oversize, 1024}},
        {"cut", Fault{K::Cut, 0}},
        {"cut:1", std::nullopt},
        {"status", std::nullopt},
        {"status:", std::nullopt},
        {"status:99", std::nullopt},
        {"status:600", std::nullopt},
        {"status:5x0", std::nullopt},
        {"delay:-5", std::nullopt},
        {"drop:1", std::nullopt},
        {"oversize:0", std::nullopt},
        {"explode", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [faultText, expected] : cases) EXPECT_EQ(ParseFault(faultText), expected) << faultText;

    std::string path;
    Fault fault;
    EXPECT_TRUE(ParseFaultAssignment("/ASP/getawardsinfo.aspx=status:500", path, fault));
    EXPECT_EQ(path, "/ASP/getawardsinfo.aspx");
    EXPECT_EQ(fault, (Fault{K::Status, 500}));
    EXPECT_TRUE(ParseFaultAssignment("*=drop", path, fault));
    EXPECT_EQ(path, "*");
    EXPECT_FALSE(ParseFaultAssignment("/x=nonsense", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("relative=drop", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("=drop", path, fault));
    EXPECT_FALSE(ParseFaultAssignment("/x", path, fault));
}

TEST(SampleServiceCommandLine, OptionsAndErrors) {
    const CommandLine full = ParseCommandLine(
        {"--port", "8123", "--host=localhost", "--latency-ms", "40", "--site-root", "/tmp/site", "--fault",
         "/index.php=garbage", "--fault=*=delay:5", "--asof", "1262304000", "--allow-remote"});
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.options.port, 8123);
    EXPECT_EQ(full.options.host, "localhost");
    EXPECT_EQ(full.options.latencyMs, 40);
    EXPECT_EQ(full.options.siteRoot, "/tmp/site");
    EXPECT_EQ(full.options.fixedTime, 1262304000);
    EXPECT_TRUE(full.options.allowRemote);
    EXPECT_EQ(full.options.faults.size(), 2u);
    EXPECT_EQ(full.options.faults.at("/index.php"), (Fault{Fault::Kind::Garbage, 0}));
    EXPECT_EQ(full.options.faults.at("*"), (Fault{Fault::Kind::Delay, 5}));

    const CommandLine defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.port, 0);
    EXPECT_EQ(defaults.options.host, "127.0.0.1");
    EXPECT_FALSE(defaults.options.allowRemote);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--port"},
                                                {"--port", "http"},
                                                {"--port", "70000"},
                                                {"--latency-ms", "-1"},
                                                {"--fault", "/x=boom"},
                                                {"--fault", "nopath"},
                                                {"--frobnicate"},
                                                {"8080"}}) {
        EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0];
    }
}

TEST(SampleServiceHost, RefusesAddressesBeyondLoopbackUnlessAllowed) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "192.168.1.5", "10.0.0.1", "example.org", "", "128.0.0.1", "::"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    SampleServiceOptions options;
    options.host = "0.0.0.0";
    SampleService service(options);
    EXPECT_EQ(service.start(), -1);
    EXPECT_NE(service.lastError(), "");
    EXPECT_EQ(service.baseUrl(), "");
}

TEST(SampleServiceLatency, IsAddedToEveryAnswer) {
    SampleServiceOptions options;
    options.latencyMs = 250;
    SampleService service(options);
    ASSERT_GT(service.start(), 0);
    for (const char* target : {"/ASP/getawardsinfo.aspx?pid=45012873", "/index.php?page=status&pid=45012873",
                               "/kelmora/version.xml", "/no/such/path"}) {
        const auto start = Clock::now();
        const Reply reply = Get(service.port(), target);
        EXPECT_TRUE(reply.received) << target;
        EXPECT_GE(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count(), 250) << target;
    }
}

TEST(SampleServiceStop, CutsDelayedAnswersShort) {
    SampleService service;
    ASSERT_GT(service.start(), 0);
    ASSERT_TRUE(service.setFault("*", "delay:60000"));
    const int port = service.port();
    auto pending = std::async(std::launch::async, [port] { return Get(port, "/kelmora/version.xml"); });
    ASSERT_TRUE(service.waitForRequests(1, std::chrono::seconds(10)));
    const auto start = Clock::now();
    service.stop();
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(Clock::now() - start).count(), 5000);
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(pending.get().status, 200);
    EXPECT_EQ(service.port(), -1);
}

TEST_F(SampleServiceTest, RequestLogKeepsTargetsAndUserAgents) {
    service_->clearRequestLog();
    const std::string browser =
        "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12) Gecko/2008020121 Firefox/2.0.0.12";
    const std::string rawTarget = "/search.php?player=J\xc3\xa4ger*&num=10&game=bf2";
    Fetch("/ASP/getplayerinfo.aspx?pid=45012873&info=per*,cmb*");
    Fetch(rawTarget, browser);
    const auto log = service_->requestLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].target, "/ASP/getplayerinfo.aspx?pid=45012873&info=per*,cmb*");
    EXPECT_EQ(log[0].userAgent, "GameSpyHTTP/1.0");
    EXPECT_EQ(log[1].target, rawTarget);
    EXPECT_EQ(log[1].userAgent, browser);
    service_->clearRequestLog();
    EXPECT_TRUE(service_->requestLog().empty());
}

// ---------------------------------------------------------------------------------------
// Monitor pages, read the way the program reads them.

struct Scraped {
    bool listed = false;
    std::string serverName, serverIp, serverPort, map, lastSeen;
};

Scraped ScrapeGameMonitor(const std::string& html, const std::string& nick) {
    const QString page = QString::fromUtf8(html);
    Scraped s;
    const int p = page.indexOf(QString::fromUtf8("<td>1</td><td>" + nick + "</td>"), 0, Qt::CaseInsensitive);
    if (p < 0) return s;
    s.listed = true;
    auto between = [&page](int from, int to) { return page.mid(from, to - from).toStdString(); };
    const int a = page.indexOf("/bf2_GameServer/", p) + 16;
    const int b = page.indexOf("/", a);
    const QString key = page.mid(a, b - a);
    const int c = page.indexOf(">", b) + 1;
    const int e = page.indexOf("<", c);
    s.serverName = between(c, e);
    const int f = page.indexOf("/\">", page.indexOf(key, e)) + 3;
    const int g = page.indexOf("<", f);
    s.serverIp = between(f, g);
    const int h = page.indexOf("<td>", g) + 4;
    const int i = page.indexOf("</td>", h);
    s.serverPort = between(h, i);
    const int k = page.indexOf("<td>", i) + 4;
    const int l = page.indexOf("</td>", k);
    s.map = between(k, l);
    const int m = page.indexOf("<td name=\"utime\">", l) + 17;
    const int o = page.indexOf("</td>", m);
    std::string seen = between(m, o);
    std::string digits = seen;
    digits.erase(std::remove(digits.begin(), digits.end(), 's'), digits.end());
    s.lastSeen = IsInteger(digits) ? Hms(std::stoll(digits)) + " h" : seen;
    return s;
}

TEST_F(SampleServiceTest, MonitorPagesCarryTheMarkersOfOnlineAndOfflinePlayers) {
    int online = 0, offline = 0;
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        const bool expectOnline = p.presence.server >= 0 && p.presence.lastSeenSeconds < 900;
        (expectOnline ? online : offline)++;
        // Game-Monitor: the friend's own row, first in the list, when he is on a server.
        const QByteArray encoded = QByteArray(p.nick).toPercentEncoding();
        const Reply page = Fetch("/search.php?player=" + encoded.toStdString() + "*&num=10&game=bf2",
                                 "Mozilla/5.0 (Windows; U; Windows NT 5.1; de; rv:1.8.1.12)");
        ASSERT_EQ(page.status, 200);
        const Scraped s = ScrapeGameMonitor(page.body, p.nick);
        EXPECT_EQ(s.listed, expectOnline);
        if (expectOnline) {
            const GameServer& server = GameServers()[p.presence.server];
            EXPECT_EQ(s.serverName, server.name);
            EXPECT_EQ(s.serverIp, server.ip);
            EXPECT_EQ(s.serverPort, std::to_string(server.port));
            EXPECT_EQ(s.map, server.map);
            EXPECT_EQ(s.lastSeen, p.presence.utimeUnknown ? "n/a" : Hms(p.presence.lastSeenSeconds) + " h");
        }
        // BF2Monitor: one comma-separated line; online when seen less than 900 s ago on a server.
        const Reply status = Fetch("/index.php?page=status&pid=" + std::to_string(p.pid));
        std::string line = status.body;
        line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        const auto fields = Split(line, ',');
        ASSERT_EQ(fields.size(), 7u) << line;
        ASSERT_TRUE(IsInteger(fields[1])) << line;
        EXPECT_EQ(std::stoll(fields[1]) < 900 && fields[2] != "-1", expectOnline) << line;
        if (fields[2] != "-1") {
            EXPECT_TRUE(IsInteger(fields[4])) << line;
        }
    }
    EXPECT_GE(online, 2);
    EXPECT_GE(offline, 2);
    // A friend saved as "Foo" is not the "Foo Bar" in row 1 of the same prefix search.
    EXPECT_FALSE(ScrapeGameMonitor(Fetch("/search.php?player=Foo*&num=10&game=bf2").body, "Foo").listed);
    EXPECT_TRUE(
        ScrapeGameMonitor(Fetch("/search.php?player=foo%20bar*&num=10&game=bf2").body, "FOO BAR").listed);
    // BF2Monitor knows nothing of an unknown player: an HTML page, not a status line.
    EXPECT_EQ(Fetch("/index.php?page=status&pid=45999999").body.substr(0, 1), "<");
}

// ---------------------------------------------------------------------------------------
// The update site.

// Tokens of a list file: blanks, line ends and commas separate, double quotes group.
std::vector<std::string> ListTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (static_cast<unsigned char>(text[i]) <= 32 || text[i] == ',')) ++i;
    };
    for (skip(); i < text.size(); skip()) {
        std::string token;
        if (text[i] == '"') {
            const auto close = text.find('"', i + 1);
            token = text.substr(i + 1, close - i - 1);
            i = close == std::string::npos ? text.size() : close + 1;
        } else {
            while (i < text.size() && static_cast<unsigned char>(text[i]) > 32 && text[i] != ',')
                token += text[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::string DateOfLanguageFile(const std::string& text) {
    const std::string marker = "<La_langdate Caption=\"";
    const auto at = text.find(marker);
    return at == std::string::npos ? "" : text.substr(at + marker.size(), 8);
}

std::string LastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.substr(text.find_last_of('\n') + 1);
}

void ExpectConsistentSite(int port, const std::string& baseUrl, const std::string& version) {
    EXPECT_EQ(Get(port, "/kelmora/version.xml").body, version);
    const auto pairs = ListTokens(Get(port, "/kelmora/lng.xml").body);
    ASSERT_FALSE(pairs.empty());
    ASSERT_EQ(pairs.size() % 2, 0u);
    std::vector<std::string> languageNames, requirementNames;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::string& name = pairs[i];
        const bool language = name.size() > 4 && name.substr(name.size() - 4) == ".xml";
        ASSERT_TRUE(language || name.substr(name.size() - 4) == ".csv") << name;
        // Language files first, then requirement files.
        if (language) {
            EXPECT_TRUE(requirementNames.empty()) << name << " after a requirement file";
        }
        (language ? languageNames : requirementNames).push_back(name);
        const Reply file = Get(port, (language ? "/kelmora/lng/" : "/kelmora/req/") + name);
        ASSERT_EQ(file.status, 200) << name;
        EXPECT_EQ(language ? DateOfLanguageFile(file.body) : LastLine(file.body), pairs[i + 1]) << name;
    }
    EXPECT_TRUE(std::is_sorted(languageNames.begin(), languageNames.end()));
    EXPECT_TRUE(std::is_sorted(requirementNames.begin(), requirementNames.end()));

    const auto mirrors = ListTokens(Get(port, "/kelmora/mirrors.xml").body);
    ASSERT_FALSE(mirrors.empty());
    ASSERT_EQ(mirrors.size() % 3, 0u);
    for (std::size_t i = 0; i < mirrors.size(); i += 3) {
        const std::string& base = mirrors[i];
        ASSERT_EQ(base.rfind(baseUrl + "/", 0), 0u) << base;
        EXPECT_EQ(base.back(), '/');
        EXPECT_EQ(Get(port, base.substr(baseUrl.size()) + mirrors[i + 1]).status, 200)
            << base << mirrors[i + 1];
    }
}

TEST_F(SampleServiceTest, UpdateSitePublishesConsistentLists) {
    ExpectConsistentSite(service_->port(), service_->baseUrl(), "0.96");
    // Requirement files hold enough fields for the program's tables.
    const std::vector<std::pair<std::string, std::size_t>> minimumFields = {
        {"bareqs.csv", 360}, {"rireqs.csv", 112}, {"mereqs.csv", 100}};
    for (const auto& [name, fields] : minimumFields) {
        std::string text = Fetch("/kelmora/req/" + name).body;
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        EXPECT_GE(Split(text, ';').size(), fields) << name;
    }
    for (const char* target :
         {"/kelmora/lng/..%2Fversion.xml", "/kelmora/lng/%2E%2E/lng.xml", "/kelmora/req/english.xml",
          "/kelmora/lng/nosuch.xml", "/kelmora/secret.txt", "/kelmora/dl/..%2F..%2Fetc%2Fpasswd"}) {
        EXPECT_EQ(Fetch(target).status, 404) << target;
    }
}

void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(SampleServiceSite, ServesTheFilesOfItsSiteRoot) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    WriteFile(root.filePath("version.xml"), "0.97");
    WriteFile(root.filePath("lng/german.xml"),
              "<Lang><Options><La_langdate Caption=\"20250101\"/></Options></Lang>\n");
    WriteFile(root.filePath("lng/english.xml"),
              "<Lang><Options><La_langdate Caption=\"20250202\"/></Options></Lang>\n");
    WriteFile(root.filePath("lng/notes.txt"), "not a language file");
    WriteFile(root.filePath("data/bareqs.csv"), "k;5;kill;\r\n20250303\r\n");
    SampleServiceOptions options;
    options.siteRoot = root.path().toStdString();
    SampleService service(options);
    ASSERT_GT(service.start(), 0);
    ExpectConsistentSite(service.port(), service.baseUrl(), "0.97");
    EXPECT_EQ(Get(service.port(), "/kelmora/lng.xml").body,
              "english.xml 20250202\ngerman.xml 20250101\nbareqs.csv 20250303\n");
    EXPECT_EQ(Get(service.port(), "/kelmora/lng/notes.txt").status, 404);
    EXPECT_EQ(Get(service.port(), "/kelmora/req/rireqs.csv").status, 404)
        << "built-in file despite a site root";
    // A list file of the site root is served as it is.
    WriteFile(root.filePath("lng.xml"), "german.xml 20250101\n");
    EXPECT_EQ(Get(service.port(), "/kelmora/lng.xml").body, "german.xml 20250101\n");
}

// ---------------------------------------------------------------------------------------
// The program: prints its address, serves, and stops cleanly on SIGINT and SIGTERM.

TEST(SampleServiceProgram, PrintsItsAddressAndStopsOnSignals) {
    const QString program = QStringLiteral(KELMORA_BINARY_DIR "/kelmora-sample-service");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "program not built: " << program.toStdString();
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.start(program, {"--port", "0", "--asof", "1262304000"});
        ASSERT_TRUE(process.waitForStarted(5000));
        QByteArray line;
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            line += process.readAllStandardOutput();
        }
        const QString text = QString::fromUtf8(line).trimmed();
        ASSERT_TRUE(text.startsWith("listening on http://127.0.0.1:")) << text.toStdString();
        const int port = text.section(':', -1).toInt();
        ASSERT_GT(port, 0);
        EXPECT_EQ(ParseAnswer(Get(port, "/ASP/getawardsinfo.aspx?pid=45012873").body).error, "");
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }
    QProcess refused;
    refused.start(program, {"--host", "0.0.0.0"});
    ASSERT_TRUE(refused.waitForFinished(5000));
    EXPECT_EQ(refused.exitCode(), 1);
    EXPECT_TRUE(refused.readAllStandardError().contains("loopback"));
}

}  // namespace
}  // namespace kelmora::sample
