#include "app/program.h"

#include <QEvent>

#include "app/friend_watch_hookup.h"
#include "app/guarded_application.h"
#include "app/history_hookup.h"
#include "app/main_form.h"
#include "app/tray_presence.h"
#include "common/config.h"
#include "common/ui/modal_window.h"
#include "common/ui/view_binder.h"
#include "community/ui/leaderboard_actions.h"
#include "community/ui/login_window.h"
#include "community/ui/playersearch_window.h"
#include "community/ui/serverinfo_window.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/options_window.h"
#include "dialogs/ui/paypal_window.h"
#include "service/ui/load_window.h"
#include "session/session.h"
#include "update/ui/updater_window.h"

namespace kelmora {

namespace {

// The language file is applied again whenever one of these windows is activated (the updater:
// shown), so a window shows the texts of the language chosen meanwhile.
class LanguageOnActivation : public QObject {
public:
    LanguageOnActivation(TMainForm& main, QObject* parent) : QObject(parent), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool updater = watched->objectName() == QLatin1String("Updater");
        if ((updater && event->type() == QEvent::Show) || (!updater && event->type() == QEvent::WindowActivate))
            main_.LoadLanguage();
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm& main_;
};

}  // namespace

Program::Program(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget) {
    mainForm_ = std::make_unique<TMainForm>(parameters, clock, messageTarget);
    Session& session = mainForm_->session();
    load_ = std::make_unique<TLoad>(session.view);
    load_->setObjectName(QStringLiteral("Load"));
    QObject::connect(load_.get(), &TLoad::closeClicked, &session.lookup, &LookupController::CancelLookup);
    updater_ = std::make_unique<TUpdater>(session);
    about_ = std::make_unique<TAbout>(session);
    changelog_ = std::make_unique<TChangelog>(session);
    options_ = std::make_unique<TOptions>(session);
    paypal_ = std::make_unique<TPaypal>(session);
    login_ = std::make_unique<TLogin>(session);
    serverinfo_ = std::make_unique<TServerinfo>(session);
    playersearch_ = std::make_unique<TPlayersearch>(session);

    QObject::connect(playersearch_.get(), &TPlayersearch::lookupRequested, mainForm_.get(),
                     &TMainForm::LookupFromSearch);
    mainForm_->setWindows({updater_.get(), about_.get(), changelog_.get(), options_.get(), paypal_.get()});
    // The personal leaderboard's buttons, list and pop-up menu, and the way to the login window.
    auto* leaderboardActions = new LeaderboardActions(session, *mainForm_, *serverinfo_, *login_,
                                                      [](QWidget* w) { ShowModalWindow(w); }, mainForm_.get());
    QObject::connect(leaderboardActions, &LeaderboardActions::lookupRequested, mainForm_.get(),
                     [this] { mainForm_->Ed_EingabeClick(); });
    // The watch on the friends' online status, its notifications and the tray's friend entries.
    new FriendWatchHookup(session, *mainForm_, *leaderboardActions, mainForm_->tray());
    // Closing the donation reminder gives the nickname box the keyboard focus back.
    QObject::connect(paypal_.get(), &TPaypal::closed, mainForm_.get(), [this] {
        mainForm_->activateWindow();
        mainForm_->FocusNickname();
    });
    // What follows a stored setting.
    const auto followSettings = [this, &session](const SettingKeyList& keys) {
        const auto has = [&keys](std::initializer_list<const SettingKey*> wanted) {
            return Config::containsAny(keys, wanted);
        };
        if (has({&keys::Autogen, &keys::Autoupl, &keys::Geninterv, &keys::Uplinterv}))
            mainForm_->RestartExportTimers();
        if (has({&keys::onlinestatus})) mainForm_->setOnlineStatus(session.settings.onlinestatus);
        if (has({&keys::Proxysupport, &keys::ProxyHost, &keys::ProxyPort, &keys::ProxyUsername,
                 &keys::ProxyPassword, &keys::Authentication}))
            updater_->ApplyUpdaterProxy();
        if (has({&keys::lng})) mainForm_->LoadLanguage();
    };
    QObject::connect(&session.config, &Config::changed, mainForm_.get(), followSettings);
    QObject::connect(options_.get(), &TOptions::historyCleared, mainForm_.get(),
                     &TMainForm::ClearHistoryLists);
    QObject::connect(options_.get(), &TOptions::leaderboardRefreshWanted, mainForm_.get(), [&session] {
        if (session.view.isEnabled(QStringLiteral("Bu_RefreshPL")) && session.lookup.RefreshPersonalLeaderboard)
            session.lookup.RefreshPersonalLeaderboard();
    });
    QObject::connect(options_.get(), &TOptions::closed, mainForm_.get(), [this] {
        mainForm_->activateWindow();
        mainForm_->FocusNickname();
    });
    options_->clearStoredLookups = [this] {
        auto* history = mainForm_->findChild<HistoryHookup*>();
        return history ? history->clearStore() : QStringLiteral("no career history is kept");
    };
    // The about window opens the changelog; closing it gives the nickname box the focus back.
    QObject::connect(about_.get(), &TAbout::changelogRequested, changelog_.get(), [this] {
        changelog_->show();
        changelog_->raise();
    });
    QObject::connect(about_.get(), &TAbout::closed, mainForm_.get(), [this] {
        mainForm_->activateWindow();
        mainForm_->FocusNickname();
    });
    // After an update the new language file is applied; a new installer ends the program.
    QObject::connect(updater_.get(), &TUpdater::languageFilesUpdated, mainForm_.get(), &TMainForm::LoadLanguage);
    QObject::connect(updater_.get(), &TUpdater::requirementFilesUpdated, mainForm_.get(),
                     &TMainForm::LoadRequirements);
    QObject::connect(updater_.get(), &TUpdater::programEndRequested, mainForm_.get(), &QWidget::close);
    QObject::connect(updater_.get(), &TUpdater::closed, mainForm_.get(), [this] { mainForm_->FocusNickname(); });
    // The progress window renders its own "Load/..." entries; the others go through the binder.
    ViewBinder& binder = mainForm_->binder();
    for (QWidget* w : windows()) {
        if (w == load_.get())
            binder.addSelfDrawnWindow(w);
        else if (w != mainForm_.get())
            binder.addWindow(w);
    }
    binder.applyAll();
    binder.checkNames();

    // What an event handler throws is shown in the message box; the program goes on.
    if (auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance())) {
        app->setFailureReporter([this](const QString& what) {
            Session& session = mainForm_->session();
            session.messages.showMessage(MessageType::Error, session.language.text(Txt::UnexpectedFailure).arg(what));
        });
    }
    // Every secondary window opens centred over the main window, and Escape closes it.
    for (QWidget* w : {static_cast<QWidget*>(updater_.get()), static_cast<QWidget*>(about_.get()),
                       static_cast<QWidget*>(changelog_.get()), static_cast<QWidget*>(options_.get()),
                       static_cast<QWidget*>(paypal_.get()), static_cast<QWidget*>(login_.get()),
                       static_cast<QWidget*>(serverinfo_.get()), static_cast<QWidget*>(playersearch_.get())})
        MakeSecondaryWindow(w, mainForm_.get());

    auto* language = new LanguageOnActivation(*mainForm_, mainForm_.get());
    for (QWidget* w : {static_cast<QWidget*>(updater_.get()), static_cast<QWidget*>(about_.get()),
                       static_cast<QWidget*>(changelog_.get()), static_cast<QWidget*>(options_.get()),
                       static_cast<QWidget*>(paypal_.get()), static_cast<QWidget*>(login_.get()),
                       static_cast<QWidget*>(serverinfo_.get())})
        w->installEventFilter(language);
}

Program::~Program() {
    if (auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance())) app->setFailureReporter({});
    // The other windows refer to the main window's session: they go first.
    playersearch_.reset();
    serverinfo_.reset();
    login_.reset();
    paypal_.reset();
    options_.reset();
    changelog_.reset();
    about_.reset();
    updater_.reset();
    load_.reset();
    mainForm_.reset();
}

void Program::start() {
    mainForm_->show();
    mainForm_->activateWindow();
}

QList<QWidget*> Program::windows() const {
    return {mainForm_.get(), load_.get(),   updater_.get(), about_.get(),      changelog_.get(),
            options_.get(),  paypal_.get(), login_.get(),   serverinfo_.get(), playersearch_.get()};
}

QStringList Program::WindowClasses() {
    return {QStringLiteral("TMainForm"),    QStringLiteral("TLoad"),      QStringLiteral("TUpdater"),
            QStringLiteral("TAbout"),       QStringLiteral("TChangelog"), QStringLiteral("TOptions"),
            QStringLiteral("TPaypal"),      QStringLiteral("TLogin"),     QStringLiteral("TServerinfo"),
            QStringLiteral("TPlayersearch")};
}

}  // namespace kelmora
