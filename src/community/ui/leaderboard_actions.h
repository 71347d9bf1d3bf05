#pragma once
// The user's actions on the personal leaderboard, forwarded to the core: the refresh button,
// the add and delete speed buttons beside the nickname box, the list's double click and its
// pop-up menu (join server, server information, delete nick), and the way from the server
// information window to the login window.
#include <QObject>
#include <QStringList>
#include <functional>

#include "community/online_status.h"

class QComboBox;
class QMenu;
class QPoint;
class QTreeWidget;
class QWidget;

namespace kelmora {

class Session;
class TLogin;
class TServerinfo;

class LeaderboardActions : public QObject {
    Q_OBJECT
public:
    // `mainWindow` holds the named controls; `showModal` shows a window modally and returns
    // when it is closed.
    // `serverinfo` and `login` give the two windows, made when first asked for.
    LeaderboardActions(Session& session, QWidget& mainWindow, std::function<TServerinfo&()> serverinfo,
                       std::function<TLogin&()> login, std::function<void(QWidget*)> showModal,
                       QObject* parent = nullptr);

    void SBu_leadaddClick();
    void SBu_leaddelClick();
    void MI_DeleteNickClick();
    void MI_ServerinfoClick();
    void MI_JoinServerClick();
    void LV_personalleaderboardDblClick();
    // Right click at `pos` (list coordinates): shows the online-status entries when they
    // apply and pops up the menu; nothing happens away from a row. `popUp` false only
    // prepares the menu (for tests).
    void LV_personalleaderboardContextPopup(const QPoint& pos, bool popUp = true);

    // Joining a friend from outside the list (the notification, the tray menu): as "Join
    // Server" does, with its checks, on the server given.
    void JoinServerAt(const QString& serverip, const QString& serverport);
    // The server information window on `slot`.
    void ShowServerInfo(const OnlineStatusSlot& slot);
    // Opens the login window for the join arguments, or refuses them first (an offline
    // friend's server is "N/A") without asking for an account (the server information
    // window's login request).
    void openLogin();

Q_SIGNALS:
    // A double click on a row put `nick` into the nickname box: look it up as "Go" does.
    void lookupRequested(const QString& nick);

private:
    QStringList selectedNicknames() const;
    QString nicknameBoxText() const;

    Session& session_;
    QWidget& main_;
    std::function<TServerinfo&()> serverinfo_;
    std::function<TLogin&()> login_;
    std::function<void(QWidget*)> showModal_;
    QTreeWidget* list_ = nullptr;
    QMenu* menu_ = nullptr;
    QComboBox* nicknameBox_ = nullptr;
};

}  // namespace kelmora
