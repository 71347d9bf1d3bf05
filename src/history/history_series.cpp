/*
 * Turns lookups into cell texts, chart points and bars, keeping no state between calls. The
 * overloads for stored lookups first reduce them to figure rows, so both forms share one
 * calculation. ComputeCharts goes through the rows once and needs them oldest first, because
 * playing time is the difference from the row before. Its weekly hours come out in ascending
 * order, as WeekBlocks needs them.
 */
#include "history/history_series.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "common/helpers.h"
#include "common/language_tables.h"
#include "stats/detail_tables.h"

namespace kelmora {

namespace {

// Limits instead of wrapping: a plain cast would turn -1 into 4294967295, here it becomes 0.
std::uint32_t Clamp32(qint64 v) { return static_cast<std::uint32_t>(std::clamp<qint64>(v, 0, UINT32_MAX)); }

QString RankTitle(int rank, const LanguageTables& language) {
    // A rank outside the table shows a dash; one inside it without a title shows its number.
    if (rank < 0 || rank >= LanguageTables::kRanks) return QStringLiteral("-");
    const QString& title = language.arranktitel[rank];
    return title.isEmpty() ? QString::number(rank) : title;
}

constexpr double kMsPerSecond = 1000.0;
constexpr qint64 kSecondsPerDay = 24 * 3600;
constexpr qint64 kDaysPerWeek = 7;
// 1 January 1970 was a Thursday, three days after a Monday.
constexpr qint64 kEpochDaysAfterMonday = 3;

// The Monday 00:00 UTC of the week of `secs` (Unix seconds), in milliseconds since the epoch.
qint64 MondayMs(qint64 secs) {
    // Rounds down before 1970 as well: second -1 gives day -1, where plain division would give day
    // 0.
    const qint64 day = secs >= 0 ? secs / kSecondsPerDay : -((-secs + kSecondsPerDay - 1) / kSecondsPerDay);
    // The second remainder keeps the result in 0..6 for negative days. Day 0 gives 3, so its
    // Monday is day -3; day -5 gives 5, so its Monday is day -10.
    const qint64 sinceMonday = ((day + kEpochDaysAfterMonday) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
    return (day - sinceMonday) * kSecondsPerDay * qint64(kMsPerSecond);
}

double Ratio(qint64 a, qint64 b) { return b == 0 ? double(a) : double(a) / double(b); }

}  // namespace

QDateTime PeriodStart(HistoryPeriod period, const QDateTime& now) {
    switch (period) {
    case HistoryPeriod::LastYear:
        // A calendar year, not 365 days; from 29 February it leads to 28 February.
        return now.addYears(-1);
    case HistoryPeriod::Last90Days:
        return now.addDays(-90);
    case HistoryPeriod::All:
        break;
    }
    return QDateTime();
}

QString HistoryCell(const StoredLookup& lookup, int column, const LanguageTables& language) {
    return HistoryCell(ToFigureRow(lookup), column, language);
}

QString HistoryCell(const FigureRow& row, int column, const LanguageTables& language) {
    const HistoryFigures& f = row.figures;
    switch (column) {
    case kHistoryColumnDate:
        return QDateTime::fromSecsSinceEpoch(row.lookedUp, Qt::UTC)
            .toLocalTime()
            .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case kHistoryColumnScore:
        return QString::number(f.score);
    case kHistoryColumnRank:
        return RankTitle(f.rank, language);
    case kHistoryColumnKd:
        return FormatRatio(Clamp32(f.kills), Clamp32(f.deaths));
    case kHistoryColumnSpm:
        return QString::number(f.spm, 'f', 2);
    case kHistoryColumnTime:
        return SecondsToHms(Clamp32(f.seconds));
    case kHistoryColumnAwards:
        return QString::number(f.awards);
    default:
        return QString();
    }
}

std::vector<HistoryRow> HistoryRows(const std::vector<StoredLookup>& lookups, const LanguageTables& language) {
    std::vector<HistoryRow> rows;
    rows.reserve(lookups.size());
    // Walks backwards, so the newest comes first only when the lookups arrive oldest first.
    for (auto it = lookups.rbegin(); it != lookups.rend(); ++it) {
        HistoryRow row;
        row.id = it->id;
        for (int column = 0; column < kHistoryColumns; ++column) row.cells << HistoryCell(*it, column, language);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<WeekBlock> WeekBlocks(const std::vector<QPointF>& weeklyHours, int maxBlocks) {
    constexpr double kWeekMs = 7.0 * 24 * 3600 * 1000;
    std::vector<WeekBlock> blocks;
    if (weeklyHours.empty() || maxBlocks < 1) return blocks;
    const double first = weeklyHours.front().x();
    // Counts both end weeks: Mondays nine weeks apart span 10. Rounding absorbs small errors of
    // the floating-point division.
    const qint64 span = qint64(std::llround((weeklyHours.back().x() - first) / kWeekMs)) + 1;
    // Rounded up so the bars never exceed maxBlocks: 10 weeks in 4 bars gives 13 / 4 = 3 weeks
    // each, the last bar holding one.
    const qint64 perBlock = (span + maxBlocks - 1) / maxBlocks;
    blocks.reserve(std::min<size_t>(weeklyHours.size(), size_t(maxBlocks)));
    qint64 current = -1;
    for (const QPointF& week : weeklyHours) {
        const qint64 group = qint64(std::llround((week.x() - first) / kWeekMs)) / perBlock;
        if (group != current) {
            // Bars lie on a fixed grid counted from the first week, even if a run's own first week
            // has no entry: group 2 of 3-week bars starts 6 weeks in. A run without entries gets
            // no bar.
            const double start = first + double(group * perBlock) * kWeekMs;
            blocks.push_back({start, start + double(perBlock) * kWeekMs, week.y()});
            current = group;
        } else {
            blocks.back().hours = std::max(blocks.back().hours, week.y());
        }
    }
    return blocks;
}

HistoryCharts ComputeCharts(const std::vector<StoredLookup>& lookups, const LanguageTables& language) {
    std::vector<FigureRow> rows;
    rows.reserve(lookups.size());
    for (const StoredLookup& l : lookups) rows.push_back(ToFigureRow(l));
    return ComputeCharts(rows, language);
}

HistoryCharts ComputeCharts(const std::vector<FigureRow>& lookups, const LanguageTables& language) {
    HistoryCharts c;
    // The limits start crossed, so highest stays -1 until a known rank is seen and no thresholds
    // are made without one.
    int lowest = LanguageTables::kRanks;
    int highest = -1;
    std::map<qint64, double> weeks;  // Monday in ms -> hours
    // -1 means no lookup came before: the first one adds no hours, since its total was played at
    // unknown times.
    qint64 previousSeconds = -1;
    for (const FigureRow& l : lookups) {
        const double x = double(l.lookedUp) * kMsPerSecond;
        const HistoryFigures& f = l.figures;
        c.score.emplace_back(x, double(f.score));
        c.spm.emplace_back(x, f.spm);
        c.kd.emplace_back(x, Ratio(f.kills, f.deaths));
        c.accuracy.emplace_back(x, f.accuracy);
        if (f.rank >= 0 && f.rank < LanguageTables::kRanks) {
            c.rank.emplace_back(x, double(f.rank));
            lowest = std::min(lowest, f.rank);
            highest = std::max(highest, f.rank);
        }
        // Time played between two lookups counts for the week of the later one; a time that
        // went down (a reset career) starts counting again.
        if (previousSeconds >= 0 && f.seconds >= previousSeconds) {
            weeks[MondayMs(l.lookedUp)] += double(f.seconds - previousSeconds) / 3600.0;
        }
        // Updated after a drop too. Totals of 7200, 10800, 3600 and 5400 seconds add 1 hour,
        // nothing, then half an hour.
        previousSeconds = f.seconds;
    }
    for (const auto& [monday, hours] : weeks) c.weeklyHours.emplace_back(double(monday), hours);
    if (highest >= 0) {
        // Ranks 3 and 5 held give thresholds 3 to 6; the cap stops at the last rank, which has
        // none after it.
        for (int r = lowest; r <= std::min(highest + 1, LanguageTables::kRanks - 1); ++r) {
            bool ok = false;
            const double points = language.arrankpoints[r].toDouble(&ok);
            // A rank whose points do not read as a number is left out rather than drawn at 0.
            if (ok) c.thresholds.push_back({RankTitle(r, language), points});
        }
    }
    return c;
}

}  // namespace kelmora
