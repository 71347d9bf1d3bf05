#pragma once
// THistory, the window "Career History": the stored lookups of one player in LV_history
// (newest first, sortable by every column) and charts of the career over time, for the period chosen in CB_period.
// A double click on a row (or Bu_openstored) asks the main window to show that lookup.
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "history/history_series.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace kelmora {

class Clock;
class HistoryStore;
class HistoryChart;
class HistoryListModel;
struct LanguageTables;

class THistory : public QWidget {
    Q_OBJECT
public:
    // Every period ends at the time of `clock`.
    THistory(HistoryStore& store, const LanguageTables& language, const Clock& clock, QWidget* parent = nullptr);

    // Shows the player's lookups at `service` (an empty service: at every service).
    void showPlayer(const QString& pid, const QString& service, const QString& nick);
    // Reads the player's lookups again (after a new one was stored).
    void reload();
    void setPeriod(HistoryPeriod period);

    // What is on show, for tests and the state dump.
    const HistoryCharts& charts() const { return charts_; }
    const QString& pid() const { return pid_; }
    HistoryListModel& listModel() const { return *model_; }

Q_SIGNALS:
    void openStored(qint64 id);

private:
    void openSelected();

    HistoryStore& store_;
    const LanguageTables& language_;
    const Clock& clock_;
    QString pid_;
    QString service_;
    QString nick_;
    HistoryCharts charts_;

    QLabel* La_historyplayer = nullptr;
    QComboBox* CB_period = nullptr;
    QTreeView* LV_history = nullptr;
    HistoryListModel* model_ = nullptr;
    QPushButton* Bu_openstored = nullptr;
    HistoryChart* CH_score = nullptr;
    HistoryChart* CH_spm = nullptr;
    HistoryChart* CH_kd = nullptr;
    HistoryChart* CH_accuracy = nullptr;
    HistoryChart* CH_rank = nullptr;
    HistoryChart* CH_playtime = nullptr;
};

}  // namespace kelmora
