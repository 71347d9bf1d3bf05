#pragma once
// TPaypal, the donation reminder "Support Kelmora, Soldier!": a picture that opens the
// donation page, a check box that turns the reminder off for later starts, and a close button.
#include <QWidget>

class QCheckBox;
class QPushButton;

namespace kelmora {

class Session;

class TPaypal : public QWidget {
    Q_OBJECT
public:
    explicit TPaypal(Session& session, QWidget* parent = nullptr);

    // Writes "General"/"showpaypalform" at once: off while the box is ticked.
    void RB_windowsshowClick();

Q_SIGNALS:
    // The window was closed; the main window takes the keyboard focus back.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Session& session_;
    QCheckBox* RB_windowsshow;
    QPushButton* Bu_Close;
};

}  // namespace kelmora
