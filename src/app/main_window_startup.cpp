#include "app/main_window_startup.h"

#include <QTabWidget>

#include "app/main_form.h"
#include "app/nickname_bar.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/paypal_window.h"
#include "service/proxy_choice.h"
#include "stats/overview.h"
#include "session/session.h"
#include "update/ui/updater_window.h"

namespace kelmora {

namespace {

const char* const kExportItems[] = {"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"};
const char* const kOnlineStatusItems[] = {"MI_JoinServer", "MI_Serverinfo", "N2"};

}  // namespace

void MainWindowStartup::showChangelog() {
    if (form_.windows().changelog) form_.windows().changelog->ShowModal();
}

// Visiting the first three pages once lays them out before anything fills them.
void MainWindowStartup::layOutPages() {
    for (int page : {0, 1, 2, 0}) form_.Tabmain->setCurrentIndex(page);
}

// Stored proxy settings that cannot be used: every request goes without the proxy, and the
// user is told once which setting is wrong.
void MainWindowStartup::applyUpdaterProxy() {
    Session& session = form_.session();
    const QString problem = ProxyProblemText(ProxyFromSettings(session.settings), session.language);
    if (!problem.isEmpty()) form_.ReportFailure(problem);
    if (form_.windows().updater) form_.windows().updater->ApplyUpdaterProxy();
}

void MainWindowStartup::resetRankDisplay() { ResetRankDisplay(form_.session().view); }

// Shows the window itself, unless no update site is configured.
void MainWindowStartup::startVersionCheck() {
    if (form_.windows().updater) form_.windows().updater->StartVersionCheck(true);
}

void MainWindowStartup::markNotStartedAutomatically() {
    if (form_.windows().updater) form_.windows().updater->SetStartupMode(false);
}

void MainWindowStartup::showDonation() {
    if (form_.windows().paypal) form_.windows().paypal->show();
}

void MainWindowStartup::startGenerationTimer() { form_.session().exportScheduler.StartGenTimer(); }
void MainWindowStartup::startUploadTimer() { form_.session().exportScheduler.StartUplTimer(); }

void MainWindowStartup::lookUp(const QString& text) {
    form_.nicknameBar_->setText(text);
    form_.StartLookup();
}

void MainWindowStartup::refreshLeaderboard() {
    LookupController& lookup = form_.session().lookup;
    if (lookup.RefreshPersonalLeaderboard) lookup.RefreshPersonalLeaderboard();
}

void MainWindowStartup::loadLanguage() { form_.LoadLanguage(); }

void MainWindowStartup::onEveryActivation() {
    Session& session = form_.session();
    for (const char* item : kExportItems)
        session.view.setEnabled(QString::fromLatin1(item), session.state.LookupCompleted);
    for (const char* item : kOnlineStatusItems)
        session.view.setVisible(QString::fromLatin1(item), form_.onlineStatus());
}

void MainWindowStartup::afterEveryActivation() {
    form_.RefreshDescriptionPanels();
    form_.FocusNickname();
}

void MainWindowStartup::firstActivationDone() { Q_EMIT form_.firstActivationDone(); }

// Each failing start-up step is reported on its own; the steps after it still run.
void MainWindowStartup::stepFailed(StartupStep, const QString& text) { form_.ReportFailure(text); }

}  // namespace kelmora
