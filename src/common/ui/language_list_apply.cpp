/*
 * Applies the child elements that stand for list and object properties of a control: entries,
 * columns and fonts. ApplyLanguagePropertyElement chooses the path by element name and then by
 * widget class. Standard lists and memos are wrapped in a TextList, so one routine can serve them,
 * while trees, tables and model views have routines of their own because their entries need rows
 * or columns. Indexes and values are checked against the control before anything is written, and
 * an entry that does not fit is passed over.
 */
#include "common/ui/language_list_apply.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <functional>
#include <optional>

#include "common/ui/language_values.h"

namespace kelmora {

using lang::SameName;
using lang::ToInteger;

namespace {

// A list of texts of one of the standard widgets.
struct TextList {
    // set needs an index from 0 to count() - 1; the lambdas do not check it, so the caller must.
    // They hold plain widget pointers, which suits a TextList used and dropped within one call.
    std::function<int()> count;
    std::function<void(int, const QString&)> set;
    std::function<void(const QStringList&)> replace;
};

// Splitting an empty text would give one empty line, so an empty memo has to be treated apart to
// count 0 lines.
QStringList PlainLines(const QString& text) { return text.isEmpty() ? QStringList() : text.split(u'\n'); }

std::optional<TextList> TextListOf(QObject* o) {
    if (auto* c = qobject_cast<QComboBox*>(o)) {
        return TextList{[c] { return c->count(); }, [c](int i, const QString& s) { c->setItemText(i, s); },
                        [c](const QStringList& l) {
                            // clear() loses the selection, so its index is kept and set again if
                            // the new list reaches that far: index 2 returns with three entries,
                            // but not with two. An index of -1, no selection, is set back too.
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
                            // Captions change but the number of buttons does not: with three
                            // buttons and two lines the third keeps its caption, and surplus lines
                            // are dropped.
                            for (int i = 0; i < buttons.size() && i < l.size(); ++i)
                                buttons[i]->setText(l[i]);
                        }};
    }
    return std::nullopt;
}

void ApplyTextList(const TextList& list, const LanguageElement& element) {
    // Replacement goes first because count() is read afresh for each entry below: indexes are then
    // measured against the new list.
    if (element.hasCharacterData()) list.replace(lang::SplitEntries(element.text));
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
            // Nodes are numbered parent before children: with A holding A1 and A2, followed by B,
            // index 2 is A2 and 3 is B. Collapsed nodes count as well. An index past the last node
            // ends the loop with nothing set.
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
            // Entries with a Column address top-level rows, also in a widget shown as a tree.
            if (*row >= tree->topLevelItemCount() || *column >= tree->columnCount()) continue;
            tree->topLevelItem(*row)->setText(*column, *value);
        } else if (table) {
            if (*row >= table->rowCount() || *column >= table->columnCount()) continue;
            QTableWidgetItem* item = table->item(*row, *column);
            // A table cell has no item until one is set. The table takes ownership of the new one.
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
    // QTreeWidget is itself a QTreeView, so the item widgets must be ruled out before the model
    // path is taken.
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
                // This leaves out only the one attribute; the column's other attributes still
                // apply.
                if (!w || *w < 0) continue;
                tree ? tree->setColumnWidth(*i, *w) : table->setColumnWidth(*i, *w);
            } else if (SameName(name, u"Alignment")) {
                const auto a = lang::ToHorizontalAlignment(value);
                if (!a) continue;
                const Qt::Alignment align = *a | Qt::AlignVCenter;
                if (tree) {
                    tree->headerItem()->setTextAlignment(*i, align);
                    for (int r = 0; r < tree->topLevelItemCount(); ++r)
                        tree->topLevelItem(r)->setTextAlignment(*i, align);
                } else {
                    // Unlike a caption, an alignment creates no items; cells without one are
                    // passed over.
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
    // Starting from the current font keeps whatever the element does not mention.
    QFont font = widget ? widget->font() : action->font();
    std::optional<QColor> color;
    // Attributes first, then child elements that hold a value as their text.
    QList<std::pair<QString, QString>> values = element.attributes;
    // Values are applied in list order, so the child elements, added last, win: with Size 9 as
    // attribute and Size 10 as child, the font gets 10 points.
    for (const auto& c : element.children) values.append({c.name, c.text.trimmed()});
    for (const auto& [name, value] : values) {
        if (SameName(name, u"Name")) {
            if (!value.trimmed().isEmpty()) font.setFamily(value.trimmed());
        } else if (SameName(name, u"Size")) {
            if (const auto s = ToInteger(value); s && *s > 0) font.setPointSize(*s);
        } else if (SameName(name, u"Height")) {
            // A Height of -11 and one of 11 both give 11 pixels. QFont holds either a point or a
            // pixel size, so the later of Size and Height decides.
            if (const auto h = ToInteger(value); h && *h != 0) font.setPixelSize(std::abs(*h));
        } else if (SameName(name, u"Style")) {
            const auto style = lang::ToFontStyle(value);
            if (!style) continue;
            // All four flags are written, so a Style replaces the earlier one rather than adding
            // to it.
            font.setBold(style->bold);
            font.setItalic(style->italic);
            font.setUnderline(style->underline);
            font.setStrikeOut(style->strikeOut);
        } else if (SameName(name, u"Color")) {
            if (const auto c = lang::ToColor(value)) color = c;
        }
    }
    if (action) {
        action->setFont(font);
        return;
    }
    widget->setFont(font);
    if (color) {
        QPalette p = widget->palette();
        // Which role paints the text depends on the widget class: labels use WindowText, edits and
        // lists Text, buttons ButtonText.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, *color);
        widget->setPalette(p);
    }
}

}  // namespace

void ApplyLanguagePropertyElement(QObject* o, const LanguageElement& element) {
    if (element.is(u"Items") || element.is(u"Lines")) {
        // Trees and tables are taken out first, since their entries need a row and mostly a
        // column; a Lines element does nothing on them.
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

}  // namespace kelmora
