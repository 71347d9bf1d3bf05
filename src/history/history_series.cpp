#include "history/history_series.h"

#include <algorithm>
#include <map>

#include "common/helpers.h"
#include "common/language_tables.h"
#include "stats/detail_tables.h"

namespace kelmora {

namespace {

std::uint32_t Clamp32(qint64 v) { return static_cast<std::uint32_t>(std::clamp<qint64>(v, 0, UINT32_MAX)); }

QString RankTitle(int rank, const LanguageTables& language) {
    if (rank < 0 || rank >= LanguageTables::kRanks) return QStringLiteral("-");
    const QString& title = language.arranktitel[rank];
    return title.isEmpty() ? QString::number(rank) : title;
}

double Ratio(qint64 a, qint64 b) { return b == 0 ? double(a) : double(a) / double(b); }

}  // namespace

QDateTime PeriodStart(HistoryPeriod period, const QDateTime& now) {
    switch (period) {
    case HistoryPeriod::LastYear:
        return now.addYears(-1);
    case HistoryPeriod::Last90Days:
        return now.addDays(-90);
    case HistoryPeriod::All:
        break;
    }
    return QDateTime();
}

std::vector<HistoryRow> HistoryRows(const std::vector<StoredLookup>& lookups, const LanguageTables& language) {
    std::vector<HistoryRow> rows;
    rows.reserve(lookups.size());
    for (auto it = lookups.rbegin(); it != lookups.rend(); ++it) {
        const HistoryFigures& f = it->figures;
        HistoryRow row;
        row.id = it->id;
        row.cells << it->lookedUp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) << QString::number(f.score)
                  << RankTitle(f.rank, language) << FormatRatio(Clamp32(f.kills), Clamp32(f.deaths))
                  << QString::number(f.spm, 'f', 2) << SecondsToHms(Clamp32(f.seconds)) << QString::number(f.awards);
        rows.push_back(std::move(row));
    }
    return rows;
}

HistoryCharts ComputeCharts(const std::vector<StoredLookup>& lookups, const LanguageTables& language) {
    HistoryCharts c;
    int lowest = LanguageTables::kRanks;
    int highest = -1;
    std::map<qint64, double> weeks;  // Monday in ms -> hours
    qint64 previousSeconds = -1;
    for (const StoredLookup& l : lookups) {
        const double x = double(l.lookedUp.toMSecsSinceEpoch());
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
            const QDate day = l.lookedUp.toUTC().date();
            const QDate monday = day.addDays(1 - day.dayOfWeek());
            const qint64 key = QDateTime(monday, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
            weeks[key] += double(f.seconds - previousSeconds) / 3600.0;
        }
        previousSeconds = f.seconds;
    }
    for (const auto& [monday, hours] : weeks) c.weeklyHours.emplace_back(double(monday), hours);
    if (highest >= 0) {
        for (int r = lowest; r <= std::min(highest + 1, LanguageTables::kRanks - 1); ++r) {
            bool ok = false;
            const double points = language.arrankpoints[r].toDouble(&ok);
            if (ok) c.thresholds.push_back({RankTitle(r, language), points});
        }
    }
    return c;
}

}  // namespace kelmora
