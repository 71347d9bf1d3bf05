/*
 * Builds the history window once in the constructor and fills it in reload(), the one place that
 * reads the store. showPlayer() and a change of period both end there: the stored rows of the
 * chosen period are computed into the series of the six charts and then handed to the list model.
 * A double click or the button takes the other direction, through openSelected(), which emits the
 * id of the selected row and leaves showing it to the receiver.
 */
#include "history/ui/history_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/language_tables.h"
#include "history/history_list_model.h"
#include "history/history_store.h"
#include "history/ui/history_chart.h"

namespace kelmora {

// Qt::Window keeps this a window of its own even with a parent, which then only owns it. The
// store, language and clock are held by reference and must outlive it.
THistory::THistory(HistoryStore& store, const LanguageTables& language, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), language_(language), clock_(clock) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(QStringLiteral("Career History"));
    resize(1000, 720);

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    La_historyplayer = new QLabel(this);
    La_historyplayer->setObjectName(QStringLiteral("La_historyplayer"));
    QFont bold = La_historyplayer->font();
    bold.setBold(true);
    La_historyplayer->setFont(bold);
    top->addWidget(La_historyplayer, 1);
    auto* periodCaption = new QLabel(QStringLiteral("Period:"), this);
    periodCaption->setObjectName(QStringLiteral("La_period"));
    top->addWidget(periodCaption);
    CB_period = new QComboBox(this);
    CB_period->setObjectName(QStringLiteral("CB_period"));
    // reload() casts the index of the entry to HistoryPeriod and setPeriod() casts back, so the
    // entries must stay in the order of that enum.
    CB_period->addItems({QStringLiteral("All"), QStringLiteral("Last year"), QStringLiteral("Last 90 days")});
    top->addWidget(CB_period);
    Bu_openstored = new QPushButton(QStringLiteral("Show in main window"), this);
    Bu_openstored->setObjectName(QStringLiteral("Bu_openstored"));
    Bu_openstored->setEnabled(false);
    top->addWidget(Bu_openstored);
    v->addLayout(top);

    // A view over a model of the loaded rows: only the visible rows are ever made into text.
    model_ = new HistoryListModel(language_, this);
    model_->setColumnCaptions({QStringLiteral("Date"), QStringLiteral("Score"), QStringLiteral("Rank"),
                               QStringLiteral("K/D"), QStringLiteral("SPM"), QStringLiteral("Time played"),
                               QStringLiteral("Awards")});
    LV_history = new QTreeView(this);
    LV_history->setObjectName(QStringLiteral("LV_history"));
    LV_history->setRootIsDecorated(false);
    // With equal row heights the view need not measure every row, which keeps long histories
    // quick.
    LV_history->setUniformRowHeights(true);
    LV_history->setAlternatingRowColors(true);
    LV_history->setSelectionMode(QAbstractItemView::SingleSelection);
    LV_history->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV_history->setModel(model_);
    // Set before sorting is switched on, because setSortingEnabled(true) sorts at once by the
    // column and order of the indicator: newest first.
    LV_history->header()->setSortIndicator(kHistoryColumnDate, Qt::DescendingOrder);
    LV_history->setSortingEnabled(true);
    // One width for each column; the loop runs to kHistoryColumns, so a new column needs an entry
    // here too.
    const int widths[] = {130, 90, 170, 70, 70, 100, 60};
    for (int i = 0; i < kHistoryColumns; ++i) LV_history->setColumnWidth(i, widths[i]);
    LV_history->setMinimumHeight(150);
    // Stretch 2 here against 5 for the charts: of 700 pixels to share out, the table gets about
    // 200.
    v->addWidget(LV_history, 2);

    auto* grid = new QGridLayout;
    // These titles are only the initial ones. reload() reads two of them back through
    // chartTitle(), so a title set later reaches the rank legend at the next reload.
    CH_score = new HistoryChart(QStringLiteral("CH_score"), QStringLiteral("Score"), clock_, this);
    CH_spm = new HistoryChart(QStringLiteral("CH_spm"), QStringLiteral("Score per minute"), clock_, this);
    CH_kd = new HistoryChart(QStringLiteral("CH_kd"), QStringLiteral("K/D ratio"), clock_, this);
    CH_accuracy =
        new HistoryChart(QStringLiteral("CH_accuracy"), QStringLiteral("Accuracy (%)"), clock_, this);
    CH_rank = new HistoryChart(QStringLiteral("CH_rank"), QStringLiteral("Rank"), clock_, this);
    CH_playtime = new HistoryChart(QStringLiteral("CH_playtime"), QStringLiteral("Hours played per week"),
                                   clock_, this);
    HistoryChart* charts[] = {CH_score, CH_spm, CH_kd, CH_accuracy, CH_rank, CH_playtime};
    // Three charts to a row: index 4, the rank chart, lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) grid->addWidget(charts[i], i / 3, i % 3);
    v->addLayout(grid, 5);

    // Connected only after the box was filled, since the first entry added already changes the
    // index, and reload() needs the model and the charts to exist.
    connect(CB_period, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(LV_history, &QTreeView::doubleClicked, this, [this] { openSelected(); });
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(LV_history->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Bu_openstored->setEnabled(LV_history->selectionModel()->hasSelection()); });
    connect(Bu_openstored, &QPushButton::clicked, this, &THistory::openSelected);
}

void THistory::showPlayer(const QString& pid, const QString& service, const QString& nick) {
    pid_ = pid;
    service_ = service;
    nick_ = nick;
    reload();
}

// Reloads through the signal of the box; setting the period already chosen changes no index and so
// reads nothing again.
void THistory::setPeriod(HistoryPeriod period) { CB_period->setCurrentIndex(static_cast<int>(period)); }

void THistory::reload() {
    // The index is -1 when the box has no current entry; that counts as the first one, "All".
    const auto period = static_cast<HistoryPeriod>(std::max(0, CB_period->currentIndex()));
    // Without a player the store is not asked, and the empty rows clear the list and the charts.
    std::vector<FigureRow> lookups = pid_.isEmpty()
        ? std::vector<FigureRow>() : store_.figureRows(pid_, service_, PeriodStart(period, clock_.nowUtc()));
    const QString who = nick_.isEmpty() ? pid_ : QStringLiteral("%1 (%2)").arg(nick_, pid_);
    const Txt count = lookups.size() == 1 ? Txt::HistoryLookupsOne : Txt::HistoryLookupsMany;
    La_historyplayer->setText(pid_.isEmpty() ? language_.text(Txt::HistoryNoPlayer)
                                             : language_.text(count).arg(who).arg(lookups.size()));
    // Month and weekday names on the time axes follow the language; the charts inherit it.
    setLocale(QLocale(language_.text(Txt::DateLocale)));

    // The rows are moved into the model next, so everything that reads them, the count above and
    // the series here, has to come first.
    charts_ = ComputeCharts(lookups, language_);
    model_->setLookups(std::move(lookups));
    // Qt clears the selection on a model reset without emitting selectionChanged, so the button is
    // not left to that handler.
    Bu_openstored->setEnabled(false);

    CH_score->showLine(charts_.score);
    CH_spm->showLine(charts_.spm);
    CH_kd->showLine(charts_.kd);
    CH_accuracy->showLine(charts_.accuracy);
    // The legend of the rank chart names its two lines as the charts of their own are titled.
    CH_rank->showRank(charts_, CH_score->chartTitle(), CH_rank->chartTitle());
    CH_playtime->showWeeks(charts_.weeklyHours, language_.text(Txt::HistoryNoPlaytime));
}

void THistory::openSelected() {
    const QModelIndex current = LV_history->currentIndex();
    // In Qt a row can be current without being selected, so both are checked before an id is sent.
    if (!current.isValid() || !LV_history->selectionModel()->isRowSelected(current.row(), QModelIndex())) return;
    Q_EMIT openStored(model_->idAt(current.row()));
}

}  // namespace kelmora
