/*
 * Builds a flat, read-only table out of a tree widget, with captions and widths taken from a
 * ListColumns. The parent owns the list; with a null parent it is the caller's to delete.
 */
#include "app/report_list.h"

#include <QHeaderView>

namespace kelmora {

QTreeWidget* MakeReportList(const QString& objectName, const ListColumns& columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setColumnCount(static_cast<int>(columns.headers.size()));
    list->setHeaderLabels(columns.headers);
    list->setHeaderHidden(!columns.showHeader);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    // Stops at the shorter of the two lists: three headers with two widths set columns 0 and 1 and
    // leave column 2 at its default, and surplus widths are ignored.
    for (int c = 0; c < columns.widths.size() && c < columns.headers.size(); ++c)
        list->setColumnWidth(c, columns.widths[c]);
    // Value columns read like figures: right-aligned.
    for (int c = 1; c < columns.headers.size(); ++c)
        list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return list;
}

}  // namespace kelmora
