#include "history/time_axis.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace kelmora {

namespace {

enum class Unit { Hour, Day, Month, Year };

struct Step {
    Unit unit;
    int count;
};

constexpr Step kSteps[] = {
    {Unit::Hour, 1},   {Unit::Hour, 2},   {Unit::Hour, 3},    {Unit::Hour, 6},    {Unit::Hour, 12},
    {Unit::Day, 1},    {Unit::Day, 2},    {Unit::Day, 7},     {Unit::Day, 14},    {Unit::Month, 1},
    {Unit::Month, 2},  {Unit::Month, 3},  {Unit::Month, 6},   {Unit::Year, 1},    {Unit::Year, 2},
    {Unit::Year, 5},   {Unit::Year, 10},  {Unit::Year, 20},   {Unit::Year, 50},   {Unit::Year, 100},
};

// The last boundary of `step` at or before `t` (local time).
QDateTime Floor(const QDateTime& t, Step step) {
    const QDate d = t.date();
    switch (step.unit) {
    case Unit::Hour:
        return QDateTime(d, QTime(t.time().hour() / step.count * step.count, 0));
    case Unit::Day:
        // Two-week steps start on a Monday; other day steps at midnight.
        return QDateTime(step.count >= 7 ? d.addDays(1 - d.dayOfWeek()) : d, QTime(0, 0));
    case Unit::Month:
        // From the month of the first point: a grid of quarters or halves could leave most
        // of a step empty before the data begins.
        return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
    case Unit::Year:
        return QDateTime(QDate(d.year() / step.count * step.count, 1, 1), QTime(0, 0));
    }
    return t;
}

QDateTime Next(const QDateTime& t, Step step) {
    switch (step.unit) {
    case Unit::Hour:
        return t.addSecs(3600LL * step.count);
    case Unit::Day:
        return t.addDays(step.count);
    case Unit::Month:
        return t.addMonths(step.count);
    case Unit::Year:
        return t.addYears(step.count);
    }
    return t;
}

QString Format(Step step, double spanMs) {
    switch (step.unit) {
    case Unit::Hour:
        // Within one day the time alone is unique; beyond, the weekday tells the days apart.
        return spanMs < 24.0 * 3600 * 1000 ? QStringLiteral("HH:mm") : QStringLiteral("ddd HH:mm");
    case Unit::Day:
        return QStringLiteral("dd MMM");
    case Unit::Month:
        return QStringLiteral("MMM yy");
    case Unit::Year:
        break;
    }
    return QStringLiteral("yyyy");
}

// Abbreviated month and weekday names of some languages end in a full stop ("Dez.", "Okt.").
// On an axis where a few pixels decide whether a label is cut short it is left out, so such
// labels are no wider than the English ones.
QString AxisLabel(const QLocale& locale, const QDateTime& t, const QString& format) {
    QString label = locale.toString(t, format);
    for (qsizetype i = label.size() - 1; i > 0; --i)
        if (label[i] == u'.' && label[i - 1].isLetter()) label.remove(i, 1);
    return label;
}

}  // namespace

TimeAxisLayout LayoutTimeAxis(double loMs, double hiMs, int maxIntervals, const QLocale& locale) {
    if (hiMs < loMs) std::swap(loMs, hiMs);
    maxIntervals = std::max(1, maxIntervals);
    const QDateTime lo = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(loMs)));
    const qint64 hi = qint64(std::ceil(hiMs));
    std::vector<QDateTime> ticks;
    Step chosen = kSteps[std::size(kSteps) - 1];
    for (const Step step : kSteps) {
        ticks.assign(1, Floor(lo, step));
        // At least one step, and as many as it takes to reach the end of the data.
        while ((ticks.size() < 2 || ticks.back().toMSecsSinceEpoch() < hi) &&
               int(ticks.size()) <= maxIntervals + 1)
            ticks.push_back(Next(ticks.back(), step));
        chosen = step;
        if (int(ticks.size()) <= maxIntervals + 1) break;
    }
    TimeAxisLayout layout;
    layout.format =
        Format(chosen, double(ticks.back().toMSecsSinceEpoch() - ticks.front().toMSecsSinceEpoch()));
    for (const QDateTime& t : ticks)
        layout.ticks.push_back({double(t.toMSecsSinceEpoch()), AxisLabel(locale, t, layout.format)});
    return layout;
}

}  // namespace kelmora
