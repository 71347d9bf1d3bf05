/*
 * Opens one reusable leaderboards window from a menu entry or the "More" button and keeps the pid
 * that window asks for as its own player. Lookups requested in the window go straight to the main
 * form.
 */
#include "app/leaderboards_hookup.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "app/main_form.h"
#include "common/home_folder.h"
#include "common/ui/language_apply.h"
#include "common/ui/modal_window.h"
#include "community/ui/leaderboards_window.h"
#include "stats/lookup.h"
#include "session/session.h"

namespace kelmora {

LeaderboardsHookup::LeaderboardsHookup(TMainForm& form) : QObject(&form), form_(form) {
    connect(&form.session().lookup, &LookupController::finished, this, [this](const LookupResult& result) {
        // Only a completed lookup changes the pid; after a failed or cancelled one the earlier
        // player stays.
        if (result.completed()) ownPid_ = form_.session().state.CurrentPid;
    });
    // The menu is made by HistoryHookup, which must exist by now; without the menu no entry is
    // added.
    if (auto* menu = form.findChild<QMenu*>(QStringLiteral("MI_HistoryMenu"))) {
        QAction* open = menu->addAction(QStringLiteral("&Leaderboards\u2026"));
        open->setObjectName(QStringLiteral("MI_Leaderboards"));
        connect(open, &QAction::triggered, this, [this] { showLeaderboards(); });
    }
    if (auto* more = form.findChild<QPushButton*>(QStringLiteral("Bu_MoreTT"))) {
        connect(more, &QPushButton::clicked, this, [this] {
            const auto* selector = form_.findChild<QComboBox*>(QStringLiteral("CB_Topten"));
            // The selector's index is the list number: the third entry gives 2. With nothing
            // selected currentIndex() is -1, which becomes 0.
            const int list = selector ? std::max(selector->currentIndex(), 0) : 0;
            showLeaderboards(LeaderboardCategory{LeaderboardType::Score, list});
        });
    }
}

LeaderboardsHookup::~LeaderboardsHookup() { delete window_.data(); }

TLeaderboards& LeaderboardsHookup::showLeaderboards(std::optional<LeaderboardCategory> category) {
    const bool first = !window_;
    if (first) {
        Session& session = form_.session();
        window_ = new TLeaderboards(session.settings, session.addresses, session.language);
        // Closing hides the window instead of deleting it, so its state survives until the
        // destructor deletes it.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->setOwnPlayer([this] { return ownPid_; });
        connect(window_.data(), &TLeaderboards::lookupRequested, &form_, &TMainForm::LookupFromSearch);
        // Made at first use, after the language was applied to the windows of the start.
        LoadLanguageIntoLateWindow(ProgramFolder(), session.settings.lng, window_.data());
        MakeSecondaryWindow(window_.data(), &form_);
    }
    if (category) window_->showCategory(*category);
    else if (first) window_->showCategory(LeaderboardCategory{});
    window_->show();
    window_->raise();
    window_->activateWindow();
    return *window_;
}

}  // namespace kelmora
