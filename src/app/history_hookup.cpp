/*
 * Ties the session's lookup signals to a HistoryStore and a HistoryRecorder and brings their
 * results into the main window. The order of the connections in the constructor matters: at a
 * lookup's start the store is opened before the recorder needs it, and at its end the recorder has
 * done its work before the failure text is judged. The history window is made on demand and
 * reused; an entry opened there and the status bar's button both lead to showStored(). Failures of
 * opening and of recording meet in reportStoreFailure().
 */
#include "app/history_hookup.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/main_form.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/ui/language_apply.h"
#include "common/ui/modal_window.h"
#include "common/ui/status_panel.h"
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "history/ui/history_window.h"
#include "session/session.h"

namespace kelmora {

namespace {

const QString kStatus = QStringLiteral("SB_Status");

}  // namespace

HistoryHookup::HistoryHookup(TMainForm& form)
    : QObject(&form), form_(form), session_(form.session()),
      store_(std::make_unique<HistoryStore>(ProgramPath(QStringLiteral("history.sqlite")), session_.clock)) {
    LookupController& lookup = session_.lookup;
    // The file is opened by the first lookup (or the first window that reads it), not at start:
    // connected before the recorder, which reads and writes the store during the lookup.
    connect(&lookup, &LookupController::lookupStarted, this, [this] { store(); });
    // store_ is declared before recorder_, so the recorder is destroyed first and does not outlive
    // the store it was given.
    recorder_ = std::make_unique<HistoryRecorder>(HistoryRecorderParts::Of(session_), *store_);
    recorder_->settings = HistorySettingsFrom(session_.settings);

    connect(&lookup, &LookupController::lookupStarted, this, [this] {
        // The options may have changed since the last lookup.
        recorder_->settings = HistorySettingsFrom(session_.settings);
        storeFailedThisLookup_ = false;
        if (Bu_showstored) Bu_showstored->hide();
    });
    // Connected after the recorder, which has kept the lookup (or failed to) by now.
    connect(&lookup, &LookupController::finished, this, [this](const LookupResult& result) {
        // A replayed or uncompleted lookup does not show that keeping works again, so the failure
        // text is left alone then.
        if (result.completed() && !result.replayed && !storeFailedThisLookup_) takeBackStoreFailure();
    });
    connect(recorder_.get(), &HistoryRecorder::stored, this, [this] {
        // A hidden window needs no reload here, since showHistory() gives it the player again
        // before showing it.
        if (window_ && window_->isVisible() && window_->pid() == session_.state.CurrentPid) window_->reload();
    });
    connect(recorder_.get(), &HistoryRecorder::storeFailed, this, &HistoryHookup::reportStoreFailure);
    connect(recorder_.get(), &HistoryRecorder::storedStateAvailable, this,
            [this](qint64 id, const QDateTime& lookedUp) {
                // Kept for the click on the button; a later offer replaces both the id and the
                // date shown.
                offeredId_ = id;
                Bu_showstored->setText(session_.language.text(Txt::ShowStored).arg(StoredDate(lookedUp)));
                Bu_showstored->show();
            });

    if (auto* status = form.findChild<StatusPanel*>(kStatus)) {
        Bu_showstored = new QPushButton(status);
        Bu_showstored->setObjectName(QStringLiteral("Bu_showstored"));
        Bu_showstored->setFlat(true);
        Bu_showstored->hide();
        status->addPermanentWidget(Bu_showstored);
        connect(Bu_showstored, &QPushButton::clicked, this, [this] {
            Bu_showstored->hide();
            showStored(offeredId_);
        });
    }

    if (auto* bar = form.findChild<QMenuBar*>(QStringLiteral("MainMenuBar"))) {
        auto* menu = new QMenu(QStringLiteral("Histor&y"), bar);
        // LeaderboardsHookup finds the menu by this name to add its own entry, so it has to be
        // made after this object.
        menu->setObjectName(QStringLiteral("MI_HistoryMenu"));
        QAction* history = menu->addAction(QStringLiteral("&Career History"));
        history->setObjectName(QStringLiteral("MI_History"));
        connect(history, &QAction::triggered, this, [this] { showHistory(); });
        QMenu* help = bar->findChild<QMenu*>(QStringLiteral("MI_Help"));
        // The menu goes in front of Help; without a Help menu the null action makes insertMenu()
        // append it at the end.
        bar->insertMenu(help ? help->menuAction() : nullptr, menu);
    }
    if (auto* line = form.findChild<QLabel*>(QStringLiteral("La_Nickrank"))) line->installEventFilter(this);
}

HistoryHookup::~HistoryHookup() {
    // The window has no parent at its making, so it is deleted here, while the store it was given
    // still exists. If it is already gone, the QPointer is null and the delete does nothing.
    delete window_.data();
}

HistoryStore& HistoryHookup::store() {
    if (openTried_) return *store_;
    // Set before the attempt: a store that failed to open is not tried again at each call, and a
    // call made while this one is still running returns at once. Callers may therefore get a store
    // that is not open.
    openTried_ = true;
    const HistoryStore::OpenResult opened = store_->open();
    if (const QString setAside = opened.setAside(session_.language.text(Txt::HistorySetAside)); !setAside.isEmpty())
        session_.messages.showMessage(MessageType::Information, setAside);
    if (!opened.ok) reportStoreFailure(opened.error);
    return *store_;
}

bool HistoryHookup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("La_Nickrank")) {
        showHistory();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

THistory& HistoryHookup::showHistory() {
    if (!window_) {
        window_ = new THistory(store(), session_.language, session_.clock);
        // Closing only hides the window, so window_ stays valid and the next showHistory() uses it
        // again.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(window_, &THistory::openStored, this, &HistoryHookup::showStored);
        // Made at first use, after the language was applied to the windows of the start.
        LoadLanguageIntoLateWindow(ProgramFolder(), session_.settings.lng, window_.data());
        MakeSecondaryWindow(window_.data(), &form_);
    }
    const MainState& state = session_.state;
    // A CurrentNick of "-" is a placeholder, not a name, and is passed on as an empty nick.
    const QString nick = state.CurrentNick == QLatin1String("-") ? QString() : state.CurrentNick;
    window_->showPlayer(state.CurrentPid, session_.lookup.serviceUrl(), nick);
    window_->show();
    window_->raise();
    return *window_;
}

QString HistoryHookup::clearStore() {
    // Going through store() opens the file if nothing has yet, so clearing also works before the
    // first lookup.
    if (!store().isOpen()) return session_.language.text(Txt::HistoryNotOpen).arg(store_->path());
    if (!store_->clear()) return store_->lastError();
    if (window_ && window_->isVisible()) window_->reload();
    return QString();
}

void HistoryHookup::showStored(qint64 id) {
    // An entry that cannot be read is told in the status bar, and the main window keeps what it
    // shows.
    const auto stored = store().lookup(id);
    if (!stored) {
        session_.view.setText(kStatus, session_.language.text(Txt::StoredUnreadable).arg(store_->lastError()));
        return;
    }
    ShowStoredLookup(StoredViewParts::Of(session_), *stored);
    form_.raise();
    form_.activateWindow();
}

void HistoryHookup::reportStoreFailure(const QString& error) {
    // Set at every failure, even when the text below is held back, because the finished handler
    // relies on it. If three lookups in a row fail to be kept, the first writes the text and the
    // other two only set this flag; a fourth that is kept takes the text back, and a failure after
    // that is shown again.
    storeFailedThisLookup_ = true;
    // Once until a lookup is kept again: a full disk must not flood the status bar.
    if (failureReported_) return;
    failureReported_ = true;
    reportedFailure_ = session_.language.text(Txt::HistoryNotSaved).arg(error);
    session_.view.setText(kStatus, reportedFailure_);
}

void HistoryHookup::takeBackStoreFailure() {
    // Cleared even when the status bar has moved on to another text, so that the next failure is
    // reported.
    failureReported_ = false;
    if (reportedFailure_.isEmpty()) return;
    // Only while the status bar still shows it: a later text (an export's) stays.
    auto* status = form_.findChild<StatusPanel*>(kStatus);
    if (status && status->ownText() == reportedFailure_) session_.view.setText(kStatus, StatusPanel::idleText());
    reportedFailure_.clear();
}

}  // namespace kelmora
