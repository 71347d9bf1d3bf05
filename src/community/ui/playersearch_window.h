#pragma once
// TPlayersearch, the window "Playersearch": the matches of a player search in LV_Players
// (number, nickname, PID, score), sortable by column, alternately coloured. A double click
// asks for a lookup of the row's player by PID and closes the window.
#include <QWidget>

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
    // The main window looks `pid` up, then shows `nick` in the nickname box.
    void lookupRequested(const QString& pid, const QString& nick);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Session& session_;
    QTreeWidget* LV_Players = nullptr;
};

}  // namespace kelmora
