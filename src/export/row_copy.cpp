/*
 * Builds the clipboard line for one row from the view's cells, giving nothing for a row outside
 * the list.
 */
#include "export/row_copy.h"

#include "common/view_model.h"
#include "stats/table_layout.h"

namespace kelmora {

std::optional<QString> RowCopyText(const ViewModel& view, const QString& list, int row,
                                   const QStringList& headings) {
    if (view.rowCount(list) == 0 || row < 0 || row >= view.rowCount(list)) return std::nullopt;
    if (list == QLatin1String(kListMisc)) return view.cell(list, row, 0) + QStringLiteral(": ") + view.cell(list, row, 1);
    QString text;
    // Headings A and B with cells 1 and 2 give "A: 1 B: 2 ", trailing space included.
    for (int c = 0; c < headings.size(); ++c) text += headings[c] + QStringLiteral(": ") + view.cell(list, row, c) + u' ';
    return text;
}

}  // namespace kelmora
