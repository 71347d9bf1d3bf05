#pragma once
// Connects the "Leaderboards" window to the main window: "Leaderboards..." in the History menu
// and "More..." beside the Top Ten box open it (the latter on the score list the box shows),
// "Find me" looks for the player of the last lookup completed in the main window, and a row's
// lookup runs in the main window as a lookup from the player search does.
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "community/leaderboard_browser.h"

namespace kelmora {

class TLeaderboards;
class TMainForm;

class LeaderboardsHookup : public QObject {
    Q_OBJECT
public:
    explicit LeaderboardsHookup(TMainForm& form);
    ~LeaderboardsHookup() override;

    // Opens the window (made at first use), on `category` when one is given.
    TLeaderboards& showLeaderboards(std::optional<LeaderboardCategory> category = std::nullopt);

private:
    TMainForm& form_;
    QPointer<TLeaderboards> window_;
    QString ownPid_;  // the player of the last completed lookup
};

}  // namespace kelmora
