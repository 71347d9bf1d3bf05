#pragma once
// Report-style lists (QTreeWidget without tree decoration): column 0 is the row caption,
// column n the row's n-th value; whole rows are selected; alternate rows are tinted.
#include <QList>
#include <QStringList>
#include <QTreeWidget>

namespace kelmora {

struct ListColumns {
    QStringList headers;  // caption column first
    QList<int> widths;    // pixels, one per header (missing: automatic)
    bool showHeader = true;
};

QTreeWidget* MakeReportList(const QString& objectName, const ListColumns& columns, QWidget* parent);

}  // namespace kelmora
