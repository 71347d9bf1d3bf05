#pragma once
// TPlayersearch, the window "Playersearch": the matches of a player search in LV_Players
// (number, nickname, PID, score), sortable by column, alternately coloured. Above the list the
// service in use and the choice "All services"; with it the list gains the column naming each
// match's service, and a line under the list names every service that failed. A double click
// asks for a lookup of the row's player by PID (on the row's service) and closes the window.
#include <QWidget>

class QCheckBox;
class QTreeWidget;

namespace kelmora {

class Session;

class TPlayersearch : public QWidget {
    Q_OBJECT
public:
    explicit TPlayersearch(Session& session, QWidget* parent = nullptr);

    // LV_PlayersDblClick on result row `row` (in the list's current order).
    void LV_PlayersDblClick(int row);

Q_SIGNALS:
    // The main window looks `pid` up, then shows `nick` in the nickname box. `serviceUrl`: the
    // service of the row for this lookup alone; empty for the service in use.
    void lookupRequested(const QString& pid, const QString& nick, const QString& serviceUrl);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The choice shows the controller's; it is offered only with more than one service.
    void showChoice();

    Session& session_;
    QTreeWidget* LV_Players = nullptr;
    QCheckBox* CB_allservices = nullptr;
};

}  // namespace kelmora
