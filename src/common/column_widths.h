#pragma once
// How the columns of a list share its visible width. The widget side measures what each
// column's caption and cells need; this rule decides the widths, so it can be checked
// without a window.
#include <vector>

namespace kelmora {

// The widths for a list whose columns currently are `current` wide and need at least
// `needed` pixels each, in a view `available` pixels wide. The last column stretches over
// whatever the others leave, so only its need counts.
//
// A column narrower than it needs is widened. When the columns then no longer fit, columns
// wider than they need give up their spare pixels, each in proportion to its spare, until
// the list fits; a list that fits already keeps its widths. When even the needs do not fit,
// every column gets its need (the list then scrolls: nothing is elided).
//
// The result has one width per column; the last entry is the last column's need.
std::vector<int> FitColumnWidths(const std::vector<int>& current, const std::vector<int>& needed, int available);

}  // namespace kelmora
