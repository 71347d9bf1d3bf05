#pragma once
// Applying language files to widgets: the LanguageTarget of the windows.
//
// A window element reaches the top-level widget whose objectName equals the element's name
// (letter case ignored): "MainForm", "Load", "Options", ... Each child element reaches the
// window's descendant QObject (widget, menu, action) of that objectName, at any depth. The
// element's attributes set properties through one mapping table from the property names of
// language files to the properties of the standard Qt classes:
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
//
// Child elements of a control element name list and object properties:
//   Items, Lines   QComboBox, QListWidget, QPlainTextEdit, QTextEdit, and a QGroupBox of radio
//                  buttons: children with Index and Value replace one entry (an index past the
//                  end is ignored); character data replaces the whole list, one entry a line.
//   Items          QTreeWidget and QTableWidget used as list views: children with Index (row),
//                  Column (0 the row's caption, n its n-th sub-item) and Value; rows and
//                  columns past the existing ones are ignored. A QTreeWidget shown as a tree
//                  (rootIsDecorated) also takes children with Index and Value but no Column:
//                  node Index counted through all nodes in display order.
//   Columns        QTreeWidget, QTableWidget: children with Index set that column's Caption,
//                  Width and Alignment.
//                  A QTreeView over a model: Caption (through the model's header data) and Width.
//   Font           any widget or action: Name, Size (points), Height (pixels), Style
//                  ("[fsBold,fsItalic,fsUnderline,fsStrikeOut]") and Color (clRed, ..., or a
//                  number $00BBGGRR), as attributes or as child elements holding the value.
// List entries are taken as they are (no line-break expansion).
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "common/language_file.h"

class QObject;
class QWidget;

namespace kelmora {

// Sets the element's attributes on the object through the mapping table.
void ApplyLanguageAttributes(QObject* object, const LanguageElement& element);
// One control element: its attributes, then its list and object property children.
void ApplyLanguageToControl(QObject* control, const LanguageElement& element);
// One window element: the window's own attributes, then every child element on the
// descendant of that name. Children that name no descendant may still name a property
// element of the window itself (its Font).
void ApplyLanguageToWindow(QWidget* window, const LanguageElement& element);

// The caption the table's "Caption" row reads and writes for an object (empty for others).
QString CaptionOf(const QObject* object);

// The Top Ten category names follow the overview captions: items 0 to 3 of CB_Topten take
// the captions of La_ovglobal, La_ovcommander, La_ovteam and La_ovcombat (missing controls
// and items are left alone).
void FollowOverviewCaptions(QWidget* mainWindow);

class WidgetLanguageTarget : public LanguageTarget {
public:
    // Reaches every top-level widget alive when a window element is applied.
    WidgetLanguageTarget() = default;
    // Reaches only these windows (those deleted since are skipped).
    explicit WidgetLanguageTarget(const QList<QWidget*>& windows);

    // Runs at the end of every load that reached a language file, after the Top Ten names
    // have followed the new captions: the place to re-show texts built from the variables.
    void setAfterApply(std::function<void()> hook) { afterApply_ = std::move(hook); }

    void applyApplication(const LanguageElement& root) override;
    void applyWindow(const LanguageElement& window) override;
    void languageApplied() override;

private:
    QList<QWidget*> windows() const;

    bool limited_ = false;
    QList<QPointer<QWidget>> windows_;
    std::function<void()> afterApply_;
};

// The language loader as the windows run it (create handler, first activation, window
// activations): LoadLanguage with a WidgetLanguageTarget over all top-level windows.
LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, LanguageTables& tables,
                                           std::function<void()> afterApply = {});
// The same with the file name of the loaded settings ("Languages"/"lng").
LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, const QString& fileName,
                                           LanguageTables& tables, std::function<void()> afterApply = {});

}  // namespace kelmora
