#pragma once
// TCompare, the window "Compare Players": two nicknames (Ed_compareA, Ed_compareB), live or
// stored (CB_comparestored), "Compare" (Bu_compare), and LV_compare with one row per figure:
// caption, player A, player B and the difference, the better value in bold and the good
// colour. La_comparestatus tells what the comparison's outcome was.
#include <QStringList>
#include <QWidget>

#include "history/compare_controller.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kelmora {

class TCompare : public QWidget {
    Q_OBJECT
public:
    explicit TCompare(CompareController& controller, QWidget* parent = nullptr);

    // Puts the player shown in the main window into the field of player A, unless the user
    // typed there since the field was last filled: what the user typed stays.
    void followPlayerA(const QString& nick);
    // Starts the comparison of what the fields hold, as Bu_compare does.
    void compare();

private:
    void showResult(const CompareResult& result);

    CompareController& controller_;
    QLineEdit* Ed_compareA = nullptr;
    QLineEdit* Ed_compareB = nullptr;
    QCheckBox* CB_comparestored = nullptr;
    QPushButton* Bu_compare = nullptr;
    QTreeWidget* LV_compare = nullptr;
    QLabel* La_comparestatus = nullptr;
    bool playerATyped_ = false;
    QStringList emptyHeadings_;  // of the player columns while no comparison is shown
};

}  // namespace kelmora
