/*
 * Brings a parsed language file to the live widgets. The loader hands each window element to
 * WidgetLanguageTarget, which finds the windows whose objectName matches and applies the element
 * to them. Within a window the attributes come first; then each child element goes to the
 * descendant of its name, or to the window itself as a property element when no descendant has
 * that name. The load functions at the end build a target for a single load and pass it to
 * LoadLanguage.
 */
#include "common/ui/language_apply.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

#include "common/ui/language_list_apply.h"

namespace kelmora {

namespace {

// True unless the object lies inside another window parented to this one (a dialog owned by
// the main window has controls of its own, reached through its own element). Menus pop up as
// windows of their own but belong to the window of their menu bar.
bool InWindow(const QObject* o, const QWidget* window) {
    // The walk goes up from the object and stops at the window itself, which is therefore not
    // tested. A dialog met on the way shuts out what lies in it, while a QMenu has the window type
    // Popup and lets its actions through.
    for (const QObject* p = o; p && p != window; p = p->parent()) {
        const auto* w = qobject_cast<const QWidget*>(p);
        if (w && w->isWindow() && w->windowType() != Qt::Popup) return false;
    }
    return true;
}

// Every named object of the window by lower-case name; the first found keeps a name.
QHash<QString, QObject*> NamedDescendants(QWidget* window) {
    QHash<QString, QObject*> byName;
    for (QObject* o : window->findChildren<QObject*>()) {
        if (o->objectName().isEmpty() || !InWindow(o, window)) continue;
        const QString key = o->objectName().toLower();
        if (!byName.contains(key)) byName.insert(key, o);
    }
    return byName;
}

}  // namespace

void ApplyLanguageToControl(QObject* control, const LanguageElement& element) {
    ApplyLanguageAttributes(control, element);
    for (const auto& child : element.children) ApplyLanguagePropertyElement(control, child);
}

void ApplyLanguageToWindow(QWidget* window, const LanguageElement& element) {
    ApplyLanguageAttributes(window, element);
    // One index serves all children, so each costs a hash lookup rather than a search through the
    // tree.
    const QHash<QString, QObject*> byName = NamedDescendants(window);
    for (const auto& child : element.children) {
        if (QObject* control = byName.value(child.name.toLower()))
            ApplyLanguageToControl(control, child);
        else
            ApplyLanguagePropertyElement(window, child);
    }
}

WidgetLanguageTarget::WidgetLanguageTarget(const QList<QWidget*>& windows) : limited_(true) {
    for (QWidget* w : windows) windows_.append(w);
}

QList<QWidget*> WidgetLanguageTarget::windows() const {
    if (!limited_) return QApplication::topLevelWidgets();
    QList<QWidget*> alive;
    // QPointer turns null when its widget is deleted, so a window gone since construction drops
    // out here.
    for (const auto& w : windows_)
        if (w) alive.append(w);
    return alive;
}

void WidgetLanguageTarget::applyApplication(const LanguageElement& root) {
    if (QCoreApplication* app = QCoreApplication::instance()) ApplyLanguageAttributes(app, root);
}

void WidgetLanguageTarget::applyWindow(const LanguageElement& window) {
    for (QWidget* w : windows())
        if (window.is(w->objectName())) ApplyLanguageToWindow(w, window);
}

void WidgetLanguageTarget::languageApplied() {
    if (afterApply_) afterApply_();
}

LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, LanguageTables& tables,
                                           std::function<void()> afterApply) {
    WidgetLanguageTarget target;
    target.setAfterApply(std::move(afterApply));
    return LoadLanguage(programFolder, tables, target);
}

LanguageLoadResult LoadLanguageIntoWindows(const QString& programFolder, const QString& fileName,
                                           LanguageTables& tables, std::function<void()> afterApply) {
    WidgetLanguageTarget target;
    target.setAfterApply(std::move(afterApply));
    return LoadLanguage(programFolder, fileName, tables, target);
}

LanguageLoadResult LoadLanguageIntoLateWindow(const QString& programFolder, const QString& fileName,
                                              QWidget* window) {
    // The target is limited to the one window, and the tables die with this function.
    LanguageTables throwaway;
    WidgetLanguageTarget target({window});
    return LoadLanguage(programFolder, fileName, throwaway, target);
}

}  // namespace kelmora
