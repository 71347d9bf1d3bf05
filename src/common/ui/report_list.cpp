/*
 * Builds tree widgets that look and behave like flat, read-only tables from a layout description,
 * and draws their row tint and sort arrow. The tint comes from a delegate that computes it while
 * painting, so no item stores a colour. The alignment put on the header item is also what
 * ViewBinder later copies to the cells it writes.
 */
#include "common/ui/report_list.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "common/list_layout.h"
#include "common/list_sort.h"
#include "common/ui/column_fit.h"

namespace kelmora {

namespace {

// Rows are tinted by their position in the current order: light grey, white, light grey...
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option from the model first; the brush is set afterwards, so the
    // tint replaces a background the item may carry.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = QColor::fromRgb(RowColour(index.row()));
    }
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
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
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
    for (int c = 0; c < static_cast<int>(layout.columns.size()); ++c) {
        const ColumnLayout& column = layout.columns[c];
        // A width of 0 or less in the layout leaves the column at Qt's default width here.
        if (column.width > 0) list->setColumnWidth(c, column.width);
        const Qt::Alignment align = column.align == ColumnAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        list->headerItem()->setTextAlignment(c, align | Qt::AlignVCenter);
    }
    KeepColumnsFitted(list);
    return list;
}

void FitHeaderCaptions(QTreeWidget* list) { FitColumns(list); }

void ShowSortArrow(QTreeWidget* list, int column, int direction) {
    // The list sorts itself through the view model; the header only draws the arrow.
    list->header()->setSortIndicatorShown(true);
    // Any direction other than 0 is drawn as descending.
    list->header()->setSortIndicator(column, direction == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace kelmora
