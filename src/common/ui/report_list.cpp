#include "common/ui/report_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <numeric>
#include <vector>

#include "common/list_sort.h"

#include "stats/table_layout.h"

namespace kelmora {

namespace {

// Rows are tinted by their position in the current order: light grey, white, light grey...
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = QColor::fromRgb(RowColour(index.row()));
    }
};

// The widths the layout gives each column, kept on the list for every later fit.
const char* const kDesignedWidths = "kelmoraDesignedWidths";

// Fits a list's columns again when its size, captions or rows change; changes that come
// together (a lookup fills every row at once) lead to one fit.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTreeWidget* list) : QObject(list), list_(list) {
        list->viewport()->installEventFilter(this);
        QAbstractItemModel* model = list->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::schedule);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_->viewport() && event->type() == QEvent::Resize) FitHeaderCaptions(list_);
        return false;
    }

private:
    void schedule() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            FitHeaderCaptions(list_);
        });
    }

    QTreeWidget* list_;
    bool pending_ = false;
};

}  // namespace

QTreeWidget* MakeReportList(const ListLayout& layout, QWidget* parent) {
    const QStringList headers = layout.captions();
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(layout.control));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(false);
    list->setItemDelegate(new RowColourDelegate(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setColumnCount(static_cast<int>(headers.size()));
    list->setHeaderLabels(headers);
    list->setHeaderHidden(!layout.showHeaders);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    QList<int> designed;
    for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c) {
        const ColumnLayout& column = layout.columns[c];
        if (column.width > 0) list->setColumnWidth(c, column.width);
        designed.append(list->columnWidth(c));
        const Qt::Alignment align = column.align == ColumnAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        list->headerItem()->setTextAlignment(c, align | Qt::AlignVCenter);
    }
    list->setProperty(kDesignedWidths, QVariant::fromValue(designed));
    new ColumnFitter(list);
    return list;
}

void FitHeaderCaptions(QTreeWidget* list) {
    const int n = list->columnCount();
    if (n == 0) return;
    const QVariant designedProperty = list->property(kDesignedWidths);
    const QList<int> designed = designedProperty.value<QList<int>>();
    QStyle* style = list->style();
    const QFontMetrics headerMetrics(list->header()->font());
    const QFontMetrics cellMetrics(list->font());
    // Margins on both sides, and room for the sort arrow beside the caption.
    const int headerPadding = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header()) +
                              style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, list->header()) + 8;
    const int cellPadding = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 10;

    std::vector<int> needed(n, 0);
    std::vector<int> width(n, 0);
    for (int c = 0; c < n; ++c) {
        if (!list->isHeaderHidden())
            needed[c] = headerMetrics.horizontalAdvance(list->headerItem()->text(c)) + headerPadding;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            needed[c] = std::max(needed[c], cellMetrics.horizontalAdvance(list->topLevelItem(r)->text(c)) + cellPadding);
        width[c] = std::max(needed[c], designed.value(c, list->columnWidth(c)));
    }

    // Room beyond their texts is given up, in proportion, until the columns fit the list.
    const int available = list->viewport()->width();
    int total = std::accumulate(width.begin(), width.end(), 0);
    if (available > 0 && total > available) {
        int slack = 0;
        for (int c = 0; c < n; ++c) slack += width[c] - needed[c];
        const int excess = std::min(total - available, slack);
        int taken = 0;
        for (int c = 0; c < n && slack > 0; ++c) {
            const int share = static_cast<int>(static_cast<qint64>(excess) * (width[c] - needed[c]) / slack);
            width[c] -= share;
            taken += share;
        }
        // What rounding left over comes from the first columns that still have room.
        for (int c = 0; c < n && taken < excess; ++c) {
            const int more = std::min(excess - taken, width[c] - needed[c]);
            width[c] -= more;
            taken += more;
        }
    }
    for (int c = 0; c < n; ++c)
        if (list->columnWidth(c) != width[c]) list->setColumnWidth(c, width[c]);
}

void ShowSortArrow(QTreeWidget* list, int column, int direction) {
    // The list sorts itself through the view model; the header only draws the arrow.
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(column, direction == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace kelmora
