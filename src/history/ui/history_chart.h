#pragma once
// One chart of the history window: lines (or bars) over a time axis, drawn with Qt Charts.
#include <QChartView>
#include <QPointF>
#include <vector>

class QGraphicsTextItem;

#include "history/history_series.h"

namespace kelmora {

class Clock;

class HistoryChart : public QChartView {
    Q_OBJECT
    // The title above the chart; language files set it by this name.
    Q_PROPERTY(QString chartTitle READ chartTitle WRITE setChartTitle)
public:
    // Without any point, the time axis ends at the time of `clock`.
    HistoryChart(const QString& name, const QString& title, const Clock& clock, QWidget* parent = nullptr);

    // A line of `points` on the time axis. A line of few points marks each of them, so one
    // lookup is a dot. The value axis runs in round steps.
    void showLine(const std::vector<QPointF>& points);
    // The rank: its number as steps on a right axis, the score and each rank's threshold as
    // lines on the left axis; a legend names the score and the rank line.
    void showRank(const HistoryCharts& charts, const QString& scoreName, const QString& rankName);
    // Bars one week wide; without any week, `noData` in place of an empty axis.
    void showWeeks(const std::vector<QPointF>& weeks, const QString& noData);

    // The text shown in place of the chart, or the empty text while the chart shows data.
    QString note() const;

    QString chartTitle() const;
    void setChartTitle(const QString& title);

private:
    void clear();
    void showNote(const QString& text);
    void placeNote();
    // The clock's time in milliseconds since the epoch, as the time axis counts.
    double nowMs() const;

    const Clock& clock_;
    QGraphicsTextItem* note_ = nullptr;
};

}  // namespace kelmora
