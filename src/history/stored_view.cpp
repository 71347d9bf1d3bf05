#include "history/stored_view.h"

#include "common/language_tables.h"
#include "stats/session.h"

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

QString UnmarkedNicknameLine(const QString& line, const QString& mark) {
    if (mark.isEmpty()) return line;
    const QString prefix = MarkPrefix(mark);
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

void ShowStoredLookup(Session& session, const StoredLookup& lookup) {
    const StoredAnswers& a = lookup.answers;
    session.lookup.ReplayAnswers(lookup.pid, a.main, a.rank, a.map, a.awards, a.unlocks);
    const QString mark = StoredMark(session.language, lookup.lookedUp);
    session.state.shownStoredAt = lookup.lookedUp;
    session.state.shownStoredMark = mark;
    const QString line = QStringLiteral("La_Nickrank");
    // The mark goes first: a long nickname line is cut at its end, and the mark must show.
    session.view.setText(line, MarkedNicknameLine(session.view.text(line), mark));
    session.view.setText(QStringLiteral("SB_Status"), mark);
}

}  // namespace kelmora
