#include "common/helpers.h"

namespace kelmora {

namespace {
QString twoDigits(std::uint32_t v) { return v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v); }
}  // namespace

QString SecondsToHms(std::uint32_t seconds) {
    const std::uint32_t h = seconds / 3600;
    const std::uint32_t m = (seconds % 3600) / 60;
    const std::uint32_t s = seconds % 60;
    return twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
}

QString GetField(const QString& text, const QString& separator, int n) {
    QString rest = text;
    QString field;
    int i = 1;
    while (i <= n && !rest.isEmpty()) {
        const qsizetype at = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (at >= 0) {
            field = rest.left(at);
            rest.remove(0, at + separator.size());
            ++i;
        } else {
            field = rest;
            break;
        }
    }
    return i < n ? QString() : field;
}

QStringList SplitText(const QString& text, const QString& separator) {
    if (separator.isEmpty()) return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

}  // namespace kelmora
