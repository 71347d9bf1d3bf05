#pragma once
// The child elements of a control element in a language file, which name list and object
// properties of that control rather than controls of their own:
//
//   Items, Lines   QComboBox, QListWidget, QPlainTextEdit, QTextEdit, and a QGroupBox of radio
//                  buttons: children with Index and Value replace one entry (an index past the
//                  end is ignored); character data replaces the whole list, one entry a line.
//   Items          QTreeWidget and QTableWidget used as list views: children with Index (row),
//                  Column (0 the row's caption, n its n-th sub-item) and Value; rows and
//                  columns past the existing ones are ignored. A QTreeWidget shown as a tree
//                  (rootIsDecorated) also takes children with Index and Value but no Column:
//                  node Index counted through all nodes in display order.
//   Columns        QTreeWidget, QTableWidget: children with Index set that column's Caption,
//                  Width and Alignment. A QTreeView over a model: Caption (through the
//                  model's header data) and Width.
//   Font           any widget or action: Name, Size (points), Height (pixels), Style
//                  ("[fsBold,fsItalic,fsUnderline,fsStrikeOut]") and Color (clRed, ..., or a
//                  number $00BBGGRR), as attributes or as child elements holding the value.
// List entries are taken as they are (no line-break expansion); column captions expand "\n".
// Entries and values that do not fit are skipped and the rest still applies.
#include "common/language_file.h"

class QObject;

namespace kelmora {

// Applies one such child element to the control; any other element name is ignored.
void ApplyLanguagePropertyElement(QObject* control, const LanguageElement& element);

}  // namespace kelmora
