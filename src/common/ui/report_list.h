#pragma once
// Report-style lists (QTreeWidget without tree decoration): column 0 is the row caption,
// column n the row's n-th value; whole rows are selected; alternate rows are tinted.
#include <QTreeWidget>

namespace kelmora {

struct ListLayout;

// A list view built from the core's layout: objectName, header captions, widths, alignment.
QTreeWidget* MakeReportList(const ListLayout& layout, QWidget* parent);

// Fits the columns to their captions and cells at once (after a language change); lists
// made by MakeReportList also follow every later change by themselves (KeepColumnsFitted).
void FitHeaderCaptions(QTreeWidget* list);

// Shows the sort arrow on `column` of the list's header: up for ascending (direction 0),
// down for descending (1).
void ShowSortArrow(QTreeWidget* list, int column, int direction);

}  // namespace kelmora
