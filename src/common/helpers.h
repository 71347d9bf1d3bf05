#pragma once
// Small pure helpers shared across Kelmora: password scrambling, hexadecimal numbers,
// durations, dates, time-zone names, field cutting and a folder test.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kelmora {

class Clock;

// The scramble key in force: the environment variable KELMORA_SCRAMBLE_KEY when it is set and
// not empty (its Latin-1 bytes), else the built-in 28-character key. Stored passwords are only
// readable with the key they were scrambled with.
QByteArray ScrambleKey();

// Reversible scrambling of stored passwords: the text's UTF-8 bytes, each shifted by a value
// derived from the key, written as two upper-case hexadecimal digits per byte. For plain ASCII
// that is two digits per character. The empty text gives the empty text.
QString Scramble(const QString& plain);
// The inverse of Scramble. Lower-case digits are accepted; a trailing odd digit (which
// Scramble never produces) is ignored. Bytes that are not valid UTF-8 are read as Latin-1.
// Raises ConversionError("No Hex-Number") on a text that is not hexadecimal.
QString Unscramble(const QString& scrambled);
// True when Scramble keeps the text readable: it holds no character U+0000. The stored form
// maps the bytes 0x00 and 0xFF alike, so a code 0 would not come back; password fields
// refuse it rather than store a password that can never be used.
bool IsStorablePassword(const QString& plain);

// Raises ConversionError("No Hex-Number"); 32-bit result, longer inputs wrap; empty text: 0.
std::int32_t HexToInt(const QString& text);

// HH:MM:SS of an unsigned 32-bit number of seconds; hours take as many digits as needed.
QString SecondsToHms(std::uint32_t seconds);

// Unix seconds (unsigned 32-bit) shifted by the local zone's standard offset at that instant,
// daylight saving not applied. The result's fields are the local wall-clock time (its time
// spec is UTC so that nothing shifts it again); format it with the user's date-and-time format.
QDateTime UnixToLocal(std::uint32_t seconds);
// The local zone's standard or daylight name, by whether daylight saving applies at the time
// of `clock`; "unbekannt" without zone information.
QString TimeZoneName(const Clock& clock);
// The same for a given instant.
QString TimeZoneNameAt(const QDateTime& instant);

// Field n (from 1) of text cut at separator; empty for n < 1 or past the last field. Two
// separators in a row, or one at the end, enclose an empty field.
QString GetField(const QString& text, const QString& separator, int n);
// Every element between separators, empty ones included; the empty text gives one element.
QStringList SplitText(const QString& text, const QString& separator);

// True when the folder tree holds no file (or cannot be listed). Hidden files count; a
// symbolic link counts as a file and is not followed.
bool FolderHasNoFiles(const QString& path);

// True when `text` is one or more ASCII digits and nothing else.
bool IsDigits(const QString& text);

// A network port: one to five ASCII digits for a number 1..65535 (no blanks, no sign); -1 for
// anything else.
int ParsePort(const QString& text);

}  // namespace kelmora
