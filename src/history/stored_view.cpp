/*
 * Shows a stored lookup by replaying its answers and then laying a mark with its date over the
 * nickname line and the status bar. The mark and its time are kept in MainState, where
 * RenewStoredMark finds them after a language change. Both functions build the nickname line from
 * the plain heading in the record, so a renewed mark replaces the old one instead of being put in
 * front of it.
 */
#include "history/stored_view.h"

#include "common/language_tables.h"
#include "common/view_model.h"
#include "stats/lookup.h"
#include "stats/main_state.h"

namespace kelmora {

QString StoredDate(const QDateTime& lookedUp) {
    return lookedUp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString StoredMark(const LanguageTables& language, const QDateTime& lookedUp) {
    return language.text(Txt::StoredMark).arg(StoredDate(lookedUp));
}

namespace {

QString MarkPrefix(const QString& mark) { return mark + QStringLiteral(" \u2014 "); }

}  // namespace

QString MarkedNicknameLine(const QString& line, const QString& mark) { return MarkPrefix(mark) + line; }

void ShowStoredLookup(const StoredViewParts& session, const StoredLookup& lookup) {
    const StoredAnswers& a = lookup.answers;
    // Must run before the marks are set: the heading read below is the one of the replayed player,
    // and the marks go over what the replay shows.
    session.lookup.ReplayAnswers(lookup.pid, a.main, a.rank, a.map, a.awards, a.unlocks);
    const QString mark = StoredMark(session.language, lookup.lookedUp);
    session.state.shownStoredAt = lookup.lookedUp;
    session.state.shownStoredMark = mark;
    const QString line = QStringLiteral("La_Nickrank");
    // The mark goes first: a long nickname line is cut at its end, and the mark must show.
    session.view.setText(line, MarkedNicknameLine(session.state.record.identity.heading, mark));
    session.view.setText(QStringLiteral("SB_Status"), mark);
}

void RenewStoredMark(const StoredViewParts& session) {
    MainState& state = session.state;
    // An invalid time means that no stored lookup is marked as shown, so there is nothing to
    // renew.
    if (!state.shownStoredAt.isValid()) return;
    // Kept before the state is overwritten, because the status bar is compared with the old mark
    // below.
    const QString old = state.shownStoredMark;
    const QString mark = StoredMark(session.language, state.shownStoredAt);
    state.shownStoredMark = mark;
    const QString line = QStringLiteral("La_Nickrank");
    session.view.setText(line, MarkedNicknameLine(state.record.identity.heading, mark));
    const QString status = QStringLiteral("SB_Status");
    // Any other text that has reached the status bar since then stays.
    if (session.view.text(status) == old) session.view.setText(status, mark);
}

}  // namespace kelmora
