#pragma once
// TLogin, the window "Login": the game account's nickname and password, remembered in the
// settings file when asked to, and "Connect", which starts the game joined to the server of
// the join arguments.
#include <QProcessEnvironment>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kelmora {

class Session;

class TLogin : public QWidget {
    Q_OBJECT
public:
    explicit TLogin(Session& session, QWidget* parent = nullptr);

    // Prepares the window each time it is shown: focus, and the remembered account.
    void FormActivate();
    // Stores or clears the account, starts the game (or says why it cannot), closes.
    void Bu_ConnectClick();
    // Stores or clears the account and closes.
    void Bu_closeClick();

    // Where the Wine prefix and the launcher are looked up; the process environment by default.
    void setEnvironment(const QProcessEnvironment& environment) { environment_ = environment; }

Q_SIGNALS:
    // The game was started (the detached launcher is running).
    void gameStarted();
    // The game was not started; `reason` is the message shown.
    void launchRefused(const QString& reason);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // False when the settings file could not be written (already reported).
    bool StoreAccount();

    Session& session_;
    QProcessEnvironment environment_;
    QLineEdit* Ed_nickname;
    QLineEdit* Ed_password;
    QCheckBox* RB_savedata;
};

}  // namespace kelmora
