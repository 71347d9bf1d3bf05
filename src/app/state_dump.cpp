/*
 * Turns live Qt objects into JSON and saves JSON to a file. DumpState walks the given windows,
 * collects their named objects and gives each one a key; DescribeObject then fills in the fields
 * that suit the object's type and hands tree widgets on to DescribeList. WriteStateDump depends on
 * neither and takes a finished JSON object. The objects are only read, and nothing is remembered
 * between calls.
 */
#include "app/state_dump.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QSet>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/ui/captions.h"
#include "common/ui/status_panel.h"
#include "common/ui/view_binder.h"

namespace kelmora {

namespace {

// Cuts after the last "::", so a class reported as kelmora::TLoad is written as TLoad and the dump
// does not depend on namespaces. The object must not be null.
QString ClassName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon >= 0 ? name.mid(colon + 2) : name;
}

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent and not its parent. Objects that are not such a page give {nullptr, -1}.
std::pair<QTabWidget*, int> TabOf(QObject* object) {
    auto* page = qobject_cast<QWidget*>(object);
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget())) return {nullptr, -1};
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    return tabs ? std::pair{tabs, tabs->indexOf(page)} : std::pair<QTabWidget*, int>{nullptr, -1};
}

QJsonArray Strings(const QStringList& list) { return QJsonArray::fromStringList(list); }

void DescribeList(QTreeWidget* list, QJsonObject& out) {
    QStringList headers;
    QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < list->columnCount(); ++c) headers << header->text(c);
    out[QStringLiteral("headers")] = Strings(headers);
    out[QStringLiteral("headerVisible")] = !list->isHeaderHidden();
    QJsonArray rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        QStringList cells;
        // An item can hold more or fewer cells than the list has columns. With 3 columns, an item
        // of 5 cells gives 5 entries, and an item of 1 cell gives 3, the last two empty.
        const int columns = std::max(list->columnCount(), item->columnCount());
        for (int c = 0; c < columns; ++c) cells << item->text(c);
        rows.append(Strings(cells));
    }
    out[QStringLiteral("rows")] = rows;
}

}  // namespace

QJsonObject DescribeObject(QObject* object) {
    QJsonObject out;
    out[QStringLiteral("class")] = ClassName(object);
    auto* widget = qobject_cast<QWidget*>(object);
    const bool isMenu = qobject_cast<QMenu*>(object) != nullptr;

    // Actions, tray icons and timers are not widgets, so they are described and returned before
    // the widget fields below are reached.
    if (auto* action = qobject_cast<QAction*>(object)) {
        out[QStringLiteral("visible")] = action->isVisible();
        out[QStringLiteral("enabled")] = action->isEnabled();
        out[QStringLiteral("text")] = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (action->isCheckable()) out[QStringLiteral("checked")] = action->isChecked();
        return out;
    }
    if (auto* tray = qobject_cast<QSystemTrayIcon*>(object)) {
        out[QStringLiteral("visible")] = tray->isVisible();
        out[QStringLiteral("toolTip")] = tray->toolTip();
        return out;
    }
    if (auto* timer = qobject_cast<QTimer*>(object)) {
        out[QStringLiteral("active")] = timer->isActive();
        out[QStringLiteral("interval")] = timer->interval();
        return out;
    }
    if (!widget) return out;

    // Menus must be handled before the isWindow() test: a popup menu is a window of its own and
    // would be reported as invisible whenever it is not open. Its menuAction() tells whether the
    // menu is offered at all.
    if (isMenu) {
        auto* menu = static_cast<QMenu*>(object);
        out[QStringLiteral("visible")] = menu->menuAction()->isVisible();
        out[QStringLiteral("enabled")] = menu->menuAction()->isEnabled();
        out[QStringLiteral("text")] = menu->title();
        return out;
    }
    auto [tabs, index] = TabOf(object);
    if (widget->isWindow()) {
        out[QStringLiteral("visible")] = widget->isVisible();
        out[QStringLiteral("caption")] = widget->windowTitle();
    } else if (tabs && index >= 0) {
        // The stack hides the pages that are not current, so the page's own flag would report an
        // unselected tab as invisible. The tab bar's flag is used for "visible", and "current"
        // tells which page is in front.
        out[QStringLiteral("visible")] = tabs->isTabVisible(index);
        out[QStringLiteral("text")] = tabs->tabText(index);
        out[QStringLiteral("current")] = tabs->currentIndex() == index;
    } else {
        // isHidden() looks at the widget's own flag. A button on an unselected page or in a closed
        // window therefore still counts as visible unless it was hidden itself, where isVisible()
        // would be false.
        out[QStringLiteral("visible")] = !widget->isHidden();
    }
    out[QStringLiteral("enabled")] = widget->isEnabled();
    out[QStringLiteral("toolTip")] = widget->toolTip();

    if (auto* label = qobject_cast<QLabel*>(object)) {
        out[QStringLiteral("text")] = label->text();
        // A property that was never set is invalid, so labels without a picture list get neither
        // of the two picture fields.
        const QVariant list = label->property(ViewBinder::kPictureListProperty);
        if (list.isValid()) {
            out[QStringLiteral("pictureList")] = list.toString();
            out[QStringLiteral("picture")] = label->property(ViewBinder::kPictureIndexProperty).toInt();
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        out[QStringLiteral("text")] = button->text();
        if (button->isCheckable()) out[QStringLiteral("checked")] = button->isChecked();
    } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
        out[QStringLiteral("text")] = CaptionFromGroupTitle(group->title());
        if (group->isCheckable()) out[QStringLiteral("checked")] = group->isChecked();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
        out[QStringLiteral("text")] = memo->toPlainText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        // A password never leaves its field in the clear, not even into a bug report.
        const bool hidden = edit->echoMode() != QLineEdit::Normal;
        // Each echo mode other than Normal counts as hidden. The text is then written as an empty
        // string, and the "password" field distinguishes this from a field that shows its text and
        // is empty.
        out[QStringLiteral("text")] = hidden ? QString() : edit->text();
        if (hidden) out[QStringLiteral("password")] = true;
    } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
        out[QStringLiteral("text")] = combo->currentText();
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        out[QStringLiteral("items")] = Strings(items);
        out[QStringLiteral("currentIndex")] = combo->currentIndex();
    } else if (auto* listBox = qobject_cast<QListWidget*>(object)) {
        QStringList items;
        for (int i = 0; i < listBox->count(); ++i) items << listBox->item(i)->text();
        out[QStringLiteral("items")] = Strings(items);
        out[QStringLiteral("currentIndex")] = listBox->currentRow();
    } else if (auto* gauge = qobject_cast<QProgressBar*>(object)) {
        out[QStringLiteral("value")] = gauge->value();
        out[QStringLiteral("maximum")] = gauge->maximum();
    } else if (auto* list = qobject_cast<QTreeWidget*>(object)) {
        DescribeList(list, out);
    } else if (auto* status = qobject_cast<StatusPanel*>(object)) {
        out[QStringLiteral("text")] = status->text();
    }
    return out;
}

QJsonObject DumpState(const QList<QWidget*>& windows, const QList<ShownMessage>& messages) {
    QJsonArray classes;
    for (QWidget* w : windows) classes.append(ClassName(w));

    QJsonArray shown;
    for (const ShownMessage& m : messages)
        shown.append(QJsonObject{{QStringLiteral("type"), TMessageBox::TypeName(m.type)},
                                 {QStringLiteral("text"), m.text}});

    // Named objects per window; Qt's own internal children ("qt_...") are left out.
    struct Entry {
        QString window;
        QString name;
        QObject* object;
    };
    QList<Entry> entries;
    // Holds the set of windows for each name. It has to be complete before the first key is built,
    // which is why the objects are collected in one pass and described in a second.
    QMap<QString, QSet<QString>> windowsOfName;
    for (QWidget* w : windows) {
        QSet<QString> seen;
        // The window goes first, so that it claims its name in "seen" before a child of the same
        // name can.
        QList<QObject*> objects{w};
        objects += w->findChildren<QObject*>();
        for (QObject* o : objects) {
            const QString name = o->objectName();
            // Within one window the first object with a name wins and later ones are dropped.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || seen.contains(name)) continue;
            seen.insert(name);
            entries.append({w->objectName(), name, o});
            windowsOfName[name].insert(w->objectName());
        }
    }
    QJsonObject widgets;
    for (const Entry& e : entries) {
        const bool shared = windowsOfName.value(e.name).size() > 1;
        // If windows A and B both hold "Bu_ok", the keys are "A/Bu_ok" and "B/Bu_ok". A window's
        // own entry has a name equal to e.window and keeps the plain key even when a child
        // elsewhere shares it.
        const QString key = shared && e.object->objectName() != e.window ? e.window + u'/' + e.name : e.name;
        widgets[key] = DescribeObject(e.object);
    }
    return QJsonObject{{QStringLiteral("windows"), classes},
                       {QStringLiteral("messages"), shown},
                       {QStringLiteral("widgets"), widgets}};
}

bool WriteStateDump(const QString& path, const QJsonObject& state, QString* error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure at
    // any of the three steps leaves an existing dump as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(state).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace kelmora
