/*
 * Sets properties of widgets, actions and the application from the attributes of a language
 * element. ApplyLanguageAttributes hands each name and value to ApplyAttribute, which looks for
 * the first row of kRules whose name and class both fit, turns the text into a typed value with
 * Convert and calls the row's setter. A name that the table does not hold may still reach a
 * writable text property of Qt's own, except on the application object. CaptionOf goes the other
 * way and reads a caption back with the same order of class tests.
 */
#include "common/ui/language_rules.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>
#include <optional>

#include "common/ui/captions.h"
#include "common/ui/language_values.h"

namespace kelmora {

using lang::SameName;
using lang::ToInteger;

namespace {

// --- Class tests ----------------------------------------------------------------------------

template <class T>
bool Is(const QObject* o) {
    return qobject_cast<const T*>(o) != nullptr;
}

bool IsAnyObject(const QObject*) { return true; }

// QTabWidget keeps its pages in an inner QStackedWidget, so the page's parent is the stack and its
// grandparent the tab widget. A stacked widget used on its own fails the second cast. index may be
// null when only the yes or no matters.
QTabWidget* TabWidgetOfPage(const QObject* o, int* index) {
    const auto* page = qobject_cast<const QWidget*>(o);
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget())) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs) return nullptr;
    const int i = tabs->indexOf(const_cast<QWidget*>(page));
    if (i < 0) return nullptr;
    if (index) *index = i;
    return tabs;
}

bool IsTabPage(const QObject* o) { return TabWidgetOfPage(o, nullptr) != nullptr; }

// A label or group box without a parent is a window too, so its Caption becomes the window title.
bool IsWindow(const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->isWindow();
}

template <class T>
T* As(QObject* o) {
    // The cast is unchecked: a setter may use it only for a class that its row's accepts has
    // confirmed.
    return static_cast<T*>(o);
}

// --- The mapping table ----------------------------------------------------------------------

enum class ValueKind { Text, Integer, Boolean, HorizontalAlignment, VerticalAlignment, ShortCut };

struct PropertyRule {
    const char* name;  // the property's name in language files
    // Class test of the row. set relies on it having returned true for the same object, and on a
    // QVariant of the type that Convert makes for kind.
    bool (*accepts)(const QObject*);
    ValueKind kind;
    void (*set)(QObject*, const QVariant&);
};

void SetGeometryPart(QObject* o, int part, int v) {
    // Parts 0 to 3 are left, top, width and height. Each changes one number and passes the
    // widget's present value for the other, so the four attributes can come singly and in any
    // order.
    auto* w = As<QWidget>(o);
    switch (part) {
        case 0:
            w->move(v, w->y());
            break;
        case 1:
            w->move(w->x(), v);
            break;
        case 2:
            w->resize(v, w->height());
            break;
        default:
            w->resize(w->width(), v);
            break;
    }
}

void SetAlignment(QObject* o, Qt::Alignment a, Qt::Alignment keepMask) {
    // keepMask names the half of the alignment to preserve. With the vertical mask, a label at
    // right and vertically centred that is given left ends up left and still vertically centred.
    if (auto* l = qobject_cast<QLabel*>(o)) l->setAlignment((l->alignment() & keepMask) | a);
    if (auto* e = qobject_cast<QLineEdit*>(o)) e->setAlignment((e->alignment() & keepMask) | a);
}

QString AccelCaption(const QVariant& v) { return kelmora::AccelCaption(v.toString()); }

// First row whose name and class fit wins; the order puts the special cases first
// (a QMenu and a tab page are widgets too, and a QMenu is a window).
const PropertyRule kRules[] = {
    {"Caption", Is<QMenu>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QMenu>(o)->setTitle(AccelCaption(v)); }},
    {"Caption", IsTabPage, ValueKind::Text,
     [](QObject* o, const QVariant& v) {
         // The caption is shown by the tab widget, not the page, so the page's index is looked up
         // again; accepts hands nothing on.
         int i = 0;
         if (QTabWidget* tabs = TabWidgetOfPage(o, &i)) tabs->setTabText(i, AccelCaption(v));
     }},
    {"Caption", IsWindow, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QWidget>(o)->setWindowTitle(v.toString()); }},
    {"Caption", Is<QGroupBox>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QGroupBox>(o)->setTitle(AccelCaption(v)); }},
    {"Caption", Is<QLabel>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QLabel>(o)->setText(v.toString()); }},
    {"Caption", Is<QAbstractButton>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QAbstractButton>(o)->setText(AccelCaption(v)); }},
    {"Caption", Is<QAction>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QAction>(o)->setText(AccelCaption(v)); }},
    {"Hint", Is<QWidget>, ValueKind::Text,
     [](QObject* o, const QVariant& v) {
         As<QWidget>(o)->setToolTip(v.toString());
         As<QWidget>(o)->setStatusTip(v.toString());
     }},
    {"Hint", Is<QAction>, ValueKind::Text,
     [](QObject* o, const QVariant& v) {
         As<QAction>(o)->setToolTip(v.toString());
         As<QAction>(o)->setStatusTip(v.toString());
     }},
    {"Text", Is<QLineEdit>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QLineEdit>(o)->setText(v.toString()); }},
    {"Text", Is<QComboBox>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QComboBox>(o)->setCurrentText(v.toString()); }},
    {"Text", Is<QPlainTextEdit>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QPlainTextEdit>(o)->setPlainText(v.toString()); }},
    {"Text", Is<QTextEdit>, ValueKind::Text,
     [](QObject* o, const QVariant& v) { As<QTextEdit>(o)->setPlainText(v.toString()); }},
    {"Checked", Is<QAbstractButton>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QAbstractButton>(o)->setChecked(v.toBool()); }},
    {"Checked", Is<QAction>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QAction>(o)->setChecked(v.toBool()); }},
    {"Enabled", Is<QWidget>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QWidget>(o)->setEnabled(v.toBool()); }},
    {"Enabled", Is<QAction>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QAction>(o)->setEnabled(v.toBool()); }},
    {"Visible", Is<QWidget>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QWidget>(o)->setVisible(v.toBool()); }},
    {"Visible", Is<QAction>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QAction>(o)->setVisible(v.toBool()); }},
    {"Left", Is<QWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) { SetGeometryPart(o, 0, v.toInt()); }},
    {"Top", Is<QWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) { SetGeometryPart(o, 1, v.toInt()); }},
    {"Width", Is<QWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) { SetGeometryPart(o, 2, v.toInt()); }},
    {"Height", Is<QWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) { SetGeometryPart(o, 3, v.toInt()); }},
    {"Alignment", Is<QLabel>, ValueKind::HorizontalAlignment,
     [](QObject* o, const QVariant& v) {
         SetAlignment(o, Qt::Alignment(v.toInt()), Qt::AlignVertical_Mask);
     }},
    {"Alignment", Is<QLineEdit>, ValueKind::HorizontalAlignment,
     [](QObject* o, const QVariant& v) {
         SetAlignment(o, Qt::Alignment(v.toInt()), Qt::AlignVertical_Mask);
     }},
    {"Layout", Is<QLabel>, ValueKind::VerticalAlignment,
     [](QObject* o, const QVariant& v) {
         SetAlignment(o, Qt::Alignment(v.toInt()), Qt::AlignHorizontal_Mask);
     }},
    {"WordWrap", Is<QLabel>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QLabel>(o)->setWordWrap(v.toBool()); }},
    {"ReadOnly", Is<QLineEdit>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QLineEdit>(o)->setReadOnly(v.toBool()); }},
    {"ReadOnly", Is<QPlainTextEdit>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QPlainTextEdit>(o)->setReadOnly(v.toBool()); }},
    {"ReadOnly", Is<QTextEdit>, ValueKind::Boolean,
     [](QObject* o, const QVariant& v) { As<QTextEdit>(o)->setReadOnly(v.toBool()); }},
    {"MaxLength", Is<QLineEdit>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) {
         // Zero or less means no limit of its own and gives 32767, QLineEdit's default; passing 0
         // on would bar all typing. A value of 20 is used as it is.
         As<QLineEdit>(o)->setMaxLength(v.toInt() > 0 ? v.toInt() : 32767);
     }},
    {"ItemIndex", Is<QComboBox>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) {
         auto* c = As<QComboBox>(o);
         // -1 clears the selection and the highest index is count() - 1: with three entries, 2 is
         // taken and 3 ignored. Attributes run before an Items child of the same element, so the
         // count is that of the entries already there.
         if (v.toInt() >= -1 && v.toInt() < c->count()) c->setCurrentIndex(v.toInt());
     }},
    {"ItemIndex", Is<QListWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) {
         // The same range as for the combo box; -1 leaves no current row.
         auto* l = As<QListWidget>(o);
         if (v.toInt() >= -1 && v.toInt() < l->count()) l->setCurrentRow(v.toInt());
     }},
    {"ShortCut", Is<QAction>, ValueKind::ShortCut,
     [](QObject* o, const QVariant& v) { As<QAction>(o)->setShortcut(v.value<QKeySequence>()); }},
    {"ShortCut", Is<QAbstractButton>, ValueKind::ShortCut,
     [](QObject* o, const QVariant& v) { As<QAbstractButton>(o)->setShortcut(v.value<QKeySequence>()); }},
    {"Tag", IsAnyObject, ValueKind::Integer,
     [](QObject* o, const QVariant& v) { o->setProperty("Tag", v.toInt()); }},
    {"Title", Is<QGuiApplication>, ValueKind::Text,
     [](QObject*, const QVariant& v) { QGuiApplication::setApplicationDisplayName(v.toString()); }},
};

// An empty result means the text does not fit the kind; the caller then leaves the property as it
// is.
std::optional<QVariant> Convert(ValueKind kind, const QString& value) {
    switch (kind) {
        case ValueKind::Text:
            return QVariant(ExpandLineBreaks(value));
        case ValueKind::Integer:
            if (const auto v = ToInteger(value)) return QVariant(*v);
            return std::nullopt;
        case ValueKind::Boolean:
            if (const auto v = lang::ToBoolean(value)) return QVariant(*v);
            return std::nullopt;
        case ValueKind::HorizontalAlignment:
            if (const auto v = lang::ToHorizontalAlignment(value)) return QVariant(int(*v));
            return std::nullopt;
        case ValueKind::VerticalAlignment:
            if (const auto v = lang::ToVerticalAlignment(value)) return QVariant(int(*v));
            return std::nullopt;
        case ValueKind::ShortCut:
            if (const auto v = lang::ToShortCut(value)) return QVariant::fromValue(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

// Attributes outside the table may still name a text property by its Qt name.
void SetQtTextProperty(QObject* o, const QString& name, const QString& value) {
    // The meta object lists inherited properties as well, so accessibleName, which belongs to
    // QWidget, can be set on a label.
    const QMetaObject* meta = o->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!SameName(QLatin1String(p.name()), name)) continue;
        if (p.isWritable() && p.metaType() == QMetaType::fromType<QString>() &&
            qstrcmp(p.name(), "objectName") != 0)
            p.write(o, ExpandLineBreaks(value));
        return;
    }
}

// The application object takes only what the table gives it: its Qt properties (its name,
// for one) also decide where settings and data are looked for.
void ApplyAttribute(QObject* o, const QString& name, const QString& value, bool tableOnly) {
    // An element's name says which object it is for. It must not rename that object, or the next
    // load would no longer find the control.
    if (SameName(name, u"Name") || SameName(name, u"objectName")) return;
    // Remembers that the table knows the name, even if no row takes this class. Text on a QLabel,
    // say, matches rows for edits and combo boxes only, so it is dropped rather than written to
    // the label's Qt property text.
    bool named = false;
    for (const PropertyRule& rule : kRules) {
        if (!SameName(QLatin1String(rule.name), name)) continue;
        named = true;
        if (!rule.accepts(o)) continue;
        // A value that does not convert also ends the search; no later row is tried with it.
        if (const auto v = Convert(rule.kind, value)) rule.set(o, *v);
        return;
    }
    if (!tableOnly && !named) SetQtTextProperty(o, name, value);
}

}  // namespace

void ApplyLanguageAttributes(QObject* object, const LanguageElement& element) {
    // Of the rows in the table, Title and Tag are the ones an application object can match.
    const bool tableOnly = qobject_cast<QCoreApplication*>(object) != nullptr;
    for (const auto& [name, value] : element.attributes) ApplyAttribute(object, name, value, tableOnly);
}

// Keep these tests in step with the Caption rows: a menu and a tab page must be asked before the
// window and the plain classes. Otherwise a QMenu, itself a window, would give its window title
// instead of its menu title.
QString CaptionOf(const QObject* o) {
    int i = 0;
    if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (QTabWidget* tabs = TabWidgetOfPage(o, &i)) return tabs->tabText(i);
    if (IsWindow(o)) return static_cast<const QWidget*>(o)->windowTitle();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
    // Reached by other classes and also by a null object, which fails each of the casts above.
    return {};
}

}  // namespace kelmora
