#pragma once
// The main window's menus: the menu bar (File, Edit, Export, Help) and the right-click menu
// of the personal leaderboard `PM_PL`. The export entries start disabled: there is nothing
// to export before a lookup has completed. The captions are replaced by the language file.
class QMenu;
class QMenuBar;

namespace kelmora {

class TMainForm;

QMenuBar* BuildMainMenu(TMainForm& form);
QMenu* BuildLeaderboardMenu(TMainForm& form);

}  // namespace kelmora
