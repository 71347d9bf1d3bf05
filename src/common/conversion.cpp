#include "common/conversion.h"

namespace kelmora {

int StrictToInt(const QString& text) {
    bool ok = false;
    // QString::toInt accepts surrounding blanks; a strict reading does not.
    int v = 0;
    if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace()) v = text.toInt(&ok, 10);
    if (!ok) throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

}  // namespace kelmora
