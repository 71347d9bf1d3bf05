#pragma once
// Keeps a list's columns inside its visible width: every header caption and every cell text
// whole, and no sideways scrolling, as long as the texts fit at all. Captions change with
// the language and cells with every lookup, and a vertical scroll bar takes width when rows
// are added, so the widths are fitted again whenever one of these changes.
#include <QObject>
#include <vector>

class QTreeView;

namespace kelmora {

// What each column of `view` needs so that its header caption (unless the header is hidden)
// and the texts of its cells show without being cut: the font's width of the longest text
// plus the margins the style draws around it. At most the first kMeasuredRows rows count.
std::vector<int> NeededColumnWidths(const QTreeView* view);
inline constexpr int kMeasuredRows = 2000;

// Fits the columns once, for the view's current width (see FitColumnWidths).
void FitColumns(QTreeView* view);

// Fits the columns now and from then on whenever the view's width, its captions, its rows or
// its sort column change.
void KeepColumnsFitted(QTreeView* view);

}  // namespace kelmora
