#pragma once
// The small building blocks of the options dialog's pages: named controls (the language files
// and tests reach every control by its objectName), a label that acts like a link, and a
// filter that makes Enter in a field press a button.
#include <QCheckBox>
#include <QComboBox>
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

// The choice of the statistics service: the names of the list, then the user's own address,
// then, while one is in use, the address given on the command line. The texts of the last two
// come from the language file as the properties customText and givenText.
class ServiceChoiceBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString customText READ customText WRITE setCustomText)
    Q_PROPERTY(QString givenText READ givenText WRITE setGivenText)
public:
    explicit ServiceChoiceBox(QWidget* parent);
    // Fills the box: `names`, the own address and, with `given`, the given address.
    void setEntries(const QStringList& names, bool given);
    int entryCount() const { return entries_; }

    QString customText() const { return customText_; }
    void setCustomText(const QString& text);
    QString givenText() const { return givenText_; }
    void setGivenText(const QString& text);

private:
    int entries_ = 0;
    QString customText_ = QStringLiteral("Custom");
    QString givenText_ = QStringLiteral("Given on the command line");
};

}  // namespace kelmora::options_ui
