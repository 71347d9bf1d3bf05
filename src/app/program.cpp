#include "app/program.h"

#include <QEvent>

#include "app/friend_watch_hookup.h"
#include "app/guarded_application.h"
#include "app/history_hookup.h"
#include "app/main_form.h"
#include "app/tray_presence.h"
#include "common/config.h"
#include "common/home_folder.h"
#include "common/settings.h"
#include "common/ui/language_apply.h"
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

// The windows made at their first use: their objectName and place in windows().
struct LateWindow {
    const char* name;
    int index;
};
constexpr LateWindow kLateWindows[] = {{"About", 3},      {"Changelog", 4},  {"Options", 5},
                                       {"Login", 7},      {"Serverinfo", 8}, {"Playersearch", 9}};

}  // namespace

Program::Program(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget) {
    mainForm_ = std::make_unique<TMainForm>(parameters, clock, messageTarget);
    Session& session = mainForm_->session();
    load_ = std::make_unique<TLoad>(session.view);
    load_->setObjectName(QStringLiteral("Load"));
    QObject::connect(load_.get(), &TLoad::closeClicked, &session.lookup, &LookupController::CancelLookup);
    updater_ = std::make_unique<TUpdater>(session);
    paypal_ = std::make_unique<TPaypal>(session);
    language_ = new LanguageOnActivation(*mainForm_, mainForm_.get());

    TMainForm::Windows windows;
    windows.updater = updater_.get();
    windows.about = std::function<TAbout*()>([this] { return &about(); });
    windows.changelog = std::function<TChangelog*()>([this] { return &changelog(); });
    windows.options = std::function<TOptions*()>([this] { return &options(); });
    windows.paypal = paypal_.get();
    mainForm_->setWindows(windows);
    // The personal leaderboard's buttons, list and pop-up menu, and the way to the login window.
    leaderboardActions_ = new LeaderboardActions(
        session, *mainForm_, [this]() -> TServerinfo& { return serverinfo(); }, [this]() -> TLogin& { return login(); },
        [](QWidget* w) { ShowModalWindow(w); }, mainForm_.get());
    QObject::connect(leaderboardActions_, &LeaderboardActions::lookupRequested, mainForm_.get(),
                     [this] { mainForm_->Ed_EingabeClick(); });
    // The watch on the friends' online status, its notifications and the tray's friend entries.
    new FriendWatchHookup(session, *mainForm_, *leaderboardActions_, mainForm_->tray());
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
    // After an update the new language file is applied; a new installer ends the program.
    QObject::connect(updater_.get(), &TUpdater::languageFilesUpdated, mainForm_.get(), &TMainForm::LoadLanguage);
    QObject::connect(updater_.get(), &TUpdater::requirementFilesUpdated, mainForm_.get(),
                     &TMainForm::LoadRequirements);
    QObject::connect(updater_.get(), &TUpdater::programEndRequested, mainForm_.get(), &QWidget::close);
    QObject::connect(updater_.get(), &TUpdater::closed, mainForm_.get(), [this] { mainForm_->FocusNickname(); });
    // The progress window renders its own "Load/..." entries; the others go through the binder.
    // The windows made at first use are known to the binder by name: the view model showing
    // one (the player search with its matches) makes it.
    ViewBinder& binder = mainForm_->binder();
    binder.addSelfDrawnWindow(load_.get());
    for (QWidget* w : {static_cast<QWidget*>(updater_.get()), static_cast<QWidget*>(paypal_.get())})
        binder.addWindow(w);
    for (const LateWindow& late : kLateWindows)
        binder.addLateWindow(QString::fromLatin1(late.name), [this, index = late.index] { return window(index); });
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
    for (QWidget* w : {static_cast<QWidget*>(updater_.get()), static_cast<QWidget*>(paypal_.get())}) {
        MakeSecondaryWindow(w, mainForm_.get());
        w->installEventFilter(language_);
    }
}

// Gives a window made after the start what the windows of the start got there: the binder's
// entries, the language's texts, its place over the main window, the language again on each
// activation.
template <typename W>
W& Program::made(std::unique_ptr<W>& slot, const std::function<std::unique_ptr<W>()>& make, bool languageOnActivation) {
    if (slot) return *slot;
    slot = make();
    W* w = slot.get();
    Session& session = mainForm_->session();
    ViewBinder& binder = mainForm_->binder();
    // Placed over the main window before the view is applied: a window made because the view
    // shows it (the search window by a search) is shown by that.
    MakeSecondaryWindow(w, mainForm_.get());
    binder.addWindow(w);
    binder.applyWindow(w->objectName());
    LoadLanguageIntoLateWindow(ProgramFolder(), session.settings.lng, w);
    if (languageOnActivation) w->installEventFilter(language_);
    return *w;
}

TAbout& Program::about() {
    return made<TAbout>(about_, [this] {
        auto w = std::make_unique<TAbout>(mainForm_->session());
        // The about window opens the changelog; closing it gives the nickname box the focus back.
        QObject::connect(w.get(), &TAbout::changelogRequested, mainForm_.get(), [this] {
            changelog().show();
            changelog().raise();
        });
        QObject::connect(w.get(), &TAbout::closed, mainForm_.get(), [this] {
            mainForm_->activateWindow();
            mainForm_->FocusNickname();
        });
        return w;
    });
}

TChangelog& Program::changelog() {
    return made<TChangelog>(changelog_, [this] { return std::make_unique<TChangelog>(mainForm_->session()); });
}

TOptions& Program::options() {
    return made<TOptions>(options_, [this] {
        Session& session = mainForm_->session();
        auto w = std::make_unique<TOptions>(session);
        QObject::connect(w.get(), &TOptions::historyCleared, mainForm_.get(), &TMainForm::ClearHistoryLists);
        QObject::connect(w.get(), &TOptions::leaderboardRefreshWanted, mainForm_.get(), [&session] {
            if (session.view.isEnabled(QStringLiteral("Bu_RefreshPL")) && session.lookup.RefreshPersonalLeaderboard)
                session.lookup.RefreshPersonalLeaderboard();
        });
        QObject::connect(w.get(), &TOptions::closed, mainForm_.get(), [this] {
            mainForm_->activateWindow();
            mainForm_->FocusNickname();
        });
        w->clearStoredLookups = [this] {
            auto* history = mainForm_->findChild<HistoryHookup*>();
            return history ? history->clearStore() : QStringLiteral("no career history is kept");
        };
        return w;
    });
}

TLogin& Program::login() {
    return made<TLogin>(login_, [this] { return std::make_unique<TLogin>(mainForm_->session()); });
}

TServerinfo& Program::serverinfo() {
    return made<TServerinfo>(serverinfo_, [this] {
        auto w = std::make_unique<TServerinfo>(mainForm_->session());
        QObject::connect(w.get(), &TServerinfo::loginRequested, leaderboardActions_, &LeaderboardActions::openLogin);
        return w;
    });
}

TPlayersearch& Program::playersearch() {
    return made<TPlayersearch>(
        playersearch_,
        [this] {
            auto w = std::make_unique<TPlayersearch>(mainForm_->session());
            QObject::connect(w.get(), &TPlayersearch::lookupRequested, mainForm_.get(), &TMainForm::LookupOnService);
            return w;
        },
        false);
}

QWidget* Program::window(int index) {
    switch (index) {
        case 0: return mainForm_.get();
        case 1: return load_.get();
        case 2: return updater_.get();
        case 3: return &about();
        case 4: return &changelog();
        case 5: return &options();
        case 6: return paypal_.get();
        case 7: return &login();
        case 8: return &serverinfo();
        case 9: return &playersearch();
    }
    return nullptr;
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

QList<QWidget*> Program::windows() {
    QList<QWidget*> all;
    for (int i = 0; i < WindowClasses().size(); ++i) all.append(window(i));
    return all;
}

QList<QWidget*> Program::madeWindows() const {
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
