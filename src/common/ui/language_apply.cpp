#include "common/ui/language_apply.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVariant>
#include <optional>

#include "common/ui/captions.h"
#include "common/conversion.h"

namespace kelmora {

namespace {

bool SameName(QAnyStringView a, QAnyStringView b) {
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

// --- Values ---------------------------------------------------------------------------------

std::optional<int> ToInteger(const QString& text) {
    try {
        return StrictToInt(text.trimmed());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<bool> ToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (SameName(t, u"True") || t == u"1") return true;
    if (SameName(t, u"False") || t == u"0") return false;
    return std::nullopt;
}

// An enumeration value given by name (letter case ignored) or by its number.
std::optional<int> ToEnumeration(const QString& text, std::initializer_list<const char*> names) {
    const QString t = text.trimmed();
    int i = 0;
    for (const char* name : names) {
        if (SameName(t, QLatin1String(name))) return i;
        ++i;
    }
    const auto n = ToInteger(t);
    if (n && *n >= 0 && *n < int(names.size())) return n;
    return std::nullopt;
}

std::optional<Qt::Alignment> ToHorizontalAlignment(const QString& text) {
    const auto v = ToEnumeration(text, {"taLeftJustify", "taRightJustify", "taCenter"});
    if (!v) return std::nullopt;
    static const Qt::Alignment kValues[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    return kValues[*v];
}

std::optional<Qt::Alignment> ToVerticalAlignment(const QString& text) {
    const auto v = ToEnumeration(text, {"tlTop", "tlCenter", "tlBottom"});
    if (!v) return std::nullopt;
    static const Qt::Alignment kValues[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kValues[*v];
}

// Members of a set, separated by commas, optionally inside square brackets.
std::optional<QStringList> ToSetMembers(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(u'[') != t.endsWith(u']')) return std::nullopt;
    if (t.startsWith(u'[')) t = t.mid(1, t.size() - 2);
    QStringList members;
    for (const QString& m : t.split(u',')) {
        const QString name = m.trimmed();
        if (!name.isEmpty())
            members << name;
        else if (!t.trimmed().isEmpty())
            return std::nullopt;  // "a,,b"
    }
    return members;
}

// The classic numeric shortcut: modifier bits above the low byte, a virtual key code in it.
std::optional<QKeySequence> NumericShortCut(int value) {
    if (value == 0) return QKeySequence();
    if (value < 0 || (value & ~0xE0FF) != 0) return std::nullopt;
    const int vk = value & 0xFF;
    int key = 0;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        key = vk;  // Qt's key codes for digits and letters are their ASCII codes
    } else if (vk >= 0x70 && vk <= 0x87) {
        key = Qt::Key_F1 + (vk - 0x70);
    } else {
        static const QHash<int, int> kKeys = {
            {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},
            {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},  {0x21, Qt::Key_PageUp},
            {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},    {0x24, Qt::Key_Home},
            {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
            {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
        };
        key = kKeys.value(vk, 0);
    }
    if (key == 0) return std::nullopt;
    int modifiers = 0;
    if (value & 0x2000) modifiers |= Qt::SHIFT;
    if (value & 0x4000) modifiers |= Qt::CTRL;
    if (value & 0x8000) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

std::optional<QKeySequence> ToShortCut(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QKeySequence();
    if (const auto n = ToInteger(t)) return NumericShortCut(*n);
    // The classic key names that Qt spells differently.
    QString name = t;
    name.replace(QRegularExpression(QStringLiteral("\\bBkSp\\b"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("Backspace"));
    name.replace(QRegularExpression(QStringLiteral("\\bPgDn\\b"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("PgDown"));
    const QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (seq.isEmpty() || seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return std::nullopt;
    return seq;
}

// A colour by its classic name or as a number $00BBGGRR (decimal, "$" or "0x" hexadecimal).
std::optional<QColor> ToColor(const QString& text) {
    static const QHash<QString, QRgb> kNames = {
        {"clblack", 0x000000},      {"clmaroon", 0x800000},  {"clgreen", 0x008000}, {"clolive", 0x808000},
        {"clnavy", 0x000080},       {"clpurple", 0x800080},  {"clteal", 0x008080},  {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0},     {"clred", 0xFF0000},     {"cllime", 0x00FF00},  {"clyellow", 0xFFFF00},
        {"clblue", 0x0000FF},       {"clfuchsia", 0xFF00FF}, {"claqua", 0x00FFFF},  {"clwhite", 0xFFFFFF},
        {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xA6CAF0}, {"clcream", 0xFFFBF0}, {"clmedgray", 0xA0A0A4},
    };
    const QString t = text.trimmed();
    if (const auto it = kNames.find(t.toLower()); it != kNames.end()) return QColor(*it);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (const auto n = ToInteger(t))
        v = *n, ok = true;
    // Negative values and the high byte name system colours, which have no fixed value.
    if (!ok || v < 0 || v > 0xFFFFFF) return std::nullopt;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Entries of a list given as character data: one a line; a final line break ends the last
// entry rather than starting an empty one.
QStringList SplitEntries(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// --- Class tests ----------------------------------------------------------------------------

template <class T>
bool Is(const QObject* o) {
    return qobject_cast<const T*>(o) != nullptr;
}

bool IsAnyObject(const QObject*) { return true; }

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

bool IsWindow(const QObject* o) {
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && w->isWindow();
}

template <class T>
T* As(QObject* o) {
    return static_cast<T*>(o);
}

// --- The mapping table ----------------------------------------------------------------------

enum class ValueKind { Text, Integer, Boolean, HorizontalAlignment, VerticalAlignment, ShortCut };

struct PropertyRule {
    const char* name;  // the property's name in language files
    bool (*accepts)(const QObject*);
    ValueKind kind;
    void (*set)(QObject*, const QVariant&);
};

void SetGeometryPart(QObject* o, int part, int v) {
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
         As<QLineEdit>(o)->setMaxLength(v.toInt() > 0 ? v.toInt() : 32767);
     }},
    {"ItemIndex", Is<QComboBox>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) {
         auto* c = As<QComboBox>(o);
         if (v.toInt() >= -1 && v.toInt() < c->count()) c->setCurrentIndex(v.toInt());
     }},
    {"ItemIndex", Is<QListWidget>, ValueKind::Integer,
     [](QObject* o, const QVariant& v) {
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

std::optional<QVariant> Convert(ValueKind kind, const QString& value) {
    switch (kind) {
        case ValueKind::Text:
            return QVariant(ExpandLineBreaks(value));
        case ValueKind::Integer:
            if (const auto v = ToInteger(value)) return QVariant(*v);
            return std::nullopt;
        case ValueKind::Boolean:
            if (const auto v = ToBoolean(value)) return QVariant(*v);
            return std::nullopt;
        case ValueKind::HorizontalAlignment:
            if (const auto v = ToHorizontalAlignment(value)) return QVariant(int(*v));
            return std::nullopt;
        case ValueKind::VerticalAlignment:
            if (const auto v = ToVerticalAlignment(value)) return QVariant(int(*v));
            return std::nullopt;
        case ValueKind::ShortCut:
            if (const auto v = ToShortCut(value)) return QVariant::fromValue(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

// Attributes outside the table may still name a text property by its Qt name.
void SetQtTextProperty(QObject* o, const QString& name, const QString& value) {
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
    if (SameName(name, u"Name") || SameName(name, u"objectName")) return;
    bool named = false;
    for (const PropertyRule& rule : kRules) {
        if (!SameName(QLatin1String(rule.name), name)) continue;
        named = true;
        if (!rule.accepts(o)) continue;
        if (const auto v = Convert(rule.kind, value)) rule.set(o, *v);
        return;
    }
    if (!tableOnly && !named) SetQtTextProperty(o, name, value);
}

// --- Lists ----------------------------------------------------------------------------------

// A list of texts of one of the standard widgets.
struct TextList {
    std::function<int()> count;
    std::function<void(int, const QString&)> set;
    std::function<void(const QStringList&)> replace;
};

QStringList PlainLines(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

std::optional<TextList> TextListOf(QObject* o) {
    if (auto* c = qobject_cast<QComboBox*>(o)) {
        return TextList{[c] { return c->count(); }, [c](int i, const QString& s) { c->setItemText(i, s); },
                        [c](const QStringList& l) {
                            const int current = c->currentIndex();
                            c->clear();
                            c->addItems(l);
                            if (current < c->count()) c->setCurrentIndex(current);
                        }};
    }
    if (auto* w = qobject_cast<QListWidget*>(o)) {
        return TextList{[w] { return w->count(); }, [w](int i, const QString& s) { w->item(i)->setText(s); },
                        [w](const QStringList& l) {
                            w->clear();
                            w->addItems(l);
                        }};
    }
    // Memo lines: both plain-text editors keep them as their text.
    auto memoLines = [](auto* e) {
        return TextList{[e] { return int(PlainLines(e->toPlainText()).size()); },
                        [e](int i, const QString& s) {
                            QStringList lines = PlainLines(e->toPlainText());
                            lines[i] = s;
                            e->setPlainText(lines.join(u'\n'));
                        },
                        [e](const QStringList& l) { e->setPlainText(l.join(u'\n')); }};
    };
    if (auto* e = qobject_cast<QPlainTextEdit*>(o)) return memoLines(e);
    if (auto* e = qobject_cast<QTextEdit*>(o)) return memoLines(e);
    if (auto* g = qobject_cast<QGroupBox*>(o)) {
        // A radio group: its items are its radio buttons, in the order they were created.
        const QList<QRadioButton*> buttons = g->findChildren<QRadioButton*>();
        if (buttons.isEmpty()) return std::nullopt;
        return TextList{[buttons] { return int(buttons.size()); },
                        [buttons](int i, const QString& s) { buttons[i]->setText(s); },
                        [buttons](const QStringList& l) {
                            for (int i = 0; i < buttons.size() && i < l.size(); ++i)
                                buttons[i]->setText(l[i]);
                        }};
    }
    return std::nullopt;
}

void ApplyTextList(const TextList& list, const LanguageElement& element) {
    if (element.hasCharacterData()) list.replace(SplitEntries(element.text));
    for (const auto& entry : element.children) {
        const auto index = entry.attribute(u"Index");
        const auto value = entry.attribute(u"Value");
        if (!index || !value) continue;
        const auto i = ToInteger(*index);
        if (!i || *i < 0 || *i >= list.count()) continue;
        list.set(*i, *value);
    }
}

// Rows of a list view: row caption in column 0, sub-item n in column n.
void ApplyListViewRows(QObject* o, const LanguageElement& element) {
    auto* tree = qobject_cast<QTreeWidget*>(o);
    auto* table = qobject_cast<QTableWidget*>(o);
    for (const auto& entry : element.children) {
        const auto index = entry.attribute(u"Index");
        const auto value = entry.attribute(u"Value");
        if (!index || !value) continue;
        const auto row = ToInteger(*index);
        if (!row || *row < 0) continue;
        const auto columnText = entry.attribute(u"Column");
        if (!columnText) {
            // A tree's nodes, counted through the whole tree in display order.
            if (!tree || !tree->rootIsDecorated()) continue;
            int n = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it, ++n) {
                if (n == *row) {
                    (*it)->setText(0, *value);
                    break;
                }
            }
            continue;
        }
        const auto column = ToInteger(*columnText);
        if (!column || *column < 0) continue;
        if (tree) {
            if (*row >= tree->topLevelItemCount() || *column >= tree->columnCount()) continue;
            tree->topLevelItem(*row)->setText(*column, *value);
        } else if (table) {
            if (*row >= table->rowCount() || *column >= table->columnCount()) continue;
            QTableWidgetItem* item = table->item(*row, *column);
            if (!item) table->setItem(*row, *column, item = new QTableWidgetItem);
            item->setText(*value);
        }
    }
}

// Columns of a tree view over a model of its own: the caption goes to the model's header
// data, the width to the view.
void ApplyModelColumns(QTreeView* view, const LanguageElement& element) {
    QAbstractItemModel* model = view->model();
    if (!model) return;
    for (const auto& entry : element.children) {
        const auto index = entry.attribute(u"Index");
        const auto i = index ? ToInteger(*index) : std::nullopt;
        if (!i || *i < 0 || *i >= model->columnCount()) continue;
        if (const auto caption = entry.attribute(u"Caption"))
            model->setHeaderData(*i, Qt::Horizontal, ExpandLineBreaks(*caption), Qt::DisplayRole);
        if (const auto width = entry.attribute(u"Width"); width && ToInteger(*width) && *ToInteger(*width) >= 0)
            view->setColumnWidth(*i, *ToInteger(*width));
    }
}

void ApplyColumns(QObject* o, const LanguageElement& element) {
    auto* tree = qobject_cast<QTreeWidget*>(o);
    auto* table = qobject_cast<QTableWidget*>(o);
    if (!tree && !table) {
        if (auto* view = qobject_cast<QTreeView*>(o)) ApplyModelColumns(view, element);
        return;
    }
    const int columns = tree ? tree->columnCount() : table->columnCount();
    for (const auto& entry : element.children) {
        const auto index = entry.attribute(u"Index");
        const auto i = index ? ToInteger(*index) : std::nullopt;
        if (!i || *i < 0 || *i >= columns) continue;
        for (const auto& [name, value] : entry.attributes) {
            if (SameName(name, u"Caption")) {
                const QString caption = ExpandLineBreaks(value);
                if (tree) {
                    tree->headerItem()->setText(*i, caption);
                } else {
                    QTableWidgetItem* h = table->horizontalHeaderItem(*i);
                    if (!h) table->setHorizontalHeaderItem(*i, h = new QTableWidgetItem);
                    h->setText(caption);
                }
            } else if (SameName(name, u"Width")) {
                const auto w = ToInteger(value);
                if (!w || *w < 0) continue;
                tree ? tree->setColumnWidth(*i, *w) : table->setColumnWidth(*i, *w);
            } else if (SameName(name, u"Alignment")) {
                const auto a = ToHorizontalAlignment(value);
                if (!a) continue;
                const Qt::Alignment align = *a | Qt::AlignVCenter;
                if (tree) {
                    tree->headerItem()->setTextAlignment(*i, align);
                    for (int r = 0; r < tree->topLevelItemCount(); ++r)
                        tree->topLevelItem(r)->setTextAlignment(*i, align);
                } else {
                    if (QTableWidgetItem* h = table->horizontalHeaderItem(*i)) h->setTextAlignment(align);
                    for (int r = 0; r < table->rowCount(); ++r)
                        if (QTableWidgetItem* item = table->item(r, *i)) item->setTextAlignment(align);
                }
            }
        }
    }
}

// --- Font -----------------------------------------------------------------------------------

void ApplyFont(QObject* o, const LanguageElement& element) {
    auto* widget = qobject_cast<QWidget*>(o);
    auto* action = qobject_cast<QAction*>(o);
    if (!widget && !action) return;
    QFont font = widget ? widget->font() : action->font();
    std::optional<QColor> color;
    // Attributes first, then child elements that hold a value as their text.
    QList<std::pair<QString, QString>> values = element.attributes;
    for (const auto& c : element.children) values.append({c.name, c.text.trimmed()});
    for (const auto& [name, value] : values) {
        if (SameName(name, u"Name")) {
            if (!value.trimmed().isEmpty()) font.setFamily(value.trimmed());
        } else if (SameName(name, u"Size")) {
            if (const auto s = ToInteger(value); s && *s > 0) font.setPointSize(*s);
        } else if (SameName(name, u"Height")) {
            if (const auto h = ToInteger(value); h && *h != 0) font.setPixelSize(std::abs(*h));
        } else if (SameName(name, u"Style")) {
            const auto members = ToSetMembers(value);
            if (!members) continue;
            bool bold = false, italic = false, underline = false, strikeOut = false, known = true;
            for (const QString& m : *members) {
                if (SameName(m, u"fsBold"))
                    bold = true;
                else if (SameName(m, u"fsItalic"))
                    italic = true;
                else if (SameName(m, u"fsUnderline"))
                    underline = true;
                else if (SameName(m, u"fsStrikeOut"))
                    strikeOut = true;
                else
                    known = false;
            }
            if (!known) continue;
            font.setBold(bold);
            font.setItalic(italic);
            font.setUnderline(underline);
            font.setStrikeOut(strikeOut);
        } else if (SameName(name, u"Color")) {
            if (const auto c = ToColor(value)) color = c;
        }
    }
    if (action) {
        action->setFont(font);
        return;
    }
    widget->setFont(font);
    if (color) {
        QPalette p = widget->palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, *color);
        widget->setPalette(p);
    }
}

// A child element of a control element: a list or object property of that control.
void ApplyPropertyElement(QObject* o, const LanguageElement& element) {
    if (element.is(u"Items") || element.is(u"Lines")) {
        if (qobject_cast<QTreeWidget*>(o) || qobject_cast<QTableWidget*>(o)) {
            if (element.is(u"Items")) ApplyListViewRows(o, element);
        } else if (const auto list = TextListOf(o)) {
            ApplyTextList(*list, element);
        }
    } else if (element.is(u"Columns")) {
        ApplyColumns(o, element);
    } else if (element.is(u"Font")) {
        ApplyFont(o, element);
    }
}

// True unless the object lies inside another window parented to this one (a dialog owned by
// the main window has controls of its own, reached through its own element). Menus pop up as
// windows of their own but belong to the window of their menu bar.
bool InWindow(const QObject* o, const QWidget* window) {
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

void ApplyLanguageAttributes(QObject* object, const LanguageElement& element) {
    const bool tableOnly = qobject_cast<QCoreApplication*>(object) != nullptr;
    for (const auto& [name, value] : element.attributes) ApplyAttribute(object, name, value, tableOnly);
}

void ApplyLanguageToControl(QObject* control, const LanguageElement& element) {
    ApplyLanguageAttributes(control, element);
    for (const auto& child : element.children) ApplyPropertyElement(control, child);
}

void ApplyLanguageToWindow(QWidget* window, const LanguageElement& element) {
    ApplyLanguageAttributes(window, element);
    const QHash<QString, QObject*> byName = NamedDescendants(window);
    for (const auto& child : element.children) {
        if (QObject* control = byName.value(child.name.toLower()))
            ApplyLanguageToControl(control, child);
        else
            ApplyPropertyElement(window, child);
    }
}

QString CaptionOf(const QObject* o) {
    int i = 0;
    if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (QTabWidget* tabs = TabWidgetOfPage(o, &i)) return tabs->tabText(i);
    if (IsWindow(o)) return static_cast<const QWidget*>(o)->windowTitle();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
    return {};
}

void FollowOverviewCaptions(QWidget* mainWindow) {
    if (!mainWindow) return;
    const QHash<QString, QObject*> byName = NamedDescendants(mainWindow);
    auto* selector = qobject_cast<QComboBox*>(byName.value(QStringLiteral("cb_topten")));
    if (!selector) return;
    const char* labels[] = {"la_ovglobal", "la_ovcommander", "la_ovteam", "la_ovcombat"};
    for (int i = 0; i < 4 && i < selector->count(); ++i) {
        if (QObject* label = byName.value(QLatin1String(labels[i])))
            selector->setItemText(i, CaptionOf(label));
    }
}

WidgetLanguageTarget::WidgetLanguageTarget(const QList<QWidget*>& windows) : limited_(true) {
    for (QWidget* w : windows) windows_.append(w);
}

QList<QWidget*> WidgetLanguageTarget::windows() const {
    if (!limited_) return QApplication::topLevelWidgets();
    QList<QWidget*> alive;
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
    for (QWidget* w : windows())
        if (SameName(w->objectName(), u"MainForm")) FollowOverviewCaptions(w);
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

}  // namespace kelmora
