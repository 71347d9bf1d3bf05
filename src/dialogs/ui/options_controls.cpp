#include "dialogs/ui/options_controls.h"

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
    if (isEnabled() && onClick_) onClick_();
}

bool EnterPresses::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            action_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmora::options_ui
