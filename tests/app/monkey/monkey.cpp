/*
 * Carries out random user actions on Qt widgets, one per call of step(). A step serves an open
 * pop-up first, now and then asks for a change of faults, and otherwise picks a window from
 * roots() and rolls which kind of action to try on it. Each action picks a usable control,
 * describes what it is about to do and only then sends the events; false means no event was sent,
 * so step() can fall back to another action. All choices draw from the one generator passed in, so
 * the order and number of draws decide what a seed replays.
 */
#include "monkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>

namespace kelmora::monkey {

namespace {

// Texts longer than this arrive in one piece, as an input method or a paste delivers them;
// shorter ones key by key.
constexpr int kKeyedTextLimit = 60;
// useList() picks among the first rows only: in a list of 5000 rows it acts on rows 0 to 39.
constexpr int kListRowsTried = 40;

// Names the sample service knows, so that some lookups succeed.
const QStringList kKnownNames = {
    QStringLiteral("Havoc_Ranger"), QStringLiteral("Foo Bar"),     QStringLiteral("Foo"),
    QStringLiteral("J\u00e4ger"),   QStringLiteral("GeneralHavoc"), QStringLiteral("Ranger"),
    QStringLiteral("45012873"),     QStringLiteral("Rookie_Ranger"),
};
// Inputs that strain encoding, layout, escaping and number parsing: the emoji takes two UTF-16
// units, one text holds characters special to XML and to addresses, and the row of nines does not
// fit a signed 64-bit number.
const QStringList kOddTexts = {
    QStringLiteral("\u0414\u043c\u0438\u0442\u0440\u0438\u0439"),  // Cyrillic
    QStringLiteral("\u674e\u5c0f\u9f8d"),                            // Chinese
    QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),                // Arabic, right to left
    QStringLiteral("\u03a9\u03bc\u03ad\u03b3\u03b1 \u00df\u00c4\u00d6\u00dc"),
    QStringLiteral("\U0001F642 smile"),
    QStringLiteral("a'b\"c;<b>&amp;%20*?"),
    QStringLiteral("e\u0301\u0301\u0301"),  // combining marks
    QStringLiteral("-1"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("0"),
    QStringLiteral("1.5e9"),
};
// Each character here is a single UTF-16 unit, so picking one by index in randomText() cannot cut
// a surrogate pair in half.
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_- \u00e4\u00f6\u00fc\u0436\u4e2d");

// isVisible() is also false when a parent is hidden, so controls on a tab page that is not shown
// drop out. A widget without width or height has no point to click.
bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0; }

}  // namespace

// A null widget gives "(gone)". For a top-level widget window() is the widget itself, so its class
// name appears on both sides of "in".
QString Name(const QWidget* widget) {
    if (!widget) return QStringLiteral("(gone)");
    const QWidget* window = widget->window();
    QString where = window ? QString::fromLatin1(window->metaObject()->className()) : QString();
    if (window && !window->objectName().isEmpty()) where += u' ' + window->objectName();
    return QStringLiteral("%1 %2 in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), where);
}

// Keeps a reference to the generator, which must outlive the monkey; draws made elsewhere from the
// same generator change the monkey's choices too.
Monkey::Monkey(std::mt19937_64& random, MonkeyHooks hooks) : random_(random), hooks_(std::move(hooks)) {}

// For n of 0 or 1 the result is 0 and no number is drawn. below(0) is therefore not a valid index
// into an empty list; callers check for emptiness first, as pick() does.
int Monkey::below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<unsigned>(n)); }
bool Monkey::chance(int percent) { return below(100) < percent; }

// Nine waits in ten are 0 to 4 ms, nine in a hundred 5 to 104 ms, and one in a hundred 100 to 1499
// ms.
int Monkey::pause() {
    const int roll = below(1000);
    if (roll < 900) return below(5);
    if (roll < 990) return 5 + below(100);
    return 100 + below(1400);
}

// Rolls 5 to 7 share the default, so three texts in eight are known names and each other kind gets
// one in eight.
QString Monkey::randomText() {
    switch (below(8)) {
    case 0:
        return QString();
    case 1:
        return QString(1 + below(4), u' ');
    case 2: {
        QString digits;
        // The length, 1 to 12, is drawn once in the loop's initialiser. Leading zeros can occur.
        for (int i = 1 + below(12); i > 0; --i) digits += QChar(u'0' + below(10));
        return digits;
    }
    case 3:
        return kOddTexts.at(below(static_cast<int>(kOddTexts.size())));
    case 4: {
        QString text;
        // 200 to 4999 characters, above kKeyedTextLimit, so type() does not send this kind key by
        // key.
        for (int i = 200 + below(4800); i > 0; --i) text += kLetters.at(below(static_cast<int>(kLetters.size())));
        return text;
    }
    default:
        return kKnownNames.at(below(static_cast<int>(kKnownNames.size())));
    }
}

// A modal window blocks input to the others, so it is the only root while it is active. Pop-ups
// belong to actOnPopup() and tooltips take no input, so neither counts as a window. The result is
// empty when, for instance, the only window is minimised.
QList<QWidget*> Monkey::roots() {
    if (QWidget* modal = QApplication::activeModalWidget()) return {modal};
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || qobject_cast<QMenu*>(w)) continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        out << w;
    }
    return out;
}

// Usable widgets of type T in `root`, including `root` itself. findChildren() also descends into
// windows parented to `root`, such as a dialog; the window() comparison keeps their controls out.
// `root` must be a window, or no child would pass that comparison.
template <typename T>
QList<T*> Monkey::controls(QWidget* root) {
    QList<T*> out;
    if (auto* self = qobject_cast<T*>(root); self && Usable(self)) out << self;
    for (T* w : root->findChildren<T*>())
        if (Usable(w) && w->window() == root) out << w;
    return out;
}

void Monkey::step(const Describe& describe) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        actOnPopup(popup, describe);
        return;
    }
    // Two steps in a hundred change the service instead of touching a widget. This branch does not
    // call `describe`, so a caller that records steps has to notice the silence itself.
    if (chance(2)) {
        hooks_.changeFaults();
        return;
    }
    const QList<QWidget*> windows = roots();
    if (windows.isEmpty()) {
        // showNormal() brings back a hidden main window as well as a minimised one; without this
        // the monkey would have nothing left to act on.
        describe(QStringLiteral("show the main window again"));
        if (hooks_.mainWindow) {
            hooks_.mainWindow->showNormal();
            hooks_.mainWindow->activateWindow();
        }
        return;
    }
    QWidget* root = pick(windows);
    // The limits add up to 100: click 35, type 17, combo box 6, tab 9, list 13, menu 6, key 9,
    // close 5. A roll of 60 is past 58 and below 67, so it switches a tab.
    const int roll = below(100);
    bool done = false;
    if (roll < 35) done = click(root, describe);
    else if (roll < 52) done = type(root, describe);
    else if (roll < 58) done = chooseInCombo(root, describe);
    else if (roll < 67) done = switchTab(root, describe);
    else if (roll < 80) done = useList(root, describe);
    else if (roll < 86) done = openMenu(root, describe);
    else if (roll < 95) done = pressKey(root, describe);
    else done = closeWindow(root, describe);
    // pressKey() needs no control, so even a window without buttons gets an action. `root` is used
    // again only when the first try did nothing, since a completed action may have destroyed it.
    if (!done && !click(root, describe)) pressKey(root, describe);
}

// A menu gets a click on one of its entries in 85 cases of 100. The remaining cases, and pop-ups
// that are not menus, get keys. The keys may already have closed or deleted the pop-up, so at the
// end its address is compared with the active one before it is used.
void Monkey::actOnPopup(QWidget* popup, const Describe& describe) {
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        QList<QAction*> entries;
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty())
                entries << a;
        if (!entries.isEmpty() && chance(85)) {
            QAction* entry = pick(entries);
            describe(QStringLiteral("menu entry \"%1\" of %2").arg(entry->text(), Name(menu)));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            return;
        }
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : popup;
    if (chance(30)) {
        describe(QStringLiteral("Down and Return in pop-up %1").arg(Name(popup)));
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Return);
    } else {
        describe(QStringLiteral("Escape in pop-up %1").arg(Name(popup)));
        QTest::keyClick(target, Qt::Key_Escape);
    }
    // A pop-up that does not take the keys is closed as a click elsewhere would close it.
    if (QApplication::activePopupWidget() == popup) popup->close();
}

// QAbstractButton covers push buttons, tool buttons, check boxes and radio buttons. The
// description comes before the click because the click may open a modal box and return only when
// that closes, or may delete the button.
bool Monkey::click(QWidget* root, const Describe& describe) {
    QAbstractButton* button = pick(controls<QAbstractButton>(root));
    if (!button) return false;
    describe(QStringLiteral("click %1 \"%2\"").arg(Name(button), button->text()));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

// Works on writable fields only. The editor inside an editable combo box or a spin box is a
// QLineEdit child, so it is found here too.
bool Monkey::type(QWidget* root, const Describe& describe) {
    QList<QWidget*> fields;
    for (QLineEdit* e : controls<QLineEdit>(root))
        if (!e->isReadOnly()) fields << e;
    for (QPlainTextEdit* e : controls<QPlainTextEdit>(root))
        if (!e->isReadOnly()) fields << e;
    for (QTextEdit* e : controls<QTextEdit>(root))
        if (!e->isReadOnly()) fields << e;
    QWidget* field = pick(fields);
    if (!field) return false;
    const QString text = randomText();
    const bool enter = chance(40);
    // The record keeps the full length but only the first 24 characters. The texts go in through a
    // single arg() call, so a typed "%20" is not taken for a place marker.
    describe(QStringLiteral("type %1 characters \"%2\"%3 into %4")
                 .arg(text.size())
                 .arg(text.left(24), enter ? QStringLiteral(" and Return") : QString(), Name(field)));
    // The click or a key may run a handler that deletes the field; the guard then turns null, and
    // the action counts as done.
    QPointer<QWidget> guard(field);
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    if (!guard) return true;
    // Selecting everything first makes the new text replace the old content instead of joining it.
    // An empty text types nothing, so it needs the Delete key to clear the field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else if (text.size() > kKeyedTextLimit) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    } else {
        // Splitting by code point keeps the emoji together as one key event whose text has two
        // UTF-16 units.
        for (const char32_t c : text.toUcs4()) {
            if (!guard) return true;
            const QString one = QString::fromUcs4(&c, 1);
            // Qt's codes for letters and digits equal their upper-case ASCII codes: "a" gives
            // 0x41, Key_A, while the event's text stays "a". Characters other than these and the
            // blank arrive through their text alone.
            const Qt::Key key = c < 0x80 && QChar(c).isLetterOrNumber() ? Qt::Key(QChar(c).toUpper().unicode())
                                                                        : (c == u' ' ? Qt::Key_Space : Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Press, field, key, one, {});
            if (guard) QTest::sendKeyEvent(QTest::Release, field, key, one, {});
        }
    }
    if (enter && guard) QTest::keyClick(field, Qt::Key_Return);
    return true;
}

// A click opens the list and leaves it to the next step's actOnPopup(); otherwise a key goes to
// the closed combo box.
bool Monkey::chooseInCombo(QWidget* root, const Describe& describe) {
    QComboBox* combo = pick(controls<QComboBox>(root));
    if (!combo) return false;
    if (chance(15)) {
        describe(QStringLiteral("open the list of %1").arg(Name(combo)));
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        return true;
    }
    static const Qt::Key kKeys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    const Qt::Key key = kKeys[below(static_cast<int>(std::size(kKeys)))];
    // The key is recorded as its decimal Qt code: Key_Down, 0x01000015, appears as 16777237.
    describe(QStringLiteral("key %1 in %2 (at %3 of %4)").arg(key).arg(Name(combo)).arg(combo->currentIndex()).arg(combo->count()));
    QTest::keyClick(combo, key);
    return true;
}

bool Monkey::switchTab(QWidget* root, const Describe& describe) {
    QTabBar* bar = pick(controls<QTabBar>(root));
    if (!bar || bar->count() == 0) return false;
    const int index = below(bar->count());
    // A disabled or unplaced tab is not redrawn; false lets step() try a button instead.
    if (!bar->isTabEnabled(index) || bar->tabRect(index).isEmpty()) return false;
    describe(QStringLiteral("tab %1 \"%2\" of %3").arg(index).arg(bar->tabText(index), Name(bar)));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return true;
}

// Covers list, table and tree views, but only rows directly under the view's root index.
bool Monkey::useList(QWidget* root, const Describe& describe) {
    QAbstractItemView* view = pick(controls<QAbstractItemView>(root));
    if (!view || !view->model()) return false;
    QAbstractItemModel* model = view->model();
    const int rows = model->rowCount(view->rootIndex());
    const int columns = model->columnCount(view->rootIndex());
    if (rows <= 0 || columns <= 0) return false;
    const QModelIndex index = model->index(below(std::min(rows, kListRowsTried)), below(columns), view->rootIndex());
    // Scrolling must come before visualRect(), which answers in viewport coordinates for the
    // current scroll position. Hidden rows or columns still have no rectangle and give false.
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty() || !view->viewport()->rect().intersects(rect)) return false;
    // The centre of the visible part, not of the cell: a cell 900 pixels wide in a viewport of 300
    // is clicked at 149, since its own centre at 449 lies outside.
    const QPoint at = rect.intersected(view->viewport()->rect()).center();
    // Mouse events go to the viewport, which shows the items, and keys to the view. The viewport
    // is a child of the view, so its guard also tells whether the view still exists.
    QPointer<QWidget> viewport(view->viewport());
    switch (below(5)) {
    case 0:
    case 1:
        describe(QStringLiteral("click row %1 of %2").arg(index.row()).arg(Name(view)));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        break;
    case 2:
        describe(QStringLiteral("double-click row %1 of %2").arg(index.row()).arg(Name(view)));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        if (viewport) QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        break;
    case 3: {
        describe(QStringLiteral("context menu at row %1 of %2").arg(index.row()).arg(Name(view)));
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        if (!viewport) break;
        // The platform sends this event apart from the mouse events, so the right click alone
        // would not open a menu. If the handler runs the menu with exec(), the call returns only
        // when the menu closes.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        break;
    }
    default: {
        static const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Down, Qt::Key_End};
        const Qt::Key key = kKeys[below(static_cast<int>(std::size(kKeys)))];
        describe(QStringLiteral("key %1 at row %2 of %3").arg(key).arg(index.row()).arg(Name(view)));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        if (viewport) QTest::keyClick(view, key);
        break;
    }
    }
    return true;
}

// Only opens the menu; a later step chooses an entry once the menu is the active pop-up.
bool Monkey::openMenu(QWidget* root, const Describe& describe) {
    QMenuBar* bar = pick(controls<QMenuBar>(root));
    if (!bar) return false;
    QList<QAction*> menus;
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled() && !bar->actionGeometry(a).isEmpty()) menus << a;
    QAction* entry = pick(menus);
    if (!entry) return false;
    describe(QStringLiteral("open menu \"%1\" of %2").arg(entry->text(), Name(bar)));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
    return true;
}

// Does not fail, which makes it the last resort in step(). focusWidget() names the child that
// holds the focus within this window even if the window is not active.
bool Monkey::pressKey(QWidget* root, const Describe& describe) {
    static const Qt::Key kKeys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Space,
                                    Qt::Key_Delete, Qt::Key_F1,     Qt::Key_F5,   Qt::Key_Down,
                                    Qt::Key_Up,     Qt::Key_Backtab, Qt::Key_Enter};
    const Qt::Key key = kKeys[below(static_cast<int>(std::size(kKeys)))];
    QWidget* target = root->focusWidget() && root->focusWidget()->isVisible() ? root->focusWidget() : root;
    describe(QStringLiteral("key %1 to %2").arg(key).arg(Name(target)));
    QTest::keyClick(target, key);
    return true;
}

// With the main window as the only root, 5 rolls in 100 lead here and one in ten of those goes
// through: about one step in 200.
bool Monkey::closeWindow(QWidget* root, const Describe& describe) {
    if (root == hooks_.mainWindow) {
        // Closing the main window ends the program: only from the outermost event loop (no
        // modal window open, which a user could not get past), and rarely.
        if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1 || !chance(10))
            return false;
        describe(QStringLiteral("close the main window, start the program again"));
        // The hook may destroy the main window, so `root` must not be touched after this call.
        hooks_.restartProgram();
        return true;
    }
    describe(QStringLiteral("close window %1").arg(Name(root)));
    // A window may refuse its close event; the action counts as done either way.
    root->close();
    return true;
}

}  // namespace kelmora::monkey
