#pragma once
// The small building blocks of the options dialog's pages: named controls (the language files
// and tests reach every control by its objectName), a label that acts like a link, and a
// filter that makes Enter in a field press a button.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <functional>

namespace kelmora::options_ui {

template <typename W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Label(const char* name, const QString& text, QWidget* parent);
QGroupBox* Group(const char* name, const QString& caption, QWidget* parent);
QLineEdit* Edit(const char* name, QWidget* parent);
QCheckBox* Check(const char* name, const QString& caption, QWidget* parent);

// A label that acts like a link: underlined, a pointing hand, and a click runs `onClick`.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, std::function<void()> onClick, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};

// Enter in a field presses a button (the friend list's Add).
class EnterPresses : public QObject {
public:
    EnterPresses(std::function<void()> action, QObject* parent)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> action_;
};

}  // namespace kelmora::options_ui
