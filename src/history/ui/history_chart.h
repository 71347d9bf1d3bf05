#pragma once
// One chart of the history window: lines (or bars) over a time axis, drawn with Qt Charts.
#include <QChartView>
#include <QPointF>
#include <vector>

#include "history/history_series.h"

namespace kelmora {

class HistoryChart : public QChartView {
    Q_OBJECT
    // The title above the chart; language files set it by this name.
    Q_PROPERTY(QString chartTitle READ chartTitle WRITE setChartTitle)
public:
    HistoryChart(const QString& name, const QString& title, QWidget* parent = nullptr);

    // A line of `points` on the time axis; `decimals` for the value axis labels.
    void showLine(const std::vector<QPointF>& points, int decimals);
    // The rank: its number as steps on a right axis, the score and each rank's threshold as
    // lines on the left axis.
    void showRank(const HistoryCharts& charts);
    // Bars one week wide.
    void showWeeks(const std::vector<QPointF>& weeks);

    QString chartTitle() const;
    void setChartTitle(const QString& title);
};

}  // namespace kelmora
