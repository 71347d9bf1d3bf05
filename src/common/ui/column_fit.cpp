#include "common/ui/column_fit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <limits>

#include "common/column_widths.h"

namespace kelmora {

namespace {

// Pixels a text needs in `font`, rounded up: the item views lay text out with fractional
// advances, so a rounded-down width can cut the last letter.
int TextWidth(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest));
}

// Pixels the header section of `column` needs for its caption: the style's size for it, with
// room for the sort arrow only where the arrow is drawn (the list refits when it moves). One
// pixel more covers the fractional width of the caption's letters.
int CaptionWidth(const QHeaderView* header, int column) {
    const QAbstractItemModel* model = header->model();
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.state |= QStyle::State_Horizontal;
    opt.orientation = Qt::Horizontal;
    opt.section = column;
    opt.text = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant font = model->headerData(column, Qt::Horizontal, Qt::FontRole);
    if (font.isValid()) opt.fontMetrics = QFontMetrics(font.value<QFont>());
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
        opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                             : QStyleOptionHeader::SortDown;
    const QSize size = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header);
    return size.width() + 1;
}

// Watches one view and fits its columns again after every change that can move them.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTreeView* view)
        : QObject(view), view_(view), viewObject_(view), viewport_(view->viewport()) {
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        connect(view->header(), &QHeaderView::sortIndicatorChanged, this, &ColumnFitter::schedule);
        watch(view->model());
    }

    void fitNow() {
        if (fitting_ || view_.isNull()) return;
        fitting_ = true;
        FitColumns(view_);
        fitting_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared as plain objects: while the view is being destroyed it is no longer a
        // QTreeView, and its viewport still sends events on the way out.
        if (watched == viewport_) {
            // A vertical scroll bar that comes or goes changes the width there is.
            if (event->type() == QEvent::Resize) fitNow();
        } else if (watched == viewObject_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                schedule();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QAbstractItemModel* model) {
        if (!model) return;
        // Cells arrive one by one during a lookup: one fit once they are all in.
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::schedule);
    }

    void schedule() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fitNow();
        });
    }

    QPointer<QTreeView> view_;
    const QObject* viewObject_;
    const QObject* viewport_;
    bool fitting_ = false;
    bool pending_ = false;
};

}  // namespace

std::vector<int> NeededColumnWidths(const QTreeView* view) {
    const QHeaderView* header = view->header();
    const QAbstractItemModel* model = view->model();
    const int columns = header->count();
    std::vector<int> needed(static_cast<std::size_t>(columns), 0);
    if (!model) return needed;
    // Item texts are drawn inside the cell less this margin on either side.
    const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c)) continue;
        int need = header->minimumSectionSize();
        if (!view->isHeaderHidden()) need = std::max(need, CaptionWidth(header, c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            const QFont f = font.isValid() ? font.value<QFont>() : view->font();
            need = std::max(need, TextWidth(f, text) + 2 * textMargin);
        }
        needed[static_cast<std::size_t>(c)] = need;
    }
    return needed;
}

void FitColumns(QTreeView* view) {
    QHeaderView* header = view->header();
    const int columns = header->count();
    if (columns == 0) return;
    std::vector<int> current(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) current[static_cast<std::size_t>(c)] = header->sectionSize(c);
    std::vector<int> needed = NeededColumnWidths(view);
    // Without a stretching last column every column keeps its own width: an empty column
    // behind them stands in for the stretch.
    if (!header->stretchLastSection()) {
        current.push_back(0);
        needed.push_back(0);
    }
    // A view that is not shown has no width of its own yet: its columns are only widened
    // then, and shared out once it shows.
    const int available = view->isVisible() ? view->viewport()->width() : std::numeric_limits<int>::max() / 2;
    const std::vector<int> widths = FitColumnWidths(current, needed, available);
    // A stretching last column takes what the others leave, but never less than the width it
    // was last given: it is given its need, so that it can shrink to it.
    for (int c = 0; c < columns; ++c) {
        const int w = widths[static_cast<std::size_t>(c)];
        if (w != header->sectionSize(c)) view->setColumnWidth(c, w);
    }
}

void KeepColumnsFitted(QTreeView* view) {
    auto* fitter = new ColumnFitter(view);
    fitter->fitNow();
}

}  // namespace kelmora
