/*
 * Connects the main window's leaderboard controls, found by object name, to the session's
 * leaderboard, join arguments and view. The list handlers first turn the selected rows into
 * nicknames and let the leaderboard find the matching server slot. Each way of joining sets the
 * server first and then goes through openLogin, which refuses bad join arguments before a login
 * window is asked for. Controls that are not found stay unconnected or null, and the methods that
 * use them allow for that.
 */
#include "community/ui/leaderboard_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTreeWidget>

#include "common/messages.h"
#include "community/ui/login_window.h"
#include "community/ui/serverinfo_window.h"
#include "session/session.h"

namespace kelmora {

namespace {
// These entries are shown and hidden together, according to the row that was right-clicked.
const char* const kOnlineStatusItems[] = {"MI_JoinServer", "MI_Serverinfo", "N2"};
}

LeaderboardActions::LeaderboardActions(Session& session, QWidget& mainWindow,
                                       std::function<TServerinfo&()> serverinfo, std::function<TLogin&()> login,
                                       std::function<void(QWidget*)> showModal, QObject* parent)
    : QObject(parent),
      session_(session),
      main_(mainWindow),
      serverinfo_(std::move(serverinfo)),
      login_(std::move(login)),
      showModal_(std::move(showModal)) {
    PersonalLeaderboard& board = session_.leaderboard;
    // The callback holds only the board and not `this`, so it does not depend on this object
    // staying alive.
    session_.lookup.RefreshPersonalLeaderboard = [&board] { board.RefreshPersonalLeaderboard(); };

    list_ = main_.findChild<QTreeWidget*>(PersonalLeaderboard::kList);
    menu_ = main_.findChild<QMenu*>(QStringLiteral("PM_PL"));
    nicknameBox_ = main_.findChild<QComboBox*>(QStringLiteral("Ed_Username"));

    // Looks the button up by name and connects it; a window without that button is accepted
    // silently.
    const auto onClick = [this](const char* name, void (LeaderboardActions::*handler)()) {
        if (auto* button = main_.findChild<QAbstractButton*>(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, handler);
    };
    // Goes straight to the board, since refreshing needs neither the nickname box nor the
    // selection.
    if (auto* refresh = main_.findChild<QAbstractButton*>(QStringLiteral("Bu_RefreshPL")))
        connect(refresh, &QAbstractButton::clicked, &board, &PersonalLeaderboard::RefreshPersonalLeaderboard);
    onClick("SBu_leadadd", &LeaderboardActions::SBu_leadaddClick);
    onClick("SBu_leaddel", &LeaderboardActions::SBu_leaddelClick);

    const auto onAction = [this](const char* name, void (LeaderboardActions::*handler)()) {
        if (auto* action = main_.findChild<QAction*>(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    onAction("MI_DeleteNick", &LeaderboardActions::MI_DeleteNickClick);
    onAction("MI_Serverinfo", &LeaderboardActions::MI_ServerinfoClick);
    onAction("MI_JoinServer", &LeaderboardActions::MI_JoinServerClick);

    if (list_) {
        // With this policy the list emits customContextMenuRequested instead of handling the right
        // click itself.
        list_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { LV_personalleaderboardContextPopup(pos); });
        connect(list_, &QTreeWidget::itemDoubleClicked, this, &LeaderboardActions::LV_personalleaderboardDblClick);
    }
}

void LeaderboardActions::openLogin() {
    // Tested before login_() is called, because that call makes the window when it is first asked
    // for. A problem is shown as an error and nothing opens.
    if (const QString problem = session_.joinParameters.problem(); !problem.isEmpty()) {
        session_.messages.showMessage(MessageType::Error, problem);
        return;
    }
    if (showModal_) showModal_(&login_());
}

QString LeaderboardActions::nicknameBoxText() const { return nicknameBox_ ? nicknameBox_->currentText() : QString(); }

QStringList LeaderboardActions::selectedNicknames() const {
    QStringList out;
    if (!list_) return out;
    // Walks the rows from top to bottom, so the nicknames come in list order and not in the order
    // they were selected. LastSlotOfRows and the lookups receive them in that order.
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        if (list_->topLevelItem(row)->isSelected()) out.append(session_.leaderboard.NicknameOfRow(row));
    }
    return out;
}

void LeaderboardActions::SBu_leadaddClick() { session_.leaderboard.Add(nicknameBoxText()); }

void LeaderboardActions::SBu_leaddelClick() { session_.leaderboard.Delete(nicknameBoxText()); }

void LeaderboardActions::MI_DeleteNickClick() { session_.leaderboard.DeleteNicks(selectedNicknames()); }

// The window is shown and raised even when the selection has no slot; only its contents depend on
// one.
void LeaderboardActions::MI_ServerinfoClick() {
    // Labels keep their previous texts when no slot matches.
    if (const OnlineStatusSlot* slot = session_.leaderboard.LastSlotOfRows(selectedNicknames()))
        serverinfo_().ShowSlot(*slot);
    serverinfo_().show();
    serverinfo_().raise();
}

void LeaderboardActions::MI_JoinServerClick() {
    // The join arguments keep the last server chosen when no slot matches.
    if (const OnlineStatusSlot* slot = session_.leaderboard.LastSlotOfRows(selectedNicknames()))
        session_.joinParameters.setServer(slot->serverip, slot->serverport);
    openLogin();
}

// Unlike the menu entry this needs no selection: the server given replaces the one chosen before,
// and openLogin then checks it.
void LeaderboardActions::JoinServerAt(const QString& serverip, const QString& serverport) {
    session_.joinParameters.setServer(serverip, serverport);
    openLogin();
}

void LeaderboardActions::ShowServerInfo(const OnlineStatusSlot& slot) {
    serverinfo_().ShowSlot(slot);
    serverinfo_().show();
    serverinfo_().raise();
}

void LeaderboardActions::LV_personalleaderboardDblClick() {
    // The loop runs over a copied list of names, so a receiver may rebuild the tree while handling
    // the signal. With several rows selected each one is looked up in turn, and the box ends up
    // holding the last name.
    for (const QString& nick : selectedNicknames()) {
        if (nicknameBox_) nicknameBox_->setEditText(nick);
        Q_EMIT lookupRequested(nick);
    }
}

void LeaderboardActions::LV_personalleaderboardContextPopup(const QPoint& pos, bool popUp) {
    if (!list_ || !menu_) return;
    QTreeWidgetItem* item = list_->itemAt(pos);
    if (!item) return;
    // Visibility is set before the menu pops up, so the menu opens with the right entries for the
    // row under the pointer.
    const bool show = session_.leaderboard.OnlineEntriesVisible(list_->indexOfTopLevelItem(item));
    for (const char* name : kOnlineStatusItems) session_.view.setVisible(QString::fromLatin1(name), show);
    // The position is relative to the viewport, below the column header, so it is the viewport
    // that maps it to the screen. popup() returns at once, without waiting for a choice.
    if (popUp) menu_->popup(list_->viewport()->mapToGlobal(pos));
}

}  // namespace kelmora
