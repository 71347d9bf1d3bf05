/*
 * Loads the stored game account into the form whenever the window is shown, and turns the form
 * into a game start. Showing the window runs FormActivate; both buttons write the account back
 * through StoreAccount, and the connect button then goes on to gather the launch inputs, plan the
 * launch and start it. The server to join is not entered here but taken from
 * session_.joinParameters, so it has to be set before the click. A connect click ends in one of
 * two signals, gameStarted or launchRefused.
 */
#include "community/ui/login_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/conversion.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "community/game_launcher.h"
#include "community/login_account.h"
#include "session/session.h"
#include "common/ui/named_label.h"

namespace kelmora {

// The environment is copied at construction; later changes to the process environment reach a
// launch only through setEnvironment.
TLogin::TLogin(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), environment_(QProcessEnvironment::systemEnvironment()) {
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login"));

    Ed_nickname = new QLineEdit(this);
    Ed_nickname->setObjectName(QStringLiteral("Ed_nickname"));
    Ed_password = new QLineEdit(this);
    Ed_password->setObjectName(QStringLiteral("Ed_password"));
    Ed_password->setEchoMode(QLineEdit::Password);
    RB_savedata = new QCheckBox(QStringLiteral(" &Save data"), this);
    RB_savedata->setObjectName(QStringLiteral("RB_savedata"));

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->addWidget(NamedLabel(QStringLiteral("La_Nickname"), QStringLiteral("Nickname:"), this), 0, 0);
    grid->addWidget(Ed_nickname, 0, 1);
    grid->addWidget(NamedLabel(QStringLiteral("La_Password"), QStringLiteral("Password:"), this), 1, 0);
    grid->addWidget(Ed_password, 1, 1);
    grid->addWidget(RB_savedata, 2, 1);

    auto* connectButton = new QPushButton(QStringLiteral("C&onnect"), this);
    connectButton->setObjectName(QStringLiteral("Bu_Connect"));
    connectButton->setDefault(true);
    auto* closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("Bu_close"));
    connect(connectButton, &QPushButton::clicked, this, &TLogin::Bu_ConnectClick);
    connect(closeButton, &QPushButton::clicked, this, &TLogin::Bu_closeClick);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(320, 160);
}

void TLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

// The three widgets are set together and only once the read has succeeded, so the form does not
// mix old and new values.
void TLogin::FormActivate() {
    Ed_nickname->setFocus();
    try {
        // Without a settings file the fields keep what they held.
        if (const auto account = ReadGameAccount(session_.config)) {
            Ed_nickname->setText(account->nickname);
            Ed_password->setText(account->password);
            RB_savedata->setChecked(account->save);
        }
    } catch (const ConversionError& e) {
        // The exception leaves the read before any field is touched, so the former contents stay.
        session_.messages.showMessage(MessageType::Error, e.message());
    }
}

// The checkbox state travels with both texts, so an unticked box still reaches StoreGameAccount,
// which then has the clearing to do. Both callers ignore the result: a failed write stops neither
// the launch nor the closing.
bool TLogin::StoreAccount() {
    try {
        StoreGameAccount(session_.config, {RB_savedata->isChecked(), Ed_nickname->text(), Ed_password->text()});
        return true;
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
        return false;
    }
}

void TLogin::Bu_ConnectClick() {
    // The account is stored first, so it is kept even when the game cannot be started.
    StoreAccount();
    const GameLaunchInputs inputs =
        ReadLaunchInputs(session_.config, session_.settings.startparameter, environment_);
    // Nickname and password come from the fields, not from the file, so the launch does not depend
    // on the account having been saved.
    const GameLaunchPlan plan =
        PlanGameLaunch(inputs, session_.joinParameters, Ed_nickname->text(), Ed_password->text());
    // From here an empty text means success. A plan without a launch must therefore bring a
    // problem text, or gameStarted would be emitted although nothing ran.
    QString problem = plan.problem;
    if (plan.launch) problem = StartGame(*plan.launch);
    // The form is closed before the outcome is reported, whichever way it went.
    close();
    if (problem.isEmpty()) {
        Q_EMIT gameStarted();
    } else {
        session_.messages.showMessage(MessageType::Error, problem);
        Q_EMIT launchRefused(problem);
    }
}

// Storing is tied to the buttons: closing by the window frame writes nothing, and the next showing
// reads the stored account over what was typed.
void TLogin::Bu_closeClick() {
    StoreAccount();
    close();
}

}  // namespace kelmora
