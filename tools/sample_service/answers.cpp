#include "answers.h"
#include "server_list.h"
#include "update_site.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "sample_data.h"
#include "search_answers.h"

namespace kelmora::sample {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHtml = "text/html; charset=utf-8";

// ---------------------------------------------------------------------------------------
// The statistics service's line format.

// Collects "H" and "D" lines; fields separated by one tab, lines ended by a line feed.
class StatsText {
public:
    explicit StatsText(const char* first = "O") { text_ = std::string(first) + "\n"; }
    StatsText& line(const char* marker, const std::vector<std::string>& fields) {
        text_ += marker;
        for (const auto& field : fields) text_ += "\t" + field;
        text_ += "\n";
        return *this;
    }
    std::string finish() const { return WithTrailer(text_); }

private:
    std::string text_;
};

SampleAnswer Plain(std::string body) {
    return SampleAnswer{200, "text/plain; charset=utf-8", std::move(body)};
}

// An error answer of the service: "E", the error number, then the asof/err pair.
SampleAnswer ServiceError(int code, const std::string& message, std::int64_t now) {
    StatsText text(("E\t" + std::to_string(code)).c_str());
    text.line("H", {"asof", "err"}).line("D", {std::to_string(now), message});
    return Plain(text.finish());
}

SampleAnswer InvalidSyntax(std::int64_t now) { return ServiceError(107, "Invalid Syntax!", now); }
SampleAnswer PlayerNotFound(std::int64_t now) { return ServiceError(998, "Player Not Found!", now); }

std::string Param(const ParsedTarget& t, const std::string& name) {
    auto it = t.params.find(name);
    return it == t.params.end() ? std::string() : it->second;
}

bool HasParam(const ParsedTarget& t, const std::string& name) { return t.params.count(name) > 0; }

bool IsDigits(const std::string& s, std::size_t maxLength = 18) {
    return !s.empty() && s.size() <= maxLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The player named by the "pid" parameter, or the error answer to send instead.
const SamplePlayer* PlayerParam(const ParsedTarget& t, std::int64_t now, SampleAnswer& error) {
    const std::string pid = Param(t, "pid");
    if (!IsDigits(pid)) {
        error = InvalidSyntax(now);
        return nullptr;
    }
    const SamplePlayer* player = FindPlayer(std::stoll(pid));
    if (!player) error = PlayerNotFound(now);
    return player;
}

SampleAnswer PlayerInfo(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c.now, error);
    if (!player) return error;
    if (!HasParam(t, "info")) return InvalidSyntax(c.now);
    const Columns columns = PlayerColumns(*player);
    std::map<std::string, std::string> byName(columns.begin(), columns.end());
    std::vector<std::string> names, values;
    for (const auto& key : ExpandInfoKeys(Param(t, "info"))) {
        auto it = byName.find(key);
        if (it == byName.end()) continue;  // a key this service does not know is left out
        names.push_back(key);
        values.push_back(it->second);
    }
    StatsText text;
    text.line("H", {"asof"}).line("D", {std::to_string(c.now)});
    if (!names.empty()) text.line("H", names).line("D", values);
    return Plain(text.finish());
}

// The four leaderboard categories: score and time columns, and how to read them.
struct Category {
    const char* id;
    const char* scoreColumn;
    const char* timeColumn;
    int (*score)(const SamplePlayer&);
    int (*time)(const SamplePlayer&);
};

const std::vector<Category>& Categories() {
    static const std::vector<Category> categories = {
        {"overall", "score", "totaltime", [](const SamplePlayer& p) { return p.scor; },
         [](const SamplePlayer& p) { return p.time; }},
        {"commander", "coscore", "cotime", [](const SamplePlayer& p) { return p.cdsc; },
         [](const SamplePlayer& p) { return p.tcdr; }},
        {"team", "teamscore", "totaltime", [](const SamplePlayer& p) { return p.twsc; },
         [](const SamplePlayer& p) { return p.time; }},
        {"combat", "totalkills", "totaltime", [](const SamplePlayer& p) { return p.kill; },
         [](const SamplePlayer& p) { return p.time; }},
    };
    return categories;
}

// Every player, best first in the category (ties by PID).
std::vector<const SamplePlayer*> Ranking(const Category& category) {
    std::vector<const SamplePlayer*> list;
    for (const auto& p : SamplePlayers()) list.push_back(&p);
    std::sort(list.begin(), list.end(), [&](const SamplePlayer* a, const SamplePlayer* b) {
        const int sa = category.score(*a), sb = category.score(*b);
        return sa != sb ? sa > sb : a->pid < b->pid;
    });
    return list;
}

int IntParam(const ParsedTarget& t, const std::string& name, int fallback) {
    const std::string v = Param(t, name);
    return IsDigits(v, 6) ? std::stoi(v) : fallback;
}

SampleAnswer Leaderboard(const ParsedTarget& t, const AnswerContext& c) {
    if (Param(t, "type") != "score") return InvalidSyntax(c.now);
    const std::string id = Param(t, "id");
    auto category = std::find_if(Categories().begin(), Categories().end(),
                                 [&](const Category& cat) { return id == cat.id; });
    if (category == Categories().end()) return InvalidSyntax(c.now);
    const auto ranking = Ranking(*category);
    const int size = static_cast<int>(ranking.size());

    // Positions are 1-based; a PID picks its own position.
    int pos = IntParam(t, "pos", 1);
    int before = IntParam(t, "before", 0);
    int after = IntParam(t, "after", HasParam(t, "pid") ? 0 : 9);
    if (HasParam(t, "pid")) {
        SampleAnswer error;
        const SamplePlayer* player = PlayerParam(t, c.now, error);
        if (!player) return error;
        pos = static_cast<int>(std::find(ranking.begin(), ranking.end(), player) - ranking.begin()) + 1;
    }
    const int first = std::max(1, pos - before);
    const int last = std::min(size, pos + after);

    StatsText text;
    text.line("H", {"size", "asof"}).line("D", {std::to_string(size), std::to_string(c.now)});
    text.line("H",
              {"n", "pid", "nick", category->scoreColumn, category->timeColumn, "playerrank", "countrycode"});
    for (int n = first; n <= last; ++n) {
        const SamplePlayer& p = *ranking[n - 1];
        text.line("D", {std::to_string(n), std::to_string(p.pid), p.nick, std::to_string(category->score(p)),
                        std::to_string(category->time(p)), std::to_string(p.rank), p.country});
    }
    return Plain(text.finish());
}

SampleAnswer Awards(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c.now, error);
    if (!player) return error;
    StatsText text;
    text.line("H", {"pid", "nick", "asof"})
        .line("D", {std::to_string(player->pid), player->nick, std::to_string(c.now)});
    text.line("H", {"award", "level", "when", "first"});
    for (const auto& row : PlayerAwards(*player)) {
        text.line("D",
                  {row.code, std::to_string(row.level), std::to_string(row.when), std::to_string(row.first)});
    }
    return Plain(text.finish());
}

SampleAnswer Unlocks(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c.now, error);
    if (!player) return error;
    const auto unlocks = PlayerUnlocks(*player);
    StatsText text;
    text.line("H", {"pid", "nick", "asof"})
        .line("D", {std::to_string(player->pid), player->nick, std::to_string(c.now)});
    // Unlocks still to choose: one per rank from 1 to 7, less the seven basic ones taken.
    const long long basicTaken =
        std::count_if(unlocks.begin(), unlocks.begin() + 7, [](const auto& u) { return u.second == "s"; });
    const long long enlisted = std::max(0LL, std::min(player->rank, 7) - basicTaken);
    text.line("H", {"enlisted", "officer"}).line("D", {std::to_string(enlisted), "0"});
    text.line("H", {"id", "state"});
    for (const auto& [code, state] : unlocks) text.line("D", {code, state});
    return Plain(text.finish());
}

QString Folded(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// ---------------------------------------------------------------------------------------
// The two server-monitor sites.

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

bool IsOnline(const SamplePlayer& p) { return p.presence.server >= 0 && p.presence.lastSeenSeconds < 900; }

std::string ServerKey(const GameServer& s) { return std::string(s.ip) + ":" + std::to_string(s.port); }

std::string HtmlPage(const std::string& title, const std::string& content) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
           "</title></head>\n<body>\n" + content + "</body></html>\n";
}

// Game-Monitor's player search: players on a server now whose nickname matches; a trailing
// "*" makes the text a prefix. One table row per player, numbered from 1.
SampleAnswer GameMonitorSearch(const ParsedTarget& t) {
    std::string pattern = Param(t, "player");
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    if (prefix) pattern.pop_back();
    const QString wanted = Folded(pattern);
    const int limit = std::clamp(IntParam(t, "num", 10), 1, 50);
    std::vector<const SamplePlayer*> found;
    if (Param(t, "game") == "bf2" || !HasParam(t, "game")) {
        for (const auto& p : SamplePlayers()) {
            const QString nick = Folded(p.nick);
            const bool match = prefix ? nick.startsWith(wanted, Qt::CaseInsensitive)
                                      : nick.compare(wanted, Qt::CaseInsensitive) == 0;
            if (match && IsOnline(p)) found.push_back(&p);
        }
    }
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
        const std::string seen =
            p->presence.utimeUnknown ? "n/a" : std::to_string(p->presence.lastSeenSeconds) + "s";
        rows += "<tr><td>" + std::to_string(++n) + "</td><td>" + HtmlEscape(p->nick) + "</td>" +
                "<td><a href=\"/bf2_GameServer/" + key + "/\">" + HtmlEscape(s.name) + "</a></td>" +
                "<td><a href=\"/GameServer/" + key + "/\">" + s.ip + "</a></td>" + "<td>" +
                std::to_string(s.port) + "</td><td>" + HtmlEscape(s.map) + "</td>" + "<td name=\"utime\">" +
                seen + "</td></tr>\n";
    }
    std::string content = "<h1>Player search: " + HtmlEscape(Param(t, "player")) + "</h1>\n";
    content +=
        "<table class=\"results\">\n<tr><th>#</th><th>Player</th><th>Server</th><th>IP</th>"
        "<th>Port</th><th>Map</th><th>Last seen</th></tr>\n" +
        rows + "</table>\n";
    if (found.empty()) content += "<p>No players found.</p>\n";
    SampleAnswer answer{200, kHtml, HtmlPage("Game-Monitor - player search", content)};
    return answer;
}

// Game-Monitor's page of one server ("/GameServer/<ip>:<port>/" or "/bf2_GameServer/...").
SampleAnswer GameMonitorServer(const std::string& key) {
    for (const auto& s : GameServers()) {
        if (ServerKey(s) != key) continue;
        std::string players;
        for (const auto& p : SamplePlayers()) {
            if (IsOnline(p) && &GameServers()[p.presence.server] == &s)
                players += "<li>" + HtmlEscape(p.nick) + "</li>\n";
        }
        const std::string content = "<h1>" + HtmlEscape(s.name) + "</h1>\n<p>Address: " + key +
                                    "</p>\n<p>Map: " + HtmlEscape(s.map) + "</p>\n<ul>\n" + players +
                                    "</ul>\n";
        return SampleAnswer{200, kHtml, HtmlPage(s.name, content)};
    }
    return SampleAnswer{404, kHtml, HtmlPage("Not found", "<p>Unknown server.</p>\n")};
}

// BF2Monitor's status line: pid, seconds since last seen, server address (-1: none), game,
// port, map, server name. An unknown player gets an HTML page instead of a line.
SampleAnswer Bf2MonitorStatus(const ParsedTarget& t) {
    const std::string pid = Param(t, "pid");
    const SamplePlayer* p =
        Param(t, "page") == "status" && IsDigits(pid) ? FindPlayer(std::stoll(pid)) : nullptr;
    if (!p) {
        return SampleAnswer{200, kHtml, HtmlPage("BF2Monitor", "<p>No status for this player.</p>\n")};
    }
    std::string line = std::to_string(p->pid) + "," + std::to_string(p->presence.lastSeenSeconds) + ",";
    if (p->presence.server >= 0) {
        const GameServer& s = GameServers()[p->presence.server];
        line += std::string(s.ip) + ",bf2," + std::to_string(s.port) + "," + s.map + "," + s.name;
    } else {
        line += "-1,bf2,-1,-1,-1";
    }
    return Plain(line + "\n");
}

// ---------------------------------------------------------------------------------------
// The update site.

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Files of `folder` with `extension`, in ascending name order; nullopt-like empty when the
// folder does not exist or holds none.
std::vector<SiteFile> FolderFiles(const fs::path& folder, const std::string& extension) {
    std::vector<SiteFile> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        files.push_back({entry.path().filename().string(), ReadFile(entry.path())});
    }
    std::sort(files.begin(), files.end(),
              [](const SiteFile& a, const SiteFile& b) { return a.name < b.name; });
    return files;
}

constexpr const char* kBuiltInDate = "20240301";

std::string XmlEscape(const std::string& s) { return HtmlEscape(s); }

// A small English language file: the updater's status texts, the rank tables and its date.
std::string BuiltInLanguageFile() {
    static const char* const updaterTexts[] = {"Checking for a newer version...",
                                               "Download complete",
                                               "Nothing new found",
                                               "A newer version is available",
                                               "Version information received",
                                               "Fetching the list of mirrors...",
                                               "Request failed",
                                               "Ready",
                                               "List of mirrors received",
                                               "Choosing a mirror...",
                                               "Downloading version ",
                                               " from ",
                                               "The download of the installer failed"};
    static const char* const rankTitles[] = {"Private",
                                             "Private First Class",
                                             "Lance Corporal",
                                             "Corporal",
                                             "Sergeant",
                                             "Staff Sergeant",
                                             "Gunnery Sergeant",
                                             "Master Sergeant",
                                             "First Sergeant",
                                             "Master Gunnery Sergeant",
                                             "Sergeant Major",
                                             "Sergeant Major of the Corps",
                                             "2nd Lieutenant",
                                             "1st Lieutenant",
                                             "Captain",
                                             "Major",
                                             "Lieutenant Colonel",
                                             "Colonel",
                                             "Brigadier General",
                                             "Major General",
                                             "Lieutenant General",
                                             "General"};
    std::string vars;
    auto add = [&vars](const std::string& name, const std::string& value) {
        vars += "      <Text Name=\"" + name + "\" Value=\"" + XmlEscape(value) + "\"/>\n";
    };
    for (int i = 0; i <= 12; ++i) add("arlanguage" + std::to_string(i), updaterTexts[i]);
    add("arlanguage25", "Updated files are available");
    add("arlanguage26", "All files are up to date");
    add("arlanguage27", "Downloading");
    add("arlanguage51", "Loading...");
    for (int r = 0; r < 22; ++r) {
        add("arrankpoints" + std::to_string(r), std::to_string(RankPoints()[r]));
        add("arranktitel" + std::to_string(r), rankTitles[r]);
        add("arrankreqs" + std::to_string(r), std::to_string(RankPoints()[r]) + " points");
    }
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelmora>\n  <Options>\n") +
           "    <La_langdate Caption=\"" + kBuiltInDate +
           "\"/>\n  </Options>\n  <MainForm>\n    <Variables>\n" + vars +
           "    </Variables>\n  </MainForm>\n</Kelmora>\n";
}

// Requirement rows "code;needed;key;", one per line, padded with empty rows to `rows`, and the
// file's date as the last line.
std::string RequirementFile(const std::vector<std::string>& known, std::size_t rows) {
    std::string text;
    for (std::size_t i = 0; i < rows; ++i)
        text += (i < known.size() && !known[i].empty() ? known[i] : ";;;") + "\n";
    return text + kBuiltInDate + "\n";
}

std::string BuiltInBadgeRequirements() {
    // The nine kit combat badges count kills with their kit (knife and pistol: the weapon),
    // three rows per badge picture (base picture and levels 1..3).
    static const char* const killKeys[9] = {"kkl-2", "kkl-6", "kkl-3", "kkl-4", "kkl-1",
                                            "kkl-0", "kkl-5", "wkl-9", "wkl-5"};
    static const char* const timeKeys[9] = {"ktm-2", "ktm-6", "ktm-3", "ktm-4", "ktm-1",
                                            "ktm-0", "ktm-5", "wtm-9", "wtm-5"};
    static const int kills[4] = {50, 50, 500, 1500};
    static const int hours[4] = {0, 0, 20, 100};
    std::vector<std::string> rows(360);
    for (int b = 0; b < 9; ++b) {
        for (int level = 0; level <= 3; ++level) {
            const int image = 4 * b + level;
            rows[3 * image] = "k;" + std::to_string(kills[level]) + ";" + killKeys[b] + ";";
            if (hours[level] > 0)
                rows[3 * image + 1] = "t;" + std::to_string(hours[level]) + ";" + timeKeys[b] + ";";
        }
    }
    return RequirementFile(rows, 360);
}

std::string BuiltInRibbonRequirements() {
    std::vector<std::string> rows(112);
    rows[4 * 14] = "k;100;kill;";  // Combat Action Ribbon
    rows[4 * 15] = "t;20;time;";   // Good Conduct Ribbon
    rows[4 * 15 + 1] = "p;0;kick;";
    rows[4 * 8] = "m;0;mwn-100,mwn-101,mwn-102;";  // Far East Service Ribbon
    rows[4 * 18] = "st;50;Seals;";                 // U.S. Navy Seals Service Ribbon (SF)
    return RequirementFile(rows, 112);
}

std::string BuiltInMedalRequirements() {
    std::vector<std::string> rows(100);
    rows[4 * 3] = "d;20;deth;";         // Purple Heart
    rows[4 * 5] = "k;500;kill;";        // Combat Infantry Medal
    rows[4 * 16] = "t;250;time;";       // Good Conduct Medal
    rows[4 * 24] = "mt;36000;mtm-10;";  // Euro Special Service Medal (EF)
    return RequirementFile(rows, 100);
}

std::string Lines(const std::vector<SiteFile>& files) {
    std::string text;
    for (const auto& f : files) text += f.name + "\n";
    return text;
}

// The site file for `name` below /kelmora/, or a 404 answer.
SampleAnswer SiteAnswer(const std::string& rest, const AnswerContext& c) {
    const fs::path root = c.siteRoot;
    auto fromRoot = [&](const char* name, std::string& content) {
        if (c.siteRoot.empty()) return false;
        std::error_code ec;
        if (!fs::is_regular_file(root / name, ec)) return false;
        content = ReadFile(root / name);
        return true;
    };
    const auto notFound = SampleAnswer{404, kHtml, HtmlPage("Not found", "<p>No such file.</p>\n")};
    std::string content;
    if (rest == "version.xml") {
        if (!fromRoot("version.xml", content)) content = kBuiltInVersion;
        return Plain(content);
    }
    if (rest == "lng.xml") {
        if (!fromRoot("lng.xml", content)) {
            for (const auto& f : LanguageFiles(c.siteRoot))
                content += f.name + " " + LanguageFileDate(f.content) + "\n";
            for (const auto& f : RequirementFiles(c.siteRoot))
                content += f.name + " " + RequirementFileDate(f.content) + "\n";
        }
        return Plain(content);
    }
    if (rest == "mirrors.xml") {
        if (!fromRoot("mirrors.xml", content)) {
            content = c.baseUrl + "/kelmora/dl/ " + kBuiltInInstaller + " \"Kelmora sample mirror A\"\n" +
                      c.baseUrl + "/kelmora/dl/ " + kBuiltInInstaller + " \"Kelmora sample mirror B\"\n";
        }
        return Plain(content);
    }
    // Files of the three folders are looked up by name in the folder's list, so no request
    // can reach a file outside it.
    auto serveFrom = [&](const std::vector<SiteFile>& files, const std::string& name, const char* type) {
        for (const auto& f : files) {
            if (f.name == name) return SampleAnswer{200, type, f.content};
        }
        return notFound;
    };
    if (rest == "lng/") return Plain(Lines(LanguageFiles(c.siteRoot)));
    if (rest == "req/") return Plain(Lines(RequirementFiles(c.siteRoot)));
    if (rest.rfind("lng/", 0) == 0)
        return serveFrom(LanguageFiles(c.siteRoot), rest.substr(4), "text/xml; charset=utf-8");
    if (rest.rfind("req/", 0) == 0)
        return serveFrom(RequirementFiles(c.siteRoot), rest.substr(4), "text/csv");
    if (rest.rfind("dl/", 0) == 0) return InstallerAnswer(rest.substr(3), c);
    return notFound;
}

SampleAnswer IndexPage(const AnswerContext& c) {
    std::string text = "Kelmora sample statistics service at " + c.baseUrl + "\n\nSample players:\n";
    for (const auto& p : SamplePlayers()) {
        text += "  " + std::to_string(p.pid) + "  rank " + std::to_string(p.rank) + "  " + p.nick + "\n";
    }
    text +=
        "\nPaths: /ASP/getplayerinfo.aspx /ASP/getleaderboard.aspx /ASP/getawardsinfo.aspx "
        "/ASP/getunlocksinfo.aspx /ASP/searchforplayers.aspx /search.php /index.php /kelmora/\n";
    return Plain(text);
}

}  // namespace

std::string WithTrailer(const std::string& text) {
    const auto count =
        std::count_if(text.begin(), text.end(), [](char ch) { return ch != '\t' && ch != '\n'; });
    return text + "$\t" + std::to_string(count) + "\t$";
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
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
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

std::vector<std::string> ExpandInfoKeys(const std::string& info) {
    static const std::map<std::string, std::vector<std::string>> groups = {
        {"per*", {"pid", "nick", "scor", "jond", "lbtl", "time", "wins", "loss"}},
        {"cmb*",
         {"kill", "deth", "suic", "klpm", "klpr", "dtpm", "dtpr", "bksk", "wdsk", "osaa", "ospm", "de-6",
          "de-7", "de-8"}},
        {"mvn*", {"mvns", "mvrs"}},
        {"vmr*", {"vmns", "vmrs"}},
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    const std::vector<int> maps(MapNumbers().begin(), MapNumbers().end());
    const std::map<std::string, std::vector<int>> numbered = {
        {"atm-", range(0, 9)},  {"awn-", range(0, 9)},  {"alo-", range(0, 9)},  {"abr-", range(0, 9)},
        {"ktm-", range(0, 6)},  {"kkl-", range(0, 6)},  {"kdt-", range(0, 6)},  {"kkd-", range(0, 6)},
        {"wtm-", range(0, 13)}, {"wkl-", range(0, 13)}, {"wdt-", range(0, 13)}, {"wac-", range(0, 13)},
        {"wkd-", range(0, 13)}, {"vtm-", range(0, 6)},  {"vkl-", range(0, 6)},  {"vdt-", range(0, 6)},
        {"vkd-", range(0, 6)},  {"vkr-", range(0, 6)},  {"mtm-", maps},         {"mwn-", maps},
        {"mls-", maps},         {"de-", range(6, 8)},
    };
    std::vector<std::string> names;
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
    };
    std::istringstream in(info);
    for (std::string key; std::getline(in, key, ',');) {
        if (key.empty()) continue;
        if (auto g = groups.find(key); g != groups.end()) {
            for (const auto& name : g->second) add(name);
        } else if (key.back() == '-') {
            if (auto n = numbered.find(key); n != numbered.end()) {
                for (int number : n->second) add(key + std::to_string(number));
            }
        } else if (key.back() == '*') {
            const std::string stem = key.substr(0, key.size() - 1);
            for (const auto& [name, value] : PlayerColumns(SamplePlayers().front())) {
                if (name.rfind(stem, 0) == 0) add(name);
            }
        } else {
            add(key);
        }
    }
    return names;
}

std::vector<SiteFile> LanguageFiles(const std::string& siteRoot) {
    std::vector<SiteFile> files;
    if (!siteRoot.empty()) files = FolderFiles(fs::path(siteRoot) / "lng", ".xml");
    if (files.empty()) files.push_back({"english.xml", BuiltInLanguageFile()});
    return files;
}

std::vector<SiteFile> RequirementFiles(const std::string& siteRoot) {
    std::vector<SiteFile> files;
    if (!siteRoot.empty()) {
        // A site folder keeps them in req/; a source tree in data/.
        files = FolderFiles(fs::path(siteRoot) / "req", ".csv");
        if (files.empty()) files = FolderFiles(fs::path(siteRoot) / "data", ".csv");
    }
    if (files.empty()) {
        files = {{"bareqs.csv", BuiltInBadgeRequirements()},
                 {"mereqs.csv", BuiltInMedalRequirements()},
                 {"rireqs.csv", BuiltInRibbonRequirements()}};
    }
    return files;
}

std::string LanguageFileDate(const std::string& content) {
    static const std::string marker = "<La_langdate Caption=\"";
    const auto at = content.find(marker);
    return at == std::string::npos ? std::string() : content.substr(at + marker.size(), 8);
}

std::string RequirementFileDate(const std::string& content) {
    std::string text = content;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto lineStart = text.find_last_of("\r\n");
    return lineStart == std::string::npos ? text : text.substr(lineStart + 1);
}

SampleAnswer AnswerFor(const std::string& target, const AnswerContext& context) {
    const ParsedTarget t = ParseTarget(target);
    const std::string& path = t.path;
    if (path == "/ASP/getplayerinfo.aspx") return PlayerInfo(t, context);
    if (path == "/ASP/getleaderboard.aspx") return Leaderboard(t, context);
    if (path == "/ASP/getawardsinfo.aspx") return Awards(t, context);
    if (path == "/ASP/getunlocksinfo.aspx") return Unlocks(t, context);
    if (path == "/ASP/searchforplayers.aspx") return SearchPlayersAnswer(t, context);
    if (path == "/search.php") return GameMonitorSearch(t);
    if (path == "/index.php") return Bf2MonitorStatus(t);
    if (path.rfind(kServerListPath, 0) == 0) return ServerListPage(t);
    for (const char* prefix : {"/GameServer/", "/bf2_GameServer/"}) {
        const std::string p = prefix;
        if (path.rfind(p, 0) == 0) {
            std::string key = path.substr(p.size());
            if (!key.empty() && key.back() == '/') key.pop_back();
            return GameMonitorServer(key);
        }
    }
    if (path.rfind("/kelmora/", 0) == 0) return SiteAnswer(path.substr(9), context);
    if (path == "/" || path.empty()) return IndexPage(context);
    return SampleAnswer{404, kHtml, HtmlPage("Not found", "<p>Not found.</p>\n")};
}

}  // namespace kelmora::sample
