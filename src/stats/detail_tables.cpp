/*
 * Lays out and fills the lists of player figures, writing each cell through Cells so that the
 * record's tables and the view model stay in step. InitDetailTables puts in the captions and zero
 * texts. FillPlayerTables then overwrites cells from the main answer and ShowMapInfo from the map
 * answer. The map step also reads the main answer, because one map row shows what the player's
 * totals leave over, so the main answer has to be in the state first. Fills go cell by cell with
 * no rollback: a conversion error leaves earlier cells new and later ones as they were.
 */
#include "stats/detail_tables.h"

#include <QLocale>
#include <cmath>
#include <span>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/list_sort.h"
#include "common/view_model.h"
#include "service/progress.h"
#include "service/validity.h"
#include "stats/main_state.h"
#include "stats/reference_tables.h"
#include "stats/table_layout.h"

namespace kelmora {

using namespace ref;

QChar UserDecimalSeparator() { return SystemDecimalSeparator(); }

// For example 7 and 3 give 233 hundredths and so 2.33, while 1 and 8 give exactly 12.5, which goes
// to the even 12 and shows as 0.12. With b at 0, a 7 shows as 7.00. The product is taken in 64
// bits because a large 32-bit count times 100 would overflow.
QString FormatRatio(std::uint32_t a, std::uint32_t b, QChar decimalSeparator) {
    // Hundredths of the ratio: a ÷ b × 100 rounded to the nearest whole number, halves to the
    // even neighbour (the default floating-point rounding mode).
    const std::uint64_t hundredths =
        b == 0 ? std::uint64_t(a) * 100
               : static_cast<std::uint64_t>(std::nearbyint(double(a) / double(b) * 100.0));
    // The remainder is padded to two digits, otherwise 205 hundredths would read 2.5 instead of
    // 2.05.
    return QString::number(hundredths / 100) + decimalSeparator +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
}

namespace {

constexpr char kNoTime[] = "00:00:00";
// The misc list's rows: caption and the value shown before the first answer.
constexpr const char* kMiscRows[][2] = {
    {"PID", "0"},
    {"Country", "N/A"},
    {"Last Update", "N/A"},
    {"Enrollment Date", "N/A"},
    {"Last Battle On", "N/A"},
    {"Favorite Victims (Kills)", "-"},
    {"Worst Enemy (Kills)", "-"},
    {"Kicked & Banned", "0 / 0"},
    {"TKs, TDs & VD", "N/A"},
};

// Each cell goes into the record's table and on to the view model's list of the same name.
class Cells {
public:
    // Holds references only, so the tables and the view model must outlive this object; the
    // callers here create it as a local for one layout or fill.
    Cells(PlayerTables& tables, ViewModel& view) : tables_(tables), view_(view) {}
    void setCell(const QString& list, int row, int column, const QString& text) {
        tables_.setCell(list, row, column, text);
        view_.setCell(list, row, column, text);
    }
    // The record's tables take the rows first, while they are intact. Moving them to the view
    // model has to come last, since the vector may be empty afterwards.
    void replaceRows(const QString& list, std::vector<QStringList> rows) {
        tables_.replaceRows(list, rows);
        view_.replaceRows(list, std::move(rows));
    }

private:
    PlayerTables& tables_;
    ViewModel& view_;
};

// ---- Initial layout ----------------------------------------------------------------------

QStringList Row(const QString& caption, const QStringList& cells) { return QStringList{caption} + cells; }

void InitList(Cells& view, const char* list, std::vector<QStringList> rows) {
    view.replaceRows(QLatin1String(list), std::move(rows));
}

// Rows are appended in the order of the reference tables, but the fills address them by number
// (Map::row, Army::id). Captions and figures agree only while those numbers equal the positions in
// the tables, counted from 0. The weapon, kit and vehicle lists rest on the same rule.
void InitMapLists(Cells& view, const QString& zeroRatio) {
    const QString t = QLatin1String(kNoTime);
    std::vector<QStringList> maps;
    for (const Map& m : kMaps) maps.push_back(Row(QLatin1String(m.name), {t, "0", "0", zeroRatio, "N/A"}));
    InitList(view, kListMaps, std::move(maps));

    std::vector<QStringList> army, theatres;
    for (const Army& a : kArmies) {
        army.push_back(Row(QLatin1String(a.name), {t, "0", "0", zeroRatio, "0"}));
        theatres.push_back(Row(QLatin1String(a.name), {t, "0", "0", zeroRatio}));
    }
    InitList(view, kListArmy, std::move(army));
    InitList(view, kListTheatres, std::move(theatres));
    // A single row whose four cells take the sums of FillTimes, one for each entry of kMapGroups;
    // a further group would need a further cell here.
    InitList(view, kListTimes, {Row(QStringLiteral("Time"), {t, t, t, t})});
}

void InitPlayerLists(Cells& view, const QString& zeroRatio) {
    const QString t = QLatin1String(kNoTime);
    std::vector<QStringList> misc;
    // The order of kMiscRows fixes the row numbers that FillMisc and MiscRowLookupName use, so a
    // caption inserted in the middle means renumbering both.
    for (const auto& r : kMiscRows) misc.push_back(Row(QLatin1String(r[0]), {QLatin1String(r[1])}));
    InitList(view, kListMisc, std::move(misc));

    std::vector<QStringList> weapons, kits, vehicles;
    for (const Weapon& w : kWeapons)
        weapons.push_back(Row(QLatin1String(w.name), {t, "0", "0", zeroRatio, "0%"}));
    for (const Kit& k : kKits) kits.push_back(Row(QLatin1String(k.name), {t, "0", "0", zeroRatio}));
    for (const Vehicle& v : kVehicles)
        vehicles.push_back(Row(QLatin1String(v.name), {t, "0", "0", zeroRatio, "0"}));
    InitList(view, kListWeapons, std::move(weapons));
    InitList(view, kListUsage, {Row(QStringLiteral("Deployments"), {"0", "0", "0"})});
    InitList(view, kListKits, std::move(kits));
    InitList(view, kListVehicles, std::move(vehicles));
}

// ---- Reading answers ---------------------------------------------------------------------

const TStats& TableOf(const std::unique_ptr<TStats>& table) {
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller reads it. A missing table is thus read like an answer without any keys.
    static const TStats empty;
    return table ? *table : empty;
}

// Numbers that go into durations, ratios, sums and dates are converted here. Cells that show a
// single count copy the answer's text instead and need no conversion.
int Int(const TStats& t, const QString& key) { return StrictToInt(t.value(key)); }

// Durations and ratios read their numbers as unsigned 32-bit values, so a negative number
// shows as a large one.
QString Duration(qint64 seconds) { return SecondsToHms(static_cast<std::uint32_t>(seconds)); }
// Only the low 32 bits of a sum survive the cast, so 4294967301 would be read as 5. The separator
// is the user's at the time of the call; the one handed to InitDetailTables shapes only the
// initial zero ratios.
QString Ratio(qint64 a, qint64 b) {
    return FormatRatio(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), UserDecimalSeparator());
}

QString DateText(std::uint32_t unixSeconds, const QLocale& locale) {
    return locale.toString(UnixToLocal(unixSeconds), QLocale::ShortFormat);
}

// ---- Main answer -------------------------------------------------------------------------

void FillArmy(const TStats& t, Cells& view) {
    const QString list = QLatin1String(kListArmy);
    for (const Army& a : kArmies) {
        // The army's id is both the suffix of its keys and its row in the list. Wins and losses
        // are copied as text before the ratio converts them, so a count that cannot be converted
        // is already on show when the fill stops at column 4.
        const int row = a.id;
        view.setCell(list, row, 1, Duration(Int(t, Key(kArmyTime, a.id))));
        view.setCell(list, row, 2, t.value(Key(kArmyWins, a.id)));
        view.setCell(list, row, 3, t.value(Key(kArmyLosses, a.id)));
        view.setCell(list, row, 4, Ratio(Int(t, Key(kArmyWins, a.id)), Int(t, Key(kArmyLosses, a.id))));
        view.setCell(list, row, 5, t.value(Key(kArmyBestRound, a.id)));
    }
}

void FillKits(const TStats& t, Cells& view) {
    const QString list = QLatin1String(kListKits);
    for (const Kit& k : kKits) {
        view.setCell(list, k.id, 1, Duration(Int(t, Key(kKitTime, k.id))));
        view.setCell(list, k.id, 2, t.value(Key(kKitKills, k.id)));
        view.setCell(list, k.id, 3, t.value(Key(kKitDeaths, k.id)));
        view.setCell(list, k.id, 4, Ratio(Int(t, Key(kKitKills, k.id)), Int(t, Key(kKitDeaths, k.id))));
    }
}

void FillWeapons(const TStats& t, Cells& view) {
    const QString list = QLatin1String(kListWeapons);
    for (const Weapon& w : kWeapons) {
        view.setCell(list, w.id, 1, Duration(Int(t, Key(kWeaponTime, w.id))));
        view.setCell(list, w.id, 2, t.value(Key(kWeaponKills, w.id)));
        view.setCell(list, w.id, 3, t.value(Key(kWeaponDeaths, w.id)));
        view.setCell(list, w.id, 4, Ratio(Int(t, Key(kWeaponKills, w.id)), Int(t, Key(kWeaponDeaths, w.id))));
        // The sign is appended to the text as it came, so 25 becomes 25% and an empty value leaves
        // the sign alone.
        view.setCell(list, w.id, 5, t.value(Key(kWeaponAccuracy, w.id)) + u'%');
    }
}

// Each vehicle row is written from its last column to its first.
void FillVehicles(const TStats& t, Cells& view) {
    const QString list = QLatin1String(kListVehicles);
    // Unlike kits and weapons, a vehicle has a separate row number: v.id picks the keys and v.row
    // the line. Swapping them would put figures under another vehicle's caption.
    for (const Vehicle& v : kVehicles) {
        view.setCell(list, v.row, 5, t.value(Key(kVehicleRoadKills, v.id)));
        // Because the ratio is converted before the two counts are copied, a count that cannot be
        // converted stops the fill with only column 5 of this row renewed.
        view.setCell(list, v.row, 4,
                     Ratio(Int(t, Key(kVehicleKills, v.id)), Int(t, Key(kVehicleDeaths, v.id))));
        view.setCell(list, v.row, 3, t.value(Key(kVehicleDeaths, v.id)));
        view.setCell(list, v.row, 2, t.value(Key(kVehicleKills, v.id)));
        view.setCell(list, v.row, 1, Duration(Int(t, Key(kVehicleTime, v.id))));
    }
}

// Rows 1 and 8 are not written here and keep their text. The three dates are converted before the
// nicknames are written, so a date that fails leaves rows 5 and 6 as they were.
void FillMisc(const TStats& t, Cells& view, const QLocale& dates) {
    const QString list = QLatin1String(kListMisc);
    auto v = [&t](const char* key) { return t.value(QLatin1String(key)); };
    view.setCell(list, 0, 1, v("pid"));
    // Row 1 (country) comes from the leaderboard answer. "asof" is true Unix time on the
    // services in use, so it is shown as given.
    view.setCell(list, 2, 1, DateText(static_cast<std::uint32_t>(Int(t, QStringLiteral("asof"))), dates));
    view.setCell(list, 3, 1, DateText(static_cast<std::uint32_t>(Int(t, QStringLiteral("jond"))), dates));
    view.setCell(list, 4, 1, DateText(static_cast<std::uint32_t>(Int(t, QStringLiteral("lbtl"))), dates));
    // MiscRowLookupName takes this "nickname (kills)" form apart again, so the blank and the
    // bracket must stay the same in both places.
    view.setCell(list, 5, 1, v("mvns") + QLatin1String(" (") + v("mvks") + u')');
    view.setCell(list, 6, 1, v("vmns") + QLatin1String(" (") + v("vmks") + u')');
    view.setCell(list, 7, 1, v("kick") + QLatin1String(" / ") + v("ban"));
}

void FillUsage(const TStats& t, Cells& view) {
    // With a score of 0 the columns show 0 whatever the answer holds for the deployables.
    const bool played = Int(t, QStringLiteral("scor")) != 0;
    for (int c = 0; c < static_cast<int>(kDeployables.size()); ++c) {
        const QString value = played ? t.value(Key(kDeployable, kDeployables[c].id)) : QStringLiteral("0");
        view.setCell(QLatin1String(kListUsage), 0, c + 1, value);
    }
}

// ---- Map answer --------------------------------------------------------------------------

qint64 SumOver(const TStats& t, const char* stem, std::span<const int> maps) {
    // Summed in 64 bits, as several int values together can exceed the int range. One map whose
    // value cannot be converted stops the whole sum.
    qint64 sum = 0;
    for (int n : maps) sum += Int(t, Key(stem, n));
    return sum;
}

// Signed, because a remainder can fall below zero when the map figures add up to more than the
// player's totals.
struct Figures {
    qint64 time = 0;
    qint64 wins = 0;
    qint64 losses = 0;
};

// Writes entry 0 of the theatre times, so ShowMapInfo must have sized that vector before the call.
// FillTheatres supplies the later entries.
void FillTimes(const TStats& maps, MainState& state, Cells& view) {
    for (int g = 0; g < static_cast<int>(kMapGroups.size()); ++g) {
        view.setCell(QLatin1String(kListTimes), 0, g + 1,
                     Duration(SumOver(maps, kMapTime, kMapGroups[g].maps)));
    }
    state.theatreTimes[0].seconds = QString::number(SumOver(maps, kMapTime, kTheatreTimes[0].maps));
}

void FillMapRow(const TStats& maps, Cells& view, const Map& m) {
    const QString list = QLatin1String(kListMaps);
    view.setCell(list, m.row, 1, Duration(Int(maps, Key(kMapTime, m.id))));
    view.setCell(list, m.row, 2, maps.value(Key(kMapWins, m.id)));
    view.setCell(list, m.row, 3, maps.value(Key(kMapLosses, m.id)));
    view.setCell(list, m.row, 4, Ratio(Int(maps, Key(kMapWins, m.id)), Int(maps, Key(kMapLosses, m.id))));
}

// What the player's totals leave after every map with keys of its own.
Figures Remainder(const TStats& maps, const TStats& main) {
    // With 10000 seconds in total and 9400 on the numbered maps, 600 are left for the remainder
    // row. The difference is not clamped: 100 wins against a map sum of 103 give -3.
    Figures r;
    r.time = Int(main, QStringLiteral("time")) - SumOver(maps, kMapTime, NumberedMaps());
    r.wins = Int(main, QStringLiteral("wins")) - SumOver(maps, kMapWins, NumberedMaps());
    r.losses = Int(main, QStringLiteral("loss")) - SumOver(maps, kMapLosses, NumberedMaps());
    return r;
}

void WriteFigures(Cells& view, const char* list, int row, const Figures& f) {
    const QString name = QLatin1String(list);
    view.setCell(name, row, 1, Duration(f.time));
    // The counts are printed with their sign, whereas the duration and the ratio pass through
    // unsigned values.
    view.setCell(name, row, 2, QString::number(f.wins));
    view.setCell(name, row, 3, QString::number(f.losses));
    view.setCell(name, row, 4, Ratio(f.wins, f.losses));
}

// Rows in list order; the remainder row is computed when its turn comes, after row 13.
Figures FillMaps(const TStats& maps, const TStats& main, Cells& view) {
    // Stays at zero if no map has the remainder's row number, and FillTheatreRow then adds
    // nothing.
    Figures remainder;
    for (const Map& m : kMaps) {
        if (m.row == kRemainderMapRow) {
            remainder = Remainder(maps, main);
            WriteFigures(view, kListMaps, m.row, remainder);
        } else {
            FillMapRow(maps, view, m);
        }
    }
    return remainder;
}

void FillTheatreRow(const TStats& maps, Cells& view, const Theatre& th, const Figures& remainder) {
    const QString list = QLatin1String(kListTheatres);
    // A theatre marked plusRemainder also takes in the leftover figures: 3600 seconds on its own
    // maps and a remainder of 600 make 4200. Wins and losses follow the same rule, and the ratio
    // uses the enlarged sums.
    const qint64 time = SumOver(maps, kMapTime, th.maps) + (th.plusRemainder ? remainder.time : 0);
    view.setCell(list, th.army, 1, Duration(time));
    const qint64 wins = SumOver(maps, kMapWins, th.maps) + (th.plusRemainder ? remainder.wins : 0);
    view.setCell(list, th.army, 2, QString::number(wins));
    const qint64 losses = SumOver(maps, kMapLosses, th.maps) + (th.plusRemainder ? remainder.losses : 0);
    view.setCell(list, th.army, 3, QString::number(losses));
    view.setCell(list, th.army, 4, Ratio(wins, losses));
}

// The theatre rows, completing the theatre times as the rows go: the name of entry 1 before
// row 3; after row r (3 to 8) the seconds of entry r - 2 and the name of the next entry.
void FillTheatres(const TStats& maps, MainState& state, Cells& view, const Figures& remainder) {
    // Names run one entry ahead of seconds. Row 4 sets the seconds of entry 2 and the name of
    // entry 3, so if row 5 fails, entry 3 has its name but not its new seconds. Row 8 finishes
    // entry 6 and names nothing further. The steps rely on kTheatres being in ascending row order.
    auto& times = state.theatreTimes;
    for (const Theatre& th : kTheatres) {
        const int r = th.army;
        if (r == 3) times[1].name = QLatin1String(kTheatreTimes[1].name);
        FillTheatreRow(maps, view, th, remainder);
        if (r >= 3 && r <= 8) {
            // Sums only the maps listed in kTheatreTimes; the remainder is left out here even
            // where the row just written includes it.
            times[r - 2].seconds = QString::number(SumOver(maps, kMapTime, kTheatreTimes[r - 2].maps));
            if (r < 8) times[r - 1].name = QLatin1String(kTheatreTimes[r - 1].name);
        }
    }
}

}  // namespace

void InitDetailTables(PlayerTables& tables, ViewModel& view, QChar decimalSeparator) {
    const QString zeroRatio = FormatRatio(0, 0, decimalSeparator);
    Cells cells(tables, view);
    InitMapLists(cells, zeroRatio);
    InitPlayerLists(cells, zeroRatio);
}

void InitDetailTables(ViewModel& view, QChar decimalSeparator) {
    // A throwaway record: it takes the same writes as the view model and is discarded on return,
    // which lets both forms share one layout routine.
    PlayerTables tables;
    InitDetailTables(tables, view, decimalSeparator);
}

void FillPlayerTables(MainState& state, ViewModel& view, const LanguageTables& language) {
    // Bound to the table owned by the state, so mainStats must not be replaced while the fills
    // run. A conversion error in one list also keeps the lists after it from being filled.
    const TStats& t = TableOf(state.mainStats);
    Cells cells(state.record.tables, view);
    FillArmy(t, cells);
    FillKits(t, cells);
    FillWeapons(t, cells);
    FillVehicles(t, cells);
    FillMisc(t, cells, DateLocaleOf(language));
    FillUsage(t, cells);
}

QString MiscRowLookupName(const ViewModel& view, int row) {
    const QString list = QLatin1String(kListMisc);
    // Row 5 decides for row 6 as well: while it still has its initial dash, neither row gives a
    // name.
    if (view.cell(list, 5, 1) == QLatin1String("-")) return QString();
    if (row != 5 && row != 6) return QString();
    // The value is "nickname (kills)": the nickname is everything before the last " (", so a
    // nickname with a blank or a comma is looked up whole.
    const QString value = view.cell(list, row, 1);
    // Searching from the end keeps brackets that belong to the nickname: "Max (Sol) (12)" gives
    // "Max (Sol)". A value that does not end in a bracket is returned whole.
    const qsizetype at = value.endsWith(u')') ? value.lastIndexOf(QLatin1String(" (")) : -1;
    return at >= 0 ? value.left(at) : value;
}

void ShowMapInfo(const QString& answer, MainState& state, ViewModel& view, const LanguageTables& language) {
    // Checked before anything is stored, so a rejected answer leaves the former map table, theatre
    // times and cells in place.
    if (IsAnswerRejected(RequestKind::MapInfo, answer)) {
        progress::SetStatus(view, language.msg(Msg::RequestFailed), StatusColor::Red);
        return;
    }
    progress::SetStatus(view, language.msg(Msg::ReadingData), StatusColor::Lime);
    state.mapStats = std::make_unique<TStats>(answer);
    // Must precede FillTimes and FillTheatres, which index the entries directly, up to entry 6.
    // Resizing keeps existing entries, so a fill that stops early can leave times from the answer
    // before.
    state.theatreTimes.resize(kTheatreTimes.size());
    state.theatreTimes[0].name = QLatin1String(kTheatreTimes[0].name);

    const TStats& maps = *state.mapStats;
    Cells cells(state.record.tables, view);
    FillTimes(maps, state, cells);
    // The remainder is worked out on the way through the map rows and handed on, so the theatres
    // have to come after the maps. LookupController stores the main answer before it reads the map
    // answer, which makes both belong to the same player.
    const Figures remainder = FillMaps(maps, TableOf(state.mainStats), cells);
    FillTheatres(maps, state, cells, remainder);
}

}  // namespace kelmora
