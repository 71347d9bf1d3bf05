#include "history/stored_view.h"

#include "stats/session.h"

namespace kelmora {

QString StoredMark(const QDateTime& lookedUp) {
    return QStringLiteral("stored ") + lookedUp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

namespace {

QString MarkPrefix(const QDateTime& lookedUp) { return StoredMark(lookedUp) + QStringLiteral(" \u2014 "); }

}  // namespace

QString MarkedNicknameLine(const QString& line, const QDateTime& lookedUp) { return MarkPrefix(lookedUp) + line; }

QString UnmarkedNicknameLine(const QString& line, const QDateTime& lookedUp) {
    if (!lookedUp.isValid()) return line;
    const QString prefix = MarkPrefix(lookedUp);
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

void ShowStoredLookup(Session& session, const StoredLookup& lookup) {
    const StoredAnswers& a = lookup.answers;
    session.lookup.ReplayAnswers(lookup.pid, a.main, a.rank, a.map, a.awards, a.unlocks);
    session.state.shownStoredAt = lookup.lookedUp;
    const QString mark = StoredMark(lookup.lookedUp);
    const QString line = QStringLiteral("La_Nickrank");
    // The mark goes first: a long nickname line is cut at its end, and the mark must show.
    session.view.setText(line, MarkedNicknameLine(session.view.text(line), lookup.lookedUp));
    session.view.setText(QStringLiteral("SB_Status"), mark);
}

}  // namespace kelmora
