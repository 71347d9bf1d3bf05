#pragma once
// Every award with what the shown player holds and how far each of its requirements is,
// and the awards not yet held that are nearest to completion. Read by kelmora-cli.
#include <QString>
#include <optional>
#include <vector>

#include "stats/award_catalogue.h"

namespace kelmora {

struct AwardState;
struct LanguageTables;
struct MainState;
struct RequirementTables;

// What the report is built from.
struct AwardsReportSources {
    const AwardState& awards;
    const RequirementTables& requirements;
    const LanguageTables& language;
    const MainState& state;

    // The parts of anything that holds them under these names (a session).
    template <class Whole>
    static AwardsReportSources Of(const Whole& w) {
        return {w.awards, w.requirements, w.language, w.state};
    }
};

struct RequirementProgressEntry {
    QString code, needed, key;
    QString text;                // the language file's requirement text
    std::optional<int> percent;  // gauge value 0..100; none for a requirement without a gauge
    QString figures;             // the gauge's tooltip
};

struct AwardProgressEntry {
    awards::AwardKind kind = awards::AwardKind::Badge;
    int index = 0;      // badge, ribbon or medal number
    QString code;
    QString name;       // of the held level, or of the base picture / the award
    int held = 0;       // badge level 0..3, ribbon 0/1, medal count
    QString date;       // Unix time of the held level / award; empty when none
    // For a badge the requirements of the next level (none at expert), otherwise the award's.
    int targetLevel = 0;  // badges: the level the requirements lead to
    QString targetName;
    std::vector<RequirementProgressEntry> requirements;
    // Mean of the requirements with a gauge; none when no requirement has one.
    std::optional<double> progress;
};

struct AwardsReport {
    std::vector<AwardProgressEntry> awards;  // badges, ribbons, medals in catalogue order
    std::vector<int> closest;                // indexes into `awards`, nearest first, at most ten
};

// Built from the session's award state, requirement tables, language texts and answers.
AwardsReport BuildAwardsReport(const AwardsReportSources& sources);

}  // namespace kelmora
