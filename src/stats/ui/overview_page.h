#pragma once
// The Overview page (TabOverview): scores and times, teamwork, combat, favourites, rank
// info, the Top Ten and the personal leaderboard, the hidden debug log Memo1 and the hidden
// picture Im_hidden. Every control carries its objectName; the view model fills them.
#include <QList>
#include <QString>
#include <QWidget>

#include "common/ui/report_list.h"

namespace kelmora {

// One favourite picture: the control's name and the hint it carries.
struct FavouritePicture {
    QString name;
    QString hint;
};

// Every favourite picture in the order it is laid out: weapons, vehicles, kits, maps, then
// the army-and-kit pictures and Im_army_unknown.
QList<FavouritePicture> FavouritePictures();

// Columns of the Top Ten list and the personal leaderboard.

class OverviewPage : public QWidget {
    Q_OBJECT
public:
    explicit OverviewPage(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildRankInfo();
    QWidget* buildFavourites();
    QWidget* buildArmyFavourite();
    QWidget* buildTopTen();
    QWidget* buildPersonalLeaderboard();
    void placeOverlays();

    QWidget* memo_ = nullptr;
    QWidget* hiddenPicture_ = nullptr;
    QWidget* rightColumn_ = nullptr;
};

}  // namespace kelmora
