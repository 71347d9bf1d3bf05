/*
 * Builds a fixed-size window once and refreshes its changing parts each time it is shown. The
 * constructor creates the widgets and connects the buttons; showEvent then centres the window and
 * runs FormActivate, which reads the home page address from the session and starts the credits.
 * Closing stops the credits and emits closed. The window opens no changelog itself but passes the
 * button's click on as a signal.
 */
#include "dialogs/ui/about_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/program_version.h"
#include "dialogs/ui/link_label.h"
#include "dialogs/web_pages.h"
#include "session/session.h"

namespace kelmora {

TAbout::TAbout(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* pv = new QVBoxLayout(panel);
    pv->setContentsMargins(0, 0, 0, 0);
    spSkinLinkImage1 = new HeaderPicture(panel);
    spSkinLinkImage1->setObjectName(QStringLiteral("spSkinLinkImage1"));
    spSkinLinkImage1->setFixedHeight(70);
    auto* title = new QLabel(QStringLiteral("Kelmora"), spSkinLinkImage1);
    QFont big = QApplication::font();
    big.setBold(true);
    // Twice the application font: 10 points become 20.
    big.setPointSizeF(big.pointSizeF() * 2.0);
    title->setFont(big);
    title->setStyleSheet(QStringLiteral("color: #f4ecc8; background: transparent;"));
    title->move(16, 12);
    // The title lies on top of the picture. Letting mouse events through makes a click on it reach
    // the picture, which opens the address.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    pv->addWidget(spSkinLinkImage1);
    v->addWidget(panel);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(12, 0, 12, 0);
    La_Version1 = new QLabel(this);
    La_Version1->setObjectName(QStringLiteral("La_Version1"));
    QFont bold = La_Version1->font();
    bold.setBold(true);
    La_Version1->setFont(bold);
    // Set once, when the window is created.
    La_Version1->setText(QStringLiteral("Version: ") + ProgramVersion());
    body->addWidget(La_Version1);

    Credits = new CreditsBox(this);
    Credits->setObjectName(QStringLiteral("Credits"));
    Credits->setMinimumHeight(150);
    Credits->setLines(CreditLines());
    // The stretch of 1 gives the credits the height that the other rows leave over.
    body->addWidget(Credits, 1);

    La_website = new WebLinkLabel(this);
    La_website->setObjectName(QStringLiteral("La_website"));
    La_website->setAlignment(Qt::AlignCenter);
    body->addWidget(La_website);

    auto* buttons = new QHBoxLayout();
    Bu_Changelog = new QPushButton(QStringLiteral("&View Changelog"), this);
    Bu_Changelog->setObjectName(QStringLiteral("Bu_Changelog"));
    Bu_close = new QPushButton(QStringLiteral("&Close"), this);
    Bu_close->setObjectName(QStringLiteral("Bu_close"));
    buttons->addWidget(Bu_Changelog);
    buttons->addStretch(1);
    buttons->addWidget(Bu_close);
    body->addLayout(buttons);
    v->addLayout(body, 1);
    setFixedSize(400, 380);

    connect(Bu_Changelog, &QPushButton::clicked, this, &TAbout::changelogRequested);
    // close() leads through closeEvent, so the button also stops the credits and emits closed.
    connect(Bu_close, &QPushButton::clicked, this, &QWidget::close);
}

QStringList TAbout::CreditLines() {
    return {
        QStringLiteral("# Kelmora"),
        QStringLiteral("Battlefield 2 statistics companion"),
        QString(),
        QStringLiteral("# Programming"),
        QStringLiteral("The Kelmora team"),
        QString(),
        QStringLiteral("# Translations"),
        QStringLiteral("English, Deutsch: the Kelmora team"),
        QString(),
        QStringLiteral("# Built with"),
        QStringLiteral("Qt 6 - qt.io"),
        QStringLiteral("libcurl - curl.se"),
        QStringLiteral("libsodium - libsodium.org"),
        QString(),
        QStringLiteral("# Thanks"),
        QStringLiteral("The community revivals that keep"),
        QStringLiteral("the game's statistics alive"),
        QStringLiteral("Everyone who reported a fault"),
    };
}

void TAbout::showEvent(QShowEvent* event) {
    // Opens centred on the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The main window is found by its object name among the top-level widgets. If none with
        // that name is visible, the position is left as it is.
        if (w->objectName() == QLatin1String("MainForm") && w->isVisible()) {
            QRect frame = frameGeometry();
            // Both rectangles include the window frame, as does the point move() takes. A main
            // window of 1000 by 800 at (100, 100) has its centre at (599, 499), so a frame of 400
            // by 380 goes to (400, 310).
            frame.moveCenter(w->frameGeometry().center());
            move(frame.topLeft());
            break;
        }
    }
    QWidget::showEvent(event);
    FormActivate();
}

void TAbout::FormActivate() {
    // The language file is applied on activation by the program; here the address may have
    // changed since the window was created.
    const QString url = HomePageUrl(session_.addresses);
    spSkinLinkImage1->setUrl(url);
    La_website->setUrl(url, QStringLiteral("Kelmora"));
    // setLines also resets the scroll offset, so the credits begin at the top at each show.
    Credits->setLines(CreditLines());
    Credits->start();
}

void TAbout::closeEvent(QCloseEvent* event) {
    Credits->stop();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

}  // namespace kelmora
