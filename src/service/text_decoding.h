#pragma once
// Turning the bytes of a web answer into text.
#include <QByteArray>
#include <QString>

namespace kelmora {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF). Plain ASCII is well-formed UTF-8.
bool IsValidUtf8(const QByteArray& bytes);

// Windows-1252: the code page the statistics service and the monitor sites use for text
// that is not UTF-8. The five bytes that code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number, as Windows does.
QString DecodeWindows1252(const QByteArray& bytes);

// The answer's text: UTF-8 when the bytes are valid UTF-8 (a leading byte order mark is
// dropped), otherwise Windows-1252. Code 0 bytes are kept.
QString DecodeAnswer(const QByteArray& bytes);

}  // namespace kelmora
