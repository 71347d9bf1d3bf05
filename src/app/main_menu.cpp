/*
 * Builds the main window's menu bar and the leaderboard's pop-up menu, giving entries the object
 * names by which other code finds them. Simple commands are connected here and reach the form's
 * windows or the session only when clicked. Other entries are created without a handler. The form
 * must already own its session when the menu bar is built.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/main_form.h"
#include "common/ui/web_address.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/options_window.h"
#include "session/session.h"
#include "update/ui/updater_window.h"

namespace kelmora {

namespace {

// The name is a key, not decoration: MainWindowStartup enables, shows and hides entries by these
// exact strings, so a renamed entry would no longer follow.
QAction* NamedAction(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QMenu* NamedMenu(QMenuBar* bar, const QString& name, const QString& text) {
    QMenu* menu = bar->addMenu(text);
    menu->setObjectName(name);
    return menu;
}

}  // namespace

QMenuBar* BuildMainMenu(TMainForm& form) {
    auto* menuBar = new QMenuBar(&form);
    menuBar->setObjectName(QStringLiteral("MainMenuBar"));
    Session& session = form.session();

    QMenu* file = NamedMenu(menuBar, QStringLiteral("MI_File"), QStringLiteral("&File"));
    // Exit closes the window like its close button, so both pass through TMainForm::closeEvent.
    QObject::connect(NamedAction(file, QStringLiteral("Ende2"), QStringLiteral("&Exit")), &QAction::triggered,
                     &form, &QWidget::close);

    QMenu* edit = NamedMenu(menuBar, QStringLiteral("MI_Edit"), QStringLiteral("&Edit"));
    QObject::connect(NamedAction(edit, QStringLiteral("Einstellungen2"), QStringLiteral("&Options")),
                     &QAction::triggered, &form, [&form] {
                         // Tested at the click because the windows are set after the form is
                         // constructed. The test only asks whether a source exists; a window made
                         // on demand is created by the call to show.
                         if (form.windows().options) form.windows().options->show();
                     });

    // The loop below disables whatever is added here except separators.
    // MainWindowStartup::onEveryActivation switches only the names in its own list, so a new entry
    // must be added there to follow it.
    QMenu* exportMenu = NamedMenu(menuBar, QStringLiteral("MI_Export"), QStringLiteral("E&xport"));
    NamedAction(exportMenu, QStringLiteral("MI_HTMLExport"), QStringLiteral("&HTML Export"));
    NamedAction(exportMenu, QStringLiteral("MI_CSVExport"), QStringLiteral("&CSV Export"));
    exportMenu->addSeparator();
    QObject::connect(
        NamedAction(exportMenu, QStringLiteral("MI_ExportUpload"), QStringLiteral("&Export and Upload")),
        &QAction::triggered, &form, [&session] { session.exportScheduler.MI_ExportUploadClick(); });
    // Nothing to export before a lookup has completed.
    for (QAction* a : exportMenu->actions()) a->setEnabled(a->isSeparator());

    QMenu* help = NamedMenu(menuBar, QStringLiteral("MI_Help"), QStringLiteral("&Help"));
    QObject::connect(NamedAction(help, QStringLiteral("Hilfe3"), QStringLiteral("&Donate")), &QAction::triggered,
                     &form, [&session] {
                         // The addresses and the text are read at the click. FormCreate fills the
                         // addresses after this menu is built, so reading them earlier would give
                         // the wrong ones.
                         OpenWebAddress(DonationPageUrl(session.addresses), session.messages,
                                        session.language.text(Txt::NoDonationPage));
                     });
    QObject::connect(NamedAction(help, QStringLiteral("Update2"), QStringLiteral("&Update")),
                     &QAction::triggered, &form, [&form] {
                         if (form.windows().updater) form.windows().updater->show();
                     });
    help->addSeparator();
    QObject::connect(NamedAction(help, QStringLiteral("About1"), QStringLiteral("&About")), &QAction::triggered,
                     &form, [&form] {
                         if (form.windows().about) form.windows().about->show();
                     });
    return menuBar;
}

QMenu* BuildLeaderboardMenu(TMainForm& form) {
    // The form's constructor ignores the returned pointer; as a child of the form the menu stays
    // alive and can be found by its name.
    auto* menu = new QMenu(&form);
    menu->setObjectName(QStringLiteral("PM_PL"));
    NamedAction(menu, QStringLiteral("MI_JoinServer"), QStringLiteral("&Join Server"));
    NamedAction(menu, QStringLiteral("MI_Serverinfo"), QStringLiteral("&Server Info"));
    // The separator is named so that it can be hidden together with the two entries above it when
    // the online status is off, leaving no stray line at the top.
    menu->addSeparator()->setObjectName(QStringLiteral("N2"));
    NamedAction(menu, QStringLiteral("MI_CopyData"), QStringLiteral("&Copy Data"));
    NamedAction(menu, QStringLiteral("MI_DeleteNick"), QStringLiteral("&Delete Nick"));
    return menu;
}

}  // namespace kelmora
