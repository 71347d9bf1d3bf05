/*
 * Builds the award report in two stages. First it walks badges, ribbons and medals in catalogue
 * order and appends one entry each, with what is held, the date and the evaluated requirements.
 * Then it ranks the entries that are still open by their mean progress and stores their positions
 * in the list, so the entries must not be reordered afterwards.
 */
#include "stats/award_progress.h"

#include <algorithm>

#include "stats/requirements.h"
#include "common/language_tables.h"
#include "stats/award_state.h"
#include "stats/main_state.h"

namespace kelmora {

using namespace awards;

namespace {

// rows must point to at least N consecutive rows; N is taken from the text array, so one template
// serves badges, ribbons and medals. The evaluation is the one the panels use, EvaluateSlot.
template <std::size_t N>
void AddRequirements(const AwardsReportSources& s, AwardProgressEntry& e, const RequirementRow* rows,
                     const std::array<QString, N>& texts) {
    double sum = 0;
    int gauges = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const RequirementRow& row = rows[k];
        // Only a slot without code, key and text is dropped. A slot with text but no gauge is
        // still listed, without a percentage, and does not count in the mean.
        if (row.Code.isEmpty() && row.Key.isEmpty() && texts[k].isEmpty()) continue;
        RequirementProgressEntry r{row.Code, row.Needed, row.Key, texts[k], std::nullopt, QString()};
        const RequirementSlot slot = EvaluateSlot({s.state, s.state.record.awards}, s.language, row, texts[k]);
        if (slot.gaugeShown) {
            r.percent = slot.value;
            r.figures = slot.tooltip;
            sum += slot.value;
            ++gauges;
        }
        e.requirements.push_back(r);
    }
    // Gauges at 40 and 100 give 70. With no gauge at all progress stays unset, which is different
    // from 0 and keeps the award out of the ranking.
    if (gauges > 0) e.progress = sum / gauges;
}

AwardProgressEntry Entry(AwardKind kind, int index, const char* code, const QString& name, int held) {
    AwardProgressEntry e;
    e.kind = kind;
    e.index = index;
    e.code = QLatin1String(code);
    e.name = name;
    e.held = held;
    return e;
}

}  // namespace

AwardsReport BuildAwardsReport(const AwardsReportSources& s) {
    AwardsReport report;
    const AwardState& held = s.state.record.awards;
    constexpr int kBadgeSlots = RequirementTables::kBadgeSlots;
    constexpr int kAwardSlots = RequirementTables::kAwardSlots;
    for (int b = 0; b < kBadgeCount; ++b) {
        AwardProgressEntry e = Entry(AwardKind::Badge, b, kBadges[b].code, {}, held.CurrentLevel(b));
        // The name could not be passed to Entry, because it depends on the held level that Entry
        // has just stored.
        e.name = BadgeImageName(BadgeImage(b, e.held));
        e.date = held.badgeDates[BadgeImage(b, e.held)];
        // An expert badge gets no target and no requirements. A badge 2 held at level 1 aims at
        // image 4 × 2 + 2 = 10.
        if (e.held < kBadgeLevels - 1) {
            const int image = BadgeImage(b, e.held + 1);
            e.targetLevel = e.held + 1;
            e.targetName = BadgeImageName(image);
            AddRequirements(s, e, &s.requirements.badgeRequirements[kBadgeSlots * image], s.language.arbadesc[image]);
        }
        report.awards.push_back(e);
    }
    for (int r = 0; r < kRibbonCount; ++r) {
        AwardProgressEntry e = Entry(AwardKind::Ribbon, r, kRibbons[r].code, RibbonName(r), held.ribbonShown[r] ? 1 : 0);
        e.date = held.ribbonDates[r];
        e.targetName = e.name;
        AddRequirements(s, e, &s.requirements.ribbonRequirements[kAwardSlots * r], s.language.arribdesc[r]);
        report.awards.push_back(e);
    }
    for (int m = 0; m < kMedalCount; ++m) {
        AwardProgressEntry e = Entry(AwardKind::Medal, m, kMedals[m].code, MedalName(m), 0);
        // Drops the leading x, so "x3" gives 3. toInt returns 0 for text that is no number, and
        // the lower limit of 1 keeps a shown medal counted as held.
        if (held.medalShown[m]) e.held = std::max(1, held.medalCounts[m].mid(1).toInt());
        e.date = held.medalDates[m];
        e.targetName = e.name;
        AddRequirements(s, e, &s.requirements.medalRequirements[kAwardSlots * m], s.language.armeddesc[m]);
        report.awards.push_back(e);
    }

    // Not yet held: a badge below expert (its next level), a ribbon or medal never awarded.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(report.awards.size()); ++i) {
        const AwardProgressEntry& e = report.awards[i];
        const bool open = e.kind == AwardKind::Badge ? e.held < kBadgeLevels - 1 : e.held == 0;
        // Requiring a progress value here is what allows the sort below to dereference it
        // unchecked.
        if (open && e.progress) candidates.push_back(i);
    }
    // Candidates were collected in catalogue order, and the stable sort keeps that order among
    // awards with equal progress.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return *report.awards[a].progress > *report.awards[b].progress; });
    if (candidates.size() > 10) candidates.resize(10);
    report.closest = candidates;
    return report;
}

}  // namespace kelmora
