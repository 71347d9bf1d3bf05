/*
 * Turns the text of an awards answer into the held-awards state and writes that state to the view
 * model. ReadAwardsAnswer clears the old state, walks the tokens and sets the shown badge levels
 * only after a complete walk. PublishAwards is a separate step that the caller runs to make the
 * result visible.
 */
#include "stats/award_state.h"

#include "common/conversion.h"
#include "common/view_model.h"
#include "service/tokeniser.h"

namespace kelmora {

using namespace awards;

// shownLevels is not touched here; it starts at zero through its own initialiser and is replaced
// at the end of a complete read.
void AwardState::Reset() {
    badgeLevels.fill(QStringLiteral("0"));
    ribbonShown.fill(false);
    medalShown.fill(false);
    medalCounts.fill(QStringLiteral("x0"));
    for (QString& d : badgeDates) d.clear();
    for (QString& d : ribbonDates) d.clear();
    for (QString& d : medalDates) d.clear();
}

AwardsOutcome ReadAwardsAnswer(const QString& body, AwardState& state, QStringList* log) {
    const QStringList tokens = SplitFields(body);
    const auto keptLevels = state.shownLevels;
    state.Reset();
    state.shownLevels = keptLevels;

    const qsizetype count = tokens.size();
    // Moves on by one token even after a match, so rows are found wherever a code stands and a
    // left-out row does not shift the following ones.
    for (qsizetype p = 0; p < count; ++p) {
        const std::optional<AwardRef> award = FindAward(tokens[p]);
        // A code among the last two tokens has lost its level or date: a cut-off answer.
        if (!award || p + 2 >= count) continue;
        const QString& level = tokens[p + 1];
        const QString& date = tokens[p + 2];
        switch (award->kind) {
            case AwardKind::Medal:
                state.medalShown[award->index] = true;
                state.medalCounts[award->index] = u'x' + level;
                state.medalDates[award->index] = date;
                break;
            case AwardKind::Ribbon:
                state.ribbonShown[award->index] = true;
                state.ribbonDates[award->index] = date;
                break;
            case AwardKind::Badge: {
                int n = 0;
                try {
                    n = StrictToInt(level);
                } catch (const ConversionError&) {
                    // Returning from here skips the loop that sets shownLevels, so the unreadable
                    // text kept in badgeLevels is never converted there.
                    state.badgeLevels[award->index] = level;
                    return AwardsOutcome::ConversionError;
                }
                if (n < 0 || n >= kBadgeLevels) break;  // no such level: this row is left out
                state.badgeLevels[award->index] = level;
                // The date is filed under the picture number, so rows for levels 1 and 2 of badge
                // 0 fill entries 1 and 2 without overwriting each other.
                state.badgeDates[BadgeImage(award->index, n)] = date;
                break;
            }
        }
    }
    // Each text is either the "0" from Reset or a level that was already converted during the
    // walk, so no conversion error is expected here.
    for (int b = 0; b < kBadgeCount; ++b) state.shownLevels[b] = StrictToInt(state.badgeLevels[b]);

    if (log) {
        log->append(QStringLiteral("//////////////////////Awards") + QString(24, u'\\'));
        for (qsizetype p = 0; p < count; ++p) log->append(QString::number(p) + QStringLiteral("  ") + tokens[p]);
    }
    return AwardsOutcome::Shown;
}

// Level 0 is left out because the base picture is always on show. shownLevels holds one level per
// badge, so at most one coloured picture of a badge becomes visible.
void PublishAwards(const AwardState& state, ViewModel& view) {
    for (int b = 0; b < kBadgeCount; ++b) {
        for (int level = 1; level < kBadgeLevels; ++level)
            view.setVisible(BadgePictureControl(b, level), state.BadgePictureShown(b, level));
    }
    for (int r = 0; r < kRibbonCount; ++r) view.setVisible(RibbonPictureControl(r, true), state.ribbonShown[r]);
    for (int m = 0; m < kMedalCount; ++m) {
        view.setVisible(MedalPictureControl(m, true), state.medalShown[m]);
        view.setText(MedalCountControl(m), state.medalCounts[m]);
    }
}

}  // namespace kelmora
