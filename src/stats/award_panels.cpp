/*
 * Fills the three award description panels by writing values to named controls of the view model.
 * Each Show method rejects a bad number, settles the display name, writes picture, tooltip and
 * texts, then has showSlot evaluate the requirement rows, and emits panelShown last, when the
 * panel is complete. Award state, requirements and language texts are only read, through
 * references that must stay valid as long as the object. Refresh runs the same methods for award
 * number 0 of each kind.
 */
#include "stats/award_panels.h"

#include <QLocale>

#include "common/conversion.h"
#include "common/helpers.h"
#include "stats/award_catalogue.h"
#include "stats/requirements.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "stats/award_state.h"
#include "stats/main_state.h"

namespace kelmora {

using namespace awards;

namespace {
// Control names count from 1 while the slots count from 0, hence the s + 1 in many calls: slot 0
// of "La_req" is "La_req1".
QString Numbered(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }
}  // namespace

AwardPanels::AwardPanels(AwardPanelParts parts, QObject* parent) : QObject(parent), s_(parts) {}

// The callback is tested first because calling an empty std::function throws
// std::bad_function_call.
QString AwardPanels::nameOf(const QString& control, const QString& builtIn) const {
    const QString hint = pictureHint ? pictureHint(control) : QString();
    return hint.isEmpty() ? builtIn : hint;
}

// Falls back to the bare name when there is no date or the date is not a number, so a malformed
// answer costs only the date line and not the whole panel.
QString AwardPanels::withDate(const QString& name, const QString& date) const {
    if (date.isEmpty()) return name;
    std::uint32_t seconds = 0;
    try {
        seconds = static_cast<std::uint32_t>(StrictToInt(date));
    } catch (const ConversionError&) {
        return name;  // a date that is no number is not shown
    }
    return name + QStringLiteral("\n\n") + s_.language.msg(Msg::AwardedOn) + u' ' +
           DateLocaleOf(s_.language).toString(UnixToLocal(seconds), QLocale::ShortFormat);
}

// Evaluates one requirement and spreads the result over its two controls. The gauge gets its value
// and tooltip even when it is hidden; the status picture is set in either case.
void AwardPanels::showSlot(const RequirementRow& row, const QString& text, const QString& gauge,
                           const QString& status) {
    ViewModel& v = s_.view;
    const RequirementSlot slot = EvaluateSlot({s_.state, s_.awards}, s_.language, row, text);
    v.setValue(gauge, slot.value);
    v.setHint(gauge, slot.tooltip);
    v.setVisible(gauge, slot.gaugeShown);
    v.setPicture(status, slot.statusPicture);
}

// An out-of-range number leaves the panel as it was and emits no signal.
void AwardPanels::ShowRibbon(int r, bool coloured) {
    if (r < 0 || r >= kRibbonCount) return;
    ViewModel& v = s_.view;
    const QString name = nameOf(RibbonPictureControl(r, coloured), RibbonName(r));
    // The picture list holds the 28 coloured ribbons first and the grey ones after them, so grey
    // ribbon 3 is picture 31.
    v.setPicture(QStringLiteral("Im_rbdesc"), coloured ? r : kRibbonCount + r);
    v.setHint(QStringLiteral("Im_rbdesc"), withDate(name, s_.awards.ribbonDates[r]));
    for (int s = 0; s < RequirementTables::kAwardSlots; ++s)
        v.setText(Numbered("La_req", s + 1), s_.language.arribdesc[r][s]);
    v.setText(QStringLiteral("La_ribname"), name);
    for (int s = 0; s < RequirementTables::kAwardSlots; ++s) {
        // The requirement table is flat: the rows of ribbon r start at kAwardSlots × r, while the
        // texts are indexed by ribbon and slot separately.
        showSlot(s_.requirements.ribbonRequirements[RequirementTables::kAwardSlots * r + s],
                 s_.language.arribdesc[r][s], Numbered("PB_Reqri", s + 1), Numbered("Im_req", s + 1));
    }
    Q_EMIT panelShown(1);
}

void AwardPanels::ShowMedal(int m, bool coloured) {
    if (m < 0 || m >= kMedalCount) return;
    ViewModel& v = s_.view;
    // The grey picture stands for a medal not held, so it shows "x0" without looking at the stored
    // count.
    v.setText(QStringLiteral("La_medesczahl"), coloured ? s_.awards.medalCounts[m] : QStringLiteral("x0"));
    const QString name = nameOf(MedalPictureControl(m, coloured), MedalName(m));
    v.setPicture(QStringLiteral("Im_medesc"), coloured ? m : kMedalCount + m);
    v.setHint(QStringLiteral("Im_medesc"), withDate(name, s_.awards.medalDates[m]));
    for (int s = 0; s < RequirementTables::kAwardSlots; ++s)
        v.setText(Numbered("La_reqme", s + 1), s_.language.armeddesc[m][s]);
    v.setText(QStringLiteral("La_medalname"), name);
    for (int s = 0; s < RequirementTables::kAwardSlots; ++s) {
        showSlot(s_.requirements.medalRequirements[RequirementTables::kAwardSlots * m + s],
                 s_.language.armeddesc[m][s], Numbered("PB_Reqme", s + 1), Numbered("Im_reqme", s + 1));
    }
    Q_EMIT panelShown(2);
}

// Shows the chosen level and, beside it, the next level of the same badge. Image 5 is badge 1 at
// level 1, with image 6 as its next; image 7 is the expert level and has no next column.
void AwardPanels::ShowBadge(int i) {
    if (i < 0 || i >= kBadgeImages) return;
    ViewModel& v = s_.view;
    constexpr int slotCount = RequirementTables::kBadgeSlots;
    const int badge = i / kBadgeLevels;
    const int level = i % kBadgeLevels;
    // Hidden up front because the loop at the end skips rows beyond the table, and a skipped gauge
    // would otherwise stay visible from the badge shown before.
    for (int s = 1; s <= slotCount; ++s) v.setVisible(Numbered("PB_Reqnextba", s), false);

    const QString name = nameOf(BadgePictureControl(badge, level), BadgeImageName(i));
    v.setPicture(QStringLiteral("Im_badesc"), i);
    v.setHint(QStringLiteral("Im_badesc"), withDate(name, s_.awards.badgeDates[i]));
    for (int s = 0; s < slotCount; ++s) v.setText(Numbered("La_reqba", s + 1), s_.language.arbadesc[i][s]);
    v.setText(QStringLiteral("La_baname1"), name);

    const bool hasNext = level < kBadgeLevels - 1;
    for (const char* control : {"La_baname2", "Be_banext", "La_Voraussetzung2", "Im_badescnext"})
        v.setVisible(QLatin1String(control), hasNext);
    if (hasNext) {
        // i + 1 stays within the same badge and within the picture range, because hasNext excludes
        // level 3.
        const QString nextName = nameOf(BadgePictureControl(badge, level + 1), BadgeImageName(i + 1));
        for (int s = 0; s < slotCount; ++s) v.setText(Numbered("La_reqbanext", s + 1), s_.language.arbadesc[i + 1][s]);
        v.setText(QStringLiteral("La_baname2"), nextName);
        v.setPicture(QStringLiteral("Im_badescnext"), i + 1);
        v.setHint(QStringLiteral("Im_badescnext"), withDate(nextName, s_.awards.badgeDates[i + 1]));
    } else {
        for (int s = 1; s <= slotCount; ++s) v.setText(Numbered("La_reqbanext", s), QString());
        v.setText(QStringLiteral("La_baname2"), QString());
    }
    // Both status columns are reset before they are refilled; a slot whose next row lies past the
    // table keeps the -1.
    for (int s = 1; s <= slotCount; ++s) {
        v.setPicture(Numbered("Im_reqba", s), -1);
        v.setPicture(Numbered("Im_reqbanext", s), -1);
    }
    const auto& rows = s_.requirements.badgeRequirements;
    for (int s = 0; s < slotCount; ++s) {
        showSlot(rows[slotCount * i + s], s_.language.arbadesc[i][s], Numbered("PB_Reqba", s + 1),
                 Numbered("Im_reqba", s + 1));
        // This is the same slot one image further on. Image 119 has no following image, so the
        // index is compared with the table size before use.
        const int next = slotCount * i + s + slotCount;
        if (next < static_cast<int>(rows.size())) {
            // After the expert level these are the next badge's base rows: a keyed row shows
            // its gauge although the column's texts are empty.
            const QString text = hasNext ? s_.language.arbadesc[i + 1][s] : QString();
            showSlot(rows[next], text, Numbered("PB_Reqnextba", s + 1), Numbered("Im_reqbanext", s + 1));
        }
    }
    Q_EMIT panelShown(0);
}

// Level 0 always counts as shown, so badge 0 is first filled with its base picture and then, if a
// level is held, filled again with that level. The ascending order makes the held level win: at
// level 2, ShowBadge(0) runs before ShowBadge(2), and panelShown(0) is emitted twice.
void AwardPanels::Refresh() {
    for (int level = 0; level < kBadgeLevels; ++level) {
        if (s_.awards.BadgePictureShown(0, level)) ShowBadge(BadgeImage(0, level));
    }
    ShowRibbon(0, s_.awards.ribbonShown[0]);
    ShowMedal(0, s_.awards.medalShown[0]);
}

}  // namespace kelmora
