// The history window's rows and chart points, computed from stored lookups.
#include <QTimeZone>
#include <gtest/gtest.h>

#include "common/language_file.h"
#include "common/language_tables.h"
#include "history/history_fixture.h"
#include "history/history_series.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using test::Career;
using test::Day;

std::vector<StoredLookup> Stored(const std::vector<std::pair<Career, QDateTime>>& careers) {
    std::vector<StoredLookup> out;
    qint64 id = 0;
    for (const auto& [c, when] : careers) {
        StoredLookup l = c.lookup(when);
        l.id = ++id;
        l.figures = ComputeFigures(l.answers);
        out.push_back(l);
    }
    return out;
}

class Series : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadEnglish(language_));
        qputenv("TZ", "UTC");
    }
    LanguageTables language_;
};

TEST_F(Series, RowsListTheNewestFirstWithTheFiguresAsShown) {
    Career a;
    a.score = 900;
    a.rank = 3;
    a.kills = 3;
    a.deaths = 2;
    Career b;
    b.rank = -1;  // rank answer without a rank
    b.deaths = 0;
    b.kills = 7;
    b.seconds = 3661;
    const auto rows = HistoryRows(Stored({{a, Day(0)}, {b, Day(1)}}), language_);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[0].cells, (QStringList{"2026-01-02 12:00", "3000", "-", test::R("7.00"), "1.50", "01:01:01", "2"}));
    EXPECT_EQ(rows[1].cells.mid(1, 4), (QStringList{"900", language_.arranktitel[3], test::R("1.50"), "1.50"}));
}

TEST_F(Series, ChartsFollowTheCareerAndSumThePlayingTimePerWeek) {
    // Day(4) is Monday 2026-01-05.
    Career c0, c1, c2, c3, c4;
    c0.seconds = 1000;
    c1.seconds = 1000 + 7200;   // Tuesday: +2 h in the week of Jan 5
    c2.seconds = 8200 + 3600;   // Friday: +1 h, same week
    c3.seconds = 500;           // a reset career: counts nothing, starts again
    c4.seconds = 500 + 1800;    // next Monday: +0.5 h
    c0.rank = 2;
    c2.rank = 4;
    c1.rank = c4.rank = 3;
    c3.rank = -1;
    c0.kills = 10;
    c0.deaths = 0;
    const auto lookups = Stored({{c0, Day(4, 8)}, {c1, Day(5)}, {c2, Day(8)}, {c3, Day(9)}, {c4, Day(11)}});
    const HistoryCharts charts = ComputeCharts(lookups, language_);

    ASSERT_EQ(charts.score.size(), 5u);
    EXPECT_EQ(charts.score[0], QPointF(double(Day(4, 8).toMSecsSinceEpoch()), 3000));
    EXPECT_DOUBLE_EQ(charts.kd[0].y(), 10);  // no deaths: the kills
    EXPECT_DOUBLE_EQ(charts.kd[1].y(), 1.5);
    EXPECT_DOUBLE_EQ(charts.accuracy[2].y(), 23.45);
    EXPECT_EQ(charts.rank.size(), 4u) << "a lookup without a rank has no rank point";
    EXPECT_DOUBLE_EQ(charts.rank[2].y(), 4);

    const double week1 = double(Day(4, 0).toMSecsSinceEpoch());
    const double week2 = double(Day(11, 0).toMSecsSinceEpoch());
    EXPECT_EQ(charts.weeklyHours, (std::vector<QPointF>{{week1, 3.0}, {week2, 0.5}}));

    // Thresholds from the lowest rank held to the rank after the highest.
    ASSERT_EQ(charts.thresholds.size(), 4u);
    EXPECT_EQ(charts.thresholds.front().title, language_.arranktitel[2]);
    EXPECT_DOUBLE_EQ(charts.thresholds.front().points, 500);
    EXPECT_EQ(charts.thresholds.back().title, language_.arranktitel[5]);
    EXPECT_DOUBLE_EQ(charts.thresholds.back().points, 5000);
}

// Playing time counts for the week (Monday 00:00 UTC) of the later lookup, at the edges of
// a week and before 1970 as well.
TEST_F(Series, PlayingTimeCountsForTheWeekOfTheLaterLookup) {
    struct Case {
        const char* name;
        QDateTime later;
        QDate monday;
    };
    const Case cases[] = {
        {"Monday at midnight", QDateTime(QDate(2026, 1, 5), QTime(0, 0), Qt::UTC), QDate(2026, 1, 5)},
        {"Sunday just before midnight", QDateTime(QDate(2026, 1, 11), QTime(23, 59, 59), Qt::UTC), QDate(2026, 1, 5)},
        {"the week 1970 began in", QDateTime(QDate(1970, 1, 1), QTime(6, 0), Qt::UTC), QDate(1969, 12, 29)},
        {"before 1970", QDateTime(QDate(1969, 12, 28), QTime(23, 0), Qt::UTC), QDate(1969, 12, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FigureRow before;
        before.lookedUp = c.later.toSecsSinceEpoch() - 3600;
        before.figures.seconds = 100;
        FigureRow later;
        later.lookedUp = c.later.toSecsSinceEpoch();
        later.figures.seconds = 100 + 5400;
        const HistoryCharts charts = ComputeCharts(std::vector<FigureRow>{before, later}, language_);
        const double monday = double(QDateTime(c.monday, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
        EXPECT_EQ(charts.weeklyHours, (std::vector<QPointF>{{monday, 1.5}}));
    }
}

TEST_F(Series, NothingStoredGivesEmptyChartsAndPeriodsEndNow) {
    const HistoryCharts charts = ComputeCharts(std::vector<FigureRow>{}, language_);
    EXPECT_TRUE(charts.score.empty());
    EXPECT_TRUE(charts.thresholds.empty());
    EXPECT_TRUE(charts.weeklyHours.empty());
    const QDateTime now = Day(400);
    EXPECT_FALSE(PeriodStart(HistoryPeriod::All, now).isValid());
    EXPECT_EQ(PeriodStart(HistoryPeriod::LastYear, now), Day(35));
    EXPECT_EQ(PeriodStart(HistoryPeriod::Last90Days, now), Day(310));
}

// The playing-time bars: a bar per week up to the limit, then runs of whole weeks, each as
// high as its busiest week, so no peak is lost.
TEST(WeekBlocks, AWeekPerBarUpToTheLimitThenRunsOfWeeksWithTheirPeak) {
    constexpr double kWeek = 7.0 * 24 * 3600 * 1000;
    const double monday = double(QDateTime(QDate(2026, 1, 5), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    auto week = [&](int n, double hours) { return QPointF(monday + n * kWeek, hours); };

    const auto each = WeekBlocks({week(0, 2), week(1, 5), week(3, 1)}, 10);
    ASSERT_EQ(each.size(), 3u);
    EXPECT_EQ(each[2].start, monday + 3 * kWeek);
    EXPECT_EQ(each[2].end, monday + 4 * kWeek);
    EXPECT_EQ(each[1].hours, 5);

    // Ten weeks into at most four bars: runs of three weeks (0-2, 3-5, 6-8, 9).
    std::vector<QPointF> ten;
    for (int n = 0; n < 10; ++n) ten.push_back(week(n, n == 4 ? 30 : 1 + n % 2));
    const auto runs = WeekBlocks(ten, 4);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].start, monday + 3 * kWeek);
    EXPECT_EQ(runs[1].end, monday + 6 * kWeek);
    EXPECT_EQ(runs[1].hours, 30);
    EXPECT_EQ(runs[3].start, monday + 9 * kWeek);
    EXPECT_EQ(runs[0].hours, 2);

    // Weeks without play leave their run out altogether.
    const auto gaps = WeekBlocks({week(0, 1), week(20, 4)}, 4);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[1].start, monday + 18 * kWeek);  // runs of six weeks: the fourth starts at week 18
    EXPECT_TRUE(WeekBlocks({}, 4).empty());
}

}  // namespace
}  // namespace kelmora
