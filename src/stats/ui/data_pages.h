#pragma once
// The "Data" (TabData) and "Data 2" (TabData2) pages: nine report lists in group boxes.
#include <QList>
#include <QString>
#include <QWidget>

#include "app/report_list.h"

namespace kelmora {

struct DetailList {
    QString list;          // objectName of the list
    QString group;         // objectName of its group box
    QString groupCaption;  // caption of the group box
    ListColumns columns;
};

// The nine lists with their groups and columns: LV_Maps, LV_Army, LV_Theatres, LV_Times on
// "Data"; LV_misc, Lv_weapons, LV_usage, Lv_kits, LV_Vehicle on "Data 2".
QList<DetailList> DetailLists();

class DataPage : public QWidget {
    Q_OBJECT
public:
    explicit DataPage(QWidget* parent = nullptr);
};

class DataPage2 : public QWidget {
    Q_OBJECT
public:
    explicit DataPage2(QWidget* parent = nullptr);
};

}  // namespace kelmora
