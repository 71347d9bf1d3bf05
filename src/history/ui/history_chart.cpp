#include "history/ui/history_chart.h"

#include "common/clock.h"
#include "history/time_axis.h"
#include "history/value_axis.h"

#include <QAreaSeries>
#include <QChart>
#include <QCategoryAxis>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace kelmora {

namespace {

constexpr qint64 kWeekMs = 7LL * 24 * 3600 * 1000;
// About one block per two pixel columns of a chart a third of the window wide.
constexpr int kMaxWeekBlocks = 150;

struct Range {
    double lo = 0;
    double hi = 1;
};

// Without points: the week up to `now` (milliseconds since the epoch).
Range XRange(const std::vector<QPointF>& points, double now, double extra = 0) {
    if (points.empty()) {
        return {now - kWeekMs, now};
    }
    Range r{points.front().x(), points.back().x() + extra};
    // A single lookup gets an axis of a few hours with the lookup in its middle.
    if (r.hi - r.lo < 1) {
        r.lo -= 1800000.0;
        r.hi += 1800000.0;
    }
    return r;
}

Range YRange(const std::vector<QPointF>& points, double floor = 0) {
    Range r{floor, floor + 1};
    for (const QPointF& p : points) {
        r.lo = std::min(r.lo, p.y());
        r.hi = std::max(r.hi, p.y());
    }
    if (r.hi <= r.lo) r.hi = r.lo + 1;
    r.hi += (r.hi - r.lo) * 0.05;
    return r;
}

// Ticks on whole hours, days, months or years, each labelled at its own place: at most four
// steps, so the labels fit under a third of the window.
QCategoryAxis* TimeAxis(QChart* chart, Range x, const QLocale& locale) {
    const TimeAxisLayout layout = LayoutTimeAxis(x.lo, x.hi, 4, locale);
    auto* axis = new QCategoryAxis(chart);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Each label ends a category; the first one ends just after the start.
    axis->setStartValue(layout.lo() - 1);
    for (const TimeAxisTick& tick : layout.ticks) axis->append(tick.label, tick.at);
    axis->setRange(layout.lo(), layout.hi());
    // Labels a little smaller than the text, so that five of them fit without being cut short.
    QFont font = axis->labelsFont();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    axis->setLabelsFont(font);
    chart->addAxis(axis, Qt::AlignBottom);
    return axis;
}

// A value axis from a round number to a round number in round steps, labelled with just the
// decimals the step needs.
QValueAxis* ValueAxis(QChart* chart, Range y, Qt::Alignment side = Qt::AlignLeft) {
    const ValueAxisLayout layout = LayoutValueAxis(y.lo, y.hi, 5);
    auto* axis = new QValueAxis(chart);
    axis->setRange(layout.lo, layout.hi);
    axis->setLabelFormat(layout.labelFormat());
    axis->setTickCount(layout.intervals() + 1);
    chart->addAxis(axis, side);
    return axis;
}

// At most about two points per pixel column are drawn: of each run of lookups that falls
// into one column the lowest and the highest, in time order, so no peak gets lost.
constexpr size_t kMaxDrawnPoints = 1200;

QList<QPointF> Thinned(const std::vector<QPointF>& points) {
    if (points.size() <= kMaxDrawnPoints) return QList<QPointF>(points.begin(), points.end());
    QList<QPointF> out;
    const size_t buckets = kMaxDrawnPoints / 2;
    const size_t per = (points.size() + buckets - 1) / buckets;
    for (size_t start = 0; start < points.size(); start += per) {
        const auto first = points.begin() + qsizetype(start);
        const auto last = points.begin() + qsizetype(std::min(points.size(), start + per));
        const auto [lo, hi] = std::minmax_element(first, last, [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        if (lo == hi) {
            out.append(*lo);
        } else if (lo < hi) {
            out << *lo << *hi;
        } else {
            out << *hi << *lo;
        }
    }
    if (out.back() != points.back()) out.append(points.back());
    return out;
}

// Room between the text shown in place of a chart and the sides of the plot area.
constexpr double kNoteMargin = 10;

// Up to this many points a line also marks each point: a single lookup is then a dot instead
// of nothing, and a few lookups show where they were taken.
constexpr size_t kMarkedPoints = 40;

QLineSeries* Line(const std::vector<QPointF>& points, const QString& name) {
    auto* s = new QLineSeries;
    s->setName(name);
    s->replace(Thinned(points));
    s->setPointsVisible(points.size() <= kMarkedPoints);
    s->setMarkerSize(7);
    return s;
}

void Attach(QChart* chart, QAbstractSeries* s, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
}

}  // namespace

// The chart is handed to the view's constructor: a chart set later releases the view's own
// default chart without deleting it.
HistoryChart::HistoryChart(const QString& name, const QString& title, const Clock& clock, QWidget* parent)
    : QChartView(new QChart, parent), clock_(clock) {
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setTitle(title);
    c->legend()->hide();
    // Room on the right for half the label of the last tick, which sits at the axis end.
    c->setMargins(QMargins(2, 2, 20, 2));
    setMinimumSize(300, 190);
    // A chart with nothing to draw says why in its middle.
    note_ = new QGraphicsTextItem(c);
    note_->setDefaultTextColor(palette().color(QPalette::PlaceholderText));
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    note_->document()->setDefaultTextOption(centred);
    note_->hide();
    connect(c, &QChart::plotAreaChanged, this, [this] { placeNote(); });
}

QString HistoryChart::note() const { return note_->isVisible() ? note_->toPlainText() : QString(); }

QString HistoryChart::chartTitle() const { return chart()->title(); }

void HistoryChart::setChartTitle(const QString& title) { chart()->setTitle(title); }

double HistoryChart::nowMs() const { return double(clock_.now().toMSecsSinceEpoch()); }

void HistoryChart::clear() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) c->removeAxis(a), delete a;
    c->legend()->hide();
    note_->hide();
}

void HistoryChart::showLine(const std::vector<QPointF>& points) {
    clear();
    QChart* c = chart();
    QLineSeries* s = Line(points, c->title());
    Attach(c, s, TimeAxis(c, XRange(points, nowMs()), locale()), ValueAxis(c, YRange(points)));
}

void HistoryChart::showRank(const HistoryCharts& charts, const QString& scoreName, const QString& rankName) {
    clear();
    QChart* c = chart();
    QCategoryAxis* time = TimeAxis(c, XRange(charts.score, nowMs()), locale());
    // The threshold lines run across the whole axis.
    const Range x{time->min(), time->max()};
    std::vector<QPointF> all = charts.score;
    for (const RankThreshold& t : charts.thresholds) all.emplace_back(x.lo, t.points);
    QValueAxis* points = ValueAxis(c, YRange(all));
    // The rank numbers 0 to 21 in steps of three.
    auto* rank = new QValueAxis(c);
    rank->setRange(0, 21);
    rank->setLabelFormat(QStringLiteral("%.0f"));
    rank->setTickCount(8);
    // The chart would cut even these short numbers to "..." at the right edge.
    rank->setTruncateLabels(false);
    c->addAxis(rank, Qt::AlignRight);

    for (const RankThreshold& t : charts.thresholds) {
        QLineSeries* line = Line({QPointF(x.lo, t.points), QPointF(x.hi, t.points)}, t.title);
        QPen pen(QColor(150, 150, 150));
        pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        line->setPointsVisible(false);
        Attach(c, line, time, points);
    }
    QLineSeries* score = Line(charts.score, scoreName);
    score->setColor(QColor(32, 159, 223));
    Attach(c, score, time, points);
    // The rank as steps: it holds from one lookup until the next.
    std::vector<QPointF> steps;
    for (const QPointF& p : charts.rank) {
        if (!steps.empty()) steps.emplace_back(p.x(), steps.back().y());
        steps.push_back(p);
    }
    QLineSeries* rankLine = Line(steps, rankName);
    rankLine->setColor(QColor(200, 120, 0));
    Attach(c, rankLine, time, rank);

    // Two lines on two axes: a legend tells which is which. The threshold lines are named on
    // no legend; they are the grey dashes.
    QLegend* legend = c->legend();
    for (QLegendMarker* marker : legend->markers()) {
        if (marker->series() != score && marker->series() != rankLine) marker->setVisible(false);
    }
    legend->setAlignment(Qt::AlignBottom);
    legend->show();
}

void HistoryChart::showNote(const QString& text) {
    clear();
    note_->setPlainText(text);
    note_->show();
    placeNote();
}

void HistoryChart::placeNote() {
    // Wrapped to the width of the plot area, in its middle.
    const QRectF area = chart()->plotArea().isEmpty() ? chart()->rect() : chart()->plotArea();
    note_->setTextWidth(std::max(60.0, area.width() - 2 * kNoteMargin));
    note_->setPos(area.center().x() - note_->textWidth() / 2, area.center().y() - note_->boundingRect().height() / 2);
}

void HistoryChart::showWeeks(const std::vector<QPointF>& weeks, const QString& noData) {
    if (weeks.empty()) {
        showNote(noData);
        return;
    }
    clear();
    QChart* c = chart();
    // Each week (or run of weeks, on a long span) a filled block. A filled outline costs far
    // more than its width in pixels to paint, so there are never many more blocks than pixels.
    const std::vector<WeekBlock> blocks = WeekBlocks(weeks, kMaxWeekBlocks);
    QList<QPointF> outline;
    outline.reserve(qsizetype(blocks.size()) * 4);
    for (const WeekBlock& b : blocks) {
        const double end = b.start + (b.end - b.start) * 0.9;
        outline << QPointF(b.start, 0) << QPointF(b.start, b.hours) << QPointF(end, b.hours) << QPointF(end, 0);
    }
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->replace(outline);
    if (!blocks.empty()) lower->replace({QPointF(blocks.front().start, 0), QPointF(blocks.back().end, 0)});
    auto* area = new QAreaSeries(upper, lower);
    // The area series does not own its two lines; as its children they go with it.
    upper->setParent(area);
    lower->setParent(area);
    area->setName(c->title());
    area->setColor(QColor(70, 130, 180));
    area->setBorderColor(QColor(40, 80, 120));
    Attach(c, area, TimeAxis(c, XRange(weeks, nowMs(), kWeekMs), locale()), ValueAxis(c, YRange(weeks)));
}

}  // namespace kelmora
