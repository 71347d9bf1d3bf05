/*
 * Builds a ranked list afresh for each request and cuts out either a page or the rows around one
 * player. ListFor picks the column names and key prefixes by type and collects unsorted entries,
 * from the derived player columns or, for rising stars, from the player records and the reserve
 * players. ListLeaderboardAnswer then sorts them, works out the range of positions and writes the
 * rows. Header and figures are written separately and match by position alone, so both must be
 * kept in the same order.
 */
#include "leaderboard_lists.h"

#include <algorithm>
#include <map>

#include "sample_data.h"
#include "service_answers.h"

namespace kelmora::sample {

namespace {

// Ids run from 0 to one below these limits. The player columns hold fourteen weapon figures, of
// which the first nine have a list.
constexpr int kKits = 7, kVehicles = 7, kWeapons = 9;

// One player of a list: who, and the values of the list's figure columns in header order.
struct Entry {
    long long pid;
    std::string nick;
    int rank;
    std::string country;
    std::vector<long long> figures;  // the first one ranks the list
};

struct ListShape {
    std::vector<std::string> figureColumns;  // between "nick" and "playerrank"
    std::vector<Entry> entries;              // unsorted
};

// A missing key counts as 0. The value is read as a whole number, so this suits the counts and
// times, not the rates sent with decimals.
long long Column(const Columns& columns, const std::string& name) {
    for (const auto& [key, value] : columns)
        if (key == name) return std::stoll(value);
    return 0;
}

// The week's score of a sample player and of the reserve players (spread so that the sample
// players land on different pages).
long long WeeklyScore(const SamplePlayer& p) { return 400 + (p.scor / 7 + p.pid) % 2100; }

std::vector<Entry> ReservePlayers() {
    static const char* const countries[] = {"US", "GB", "DE", "FR", "PL", "SE", "NL", "RU", "CA", "AU"};
    std::vector<Entry> out;
    for (int i = 0; i < kReservePlayers; ++i) {
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        // Everything follows from i, so the field is the same on each run. The first has pid
        // 46000101, score 2600 and three hours of play; the last, i = 46, still has a positive
        // score, 2600 - 53 * 46 = 162.
        out.push_back({46000000LL + 101 * (i + 1), "Reserve_" + number, (i * 5) % 22, countries[i % 10],
                       {2600LL - 53LL * i, 3600LL * (3 + i % 11), 1262000000LL - 86400LL * i}});
    }
    return out;
}

// The list of `type` and `id`, or false when there is no such list.
bool ListFor(const std::string& type, const std::string& id, ListShape& list) {
    // An id that is missing, not a number or longer than two digits becomes -1 and fails each
    // range test below. "03" is accepted as 3, and the suffix is later built from the number, so
    // the keys still match.
    const bool hasId = IsDigits(id, 2);
    const int n = hasId ? std::stoi(id) : -1;
    std::string timeKey, killKey, deathKey, accuracyKey;
    // Rising stars are handled before the id is looked at, so any id sent with them is ignored.
    if (type == "risingstar") {
        list.figureColumns = {"weeklyscore", "totaltime", "date"};
        for (const auto& p : SamplePlayers())
            list.entries.push_back({p.pid, p.nick, p.rank, p.country, {WeeklyScore(p), p.time, p.lbtl}});
        for (auto& e : ReservePlayers()) list.entries.push_back(std::move(e));
        return true;
    }
    if (type == "kit" && n >= 0 && n < kKits) {
        list.figureColumns = {"killswith", "deathsby", "timeplayed"};
        killKey = "kkl-", deathKey = "kdt-", timeKey = "ktm-";
    } else if (type == "vehicle" && n >= 0 && n < kVehicles) {
        list.figureColumns = {"killswith", "deathsby", "timeused"};
        killKey = "vkl-", deathKey = "vdt-", timeKey = "vtm-";
    } else if (type == "weapon" && n >= 0 && n < kWeapons) {
        list.figureColumns = {"killswith", "detahsby", "timeused", "accuracy"};
        // The accuracy key is set for weapons alone; further down, its being non-empty is what
        // adds the fourth figure.
        killKey = "wkl-", deathKey = "wdt-", timeKey = "wtm-", accuracyKey = "wac-";
    } else {
        return false;
    }
    const std::string suffix = std::to_string(n);
    for (const auto& p : SamplePlayers()) {
        // The figures are looked up by key, so kit 3 reads "kkl-3", "kdt-3" and "ktm-3".
        const Columns columns = PlayerColumns(p);
        const long long time = Column(columns, timeKey + suffix);
        if (time <= 0) continue;  // never used it: not in the list
        Entry e{p.pid, p.nick, p.rank, p.country,
                {Column(columns, killKey + suffix), Column(columns, deathKey + suffix), time}};
        if (!accuracyKey.empty()) e.figures.push_back(Column(columns, accuracyKey + suffix));
        list.entries.push_back(std::move(e));
    }
    return true;
}

}  // namespace

SampleAnswer ListLeaderboardAnswer(const ParsedTarget& t, const AnswerContext& c) {
    ListShape list;
    if (!ListFor(Param(t, "type"), Param(t, "id"), list)) return InvalidSyntax(c.now);
    // Best first by the first figure, ties by PID.
    std::sort(list.entries.begin(), list.entries.end(), [](const Entry& a, const Entry& b) {
        // std::sort does not keep the order of equal elements, so the pid is needed to give tied
        // players fixed positions from one page request to the next.
        return a.figures[0] != b.figures[0] ? a.figures[0] > b.figures[0] : a.pid < b.pid;
    });
    const int size = static_cast<int>(list.entries.size());

    // This range is empty. It stays so for a known player who is not in the list, and the answer
    // then has its headers and size but no rows.
    int first = 1, last = 0;
    if (HasParam(t, "pid")) {
        const std::string pid = Param(t, "pid");
        if (!IsDigits(pid)) return InvalidSyntax(c.now);
        const long long wanted = std::stoll(pid);
        const auto it = std::find_if(list.entries.begin(), list.entries.end(),
                                     [&](const Entry& e) { return e.pid == wanted; });
        // The list is searched first because reserve players are found there and not by
        // FindPlayer. The error is for a pid that neither of them knows.
        if (it == list.entries.end() && !FindPlayer(wanted)) return ServiceError(998, "Player Not Found!", c.now);
        if (it != list.entries.end()) {
            // Positions count from 1. Position 5 with before=2 and after=3 gives rows 3 to 8, cut
            // off at the ends of the list.
            const int pos = static_cast<int>(it - list.entries.begin()) + 1;
            first = std::max(1, pos - IntParam(t, "before", 0));
            last = std::min(size, pos + IntParam(t, "after", 0));
        }
    } else {
        // Without parameters this gives rows 1 to 10. A position far enough past the end puts
        // first above last, and no row is written.
        const int pos = IntParam(t, "pos", 1);
        first = std::max(1, pos - IntParam(t, "before", 0));
        last = std::min(size, pos + IntParam(t, "after", 9));
    }

    StatsText text;
    // The size is that of the whole list, not of the page, so a reader can tell how many pages
    // there are.
    text.line("H", {"size", "asof"}).line("D", {std::to_string(size), std::to_string(c.now)});
    std::vector<std::string> header = {"n", "pid", "nick"};
    header.insert(header.end(), list.figureColumns.begin(), list.figureColumns.end());
    header.insert(header.end(), {"playerrank", "countrycode"});
    text.line("H", header);
    for (int n = first; n <= last; ++n) {
        const Entry& e = list.entries[n - 1];
        std::vector<std::string> row = {std::to_string(n), std::to_string(e.pid), e.nick};
        for (long long f : e.figures) row.push_back(std::to_string(f));
        row.push_back(std::to_string(e.rank));
        row.push_back(e.country);
        text.line("D", row);
    }
    return PlainAnswer(text.finish());
}

}  // namespace kelmora::sample
