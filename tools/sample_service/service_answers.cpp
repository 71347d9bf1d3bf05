/*
 * Builds the line-format answers for player info, the score leaderboard, awards and unlocks, and
 * the errors that go with them. A handler first resolves its parameters, returning an error answer
 * at once if that fails, then collects H/D lines in a StatsText and turns them into a response
 * through finish() and PlainAnswer. The trailer counts the whole text before it, so finish() has
 * to come after the last line() call. Leaderboard types other than "score" are passed on to
 * ListLeaderboardAnswer.
 */
#include "service_answers.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "leaderboard_lists.h"
#include "sample_data.h"

namespace kelmora::sample {

StatsText::StatsText(const char* first) { text_ = std::string(first) + "\n"; }

// The tab goes in front of each field, so an empty field still holds its column and D values stay
// under their H names. Returning the object lets an H line and its D line be chained.
StatsText& StatsText::line(const char* marker, const std::vector<std::string>& fields) {
    text_ += marker;
    for (const auto& field : fields) text_ += "\t" + field;
    text_ += "\n";
    return *this;
}

std::string StatsText::finish() const { return WithTrailer(text_); }

std::string WithTrailer(const std::string& text) {
    // The markers count as well: "O\nH\tasof\nD\t5\n" has 1 + 5 + 2 = 8 such bytes, which gives
    // the trailer "$\t8\t$". Letters outside ASCII count once per UTF-8 byte.
    const auto count =
        std::count_if(text.begin(), text.end(), [](char ch) { return ch != '\t' && ch != '\n'; });
    return text + "$\t" + std::to_string(count) + "\t$";
}

SampleAnswer ServiceError(int code, const std::string& message, std::int64_t now) {
    // The error number is part of the first line, as in "E\t107", where a normal answer has "O".
    StatsText text(("E\t" + std::to_string(code)).c_str());
    text.line("H", {"asof", "err"}).line("D", {std::to_string(now), message});
    return PlainAnswer(text.finish());
}

SampleAnswer InvalidSyntax(std::int64_t now) { return ServiceError(107, "Invalid Syntax!", now); }

namespace {

SampleAnswer PlayerNotFound(std::int64_t now) { return ServiceError(998, "Player Not Found!", now); }

// The player named by the "pid" parameter, or the error answer to send instead.
const SamplePlayer* PlayerParam(const ParsedTarget& t, const AnswerContext& c, SampleAnswer& error) {
    const std::int64_t now = c.now;
    const std::string pid = Param(t, "pid");
    // The digit check comes before std::stoll, which throws on text that is not a number. When
    // null is returned, `error` has been filled; otherwise it is left alone.
    if (!IsDigits(pid)) {
        error = InvalidSyntax(now);
        return nullptr;
    }
    const SamplePlayer* player = FindPlayer(std::stoll(pid), c.players);
    if (!player) error = PlayerNotFound(now);
    return player;
}

// The four leaderboard categories: score and time columns, and how to read them.
struct Category {
    const char* id;
    const char* scoreColumn;
    const char* timeColumn;
    // Plain function pointers suffice because the lambdas in the table capture nothing; one that
    // captured would not convert.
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
std::vector<const SamplePlayer*> Ranking(const Category& category, PlayerSet set) {
    std::vector<const SamplePlayer*> list;
    for (const auto& p : SamplePlayers())
        if (InPlayerSet(p, set)) list.push_back(&p);
    // The PID tie-break keeps players with equal scores in the same order from one request to the
    // next, so positions and neighbouring pages agree.
    std::sort(list.begin(), list.end(), [&](const SamplePlayer* a, const SamplePlayer* b) {
        const int sa = category.score(*a), sb = category.score(*b);
        return sa != sb ? sa > sb : a->pid < b->pid;
    });
    return list;
}

}  // namespace

SampleAnswer PlayerInfoAnswer(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c, error);
    if (!player) return error;
    // The player is checked before "info", so an unknown PID without "info" is answered with 998
    // and not 107.
    if (!HasParam(t, "info")) return InvalidSyntax(c.now);
    const Columns columns = PlayerColumns(*player);
    std::map<std::string, std::string> byName(columns.begin(), columns.end());
    std::vector<std::string> names, values;
    // The order of the columns comes from the request; the map serves only for the lookup. Both
    // vectors grow together, which keeps names and values aligned.
    for (const auto& key : ExpandInfoKeys(Param(t, "info"))) {
        auto it = byName.find(key);
        if (it == byName.end()) continue;  // a key this service does not know is left out
        names.push_back(key);
        values.push_back(it->second);
    }
    StatsText text;
    text.line("H", {"asof"}).line("D", {std::to_string(c.now)});
    // If no key was recognised, the answer has just the asof pair.
    if (!names.empty()) text.line("H", names).line("D", values);
    return PlainAnswer(text.finish());
}

SampleAnswer LeaderboardAnswer(const ParsedTarget& t, const AnswerContext& c) {
    if (Param(t, "type") != "score") return ListLeaderboardAnswer(t, c);
    const std::string id = Param(t, "id");
    auto category = std::find_if(Categories().begin(), Categories().end(),
                                 [&](const Category& cat) { return id == cat.id; });
    if (category == Categories().end()) return InvalidSyntax(c.now);
    const auto ranking = Ranking(*category, c.players);
    const int size = static_cast<int>(ranking.size());

    // Positions are 1-based; a PID picks its own position.
    int pos = IntParam(t, "pos", 1);
    int before = IntParam(t, "before", 0);
    // Without a PID the defaults give positions 1 to 10; with one, the player's own row alone.
    int after = IntParam(t, "after", HasParam(t, "pid") ? 0 : 9);
    if (HasParam(t, "pid")) {
        SampleAnswer error;
        const SamplePlayer* player = PlayerParam(t, c, error);
        if (!player) return error;
        // Compares addresses, so FindPlayer has to return pointers into the same list that Ranking
        // walks. The PID overrides any "pos"; a player missing from the ranking would get position
        // size + 1.
        pos = static_cast<int>(std::find(ranking.begin(), ranking.end(), player) - ranking.begin()) + 1;
    }
    // Cuts the window to the ranking: pos 3 with before 5 starts at 1, not -2, which keeps the
    // index n - 1 below from going negative. A position past the end makes first greater than
    // last, so the header goes out without rows.
    const int first = std::max(1, pos - before);
    const int last = std::min(size, pos + after);

    StatsText text;
    // "size" is the length of the whole ranking, not the number of rows sent.
    text.line("H", {"size", "asof"}).line("D", {std::to_string(size), std::to_string(c.now)});
    text.line("H",
              {"n", "pid", "nick", category->scoreColumn, category->timeColumn, "playerrank", "countrycode"});
    for (int n = first; n <= last; ++n) {
        const SamplePlayer& p = *ranking[n - 1];
        text.line("D", {std::to_string(n), std::to_string(p.pid), p.nick, std::to_string(category->score(p)),
                        std::to_string(category->time(p)), std::to_string(p.rank), p.country});
    }
    return PlainAnswer(text.finish());
}

SampleAnswer AwardsAnswer(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c, error);
    if (!player) return error;
    StatsText text;
    text.line("H", {"pid", "nick", "asof"})
        .line("D", {std::to_string(player->pid), player->nick, std::to_string(c.now)});
    // The header is written before the loop, so a player without awards still gets the column
    // names.
    text.line("H", {"award", "level", "when", "first"});
    for (const auto& row : PlayerAwards(*player)) {
        text.line("D",
                  {row.code, std::to_string(row.level), std::to_string(row.when), std::to_string(row.first)});
    }
    return PlainAnswer(text.finish());
}

SampleAnswer UnlocksAnswer(const ParsedTarget& t, const AnswerContext& c) {
    SampleAnswer error;
    const SamplePlayer* player = PlayerParam(t, c, error);
    if (!player) return error;
    // The count below looks at the first seven entries, so PlayerUnlocks must return at least
    // seven, with the basic ones in front.
    const auto unlocks = PlayerUnlocks(*player);
    StatsText text;
    text.line("H", {"pid", "nick", "asof"})
        .line("D", {std::to_string(player->pid), player->nick, std::to_string(c.now)});
    // Unlocks still to choose: one per rank from 1 to 7, less the seven basic ones taken.
    const long long basicTaken =
        std::count_if(unlocks.begin(), unlocks.begin() + 7, [](const auto& u) { return u.second == "s"; });
    // Rank 5 with three basic unlocks taken leaves 2, and rank 12 is treated as 7. The lower bound
    // of 0 covers a player who has taken more than the rank allows.
    const long long enlisted = std::max(0LL, std::min(player->rank, 7) - basicTaken);
    text.line("H", {"enlisted", "officer"}).line("D", {std::to_string(enlisted), "0"});
    text.line("H", {"id", "state"});
    for (const auto& [code, state] : unlocks) text.line("D", {code, state});
    return PlainAnswer(text.finish());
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
    // Keeps the first occurrence of a name, so overlapping keys such as "cmb*,de-" do not repeat
    // de-6 to de-8.
    auto add = [&](const std::string& name) {
        if (seen.insert(name).second) names.push_back(name);
    };
    std::istringstream in(info);
    for (std::string key; std::getline(in, key, ',');) {
        if (key.empty()) continue;
        // Groups are tried before the general "*" rule because their names are not prefixes of
        // their columns: "per*" has to give "pid" and "nick".
        if (auto g = groups.find(key); g != groups.end()) {
            for (const auto& name : g->second) add(name);
        } else if (key.back() == '-') {
            // "de-" becomes de-6, de-7 and de-8; a stem that is not in the table adds nothing.
            if (auto n = numbered.find(key); n != numbered.end()) {
                for (int number : n->second) add(key + std::to_string(number));
            }
        } else if (key.back() == '*') {
            const std::string stem = key.substr(0, key.size() - 1);
            // Only the column names are used, taken from the first sample player, so the list must
            // not be empty. A lone "*" has an empty stem and matches every column.
            for (const auto& [name, value] : PlayerColumns(SamplePlayers().front())) {
                if (name.rfind(stem, 0) == 0) add(name);
            }
        } else {
            // Plain keys are not checked here; PlayerInfoAnswer drops the ones it has no column
            // for.
            add(key);
        }
    }
    return names;
}

}  // namespace kelmora::sample
