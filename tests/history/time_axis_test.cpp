// The history charts' time axis: the label format follows the range shown, and the ticks sit
// on whole hours, days, months or years with labels that never repeat.
#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

#include "history/time_axis.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

double At(const char* isoUtc) {
    return double(QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate).toMSecsSinceEpoch());
}

class TimeAxis : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TZ", "UTC"); }
    void TearDown() override { qunsetenv("TZ"); }
};

TEST_F(TimeAxis, TheFormatFollowsTheRangeAndNoLabelRepeats) {
    const struct {
        const char* what;
        const char* from;
        const char* to;
        const char* format;
    } cases[] = {
        {"one lookup", "2026-03-10T14:23:00Z", "2026-03-10T14:23:00Z", "HH:mm"},
        {"six hours", "2026-03-10T09:10:00Z", "2026-03-10T15:05:00Z", "HH:mm"},
        {"one day of lookups", "2026-03-10T08:00:00Z", "2026-03-10T23:00:00Z", "HH:mm"},
        {"a day and a half", "2026-03-10T08:00:00Z", "2026-03-11T20:00:00Z", "ddd HH:mm"},
        {"three days", "2026-03-10T08:00:00Z", "2026-03-13T08:00:00Z", "dd MMM"},
        {"ten days", "2026-03-10T08:00:00Z", "2026-03-20T08:00:00Z", "dd MMM"},
        {"ninety days", "2026-01-05T08:00:00Z", "2026-04-05T08:00:00Z", "MMM yy"},
        {"a year", "2026-01-01T12:00:00Z", "2026-12-30T12:00:00Z", "MMM yy"},
        {"27 years", "1999-06-01T12:00:00Z", "2026-06-01T12:00:00Z", "yyyy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double lo = At(c.from);
        const double hi = At(c.to);
        const TimeAxisLayout axis = LayoutTimeAxis(lo, hi);
        EXPECT_EQ(axis.format, QLatin1String(c.format));
        ASSERT_GE(axis.ticks.size(), 2u);
        EXPECT_LE(axis.ticks.size(), 5u);
        EXPECT_LE(axis.lo(), lo);
        EXPECT_GE(axis.hi(), hi);
        QSet<QString> labels;
        for (size_t i = 0; i < axis.ticks.size(); ++i) {
            const TimeAxisTick& t = axis.ticks[i];
            if (i > 0) {
                EXPECT_GT(t.at, axis.ticks[i - 1].at);
            }
            // Each label names the moment of its own tick.
            EXPECT_EQ(t.label, QDateTime::fromMSecsSinceEpoch(qint64(t.at)).toString(axis.format));
            EXPECT_FALSE(labels.contains(t.label)) << "label repeats: " << t.label.toStdString();
            labels.insert(t.label);
        }
    }
}

// The steps land on whole units of the local time, so "dd MMM" stands at midnight and "MMM yy"
// at the first of a month.
// Month and weekday names come from the locale, without the full stop of an abbreviation, so
// a German label is no wider than the English one.
TEST_F(TimeAxis, NamesAreTheLocalesWithoutTheAbbreviationsFullStop) {
    const struct {
        const char* locale;
        const char* from;
        const char* to;
        std::vector<const char*> labels;
    } cases[] = {
        {"en", "2026-12-08T12:00:00Z", "2026-12-16T12:00:00Z", {"07 Dec", "14 Dec", "21 Dec"}},
        {"de", "2026-12-08T12:00:00Z", "2026-12-16T12:00:00Z", {"07 Dez", "14 Dez", "21 Dez"}},
        {"de", "2026-01-01T12:00:00Z", "2026-12-30T12:00:00Z", {"Jan 26", "Apr 26", "Juli 26", "Okt 26", "Jan 27"}},
        {"de", "2026-03-10T08:00:00Z", "2026-03-11T20:00:00Z", {"Di 00:00", "Di 12:00", "Mi 00:00", "Mi 12:00", "Do 00:00"}},
    };
    for (const auto& c : cases) {
        const TimeAxisLayout layout = LayoutTimeAxis(At(c.from), At(c.to), 4, QLocale(QString::fromLatin1(c.locale)));
        QStringList labels;
        for (const TimeAxisTick& t : layout.ticks) labels << t.label;
        QStringList expected;
        for (const char* l : c.labels) expected << QString::fromUtf8(l);
        EXPECT_EQ(labels, expected) << c.locale << " " << c.from;
    }
}

TEST_F(TimeAxis, TicksSitOnWholeUnits) {
    const TimeAxisLayout days = LayoutTimeAxis(At("2026-03-10T08:00:00Z"), At("2026-03-13T08:00:00Z"));
    for (const TimeAxisTick& t : days.ticks)
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(t.at)).time(), QTime(0, 0)) << t.label.toStdString();
    const TimeAxisLayout months = LayoutTimeAxis(At("2026-01-01T12:00:00Z"), At("2026-12-30T12:00:00Z"));
    for (const TimeAxisTick& t : months.ticks)
        EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(t.at)).date().day(), 1) << t.label.toStdString();
    EXPECT_EQ(months.ticks.front().label, QStringLiteral("Jan 26"));
    // A reversed range is the same range.
    const TimeAxisLayout reversed = LayoutTimeAxis(At("2026-12-30T12:00:00Z"), At("2026-01-01T12:00:00Z"));
    EXPECT_EQ(reversed.lo(), months.lo());
    EXPECT_EQ(reversed.hi(), months.hi());
}

}  // namespace
}  // namespace kelmora
