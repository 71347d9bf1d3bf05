#pragma once
// What the history window shows of a player's stored lookups: the rows of its list and the
// points of its charts, computed without widgets.
#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

#include "history/stored_lookup.h"

namespace kelmora {

struct LanguageTables;

enum class HistoryPeriod { All, LastYear, Last90Days };

// The first moment of the period ending at `now`; invalid for All.
QDateTime PeriodStart(HistoryPeriod period, const QDateTime& now);

struct HistoryRow {
    qint64 id = 0;
    // Date (local time), score, rank title, K/D, score per minute, time played, awards held.
    QStringList cells;
};

// The columns of the history list, in their order.
enum HistoryColumn {
    kHistoryColumnDate,
    kHistoryColumnScore,
    kHistoryColumnRank,
    kHistoryColumnKd,
    kHistoryColumnSpm,
    kHistoryColumnTime,
    kHistoryColumnAwards,
    kHistoryColumns
};

// The text of one cell of a lookup's row.
QString HistoryCell(const FigureRow& row, int column, const LanguageTables& language);
QString HistoryCell(const StoredLookup& lookup, int column, const LanguageTables& language);

// One row per lookup, newest first.
std::vector<HistoryRow> HistoryRows(const std::vector<StoredLookup>& lookups, const LanguageTables& language);

struct RankThreshold {
    QString title;
    double points = 0;
};

// Chart points: x is the time of the lookup in milliseconds since the epoch (UTC).
struct HistoryCharts {
    std::vector<QPointF> score;
    std::vector<QPointF> spm;
    std::vector<QPointF> kd;
    std::vector<QPointF> accuracy;
    std::vector<QPointF> rank;  // rank number (0..21) of lookups whose rank is known
    // The score of every rank from the lowest rank held in the period up to the rank after
    // the highest one held (for lines across the rank chart).
    std::vector<RankThreshold> thresholds;
    // Hours played per week: x the Monday (00:00 UTC) of the week, y the hours played between
    // the previous lookup and the lookups of that week.
    std::vector<QPointF> weeklyHours;
};

// A bar of the playing-time chart: the weeks from `start` to `end` (ms since the epoch) and
// the hours of the busiest of them.
struct WeekBlock {
    double start = 0;
    double end = 0;
    double hours = 0;
};

// The bars for `weeklyHours` (ascending Mondays). Up to `maxBlocks` weeks each week is a bar
// of its own; a longer span groups runs of whole weeks into one bar with the highest week of
// the run, so the chart shows the same peaks without more bars than it has pixels for.
std::vector<WeekBlock> WeekBlocks(const std::vector<QPointF>& weeklyHours, int maxBlocks);

// `rows` oldest first.
HistoryCharts ComputeCharts(const std::vector<FigureRow>& rows, const LanguageTables& language);
HistoryCharts ComputeCharts(const std::vector<StoredLookup>& lookups, const LanguageTables& language);

}  // namespace kelmora
