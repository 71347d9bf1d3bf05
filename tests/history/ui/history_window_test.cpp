// The history window over a year of stored lookups: its list, its charts, the period
// selector and opening a stored lookup.
#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "history/history_fixture.h"
#include "history/history_store.h"
#include "history/ui/history_chart.h"
#include "history/ui/history_window.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using test::Day;

class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadEnglish(language_));
        store_ = std::make_unique<HistoryStore>(dir_.filePath(QStringLiteral("history.sqlite")));
        ASSERT_TRUE(store_->open().ok);
        const auto careers = test::YearOfCareers();
        for (size_t i = 0; i < careers.size(); ++i)
            ASSERT_EQ(store_->store(careers[i].lookup(Day(int(i) * 3))).outcome,
                      HistoryStore::StoreResult::Outcome::Stored);
        window_ = std::make_unique<THistory>(*store_, language_);
        window_->clock = [] { return Day(365); };
        window_->showPlayer(QStringLiteral("45"), QString(), QStringLiteral("Foo"));
        list_ = window_->findChild<QTreeWidget*>(QStringLiteral("LV_history"));
        period_ = window_->findChild<QComboBox*>(QStringLiteral("CB_period"));
        ASSERT_TRUE(list_ && period_);
    }

    // The points of the first line of a chart with that many lines.
    QList<QPointF> linePoints(const char* chart, int index = 0) const {
        auto* view = window_->findChild<HistoryChart*>(QString::fromLatin1(chart));
        if (!view) return {};
        const auto series = view->chart()->series();
        if (index >= series.size()) return {};
        auto* line = qobject_cast<QLineSeries*>(series[index]);
        return line ? line->points() : QList<QPointF>{};
    }

    QTemporaryDir dir_;
    LanguageTables language_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<THistory> window_;
    QTreeWidget* list_ = nullptr;
    QComboBox* period_ = nullptr;
};

TEST_F(HistoryWindow, ListsAndChartsEveryStoredLookupOfThePlayer) {
    ASSERT_EQ(list_->topLevelItemCount(), 122);
    QTreeWidgetItem* newest = list_->topLevelItem(0);
    EXPECT_EQ(newest->text(0), Day(363).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(newest->text(1), QStringLiteral("48400"));
    EXPECT_EQ(newest->text(2), language_.arranktitel[8]);
    EXPECT_EQ(list_->topLevelItem(121)->text(1), QStringLiteral("0"));

    const QList<QPointF> score = linePoints("CH_score");
    ASSERT_EQ(score.size(), 122);
    EXPECT_EQ(score.front(), QPointF(double(Day(0).toMSecsSinceEpoch()), 0));
    EXPECT_EQ(score.back().y(), 48400);
    for (const char* chart : {"CH_spm", "CH_kd", "CH_accuracy"}) EXPECT_EQ(linePoints(chart).size(), 122) << chart;
    // Rank chart: a dashed line per threshold from private to the rank after the highest
    // held, then the score, then the rank steps.
    const auto& thresholds = window_->charts().thresholds;
    ASSERT_EQ(thresholds.size(), 10u);
    EXPECT_EQ(linePoints("CH_rank", 0), (QList<QPointF>{{score.front().x(), 0}, {score.back().x(), 0}}));
    EXPECT_EQ(linePoints("CH_rank", int(thresholds.size())).size(), 122);
    EXPECT_EQ(window_->charts().weeklyHours.size(), 53u);

    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        window_->show();
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/history_year.png"));
    }
}

TEST_F(HistoryWindow, ThePeriodSelectorLimitsListAndCharts) {
    const struct {
        HistoryPeriod period;
        int rows;
    } cases[] = {{HistoryPeriod::Last90Days, 30}, {HistoryPeriod::LastYear, 122}, {HistoryPeriod::All, 122}};
    window_->clock = [] { return Day(365 + 100); };
    for (const auto& c : cases) {
        window_->setPeriod(c.period);
        window_->reload();
        SCOPED_TRACE(period_->currentText().toStdString());
        // Day(465) minus a year is Day(100): day 102 onwards; minus 90 days is Day(375): none.
        const int expected = c.period == HistoryPeriod::All ? 122 : c.period == HistoryPeriod::LastYear ? 88 : 0;
        EXPECT_EQ(list_->topLevelItemCount(), expected);
        EXPECT_EQ(linePoints("CH_score").size(), expected);
    }
    window_->clock = [] { return Day(365); };
    period_->setCurrentIndex(int(HistoryPeriod::Last90Days));  // as the user picks it
    EXPECT_EQ(list_->topLevelItemCount(), 30);
    EXPECT_EQ(list_->topLevelItem(29)->text(0), Day(276).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        window_->show();
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/history_90days.png"));
    }
}

TEST_F(HistoryWindow, ARowOpensThatStoredLookup) {
    QList<qint64> opened;
    QObject::connect(window_.get(), &THistory::openStored, [&](qint64 id) { opened.append(id); });
    auto* open = window_->findChild<QPushButton*>(QStringLiteral("Bu_openstored"));
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isEnabled());
    QTreeWidgetItem* row = list_->topLevelItem(5);
    list_->setCurrentItem(row);
    EXPECT_TRUE(open->isEnabled());
    Q_EMIT list_->itemDoubleClicked(row, 0);
    open->click();
    ASSERT_EQ(opened.size(), 2);
    const qint64 id = opened[0];
    EXPECT_EQ(opened[1], id);
    const auto stored = store_->lookup(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(QString::number(stored->figures.score), row->text(1));
}

TEST_F(HistoryWindow, APlayerWithoutStoredLookupsShowsEmptyCharts) {
    window_->showPlayer(QStringLiteral("999"), QString(), QStringLiteral("Nobody"));
    EXPECT_EQ(list_->topLevelItemCount(), 0);
    EXPECT_TRUE(linePoints("CH_score").isEmpty());
    EXPECT_TRUE(window_->charts().thresholds.empty());
}

}  // namespace
}  // namespace kelmora
