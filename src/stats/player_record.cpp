/*
 * Turns the player-data answer into the display texts of a PlayerRecord and stores the rows of the
 * detail lists. One table, kFigures, ties a stable key to a record field and to the function that
 * computes its text. ReadOverviewFigures walks that table to fill a record, and OverviewFigureOf
 * searches it to find a field by key, so both follow the same keys. PlayerTables is separate from
 * this: a map from list name to rows of cells that grows as cells are set.
 */
#include "stats/player_record.h"

#include <cstring>

#include "common/conversion.h"
#include "common/helpers.h"
#include "service/stats_table.h"
#include "stats/detail_tables.h"

namespace kelmora {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Reads values by their short key. v passes the text on unchanged, while hms and ratio go through
// StrictToInt and so can raise ConversionError. Only a reference to the stats is kept, so they
// must outlive this object.
class Figures {
public:
    explicit Figures(const TStats& t) : t_(t) {}
    QString v(const char* key) const { return t_.value(L(key)); }
    int i(const char* key) const { return StrictToInt(v(key)); }
    QString hms(const char* key) const { return SecondsToHms(static_cast<std::uint32_t>(i(key))); }
    QString ratio(const char* a, const char* b) const {
        return FormatRatio(static_cast<std::uint32_t>(i(a)), static_cast<std::uint32_t>(i(b)));
    }

private:
    const TStats& t_;
};

// Both members are plain function pointers, so the lambdas in the table must not capture anything.
// For example, with kill = "50" and bksk = "7" the read function of killsBestStreak gives "50 /
// 7".
struct FigureField {
    const char* key;
    QString& (*field)(PlayerRecord&);
    QString (*read)(const Figures&);  // null: not read from the player data
};

// The return type is spelled out because a lambda would otherwise return a copy of the string, and
// assigning to that would not reach the record.
#define KELMORA_FIELD(member) [](PlayerRecord& r) -> QString& { return r.member; }

// In the order the overview shows them.
const FigureField kFigures[] = {
    {"globalScore", KELMORA_FIELD(scores.globalScore), [](const Figures& f) { return f.v("scor"); }},
    {"teamworkScore", KELMORA_FIELD(scores.teamworkScore), [](const Figures& f) { return f.v("twsc"); }},
    {"combatScore", KELMORA_FIELD(scores.combatScore), [](const Figures& f) { return f.v("cmsc"); }},
    {"commanderScore", KELMORA_FIELD(scores.commanderScore), [](const Figures& f) { return f.v("cdsc"); }},
    {"eaPosition", KELMORA_FIELD(scores.eaPosition), nullptr},  // from the leaderboard row
    {"timeCommander", KELMORA_FIELD(times.timeCommander), [](const Figures& f) { return f.hms("tcdr"); }},
    {"timeSquadLeader", KELMORA_FIELD(times.timeSquadLeader), [](const Figures& f) { return f.hms("tsql"); }},
    {"timeSquadMember", KELMORA_FIELD(times.timeSquadMember), [](const Figures& f) { return f.hms("tsqm"); }},
    {"timeLoneWolf", KELMORA_FIELD(times.timeLoneWolf), [](const Figures& f) { return f.hms("tlwf"); }},
    {"timeTotal", KELMORA_FIELD(times.timeTotal), [](const Figures& f) { return f.hms("time"); }},
    {"winsLosses", KELMORA_FIELD(teamwork.winsLosses),
     [](const Figures& f) { return f.v("wins") + L(" / ") + f.v("loss") + L(" (") + f.ratio("wins", "loss") + u')'; }},
    {"flagCaptures", KELMORA_FIELD(teamwork.flagCaptures), [](const Figures& f) { return f.v("cpcp"); }},
    {"captureAssists", KELMORA_FIELD(teamwork.captureAssists), [](const Figures& f) { return f.v("cacp"); }},
    {"flagDefends", KELMORA_FIELD(teamwork.flagDefends), [](const Figures& f) { return f.v("dfcp"); }},
    {"killAssists", KELMORA_FIELD(teamwork.killAssists), [](const Figures& f) { return f.v("kila"); }},
    {"heals", KELMORA_FIELD(teamwork.heals), [](const Figures& f) { return f.v("heal"); }},
    {"revives", KELMORA_FIELD(teamwork.revives), [](const Figures& f) { return f.v("rviv"); }},
    {"resupplies", KELMORA_FIELD(teamwork.resupplies), [](const Figures& f) { return f.v("rsup"); }},
    {"repairs", KELMORA_FIELD(teamwork.repairs), [](const Figures& f) { return f.v("rpar"); }},
    {"driverAssists", KELMORA_FIELD(teamwork.driverAssists), [](const Figures& f) { return f.v("dsab"); }},
    {"accuracy", KELMORA_FIELD(combat.accuracy), [](const Figures& f) { return f.v("osaa") + u'%'; }},
    {"scorePerMinute", KELMORA_FIELD(combat.scorePerMinute), [](const Figures& f) { return f.v("ospm"); }},
    {"suicides", KELMORA_FIELD(combat.suicides), [](const Figures& f) { return f.v("suic"); }},
    {"killDeathRatio", KELMORA_FIELD(combat.killDeathRatio), [](const Figures& f) { return f.ratio("kill", "deth"); }},
    {"killsBestStreak", KELMORA_FIELD(combat.killsBestStreak),
     [](const Figures& f) { return f.v("kill") + L(" / ") + f.v("bksk"); }},
    {"killsPerMinute", KELMORA_FIELD(combat.killsPerMinute), [](const Figures& f) { return f.v("klpm"); }},
    {"killsPerRound", KELMORA_FIELD(combat.killsPerRound), [](const Figures& f) { return f.v("klpr"); }},
    {"deathsWorstStreak", KELMORA_FIELD(combat.deathsWorstStreak),
     [](const Figures& f) { return f.v("deth") + L(" / ") + f.v("wdsk"); }},
    {"deathsPerMinute", KELMORA_FIELD(combat.deathsPerMinute), [](const Figures& f) { return f.v("dtpm"); }},
    {"deathsPerRound", KELMORA_FIELD(combat.deathsPerRound), [](const Figures& f) { return f.v("dtpr"); }},
};

#undef KELMORA_FIELD

}  // namespace

const QString* OverviewFigureOf(const PlayerRecord& record, const char* key) {
    // The accessors take a mutable record, hence the cast. Nothing is written through it, and the
    // caller gets a pointer to const that points into the record and is valid only as long as the
    // record is.
    for (const FigureField& f : kFigures)
        if (std::strcmp(f.key, key) == 0) return &f.field(const_cast<PlayerRecord&>(record));
    return nullptr;
}

void ReadOverviewFigures(const TStats& main, PlayerRecord& record, const std::function<void(const char*)>& read) {
    const Figures figures(main);
    for (const FigureField& f : kFigures) {
        // eaPosition has no read function: it comes from the leaderboard row, so its field keeps
        // what it holds and no callback is made for it.
        if (!f.read) continue;
        // The right side is evaluated first, so when it throws, this field keeps its old text and
        // the loop ends with the earlier figures in place.
        f.field(record) = f.read(figures);
        if (read) read(f.key);
    }
}

// Drops the old rows of the list as a whole; a list name not seen before is created.
void PlayerTables::replaceRows(const QString& list, std::vector<QStringList> rows) {
    lists_[list] = std::move(rows);
}

void PlayerTables::setCell(const QString& list, int row, int column, const QString& text) {
    // Negative positions are ignored, before the lookup below could create an empty list.
    if (row < 0 || column < 0) return;
    auto& rows = lists_[list];
    // Growing the rows may move them in memory, so the reference to the row is taken only
    // afterwards. Setting row 2, column 3 in a new list gives two rows without cells and a third
    // with four cells, the first three empty.
    if (static_cast<int>(rows.size()) <= row) rows.resize(size_t(row) + 1);
    QStringList& cells = rows[size_t(row)];
    while (cells.size() <= column) cells.append(QString());
    cells[column] = text;
}

QString PlayerTables::cell(const QString& list, int row, int column) const {
    const auto& r = rows(list);
    // Rows can differ in length, so the column is checked against its own row.
    if (row < 0 || row >= static_cast<int>(r.size()) || column < 0 || column >= r[size_t(row)].size()) return {};
    return r[size_t(row)][column];
}

const std::vector<QStringList>& PlayerTables::rows(const QString& list) const {
    static const std::vector<QStringList> none;
    // Uses find rather than operator[], so asking for an unknown list does not add it; such a
    // request gets one shared empty vector.
    const auto it = lists_.find(list);
    return it == lists_.end() ? none : it->second;
}

}  // namespace kelmora
