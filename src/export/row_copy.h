#pragma once
// The text "&Copy" and "&Copy Data" put on the clipboard for one row of a list.
#include <QString>
#include <QStringList>
#include <optional>

namespace kelmora {

class ViewModel;

// The row as one line: "heading: value " for every column (captions as the list shows them
// now), or for the misc list "caption: value" alone. Nothing when the list has no rows or no
// row is selected (row < 0).
std::optional<QString> RowCopyText(const ViewModel& view, const QString& list, int row,
                                   const QStringList& headings);

}  // namespace kelmora
