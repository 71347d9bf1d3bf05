/*
 * Composes the two data tabs from report lists, each in a titled group box. ListGroup() looks up a
 * list's layout entry by name, takes caption and object name from it and has the list built from
 * the same entry; the constructors only decide columns and height shares.
 */
#include "stats/ui/data_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/captions.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

// A list in its group box, as the core's table layout describes it.
QGroupBox* ListGroup(const char* listName, QWidget* parent) {
    // The entry is dereferenced at once, so the name must be one FindListLayout() knows.
    const ListLayout& l = *FindListLayout(QString::fromLatin1(listName));
    auto* group = new QGroupBox(GroupTitleFromCaption(QString::fromUtf8(l.groupCaption)), parent);
    group->setObjectName(QString::fromLatin1(l.groupBox));
    auto* v = new QVBoxLayout(group);
    v->setContentsMargins(6, 8, 6, 6);
    v->addWidget(MakeReportList(l, group));
    return group;
}

}  // namespace

DataPage::DataPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabData"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    columns->addWidget(ListGroup(kListMaps, this), 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    // Heights follow the number of rows each list holds.
    right->addWidget(ListGroup(kListArmy, this), 12);
    // The stretch factors 12, 12 and 3 give the lists of this column about 4/9, 4/9 and 1/9 of the
    // height, as far as their minimum sizes allow.
    right->addWidget(ListGroup(kListTheatres, this), 12);
    right->addWidget(ListGroup(kListTimes, this), 3);
    columns->addLayout(right, 1);
}

DataPage2::DataPage2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabData2"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    auto* left = new QVBoxLayout();
    left->setSpacing(6);
    // At 16 to 9, 500 pixels split into about 320 for the weapons and 180 for the kits.
    left->addWidget(ListGroup(kListWeapons, this), 16);
    left->addWidget(ListGroup(kListKits, this), 9);
    columns->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    right->addWidget(ListGroup(kListMisc, this), 10);
    right->addWidget(ListGroup(kListVehicles, this), 8);
    right->addWidget(ListGroup(kListUsage, this), 3);
    columns->addLayout(right, 1);
}

}  // namespace kelmora
