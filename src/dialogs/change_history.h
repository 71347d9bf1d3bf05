#pragma once
// The change history the changelog window shows: eleven releases, newest first, each a bold
// heading ("dd.mm.yyyy Version x.yy") followed by one line per change, releases separated by
// an empty line.
#include <QList>
#include <QString>

namespace kelmora {

struct ChangeLine {
    QString text;
    bool heading = false;
};

// The whole history, line by line, as the window appends it.
QList<ChangeLine> ChangeHistory();

}  // namespace kelmora
