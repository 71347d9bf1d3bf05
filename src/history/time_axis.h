#pragma once
// The time axis of a history chart: where its ticks go and how they are labelled, chosen from
// the time range shown. Ticks sit on whole hours, days, months or years of the local time, so
// no two ticks carry the same label and each label names the moment it stands at.
#include <QLocale>
#include <QString>
#include <vector>

namespace kelmora {

struct TimeAxisTick {
    double at = 0;  // ms since the epoch
    QString label;
};

struct TimeAxisLayout {
    QString format;  // QDateTime format of the labels
    std::vector<TimeAxisTick> ticks;  // ascending; the first and the last are the axis ends
    double lo() const { return ticks.empty() ? 0 : ticks.front().at; }
    double hi() const { return ticks.empty() ? 0 : ticks.back().at; }
};

// The axis for data from `loMs` to `hiMs` (ms since the epoch): the shortest step (from one
// hour up to decades) that covers the data in at most `maxIntervals` steps. Time of day for
// less than two days, then day and month, month and year, and the year alone. Month and weekday
// names are those of `locale`, without the full stop some languages end their abbreviations with.
TimeAxisLayout LayoutTimeAxis(double loMs, double hiMs, int maxIntervals = 4, const QLocale& locale = QLocale::c());

}  // namespace kelmora
