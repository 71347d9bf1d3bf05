#pragma once
// SB_Status: the main window's status bar. It holds one text of its own (initially
// "Kelmora"; the export steps write here too) and shows the hint of the control under the
// mouse over it while there is one.
#include <QLabel>
#include <QStatusBar>

namespace kelmora {

class StatusPanel : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    // The panel's own text before anything has been reported.
    static QString idleText() { return QStringLiteral("Kelmora"); }

    // The text shown now: the current hint, else the panel's own text.
    QString text() const;
    // The panel's own text, whether or not a hint covers it.
    QString ownText() const;
    void setText(const QString& text);
    void showHint(const QString& hint);

private:
    QLabel* label_;
};

// Routes hints: every control's hint (its toolTip) goes to the status panel while the mouse
// is over the control or one of its children without a hint of its own, and the tooltip
// itself stays up for 10 seconds.
class HintRouter : public QObject {
    Q_OBJECT
public:
    HintRouter(StatusPanel& panel, QObject* parent = nullptr);

    static constexpr int kHintDurationMs = 10000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString HintOf(QWidget* widget);
    StatusPanel& panel_;
};

}  // namespace kelmora
