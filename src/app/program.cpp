#include "app/program.h"

#include "app/main_form.h"
#include "app/view_binder.h"
#include "community/ui/login_window.h"
#include "community/ui/playersearch_window.h"
#include "community/ui/serverinfo_window.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/options_window.h"
#include "dialogs/ui/paypal_window.h"
#include "service/ui/load_window.h"
#include "stats/session.h"
#include "update/ui/updater_window.h"

namespace kelmora {

Program::Program(const QStringList& parameters, MessageSink* messageTarget) {
    mainForm_ = std::make_unique<TMainForm>(parameters, messageTarget);
    Session& session = mainForm_->session();
    load_ = std::make_unique<TLoad>(session.view);
    load_->setObjectName(QStringLiteral("Load"));
    updater_ = std::make_unique<TUpdater>(session);
    about_ = std::make_unique<TAbout>(session);
    changelog_ = std::make_unique<TChangelog>(session);
    options_ = std::make_unique<TOptions>(session);
    paypal_ = std::make_unique<TPaypal>(session);
    login_ = std::make_unique<TLogin>(session);
    serverinfo_ = std::make_unique<TServerinfo>(session);
    playersearch_ = std::make_unique<TPlayersearch>(session);

    mainForm_->setWindows({updater_.get(), about_.get(), changelog_.get(), options_.get(), paypal_.get()});
    // The progress window renders its own "Load/..." entries; the others go through the binder.
    ViewBinder& binder = mainForm_->binder();
    for (QWidget* w : windows()) {
        if (w != mainForm_.get() && w != load_.get()) binder.addWindow(w);
    }
    binder.applyAll();
}

Program::~Program() {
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
