// The history window over a year of stored lookups: its list, its charts, the period
// selector and opening a stored lookup.
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QCategoryAxis>
#include <QSet>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <QPushButton>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cmath>

#include "common/language_file.h"
#include "common/ui/language_apply.h"
#include "history/history_fixture.h"
#include "history/history_list_model.h"
#include "history/history_store.h"
#include "history/ui/history_chart.h"
#include "history/ui/history_window.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

using test::Day;

class HistoryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadEnglish(language_));
        store_ = std::make_unique<HistoryStore>(dir_.filePath(QStringLiteral("history.sqlite")), clock_);
        ASSERT_TRUE(store_->open().ok);
        const auto careers = test::YearOfCareers();
        for (size_t i = 0; i < careers.size(); ++i)
            ASSERT_EQ(store_->store(careers[i].lookup(Day(int(i) * 3))).outcome,
                      HistoryStore::StoreResult::Outcome::Stored);
        window_ = std::make_unique<THistory>(*store_, language_, clock_);
        window_->showPlayer(QStringLiteral("45"), QString(), QStringLiteral("Foo"));
        list_ = window_->findChild<QTreeView*>(QStringLiteral("LV_history"));
        period_ = window_->findChild<QComboBox*>(QStringLiteral("CB_period"));
        ASSERT_TRUE(list_ && period_ && list_->model());
    }

    int rows() const { return list_->model()->rowCount(); }
    QString cell(int row, int column) const { return list_->model()->index(row, column).data().toString(); }

    // The points of the first line of a chart with that many lines.
    QList<QPointF> linePoints(const char* chart, int index = 0) const {
        auto* view = window_->findChild<HistoryChart*>(QString::fromLatin1(chart));
        if (!view) return {};
        const auto series = view->chart()->series();
        if (index >= series.size()) return {};
        auto* line = qobject_cast<QLineSeries*>(series[index]);
        return line ? line->points() : QList<QPointF>{};
    }

    // The series of a chart by index.
    QXYSeries* series(const char* chart, int index = 0) const {
        auto* view = window_->findChild<HistoryChart*>(QString::fromLatin1(chart));
        if (!view || index >= view->chart()->series().size()) return nullptr;
        return qobject_cast<QXYSeries*>(view->chart()->series()[index]);
    }

    QCategoryAxis* timeAxis(const char* chart) const {
        auto* view = window_->findChild<HistoryChart*>(QString::fromLatin1(chart));
        if (!view) return nullptr;
        const auto axes = view->chart()->axes(Qt::Horizontal);
        return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.front());
    }

    // Stores careers of another player (pid `pid`) at the given times and shows that player.
    void showOtherPlayer(const QString& pid, const std::vector<QDateTime>& times) {
        qint64 score = 100;
        for (const QDateTime& when : times) {
            test::Career c;
            c.score = score += 250;
            StoredLookup l = c.lookup(when);
            l.pid = pid;
            ASSERT_EQ(store_->store(l).outcome, HistoryStore::StoreResult::Outcome::Stored);
        }
        window_->showPlayer(pid, QString(), QStringLiteral("Other"));
    }

    void savePng(const char* name) {
        if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
            window_->show();
            window_->grab().save(QString::fromLocal8Bit(dir) + u'/' + QLatin1String(name));
        }
    }

    test::TestClock clock_{Day(365)};  // the end of every period
    QTemporaryDir dir_;
    LanguageTables language_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<THistory> window_;
    QTreeView* list_ = nullptr;
    QComboBox* period_ = nullptr;
};

TEST_F(HistoryWindow, ListsAndChartsEveryStoredLookupOfThePlayer) {
    ASSERT_EQ(rows(), 122);
    EXPECT_EQ(cell(0, 0), Day(363).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(cell(0, 1), QStringLiteral("48400"));
    EXPECT_EQ(cell(0, 2), language_.arranktitel[8]);
    EXPECT_EQ(cell(121, 1), QStringLiteral("0"));
    EXPECT_EQ(list_->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Time played"));

    const QList<QPointF> score = linePoints("CH_score");
    ASSERT_EQ(score.size(), 122);
    EXPECT_EQ(score.front(), QPointF(double(Day(0).toMSecsSinceEpoch()), 0));
    EXPECT_EQ(score.back().y(), 48400);
    for (const char* chart : {"CH_spm", "CH_kd", "CH_accuracy"}) EXPECT_EQ(linePoints(chart).size(), 122) << chart;
    // Rank chart: a dashed line per threshold from private to the rank after the highest
    // held, then the score, then the rank steps.
    const auto& thresholds = window_->charts().thresholds;
    ASSERT_EQ(thresholds.size(), 10u);
    // The threshold lines run across the whole time axis, which holds every lookup.
    const auto* time = timeAxis("CH_rank");
    ASSERT_TRUE(time);
    EXPECT_LE(time->min(), score.front().x());
    EXPECT_GE(time->max(), score.back().x());
    EXPECT_EQ(linePoints("CH_rank", 0), (QList<QPointF>{{time->min(), 0}, {time->max(), 0}}));
    EXPECT_EQ(linePoints("CH_rank", int(thresholds.size())).size(), 122);
    EXPECT_EQ(window_->charts().weeklyHours.size(), 53u);

    savePng("history_year.png");
}

TEST_F(HistoryWindow, ThePeriodSelectorLimitsListAndCharts) {
    const struct {
        HistoryPeriod period;
        int rows;
    } cases[] = {{HistoryPeriod::Last90Days, 30}, {HistoryPeriod::LastYear, 122}, {HistoryPeriod::All, 122}};
    clock_.set(Day(365 + 100));
    for (const auto& c : cases) {
        window_->setPeriod(c.period);
        window_->reload();
        SCOPED_TRACE(period_->currentText().toStdString());
        // Day(465) minus a year is Day(100): day 102 onwards; minus 90 days is Day(375): none.
        const int expected = c.period == HistoryPeriod::All ? 122 : c.period == HistoryPeriod::LastYear ? 88 : 0;
        EXPECT_EQ(rows(), expected);
        EXPECT_EQ(linePoints("CH_score").size(), expected);
    }
    clock_.set(Day(365));
    period_->setCurrentIndex(int(HistoryPeriod::Last90Days));  // as the user picks it
    EXPECT_EQ(rows(), 30);
    EXPECT_EQ(cell(29, 0), Day(276).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    savePng("history_90days.png");
}

TEST_F(HistoryWindow, ARowOpensThatStoredLookup) {
    QList<qint64> opened;
    QObject::connect(window_.get(), &THistory::openStored, [&](qint64 id) { opened.append(id); });
    auto* open = window_->findChild<QPushButton*>(QStringLiteral("Bu_openstored"));
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isEnabled());
    // Sorted by score, lowest first, the sixth row is the sixth lookup.
    list_->sortByColumn(kHistoryColumnScore, Qt::AscendingOrder);
    const QModelIndex row = list_->model()->index(5, 0);
    list_->setCurrentIndex(row);
    EXPECT_TRUE(open->isEnabled());
    Q_EMIT list_->doubleClicked(row);
    open->click();
    ASSERT_EQ(opened.size(), 2);
    const qint64 id = opened[0];
    EXPECT_EQ(opened[1], id);
    const auto stored = store_->lookup(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->figures.score, 2000);
    EXPECT_EQ(cell(5, 1), QStringLiteral("2000"));
}

// The list sorts by the figures, not by their texts ("9" after "10" as text), both ways, and
// a new reload keeps the column the user chose.
TEST_F(HistoryWindow, TheListSortsByTheFiguresOfAColumn) {
    const struct {
        int column;
        Qt::SortOrder order;
        const char* first;
        const char* last;
    } cases[] = {
        {kHistoryColumnScore, Qt::AscendingOrder, "0", "48400"},
        {kHistoryColumnScore, Qt::DescendingOrder, "48400", "0"},
        {kHistoryColumnTime, Qt::DescendingOrder, nullptr, "01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        list_->sortByColumn(c.column, c.order);
        if (c.first) {
            EXPECT_EQ(cell(0, c.column), QLatin1String(c.first));
        }
        EXPECT_EQ(cell(rows() - 1, c.column), QLatin1String(c.last));
    }
    // Scores 0, 400, ..., 48400 as numbers: each row's score is above the one before.
    list_->sortByColumn(kHistoryColumnScore, Qt::AscendingOrder);
    window_->reload();
    for (int r = 1; r < rows(); ++r) ASSERT_LT(cell(r - 1, 1).toLongLong(), cell(r, 1).toLongLong()) << r;
    EXPECT_EQ(list_->header()->sortIndicatorSection(), kHistoryColumnScore);
}

// One stored lookup is a visible dot in every line chart, in the middle of an axis of a few
// hours; a long career is drawn as lines alone.
TEST_F(HistoryWindow, ASingleLookupIsAVisiblePoint) {
    for (const char* chart : {"CH_score", "CH_spm", "CH_kd", "CH_accuracy"}) {
        ASSERT_TRUE(series(chart)) << chart;
        EXPECT_FALSE(series(chart)->pointsVisible()) << chart << " with a year of lookups";
    }
    showOtherPlayer(QStringLiteral("77"), {Day(40, 14)});
    for (const char* chart : {"CH_score", "CH_spm", "CH_kd", "CH_accuracy"}) {
        SCOPED_TRACE(chart);
        QXYSeries* line = series(chart);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->count(), 1);
        EXPECT_TRUE(line->pointsVisible());
        const auto* time = timeAxis(chart);
        ASSERT_TRUE(time);
        EXPECT_LT(time->min(), line->at(0).x());
        EXPECT_GT(time->max(), line->at(0).x());
        EXPECT_LE(time->max() - time->min(), 3 * 3600 * 1000.0);
    }
    // The rank steps are a single point too.
    const int rankLine = int(window_->charts().thresholds.size()) + 1;
    ASSERT_TRUE(series("CH_rank", rankLine));
    EXPECT_EQ(series("CH_rank", rankLine)->count(), 1);
    EXPECT_TRUE(series("CH_rank", rankLine)->pointsVisible());
    savePng("history_one.png");
}

// Lookups within one day: the axis counts hours, and no label stands twice.
TEST_F(HistoryWindow, ADayOfLookupsHasAnAxisOfHours) {
    showOtherPlayer(QStringLiteral("78"), {Day(40, 8), Day(40, 11), Day(40, 15), Day(40, 19), Day(40, 22)});
    for (const char* chart : {"CH_score", "CH_rank"}) {
        SCOPED_TRACE(chart);
        auto* time = timeAxis(chart);
        ASSERT_TRUE(time);
        const QStringList labels = time->categoriesLabels();
        ASSERT_GE(labels.size(), 3);
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << labels.join(u' ').toStdString();
        for (const QString& label : labels)
            EXPECT_TRUE(QTime::fromString(label, QStringLiteral("HH:mm")).isValid()) << label.toStdString();
    }
    savePng("history_day.png");
}

// The line above the list and the month names on the time axes speak the language's words.
TEST_F(HistoryWindow, TheCountLineAndTheTimeAxesFollowTheLanguage) {
    auto* line = window_->findChild<QLabel*>(QStringLiteral("La_historyplayer"));
    ASSERT_TRUE(line);
    const struct {
        const char* file;
        const char* many;
        const char* one;
        const char* october;
    } cases[] = {
        {"english.xml", "Foo (45): 122 stored lookups", "Other (77): 1 stored lookup", "Oct 26"},
        {"deutsch.xml", "Foo (45): 122 gespeicherte Abfragen", "Other (78): 1 gespeicherte Abfrage", "Okt 26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(test::LoadShipped(language_, QString::fromLatin1(c.file)));
        window_->showPlayer(QStringLiteral("45"), QString(), QStringLiteral("Foo"));
        EXPECT_EQ(line->text(), QString::fromUtf8(c.many));
        QCategoryAxis* time = timeAxis("CH_score");
        ASSERT_TRUE(time);
        EXPECT_TRUE(time->categoriesLabels().contains(QString::fromUtf8(c.october)))
            << time->categoriesLabels().join(u' ').toStdString();
        if (std::string(c.file) == "deutsch.xml") savePng("history_german_axes.png");
    }
    QString pid = QStringLiteral("77");
    for (const auto& c : cases) {
        ASSERT_TRUE(test::LoadShipped(language_, QString::fromLatin1(c.file)));
        showOtherPlayer(pid, {Day(10)});
        pid = QStringLiteral("78");
        EXPECT_EQ(line->text(), QString::fromUtf8(c.one)) << c.file;
    }
    window_->showPlayer(QString(), QString(), QString());
    EXPECT_EQ(line->text(), QStringLiteral("Noch kein Spieler abgefragt"));
}

// Every value axis runs from a round number to a round number in round steps, with a long
// career and with a single lookup (where the hours chart has no axis at all).
TEST_F(HistoryWindow, ValueAxesTickAtRoundNumbers) {
    auto roundStep = [](double step) {
        const double decade = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double factor = step / decade;
        return std::abs(factor - 1) < 1e-6 || std::abs(factor - 2) < 1e-6 || std::abs(factor - 5) < 1e-6;
    };
    for (const bool single : {false, true}) {
        if (single) showOtherPlayer(QStringLiteral("77"), {Day(40, 14)});
        for (const char* name : {"CH_score", "CH_spm", "CH_kd", "CH_accuracy", "CH_rank", "CH_playtime"}) {
            SCOPED_TRACE(std::string(name) + (single ? " one lookup" : " a year"));
            auto* chart = window_->findChild<HistoryChart*>(QString::fromLatin1(name));
            ASSERT_TRUE(chart);
            const auto axes = chart->chart()->axes(Qt::Vertical);
            if (single && std::string(name) == "CH_playtime") {
                EXPECT_TRUE(axes.isEmpty());
                continue;
            }
            ASSERT_FALSE(axes.isEmpty());
            for (QAbstractAxis* a : axes) {
                auto* axis = qobject_cast<QValueAxis*>(a);
                ASSERT_TRUE(axis);
                ASSERT_GE(axis->tickCount(), 2);
                const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
                // The rank numbers 0 to 21 go in whole steps of three; every other axis in 1, 2
                // or 5 times a power of ten.
                if (a->alignment() == Qt::AlignRight) EXPECT_EQ(step, 3);
                else EXPECT_TRUE(roundStep(step)) << step;
                EXPECT_NEAR(axis->min() / step, std::round(axis->min() / step), 1e-6) << axis->min();
                // The labels show the ticks as they are: no 0.3 for 0.25.
                const int decimals = axis->labelFormat().mid(2, 1).toInt();
                EXPECT_NEAR(step * std::pow(10.0, decimals), std::round(step * std::pow(10.0, decimals)), 1e-6)
                    << axis->labelFormat().toStdString();
            }
        }
    }
    savePng("history_one_round_axes.png");
}

// The rank chart draws the score and the rank on two axes; its legend names the two lines
// (and not the threshold lines) with the titles of the score and rank charts.
TEST_F(HistoryWindow, TheRankChartHasALegendOfItsTwoLines) {
    for (const char* file : {"english.xml", "deutsch.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(test::LoadShipped(language_, QString::fromLatin1(file)));
        const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(file));
        ASSERT_TRUE(root && root->child(window_->objectName()));
        ApplyLanguageToWindow(window_.get(), *root->child(window_->objectName()));
        window_->reload();
        // The legend lays its markers out once the chart is shown.
        window_->show();
        QApplication::processEvents();
        auto* rank = window_->findChild<HistoryChart*>(QStringLiteral("CH_rank"));
        ASSERT_TRUE(rank);
        QLegend* legend = rank->chart()->legend();
        EXPECT_TRUE(legend->isVisible());
        QStringList named;
        for (QLegendMarker* marker : legend->markers())
            if (marker->isVisible()) named.append(marker->label());
        EXPECT_EQ(named, QStringList({window_->findChild<HistoryChart*>(QStringLiteral("CH_score"))->chartTitle(),
                                      rank->chartTitle()}));
        for (const char* single : {"CH_score", "CH_kd", "CH_playtime"})
            EXPECT_FALSE(window_->findChild<HistoryChart*>(QLatin1String(single))->chart()->legend()->isVisible()) << single;
        if (std::string(file) == "deutsch.xml") savePng("history_german_legend.png");
    }
}

// Hours played per week need time played between two lookups: without any, the chart says
// so in the language in force instead of showing an empty axis.
TEST_F(HistoryWindow, TheHoursChartWithoutHoursSaysSo) {
    auto* hours = window_->findChild<HistoryChart*>(QStringLiteral("CH_playtime"));
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->note(), QString()) << "a year of lookups has hours";
    EXPECT_FALSE(hours->chart()->series().isEmpty());
    const struct {
        const char* file;
        const char* note;
    } cases[] = {
        {"english.xml", "No time played between stored lookups in this period"},
        {"deutsch.xml", "Keine Spielzeit zwischen gespeicherten Abfragen in diesem Zeitraum"},
    };
    QString pid = QStringLiteral("80");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(test::LoadShipped(language_, QString::fromLatin1(c.file)));
        showOtherPlayer(pid, {Day(40, 14)});
        pid = QStringLiteral("81");
        EXPECT_EQ(hours->note(), QString::fromUtf8(c.note));
        EXPECT_TRUE(hours->chart()->series().isEmpty());
        EXPECT_TRUE(hours->chart()->axes().isEmpty());
        if (std::string(c.file) == "deutsch.xml") savePng("history_german_one.png");
    }
    // Back to a player with hours: the chart shows them again, the note goes.
    window_->showPlayer(QStringLiteral("45"), QString(), QStringLiteral("Foo"));
    EXPECT_EQ(hours->note(), QString());
    EXPECT_FALSE(hours->chart()->series().isEmpty());
}

TEST_F(HistoryWindow, APlayerWithoutStoredLookupsShowsEmptyCharts) {
    window_->showPlayer(QStringLiteral("999"), QString(), QStringLiteral("Nobody"));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(linePoints("CH_score").isEmpty());
    EXPECT_TRUE(window_->charts().thresholds.empty());
}

// Every element of the history window in the shipped language files names a control of the
// window, and applying a file sets the captions, the list's column captions (through its
// model), the period items and the chart titles.
TEST_F(HistoryWindow, TheShippedLanguageFilesReachEveryTextOfTheWindow) {
    const struct {
        const char* file;
        const char* title;
        const char* firstColumn;
        const char* lastYear;
        const char* spmChart;
        const char* button;
    } cases[] = {
        {"english.xml", "Career History", "Date", "Last year", "Score per minute", "Show in main window"},
        {"deutsch.xml", "Karriereverlauf", "Datum", "Letztes Jahr", "Punkte pro Minute", "Im Hauptfenster zeigen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(c.file));
        ASSERT_TRUE(root.has_value());
        const LanguageElement* element = root->child(window_->objectName());
        ASSERT_TRUE(element);
        ASSERT_FALSE(element->children.empty());
        for (const LanguageElement& control : element->children) {
            bool found = false;
            for (QObject* o : window_->findChildren<QObject*>())
                found = found || o->objectName().compare(control.name, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(found) << control.name.toStdString() << " names no control of the window";
        }

        ApplyLanguageToWindow(window_.get(), *element);
        EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(list_->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.firstColumn));
        EXPECT_EQ(period_->itemText(int(HistoryPeriod::LastYear)), QString::fromUtf8(c.lastYear));
        EXPECT_EQ(window_->findChild<HistoryChart*>(QStringLiteral("CH_spm"))->chartTitle(),
                  QString::fromUtf8(c.spmChart));
        EXPECT_EQ(window_->findChild<QPushButton*>(QStringLiteral("Bu_openstored"))->text(),
                  QString::fromUtf8(c.button));
    }
    // The captions survive a reload of the rows.
    window_->reload();
    EXPECT_EQ(list_->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Auszeichnungen"));
    savePng("history_german.png");
}

}  // namespace
}  // namespace kelmora
