#pragma once
// Award requirements: the three requirement tables read from data/*.csv, and the progress of
// one requirement computed from the shown player's answers and awards.
#include <QString>
#include <array>
#include <span>

#include "stats/award_catalogue.h"

namespace kelmora {

class MessageSink;
struct AwardState;
struct LanguageTables;
struct MainState;

// One requirement, kept exactly as read.
struct RequirementRow {
    QString Code;    // criterion: "p", "k", "w", "d", "t", "mt", "st", "m", "b"; else no gauge
    QString Needed;  // decimal amount; empty counts as "0"
    QString Key;     // column name(s), army name or level word; empty: no gauge
};

struct RequirementTables {
    static constexpr int kBadgeSlots = 3;
    static constexpr int kAwardSlots = 4;
    std::array<RequirementRow, awards::kBadgeImages * kBadgeSlots> badgeRequirements;
    std::array<RequirementRow, awards::kRibbonCount * kAwardSlots> ribbonRequirements;
    std::array<RequirementRow, awards::kMedalCount * kAwardSlots> medalRequirements;
};

// One requirement file: its name in data/, the table it fills and the fewest fields it must
// hold (one per row of the table).
struct RequirementFile {
    const char* name;  // "bareqs.csv"
    std::span<RequirementRow> table;
};

// Reads `text` into `table`: line breaks are dropped (rows may be spread over lines), the text
// is split at ";" and the fields fill the rows three at a time. Fewer fields than the table has
// rows: false and the table is left alone. Otherwise rows the text does not reach are cleared.
bool ReadRequirementText(const QString& text, std::span<RequirementRow> table);

// Reads data/bareqs.csv, rireqs.csv and mereqs.csv of `programFolder` into the tables. A
// missing folder is created (with an information message); a missing or empty folder first
// gets the requirement files Kelmora ships, as lng/ gets the language files. A file still
// missing is skipped; a file with too few fields is reported as an error (`arlanguage40` +
// " (name)") and skipped.
void LoadRequirements(const QString& programFolder, RequirementTables& tables, const LanguageTables& language,
                      MessageSink& messages);

// What a requirement is measured against: the shown player's answers and awards.
struct RequirementSources {
    const MainState& state;
    const AwardState& awards;
};

// The percentage a requirement's gauge shows (may exceed 100; gauges clamp). 0 before the
// first lookup has completed and for a code that measures nothing. Raises ConversionError
// for a value that is no integer, a column the answer lacks or an army without theatre time.
int RequirementProgress(const RequirementSources& sources, const QString& code, const QString& key, int needed);

// The gauge's tooltip: the figures with their unit, or the lists of kit badges held and
// missing. Empty before the first completed lookup. Raises ConversionError like
// RequirementProgress.
QString RequirementText(const RequirementSources& sources, const LanguageTables& language, const QString& code,
                        const QString& key, int needed);

// How one requirement slot shows.
struct RequirementSlot {
    bool gaugeShown = false;
    int value = 0;        // clamped to 0..100
    QString tooltip;
    int statusPicture = -1;  // 5 fulfilled, 4 not yet, 2 no gauge but a text, -1 none
    bool failed = false;     // the row could not be measured (no gauge, arrow)
};
inline constexpr int kStatusFulfilled = 5;
inline constexpr int kStatusMissing = 4;
inline constexpr int kStatusNoGauge = 2;

// One slot from its row and its requirement text. A row that cannot be measured (see
// RequirementProgress) shows like a row without a key, so the rest of a panel still fills.
RequirementSlot EvaluateSlot(const RequirementSources& sources, const LanguageTables& language,
                             const RequirementRow& row, const QString& requirementText);

}  // namespace kelmora
