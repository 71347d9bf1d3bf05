#pragma once
// Small icons painted by Kelmora itself: the program emblem and the nickname bar's buttons.
#include <QIcon>

namespace kelmora {

QIcon ProgramIcon();  // olive shield with a gold star
QIcon AddIcon();      // green plus
QIcon RemoveIcon();   // red minus
QIcon SearchIcon();   // magnifying glass

}  // namespace kelmora
