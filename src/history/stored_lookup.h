#pragma once
// One lookup as the history keeps it: who was looked up where and when, the five raw answers
// (everything shown can be computed again from them) and the figures the history lists and
// charts read without parsing the answers again.
#include <QDateTime>
#include <QString>

namespace kelmora {

struct StoredAnswers {
    QString main;     // player data
    QString rank;     // leaderboard row
    QString map;      // map statistics
    QString awards;   // awards
    QString unlocks;  // unlocks

    bool operator==(const StoredAnswers&) const = default;
};

// What the history window lists and charts, computed from the answers by HistoryFigures.
struct HistoryFigures {
    qint64 score = 0;
    int rank = -1;  // -1: the leaderboard row gave no rank
    qint64 kills = 0;
    qint64 deaths = 0;
    double spm = 0;       // score per minute
    double accuracy = 0;  // percent
    qint64 seconds = 0;   // time played
    int awards = 0;       // badges at any level, ribbons and medals held

    bool operator==(const HistoryFigures&) const = default;
};

// What the history list and charts read of a stored lookup: its id, when it was made and its
// figures. Small and flat, so a player's hundred thousand lookups are read, sorted and charted
// without a string or a date object per row; dates are made into text only when shown.
struct FigureRow {
    qint64 id = 0;
    qint64 lookedUp = 0;  // Unix seconds (UTC)
    HistoryFigures figures;
};

struct StoredLookup {
    qint64 id = 0;
    QString service;  // address of the statistics service asked
    QString pid;
    QString nick;
    qint64 asof = 0;     // the service's "asof" time of the player data (Unix seconds), 0 if none
    QDateTime lookedUp;  // when the lookup completed (UTC)
    StoredAnswers answers;
    HistoryFigures figures;
};

inline FigureRow ToFigureRow(const StoredLookup& l) { return {l.id, l.lookedUp.toSecsSinceEpoch(), l.figures}; }

// Computes the figures from the raw answers with the same readers the windows use. Values
// that are missing or not numbers count as 0 (and the rank as unknown): the history lists
// what it can rather than nothing.
HistoryFigures ComputeFigures(const StoredAnswers& answers);

// The "asof" time of an answer (Unix seconds), 0 when it has none.
qint64 AnswerAsOf(const QString& answer);

// The answer with every "asof" value emptied and without its byte-count trailer: two answers
// that differ only in the time the service produced them carry the same player state.
QString WithoutAsOf(const QString& answer);

}  // namespace kelmora
