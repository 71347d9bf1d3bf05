#pragma once
// The "Data" (TabData) and "Data 2" (TabData2) pages: nine report lists in group boxes.
#include <QWidget>

#include "common/ui/report_list.h"

namespace kelmora {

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
