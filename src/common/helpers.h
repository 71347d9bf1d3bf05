#pragma once
// Small pure helpers shared across Kelmora: password scrambling, hexadecimal numbers,
// durations, dates, time-zone names, field cutting and a folder test.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kelmora {

// Reversible scrambling of stored passwords: two upper-case hexadecimal digits per character.
QString Scramble(const QString& plain);
// Raises ConversionError("No Hex-Number") on a text that is not hexadecimal.
QString Unscramble(const QString& scrambled);

// Raises ConversionError("No Hex-Number"); 32-bit result, longer inputs wrap.
std::int32_t HexToInt(const QString& text);

// HH:MM:SS of an unsigned 32-bit number of seconds; hours take as many digits as needed.
QString SecondsToHms(std::uint32_t seconds);

// Unix seconds (unsigned 32-bit) shifted by the local zone's standard bias, daylight saving
// not applied. The result's fields are the local wall-clock time (its time spec is UTC so
// that nothing shifts it again); format it with the user's date-and-time format.
QDateTime UnixToLocal(std::uint32_t seconds);
// The local zone's standard or daylight name; "unbekannt" without zone information.
QString TimeZoneName();

// Field n (from 1) of text cut at separator; empty for n < 1 or past the last field.
QString GetField(const QString& text, const QString& separator, int n);
// Every element between separators, empty ones included; the empty text gives one element.
QStringList SplitText(const QString& text, const QString& separator);

// True when the folder tree holds no file (or cannot be listed).
bool FolderHasNoFiles(const QString& path);

}  // namespace kelmora
