/*
 * Carries entries of the view model to the Qt objects they name. A change signal enters at apply,
 * target resolves the name through find and its cache, and applyField reads the current value back
 * from the model and writes it with the helper that suits the object's class. Full passes over the
 * model use applyEntry instead, which goes through one control's fields. Entries of a window that
 * is not made yet are held back until the model shows that window; makeWhenShown then creates it
 * and writes them all.
 */
#include "common/ui/view_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <limits>
#include <utility>

#include "common/ui/captions.h"
#include "common/ui/status_panel.h"
#include "common/ui/style.h"

namespace kelmora {

namespace {

// The tab widget and index of a tab page, or {nullptr, -1}.
std::pair<QTabWidget*, int> TabOf(QObject* object) {
    // QTabWidget keeps its pages in an internal QStackedWidget, so a page's parent is that stack
    // and its grandparent the tab widget. A page of a stacked widget used on its own fails the
    // second cast and is treated as an ordinary widget.
    auto* page = qobject_cast<QWidget*>(object);
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget())) return {nullptr, -1};
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs) return {nullptr, -1};
    return {tabs, tabs->indexOf(page)};
}

// A QMenu is a popup and therefore a window to Qt. It is excluded here so that its text becomes
// the menu's title and not a window title.
bool IsWindow(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    return w && w->isWindow() && !qobject_cast<QMenu*>(object);
}

// The first matching case wins, so the order matters: a group box that serves as a tab page has
// its tab renamed, not its own title. An object of another class is left alone.
void SetText(QObject* o, const QString& text) {
    if (IsWindow(o)) {
        static_cast<QWidget*>(o)->setWindowTitle(text);
    } else if (auto [tabs, index] = TabOf(o); tabs && index >= 0) {
        tabs->setTabText(index, text);
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
        group->setTitle(GroupTitleFromCaption(text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(o)) {
        memo->setPlainText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(o)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        // setCurrentText on a list that cannot be edited only selects an existing item; a text
        // that is not among the items changes nothing.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(text);
    } else if (auto* status = qobject_cast<StatusPanel*>(o)) {
        status->setText(text);
    }
}

void SetHint(QObject* o, const QString& hint) {
    if (auto [tabs, index] = TabOf(o); tabs && index >= 0) {
        tabs->setTabToolTip(index, hint);
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setToolTip(hint);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(hint);
    }
}

// A menu is shown or hidden through its menuAction, because making the QMenu itself visible would
// pop it up. A tab page goes through its tab, since the tab widget decides which page is on show.
void SetVisible(QObject* o, bool visible) {
    if (auto* action = qobject_cast<QAction*>(o)) {
        action->setVisible(visible);
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->menuAction()->setVisible(visible);
    } else if (auto [tabs, index] = TabOf(o); tabs && index >= 0) {
        tabs->setTabVisible(index, visible);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setVisible(visible);
    }
}

bool CurrentlyVisible(QObject* o) {
    if (auto* action = qobject_cast<QAction*>(o)) return action->isVisible();
    if (auto* menu = qobject_cast<QMenu*>(o)) return menu->menuAction()->isVisible();
    if (auto [tabs, index] = TabOf(o); tabs && index >= 0) return tabs->isTabVisible(index);
    // isHidden rather than !isVisible: a control in a window that is not on screen yet is not
    // visible although nothing hid it, and writing that back would hide it explicitly.
    if (auto* w = qobject_cast<QWidget*>(o)) return !w->isHidden();
    return true;
}

// A tab page has no case of its own: the page is enabled or disabled as a plain widget and its tab
// is not touched.
void SetEnabled(QObject* o, bool enabled) {
    if (auto* action = qobject_cast<QAction*>(o))
        action->setEnabled(enabled);
    else if (auto* menu = qobject_cast<QMenu*>(o))
        menu->menuAction()->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(enabled);
}

bool CurrentlyEnabled(QObject* o) {
    if (auto* action = qobject_cast<QAction*>(o)) return action->isEnabled();
    if (auto* menu = qobject_cast<QMenu*>(o)) return menu->menuAction()->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o)) return w->isEnabled();
    return true;
}

// Clamps instead of letting the cast wrap: 3,000,000,000 becomes 2,147,483,647, not a negative
// number.
int ToInt(qint64 v) {
    return static_cast<int>(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Changes reach the widgets from here on; entries written to the model before this point need
// applyAll.
ViewBinder::ViewBinder(ViewModel& view, QWidget& mainWindow, QObject* parent)
    : QObject(parent), view_(view), main_(&mainWindow) {
    connect(&view_, &ViewModel::changed, this, &ViewBinder::apply);
}

void ViewBinder::setPictureSource(PictureSource source) { pictures_ = std::move(source); }

// A window without an objectName could not be addressed and is ignored. The cache is emptied
// because a new window may change what a name stands for: find prefers a window of that name to a
// control of the main window.
void ViewBinder::addWindow(QWidget* window) {
    if (!window || window->objectName().isEmpty()) return;
    windows_.insert(window->objectName(), window);
    cache_.clear();
}

// The name goes into both tables: windows_ lets find resolve the window's controls, while
// selfDrawn_ makes target return nullptr for the window and everything under it.
void ViewBinder::addSelfDrawnWindow(QWidget* window) {
    if (!window || window->objectName().isEmpty()) return;
    addWindow(window);
    selfDrawn_.insert(window->objectName());
}

// Nothing is created here. Registering the same name again replaces the earlier function.
void ViewBinder::addLateWindow(const QString& name, std::function<QWidget*()> make) {
    if (!name.isEmpty() && make) late_.insert(name, std::move(make));
}

// "Shop/Buy" belongs to "Shop", and "Shop" to itself. A window destroyed since reads as null in
// windows_, so it counts as not made again and its function is called at the next showing.
QString ViewBinder::unmadeWindow(const QString& control) const {
    if (late_.isEmpty()) return QString();
    const qsizetype slash = control.indexOf(u'/');
    const QString window = slash > 0 ? control.left(slash) : control;
    return late_.contains(window) && !windows_.value(window) ? window : QString();
}

bool ViewBinder::makeWhenShown(const QString& name) {
    // The fallback is false, so a window whose visibility was never written is not created.
    if (!view_.isVisible(name, false)) return false;
    // A copy of the function, so that it may register further late windows while it runs without
    // disturbing the one being called.
    const std::function<QWidget*()> make = late_.value(name);
    QWidget* window = make ? make() : nullptr;
    // When nothing was made the window stays registered, and the next request to show it tries
    // again.
    if (!window) return false;
    // Added before its entries are written, so that they find their controls.
    if (!windows_.value(name)) addWindow(window);
    applyWindow(name);
    return true;
}

// The slash is part of the prefix, so that applying "Log" does not also pick up "Login/OK".
void ViewBinder::applyWindow(const QString& name) {
    const QString prefix = name + u'/';
    for (const QString& control : view_.controls()) {
        if (control != name && !control.startsWith(prefix)) continue;
        if (QObject* object = target(control)) applyEntry(object, control);
    }
}

// target is called for its side effect: with checking_ set it records each name it cannot resolve.
// Calling this before the windows are added would record names that are merely early.
void ViewBinder::checkNames() {
    checking_ = true;
    for (const QString& control : view_.controls()) target(control);
}

// Decides whether the binder may write to a control. Names of windows not made yet and of
// self-drawn windows leave before the lookup, so they are not recorded as unknown.
QObject* ViewBinder::target(const QString& control) {
    if (!unmadeWindow(control).isEmpty()) return nullptr;
    const qsizetype slash = control.indexOf(u'/');
    if (selfDrawn_.contains(slash > 0 ? control.left(slash) : control)) return nullptr;
    // "Control.part" (a list's column caption) is drawn by the control's own widget.
    const qsizetype dot = control.indexOf(u'.', slash + 1);
    // For "Main/List.2" the object looked up is "Main/List"; the search for the dot starts after
    // the slash, so a dot in the window's name does not count. A misspelt list is thus still
    // noticed, though a part's name returns nullptr in the end.
    QObject* found = find(dot > 0 ? control.left(dot) : control);
    if (!found && checking_ && !unknown_.contains(control)) {
        unknown_.append(control);
#ifndef NDEBUG
        qWarning("ViewBinder: no control named \"%s\"", qUtf8Printable(control));
#endif
    }
    return dot > 0 ? nullptr : found;
}

QObject* ViewBinder::find(const QString& control) {
    if (control.isEmpty()) return nullptr;
    auto cached = cache_.constFind(control);
    // The cache holds guarded pointers: an object deleted meanwhile reads as null and is searched
    // for again.
    if (cached != cache_.constEnd() && !cached.value().isNull()) return cached.value();

    QObject* found = nullptr;
    const qsizetype slash = control.indexOf(u'/');
    // With a slash the search is confined to that window. Without one the order is the main window
    // itself, then another window of that name, then a child at any depth of the main window.
    if (slash >= 0) {
        QWidget* window = windows_.value(control.left(slash));
        if (window) found = window->findChild<QObject*>(control.mid(slash + 1));
    } else if (main_ && control == main_->objectName()) {
        found = main_;
    } else if (QWidget* window = windows_.value(control)) {
        found = window;
    } else if (main_) {
        found = main_->findChild<QObject*>(control);
    }
    // Only hits are cached, so a control created later is still found under a name that failed
    // before.
    if (found) cache_.insert(control, found);
    return found;
}

void ViewBinder::apply(const QString& control, ViewField field, int row, int column) {
    if (const QString window = unmadeWindow(control); !window.isEmpty()) {
        // Made with everything that waited for it, this entry included.
        if (control == window && field == ViewField::Visible) makeWhenShown(window);
        // Other changes to a window not made yet need no action: the model already holds them, and
        // applyWindow reads them from there when the window is made.
        return;
    }
    if (QObject* object = target(control)) applyField(object, control, field, row, column);
}

void ViewBinder::applyAll() {
    for (const QString& control : view_.controls()) {
        if (const QString window = unmadeWindow(control); !window.isEmpty()) {
            // Making the window writes all its entries at once, so the loop goes straight on.
            // Entries under it that come earlier in the loop are skipped and are covered by that
            // same write.
            if (control == window) makeWhenShown(window);
            continue;
        }
        if (QObject* object = target(control)) applyEntry(object, control);
    }
}

// Writes one control's state while leaving alone what the model never set. Text and hint are
// skipped when unwritten, and visibility and enabling fall back to the widget's present state, so
// what was set up when the widget was built remains.
void ViewBinder::applyEntry(QObject* target, const QString& control) {
    if (view_.hasText(control)) applyField(target, control, ViewField::Text, -1, -1);
    // An untouched hint reads as empty; only a written one may replace the built-in hint.
    if (!view_.hint(control).isEmpty()) applyField(target, control, ViewField::Hint, -1, -1);
    SetVisible(target, view_.isVisible(control, CurrentlyVisible(target)));
    SetEnabled(target, view_.isEnabled(control, CurrentlyEnabled(target)));
    if (qobject_cast<QProgressBar*>(target)) applyField(target, control, ViewField::Value, -1, -1);
    if (qobject_cast<QLabel*>(target)) {
        if (target->property(kPictureListProperty).isValid())
            applyField(target, control, ViewField::Picture, -1, -1);
        // Black is also what the model reports for a colour never set, so it is not written and
        // the label keeps its palette.
        if (view_.color(control) != StatusColor::Black) applyField(target, control, ViewField::Color, -1, -1);
    }
    if (qobject_cast<QTreeWidget*>(target) && view_.rowCount(control) > 0) applyRows(target, control);
}

// Row and column matter only for a Cell change and are -1 otherwise. The value is not passed along
// but read from the model, so the widget gets the newest one.
void ViewBinder::applyField(QObject* target, const QString& control, ViewField field, int row, int column) {
    switch (field) {
        case ViewField::Text:
            SetText(target, view_.text(control));
            break;
        case ViewField::Hint:
            SetHint(target, view_.hint(control));
            break;
        case ViewField::Visible:
            SetVisible(target, view_.isVisible(control, CurrentlyVisible(target)));
            break;
        case ViewField::Enabled:
            SetEnabled(target, view_.isEnabled(control, CurrentlyEnabled(target)));
            break;
        case ViewField::Value:
        case ViewField::Maximum:
            if (auto* gauge = qobject_cast<QProgressBar*>(target)) {
                // The range comes before the value because QProgressBar ignores a value outside
                // its range. A maximum of 0 or less gives the range 0 to 0, which Qt draws as a
                // busy indicator.
                gauge->setRange(0, std::max(0, ToInt(view_.maximum(control))));
                gauge->setValue(ToInt(view_.value(control)));
            }
            break;
        case ViewField::Picture:
            if (auto* label = qobject_cast<QLabel*>(target)) {
                const QString list = label->property(kPictureListProperty).toString();
                const int index = view_.picture(control);
                // A negative index, a label that names no picture list or a missing source clears
                // the label.
                label->setPixmap(index < 0 || list.isEmpty() || !pictures_ ? QPixmap() : pictures_(list, index));
                label->setProperty(kPictureIndexProperty, index);
            }
            break;
        case ViewField::Color:
            if (auto* label = qobject_cast<QLabel*>(target)) {
                // Changes a copy of the label's own palette, so its other colours are kept.
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText,
                                 StatusTextColor(static_cast<int>(view_.color(control))));
                label->setPalette(palette);
            }
            break;
        case ViewField::Rows:
            applyRows(target, control);
            break;
        case ViewField::Cell:
            if (auto* list = qobject_cast<QTreeWidget*>(target)) {
                while (list->topLevelItemCount() <= row) list->addTopLevelItem(new QTreeWidgetItem());
                // By now the list has grown to hold the row: row 2 of an empty list has made three
                // items. A negative row adds none and is stopped here.
                if (row >= 0 && column >= 0) {
                    QTreeWidgetItem* item = list->topLevelItem(row);
                    item->setText(column, view_.cell(control, row, column));
                    item->setTextAlignment(column, Qt::Alignment(list->headerItem()->textAlignment(column)));
                }
            }
            break;
    }
}

// Brings the list to the model's rows by reusing its items: surplus ones are deleted from the end,
// missing ones appended, then every cell is rewritten. Items that stay keep their identity, so a
// selection on them is not lost as it would be by clearing the list.
void ViewBinder::applyRows(QObject* target, const QString& control) {
    auto* list = qobject_cast<QTreeWidget*>(target);
    if (!list) return;
    const std::vector<QStringList>& rows = view_.rows(control);
    const int count = static_cast<int>(rows.size());
    while (list->topLevelItemCount() > count) delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    while (list->topLevelItemCount() < count) list->addTopLevelItem(new QTreeWidgetItem());
    for (int r = 0; r < count; ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        // Covers the item's old cells as well as the new ones. If an item had four cells and its
        // row now has two, value(c) gives empty texts for the last two and wipes what stood there.
        const int columns = std::max<int>(rows[r].size(), item->columnCount());
        for (int c = 0; c < columns; ++c) {
            item->setText(c, rows[r].value(c));
            item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
        }
    }
}

}  // namespace kelmora
