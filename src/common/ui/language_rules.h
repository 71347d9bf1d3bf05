#pragma once
// The property rules of language files: which attribute sets which property of which kind of
// object. An element's attributes set properties through one mapping table from the property
// names of language files to the properties of the standard Qt classes:
//
//   File name   Qt class                               Qt property
//   Caption     QMenu                                  title
//               page of a QTabWidget                   the page's tab text
//               top-level window                       windowTitle
//               QGroupBox                              title
//               QLabel, QAbstractButton, QAction       text
//   Hint        QWidget, QAction                       toolTip and statusTip
//   Text        QLineEdit                              text
//               QComboBox                              currentText (edit text / matching item)
//               QPlainTextEdit, QTextEdit              plainText
//   Checked     QAbstractButton, QAction               checked         (True/False or 1/0)
//   Enabled     QWidget, QAction                       enabled
//   Visible     QWidget, QAction                       visible
//   Left, Top   QWidget                                position        (whole number)
//   Width, Height QWidget                              size
//   Alignment   QLabel, QLineEdit                      horizontal alignment
//                                                      (taLeftJustify 0, taRightJustify 1, taCenter 2)
//   Layout      QLabel                                 vertical alignment (tlTop 0, tlCenter 1, tlBottom 2)
//   WordWrap    QLabel                                 wordWrap
//   ReadOnly    QLineEdit, QPlainTextEdit, QTextEdit   readOnly
//   MaxLength   QLineEdit                              maxLength (0: no limit)
//   ItemIndex   QComboBox, QListWidget                 current item (-1 none)
//   ShortCut    QAction, QAbstractButton               shortcut: key name ("Ctrl+S", "F5") or the
//                                                      classic number (Ctrl 0x4000, Shift 0x2000,
//                                                      Alt 0x8000, plus the virtual key code)
//   Tag         any object                             dynamic property "Tag" (whole number)
//   Title       the application (root element)         applicationDisplayName
//
// An attribute not in the table may name any text (QString) property of the object by its Qt
// name ("placeholderText", "whatsThis"). "Name" and "objectName" are never applied; attributes
// that name nothing, and values that do not fit, are skipped and the rest still applies.
// In text values the two characters backslash and "n" become a line break.
#include <QString>

#include "common/language_file.h"

class QObject;

namespace kelmora {

// Sets the element's attributes on the object through the mapping table. The application
// object takes only what the table gives it.
void ApplyLanguageAttributes(QObject* object, const LanguageElement& element);

// The caption the table's "Caption" row reads and writes for an object (empty for others).
QString CaptionOf(const QObject* object);

}  // namespace kelmora
