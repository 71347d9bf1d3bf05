#pragma once
// What the shown player holds, read from the awards answer, and how the award tabs show it.
#include <QString>
#include <QStringList>
#include <array>

#include "stats/award_catalogue.h"

namespace kelmora {

class ViewModel;

struct AwardState {
    AwardState() { Reset(); }
    // Nothing held: every level "0", every count "x0", no date, only grey pictures.
    void Reset();

    // Level of each badge as the answer gave it; "0" when the badge is not in the answer.
    std::array<QString, awards::kBadgeCount> badgeLevels;
    // The level whose picture is shown (0: only the base picture): a badge's current level.
    std::array<int, awards::kBadgeCount> shownLevels{};
    std::array<bool, awards::kRibbonCount> ribbonShown{};
    std::array<bool, awards::kMedalCount> medalShown{};
    std::array<QString, awards::kMedalCount> medalCounts;  // "x3"
    // Unix times (seconds, as text) per badge picture, ribbon and medal; empty when none.
    std::array<QString, awards::kBadgeImages> badgeDates;
    std::array<QString, awards::kRibbonCount> ribbonDates;
    std::array<QString, awards::kMedalCount> medalDates;

    int CurrentLevel(int badge) const { return shownLevels.at(badge); }
    // True when the picture of level `level` of the badge is on show (the base always is).
    bool BadgePictureShown(int badge, int level) const { return level == 0 || shownLevels.at(badge) == level; }
};

enum class AwardsOutcome {
    Shown,            // the state was replaced by the answer
    ConversionError,  // a badge level was no number: the walk stopped part-way
};

// Reads an accepted awards answer into `state`. Each token that equals an award code is read
// as that award, followed by its level (for medals the number of times awarded) and the Unix
// time of the award; when a code occurs more than once the last occurrence decides the level,
// count and picture, and each badge level keeps its own date. A badge level outside 0..3 and
// a code without both of its following tokens are left out. On a level that is no number the
// walk stops: badge pictures keep the previous levels, ribbons, medals and dates keep what the
// walk had set. `log` receives the debug-log lines of a complete walk.
AwardsOutcome ReadAwardsAnswer(const QString& body, AwardState& state, QStringList* log = nullptr);

// Writes which pictures are shown and the medal count labels to the view model.
void PublishAwards(const AwardState& state, ViewModel& view);

}  // namespace kelmora
