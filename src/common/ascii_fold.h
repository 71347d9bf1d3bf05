#pragma once
// Folding letters outside ASCII to their ASCII base letters, for services that only search
// in ASCII: "Jürgen" becomes "Jurgen", "Straße" becomes "Strasse".
#include <QString>

namespace kelmora {

// True when the text holds a character outside ASCII.
bool HasNonAscii(const QString& text);

// Letters with diacritics lose them ("ü" → "u", "Ç" → "C"); the ligatures and letters
// without a decomposition that have a usual ASCII spelling get it ("ß" → "ss", "æ" → "ae",
// "ø" → "o", "ł" → "l", "đ" → "d", "þ" → "th", "œ" → "oe"). Other characters stay as they are.
QString FoldToAscii(const QString& text);

}  // namespace kelmora
