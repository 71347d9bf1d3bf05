/*
 * Builds the plain named widgets of the options pages and gives the link label, Enter filter and
 * service box their behaviour. Each factory passes `parent` to Qt, which then owns the widget, and
 * returns the pointer for the page to keep or lay out. In ServiceChoiceBox, entries_ marks where
 * the listed names end, and both text setters find their item from it.
 */
#include "dialogs/ui/options_controls.h"

#include <QSignalBlocker>

#include <QEvent>
#include <QKeyEvent>

#include "common/ui/captions.h"

namespace kelmora::options_ui {

QLabel* Label(const char* name, const QString& text, QWidget* parent) {
    return Named(new QLabel(text, parent), name);
}

QGroupBox* Group(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QGroupBox(GroupTitleFromCaption(caption), parent), name);
}

QLineEdit* Edit(const char* name, QWidget* parent) { return Named(new QLineEdit(parent), name); }

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
    return Named(new QCheckBox(caption, parent), name);
}

ClickableLabel::ClickableLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::Link);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // An empty std::function throws when called, so it is tested first.
    if (isEnabled() && onClick_) onClick_();
}

bool EnterPresses::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            action_();
            // True ends the key press here, so it does not go on to a default button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

ServiceChoiceBox::ServiceChoiceBox(QWidget* parent) : QComboBox(parent) {}

void ServiceChoiceBox::setEntries(const QStringList& names, bool given) {
    // Refilling moves the current index; while blocked, the box sends no currentIndexChanged for
    // it.
    const QSignalBlocker block(this);
    clear();
    // With 3 names the custom text gets index 3 and the given text index 4.
    entries_ = static_cast<int>(names.size());
    addItems(names);
    addItem(customText_);
    if (given) addItem(givenText_);
}

void ServiceChoiceBox::setCustomText(const QString& text) {
    customText_ = text;
    // In a box not yet filled 0 < 0 fails, and the text waits in customText_ for setEntries.
    if (entries_ < count()) setItemText(entries_, text);
}

void ServiceChoiceBox::setGivenText(const QString& text) {
    givenText_ = text;
    if (entries_ + 1 < count()) setItemText(entries_ + 1, text);
}

}  // namespace kelmora::options_ui
