/*
 * Fetches answers from a running sample service over a plain socket and checks their line format
 * before a test looks at the values. A target passes from the fixture to the HTTP client, whose
 * body goes to the strict parser; the parsed blocks then serve as tables looked up by column name.
 * The fixture keeps one service in a static pointer for the whole suite, started with a fixed
 * time, so tests share its state and its faults are cleared after each of them.
 */
#pragma once
// What the sample service tests share: a client for its answers, their parser, and a fixture
// with one service running for the whole suite.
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

// A const at namespace scope has internal linkage, so each source file that includes this header
// gets its own copy and linking several of them causes no clash.
const std::vector<std::string> kContractColumns = {
    "pid",  "nick", "scor", "twsc", "cmsc", "cdsc", "tcdr", "tsql", "tsqm", "tlwf", "time", "wins",
    "loss", "cpcp", "cacp", "dfcp", "kila", "heal", "rviv", "rsup", "rpar", "dsab", "osaa", "ospm",
    "suic", "kill", "deth", "bksk", "klpm", "klpr", "wdsk", "dtpm", "dtpr", "jond", "lbtl", "mvns",
    "mvks", "vmns", "vmks", "kick", "ban",  "fkit", "fmap", "fveh", "fwea", "rank"};

const std::vector<int> kMapNumbers = {0,   1,   2,   3,   4,   5,   6,   100, 101, 102, 103, 105, 601, 12,
                                      300, 301, 302, 303, 304, 305, 306, 307, 10,  11,  110, 200, 201, 202};

// Builds the keys stem by stem, with both bounds included: "atm-0" to "atm-9", then "awn-0" and so
// on.
inline std::vector<std::string> NumberedKeys() {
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

// Keeps empty parts, which the parser relies on to notice empty fields: "a,,b" split at commas
// gives "a", "" and "b". The result has one part more than there are separators, so even an empty
// text gives one part and element 0 exists.
inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        // Without a further separator, `at` is npos and the length is far too large; substr cuts
        // it off at the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Accepts an optional minus and at least one digit, so "", "-" and "+5" fail. The size of the
// number is not checked; a long run of digits passes although it may not fit an int.
inline bool IsInteger(const std::string& s) {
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

// Reads until the server closes the connection, which the "Connection: close" header asks for. A
// refused connection leaves `received` false; bytes without a complete header leave it true with
// status 0, so tests can tell the two apart. The body is whatever follows the header, with no
// length check and no decoding of a transfer encoding.
inline Reply Get(int port, const std::string& target, const std::string& userAgent = "GameSpyHTTP/1.0") {
    Reply reply;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The limit of 20 seconds applies to each recv, not to the whole answer. When it expires, the
    // loop ends and the bytes read so far are evaluated.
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
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the test program.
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
    // In "HTTP/1.1 200 OK" the status starts after nine characters and has three digits. A first
    // line of another shape can make substr or stoi throw.
    reply.status = std::stoi(lines[0].substr(9, 3));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // Skips the colon and the one space expected after it. When a name occurs twice, the later
        // value replaces the earlier.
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
        // ParseAnswer admits only rows as wide as their header, so a position found in the header
        // exists in the row too. Blocks built by hand must keep to that.
        return rows[row][static_cast<std::size_t>(it - header.begin())];
    }
};

struct Answer {
    std::string first;  // "O", or "E" + tab + number
    std::vector<Block> blocks;
    std::string error;
};

// Checks the line ends and the trailer first, then reads the other lines in order. It stops at the
// first deviation, and the result then holds the blocks read up to there; `first` stays empty when
// the failure comes before the first line is accepted.
inline Answer ParseAnswer(const std::string& body) {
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
    // The trailer's number counts all bytes ahead of it except tabs and line ends. For the lines
    // "O", "H pid" and "D 5", with tabs between the fields, that is 1 + 4 + 2 = 7, so the trailer
    // must carry 7. A letter of two bytes in UTF-8 counts as two.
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
            // Each "H" line opens a new block, and the data lines after it belong to that block
            // until the next "H". The marker itself is left out of the header and the rows.
            a.blocks.push_back({{fields.begin() + 1, fields.end()}, {}});
        } else if (fields[0] == "D") {
            if (a.blocks.empty()) return fail("data line before any header");
            // One is subtracted for the "D" marker, which the stored header does not contain
            // either.
            if (fields.size() - 1 != a.blocks.back().header.size())
                return fail("line " + std::to_string(i + 1) + " has another width than its header");
            a.blocks.back().rows.emplace_back(fields.begin() + 1, fields.end());
        } else {
            return fail("line " + std::to_string(i + 1) + " begins with " + fields[0]);
        }
    }
    return a;
}

// Hours do not wrap into days: 90061 seconds give "25:01:01".
inline std::string Hms(long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// Throws for an unknown nickname, so a misspelt name shows up at the lookup and not as a wrong
// value later on.
inline const SamplePlayer& PlayerNamed(const std::string& nick) {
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
        // Port 0 or below counts as a failed start. The ASSERT macros return from the function, so
        // they need one that returns void, like this.
        ASSERT_GT(service_->start(), 0) << service_->lastError();
    }
    static void TearDownTestSuite() {
        delete service_;
        // Resetting the pointer leaves no dangling address behind once the suite is over.
        service_ = nullptr;
    }
    // The service outlives the single test, so a fault left set would change the answers the next
    // test gets.
    void TearDown() override { service_->clearFaults(); }

    static Reply Fetch(const std::string& target, const std::string& userAgent = "GameSpyHTTP/1.0") {
        return Get(service_->port(), target, userAgent);
    }
    // Uses EXPECT because the function returns a value: a wrong status or format is recorded as a
    // failure, and the caller still gets what was parsed. Requests that should fail at the HTTP
    // level go through Fetch.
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
        // The values are taken from the second block, which must have exactly one row. Any other
        // shape gives an empty map, so lookups in it find nothing.
        if (a.blocks.size() == 2 && a.blocks[1].rows.size() == 1) {
            for (std::size_t i = 0; i < a.blocks[1].header.size(); ++i)
                values[a.blocks[1].header[i]] = a.blocks[1].rows[0][i];
        }
        return values;
    }

    // An inline static member can be defined in the header, and all fixtures derived from this
    // class share the one pointer.
    static inline SampleService* service_ = nullptr;
};

}  // namespace kelmora::sample
