// Stand-ins for definitions that other branches bring into the core library: the password
// scrambling helpers and the session's destructor (its vtable sits in the core library's
// meta-object code, so every test that uses a signal of the core needs it). All weak, so the
// real definitions win as soon as they exist; delete this file and its link option in
// tests/CMakeLists.txt then. Tests only rely on Unscramble(Scramble(x)) == x and on the
// "No Hex-Number" error.
#include "common/conversion.h"
#include "common/helpers.h"
#include "stats/session.h"

extern "C" void kelmora_temporary_stand_ins() {}

namespace kelmora {

__attribute__((weak)) QString Scramble(const QString& plain) {
    QString out;
    for (QChar c : plain)
        out += QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

__attribute__((weak)) QString Unscramble(const QString& scrambled) {
    QString out;
    for (qsizetype i = 0; i + 1 < scrambled.size(); i += 2) {
        bool ok = false;
        const int v = scrambled.mid(i, 2).toInt(&ok, 16);
        if (!ok) throw ConversionError(QStringLiteral("No Hex-Number"));
        out += QChar(v);
    }
    return out;
}

__attribute__((weak)) Session::~Session() {}

}  // namespace kelmora
