#pragma once
// Connects the comparison of two players to the main window: "Compare Players..." in the
// History menu opens the compare window with the shown player as player A, and player A
// follows every lookup completed in the main window until the user types another player
// there. The comparison runs with the main window's settings, service addresses and
// language, and keeps its live lookups in the history as every lookup is kept.
#include <QObject>
#include <QPointer>
#include <memory>

namespace kelmora {

class CompareController;
class TCompare;
class TMainForm;

class CompareHookup : public QObject {
    Q_OBJECT
public:
    explicit CompareHookup(TMainForm& form);
    ~CompareHookup() override;

    // Opens the compare window (creating it at first use).
    TCompare& showCompare();

private:
    // Offers the main window's player to the window as player A.
    void followShownPlayer();

    TMainForm& form_;
    std::unique_ptr<CompareController> controller_;
    QPointer<TCompare> window_;
};

}  // namespace kelmora
