/*
 * Turns a request target into a finished answer. AnswerFor parses the target once, tries the
 * decoded path against the known sites in order, and passes the parsed parameters on to the first
 * that matches. The site functions read those parameters through Param, HasParam and IntParam and
 * wrap their text with PlainAnswer or HtmlPage. No state is kept between requests: what can vary
 * comes in through the target and the context.
 */
#include "answers.h"

#include <algorithm>

#include "monitor_pages.h"
#include "sample_data.h"
#include "search_answers.h"
#include "server_list.h"
#include "service_answers.h"
#include "update_site.h"

namespace kelmora::sample {

namespace {

// Lists the players of the configured set only, so the page does not offer a pid that lies outside
// it.
SampleAnswer IndexPage(const AnswerContext& c) {
    std::string text = "Kelmora sample statistics service at " + c.baseUrl + "\n\nSample players:\n";
    for (const auto& p : SamplePlayers()) {
        if (!InPlayerSet(p, c.players)) continue;
        text += "  " + std::to_string(p.pid) + "  rank " + std::to_string(p.rank) + "  " + p.nick + "\n";
    }
    text +=
        "\nPaths: /ASP/getplayerinfo.aspx /ASP/getleaderboard.aspx /ASP/getawardsinfo.aspx "
        "/ASP/getunlocksinfo.aspx /ASP/searchforplayers.aspx /search.php /index.php /kelmora/\n";
    return PlainAnswer(text);
}

}  // namespace

// The one place that knows which site serves which path.
SampleAnswer AnswerFor(const std::string& target, const AnswerContext& context) {
    const ParsedTarget t = ParseTarget(target);
    const std::string& path = t.path;
    if (path == "/ASP/getplayerinfo.aspx") return PlayerInfoAnswer(t, context);
    if (path == "/ASP/getleaderboard.aspx") return LeaderboardAnswer(t, context);
    if (path == "/ASP/getawardsinfo.aspx") return AwardsAnswer(t, context);
    if (path == "/ASP/getunlocksinfo.aspx") return UnlocksAnswer(t, context);
    if (path == "/ASP/searchforplayers.aspx") return SearchPlayersAnswer(t, context);
    if (path == "/search.php") return GameMonitorSearch(t);
    if (path == "/index.php") return Bf2MonitorStatus(t);
    // rfind with start position 0 can match at the very beginning only, which makes it a prefix
    // test that does not search the rest of the path.
    if (path.rfind(kServerListPath, 0) == 0) return ServerListPage(t);
    for (const char* prefix : {"/GameServer/", "/bf2_GameServer/"}) {
        const std::string p = prefix;
        if (path.rfind(p, 0) == 0) {
            std::string key = path.substr(p.size());
            if (!key.empty() && key.back() == '/') key.pop_back();
            return GameMonitorServer(key);
        }
    }
    // The 9 is the length of "/kelmora/" and must change with it; "/kelmora/a/b" passes on "a/b".
    if (path.rfind("/kelmora/", 0) == 0) return UpdateSiteAnswer(path.substr(9), context);
    if (path == "/" || path.empty()) return IndexPage(context);
    return SampleAnswer{404, kHtmlType, HtmlPage("Not found", "<p>Not found.</p>\n")};
}

SampleAnswer PlainAnswer(std::string body) {
    return SampleAnswer{200, "text/plain; charset=utf-8", std::move(body)};
}

// Working byte by byte is right for UTF-8, since the bytes of a longer character are all above the
// ASCII range and cannot equal one of these four. Single quotes pass unchanged, so attribute
// values must stand in double quotes.
std::string HtmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// The content goes in as it is, so callers must escape any data they put into it.
std::string HtmlPage(const std::string& title, const std::string& content) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
           "</title></head>\n<body>\n" + content + "</body></html>\n";
}

std::string Param(const ParsedTarget& t, const std::string& name) {
    auto it = t.params.find(name);
    return it == t.params.end() ? std::string() : it->second;
}

bool HasParam(const ParsedTarget& t, const std::string& name) { return t.params.count(name) > 0; }

// The default of 18 digits keeps std::stoll from overflowing, as a long long holds any number of
// that length. Signs and spaces fail the test.
bool IsDigits(const std::string& s, std::size_t maxLength) {
    return !s.empty() && s.size() <= maxLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// "0012" gives 12, while "-5", "1234567" and a missing parameter give the fallback.
int IntParam(const ParsedTarget& t, const std::string& name, int fallback) {
    const std::string v = Param(t, name);
    return IsDigits(v, 6) ? std::stoi(v) : fallback;
}

std::string PercentDecode(std::string_view text) {
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present and valid, otherwise the percent sign is kept as text:
        // "100%" stays as it is. "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            // Skips the two digits, so decoded text is not decoded again: "%2541" ends as "%41".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

ParsedTarget ParseTarget(std::string_view target) {
    ParsedTarget parsed;
    const auto question = target.find('?');
    parsed.path = PercentDecode(target.substr(0, question));
    if (question == std::string_view::npos) return parsed;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        // Splitting comes before decoding, so an encoded "&" or "=" stays part of its value. The
        // first "=" divides the pair, and "a=b=c" gives a the value "b=c".
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const auto eq = pair.find('=');
        const std::string name = PercentDecode(pair.substr(0, eq));
        const std::string value =
            eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        if (!name.empty()) parsed.params.emplace(name, value);  // emplace keeps the first value
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return parsed;
}

}  // namespace kelmora::sample
