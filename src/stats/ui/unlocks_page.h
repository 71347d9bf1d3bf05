#pragma once
// The Unlocks page (TabUnlocks): the fourteen unlockable weapons in two panels, each shown by
// a locked picture with the unlocked one on top of it (visible while unlocked), and the
// description panel of one weapon. The view model decides which unlocked pictures show and
// what the description panel says; a click on any picture describes its weapon.
#include <QWidget>

namespace kelmora {

class Session;

class UnlocksPage : public QWidget {
    Q_OBJECT
public:
    explicit UnlocksPage(Session& session, QWidget* parent = nullptr);

    // Im_11Click: describes the weapon of the picture `objectName` (locked or unlocked).
    void Im_11Click(const QString& objectName);
    // The panel as every activation of the main window leaves it: the DAO-12.
    void ShowDefaultDescription();

private:
    QWidget* buildPanel(const QString& name, const QString& title, bool specialForces);
    QWidget* buildDescription();

    Session& session_;
};

}  // namespace kelmora
