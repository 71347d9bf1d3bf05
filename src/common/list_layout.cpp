/*
 * Derives caption and sort-kind lists from a report layout, one entry per column, so indices match
 * the column numbers.
 */
#include "common/list_layout.h"

namespace kelmora {

QStringList ListLayout::captions() const {
    QStringList out;
    for (const ColumnLayout& c : columns) out.append(QLatin1String(c.caption));
    return out;
}

std::vector<int> ListLayout::sortKinds() const {
    std::vector<int> out;
    for (const ColumnLayout& c : columns) out.push_back(c.sortKind);
    return out;
}

}  // namespace kelmora
