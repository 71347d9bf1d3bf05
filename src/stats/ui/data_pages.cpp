#include "stats/ui/data_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/captions.h"

namespace kelmora {

namespace {

QStringList Headers(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// A list in its group box, as DetailLists() describes it.
QGroupBox* ListGroup(const QString& listName, QWidget* parent) {
    for (const DetailList& d : DetailLists()) {
        if (d.list != listName) continue;
        auto* group = new QGroupBox(GroupTitleFromCaption(d.groupCaption), parent);
        group->setObjectName(d.group);
        auto* v = new QVBoxLayout(group);
        v->setContentsMargins(6, 8, 6, 6);
        v->addWidget(MakeReportList(d.list, d.columns, group));
        return group;
    }
    return nullptr;
}

}  // namespace

QList<DetailList> DetailLists() {
    return {
        {"LV_Maps",
         "GB_Maps",
         "Maps",
         {Headers({"Mapname", "Time", "Wins", "Losses", "Ratio"}), {170, 80, 60, 60, 60}, true}},
        {"LV_Army",
         "GB_Army",
         "Army",
         {Headers({"Type", "Time", "Wins", "Losses", "Ratio", "Best Round"}),
          {110, 80, 60, 60, 60, 80},
          true}},
        {"LV_Theatres",
         "GB_Theatres",
         "Theatres of War",
         {Headers({"Theater", "Time", "Wins", "Losses", "Ratio"}), {110, 80, 60, 60, 60}, true}},
        {"LV_Times",
         "GB_Times",
         "Time",
         {Headers({"Expansion", "Bf2", "SF", "EF", "AF"}), {110, 80, 80, 80, 80}, true}},
        {"LV_misc", "GB_Misc", "Misc", {Headers({"Type", "Para"}), {170, 230}, false}},
        {"Lv_weapons",
         "GB_Weapons",
         "Weapons",
         {Headers({"Type", "Time", "Kills", "Deaths", "Ratio", "Accuracy"}),
          {130, 75, 55, 55, 55, 65},
          true}},
        {"LV_usage",
         "GB_Usage",
         "Usage",
         {Headers({"Type", "Zipline", "Grappling hook", "Flash & Gas"}), {110, 90, 110, 90}, true}},
        {"Lv_kits",
         "GB_Kits",
         "Kits",
         {Headers({"Type", "Time", "Kills", "Death", "Ratio"}), {130, 75, 55, 55, 55}, true}},
        {"LV_Vehicle",
         "GB_Vehicles",
         "Vehicles",
         {Headers({"Type", "Time", "Kills", "Deaths", "Ratio", "Road Kills"}),
          {110, 80, 60, 60, 60, 80},
          true}},
    };
}

DataPage::DataPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabData"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    columns->addWidget(ListGroup(QStringLiteral("LV_Maps"), this), 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    // Heights follow the number of rows each list holds.
    right->addWidget(ListGroup(QStringLiteral("LV_Army"), this), 12);
    right->addWidget(ListGroup(QStringLiteral("LV_Theatres"), this), 12);
    right->addWidget(ListGroup(QStringLiteral("LV_Times"), this), 3);
    columns->addLayout(right, 1);
}

DataPage2::DataPage2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabData2"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    auto* left = new QVBoxLayout();
    left->setSpacing(6);
    left->addWidget(ListGroup(QStringLiteral("Lv_weapons"), this), 16);
    left->addWidget(ListGroup(QStringLiteral("Lv_kits"), this), 9);
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    right->addWidget(ListGroup(QStringLiteral("LV_misc"), this), 10);
    right->addWidget(ListGroup(QStringLiteral("LV_Vehicle"), this), 8);
    right->addWidget(ListGroup(QStringLiteral("LV_usage"), this), 3);
    columns->addLayout(right, 1);
}

}  // namespace kelmora
