#pragma once
// Connects the Top Ten box of the overview page (CB_Topten, Bu_RefreshTT, LV_Topten) to the
// session: the selector chooses the category, the button refetches the list, the score
// column's caption follows the core, and a double click looks the row's player up.
#include <QString>
#include <functional>

class QWidget;

namespace kelmora {

class Session;

// `lookup` puts a nickname into the nickname box and starts the lookup ("Go").
void ConnectTopTenBox(QWidget& window, Session& session, std::function<void(const QString&)> lookup);

// After a language file has set the list's column captions: the score column keeps the
// caption of the category its rows were read for ("Kills" under combat figures).
void RestoreTopTenScoreCaption(QWidget& window, const Session& session);

// What the box takes from a newly applied language file, for the loader's after-apply hook:
// the category names of CB_Topten follow the overview captions (items 0 to 3 take the
// captions of La_ovglobal, La_ovcommander, La_ovteam and La_ovcombat; missing controls and
// items are left alone), then the score column's caption is restored as above.
void ApplyLanguageToTopTen(QWidget& window, const Session& session);

}  // namespace kelmora
