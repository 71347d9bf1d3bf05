/*
 * Replaces characters outside ASCII one UTF-16 unit at a time. ASCII passes through, then the
 * table of fixed spellings is tried, then the canonical decomposition, and whatever neither covers
 * is kept. The result can therefore still hold characters outside ASCII, which HasNonAscii can
 * tell.
 */
#include "common/ascii_fold.h"

namespace kelmora {

namespace {

// Letters that no Unicode decomposition takes to ASCII.
QString Spelling(QChar c) {
    switch (c.unicode()) {
        case 0x00DF: return QStringLiteral("ss");  // ß
        case 0x1E9E: return QStringLiteral("SS");  // ẞ
        case 0x00E6: return QStringLiteral("ae");  // æ
        case 0x00C6: return QStringLiteral("AE");  // Æ
        case 0x0153: return QStringLiteral("oe");  // œ
        case 0x0152: return QStringLiteral("OE");  // Œ
        case 0x00F8: return QStringLiteral("o");   // ø
        case 0x00D8: return QStringLiteral("O");   // Ø
        case 0x0142: return QStringLiteral("l");   // ł
        case 0x0141: return QStringLiteral("L");   // Ł
        case 0x0111: return QStringLiteral("d");   // đ
        case 0x0110: return QStringLiteral("D");   // Đ
        case 0x00F0: return QStringLiteral("d");   // ð
        case 0x00D0: return QStringLiteral("D");   // Ð
        case 0x00FE: return QStringLiteral("th");  // þ
        case 0x00DE: return QStringLiteral("TH");  // Þ
        case 0x0131: return QStringLiteral("i");   // ı
        // Empty means no fixed spelling, and FoldToAscii then goes on to the decomposition.
        default: return QString();
    }
}

}  // namespace

bool HasNonAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 127) return true;
    return false;
}

QString FoldToAscii(const QString& text) {
    QString out;
    // Only a first guess, as the text can grow: "ß" becomes two letters.
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        if (const QString spelled = Spelling(c); !spelled.isEmpty()) {
            out += spelled;
            continue;
        }
        // Canonical decomposition: a base letter followed by combining marks.
        const QString parts = QString(c).normalized(QString::NormalizationForm_D);
        // "ü" (U+00FC) decomposes to "u" and U+0308, a nonspacing mark, so "u" is kept. A Cyrillic
        // "й" has a base letter outside ASCII and fails this test.
        if (!parts.isEmpty() && parts.front().unicode() < 128) {
            bool marksOnly = true;
            for (qsizetype i = 1; i < parts.size(); ++i)
                marksOnly = marksOnly && parts[i].category() == QChar::Mark_NonSpacing;
            if (marksOnly) {
                out += parts.front();
                continue;
            }
        }
        // Each half of a surrogate pair also ends up here, so the pair is copied intact.
        out += c;
    }
    return out;
}

}  // namespace kelmora
