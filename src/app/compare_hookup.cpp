/*
 * Ties the player comparison to the main window: it builds the controller, adds the menu entry,
 * creates the comparison window on first use and keeps its player A in step with the player looked
 * up. Settings and captions are fetched from the form through callbacks when the controller asks,
 * so changes made after construction still reach it. The history hookup and the history menu must
 * already be children of the form at construction, or the controller gets no store and the menu no
 * entry.
 */
#include "app/compare_hookup.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "app/history_hookup.h"
#include "app/main_form.h"
#include "common/home_folder.h"
#include "common/settings.h"
#include "common/ui/captions.h"
#include "common/ui/language_apply.h"
#include "common/ui/modal_window.h"
#include "history/compare_controller.h"
#include "history/history_store.h"
#include "history/ui/compare_window.h"
#include "session/session.h"

namespace kelmora {

CompareHookup::CompareHookup(TMainForm& form) : QObject(&form), form_(form) {
    auto* history = form.findChild<HistoryHookup*>();
    // Opened when the comparison window is first shown.
    HistoryStore* store = history ? &history->unopenedStore() : nullptr;
    controller_ = std::make_unique<CompareController>(CompareSetup{}, store, form.session().clock);
    controller_->prepare = [this](CompareController& c) {
        const Session& session = form_.session();
        c.setup.settings = session.settings;
        c.setup.addresses = session.addresses;
        c.setup.language = session.language;
        c.historySettings = HistorySettingsFrom(session.settings);
    };
    // The rows take the captions the main window shows when a comparison ends, in whatever
    // language it speaks then.
    CompareCaptions& captions = controller_->setup.captions;
    // Labels are tried before group boxes; a name found in neither gives an empty caption.
    captions.control = [this](const QString& name) {
        if (auto* label = form_.findChild<QLabel*>(name)) return PlainCaption(label->text());
        if (auto* group = form_.findChild<QGroupBox*>(name)) return PlainCaption(group->title());
        return QString();
    };
    captions.column = [this](const QString& name, int column) {
        auto* list = form_.findChild<QTreeWidget*>(name);
        return list && list->headerItem() ? PlainCaption(list->headerItem()->text(column)) : QString();
    };

    // A failed lookup leaves player A as it was. Before the window exists there is nothing to
    // update, as showCompare() fetches the current player itself.
    connect(&form.session().lookup, &LookupController::finished, this, [this](const LookupResult& result) {
        if (result.completed() && window_) followShownPlayer();
    });

    if (auto* menu = form.findChild<QMenu*>(QStringLiteral("MI_HistoryMenu"))) {
        QAction* compare = menu->addAction(QStringLiteral("Compare Players\u2026"));
        compare->setObjectName(QStringLiteral("MI_Compare"));
        connect(compare, &QAction::triggered, this, [this] { showCompare(); });
    }
}

// Runs before the members are destroyed, so the window goes while the controller it refers to
// still exists.
CompareHookup::~CompareHookup() {
    delete window_.data();
}

TCompare& CompareHookup::showCompare() {
    if (auto* history = form_.findChild<HistoryHookup*>()) history->store();
    if (!window_) {
        window_ = new TCompare(*controller_);
        // Closing only hides the window, so the next call shows the same one again.
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        // Made at first use, after the language was applied to the windows of the start.
        LoadLanguageIntoLateWindow(ProgramFolder(), form_.session().settings.lng, window_.data());
        MakeSecondaryWindow(window_.data(), &form_);
    }
    followShownPlayer();
    window_->show();
    window_->raise();
    window_->activateWindow();
    return *window_;
}

// Needs an existing window. A nick of "-" is passed on as an empty one.
void CompareHookup::followShownPlayer() {
    const QString nick = form_.session().state.CurrentNick;
    window_->followPlayerA(nick == QLatin1String("-") ? QString() : nick);
}

}  // namespace kelmora
