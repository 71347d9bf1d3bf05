#pragma once
// Cutting texts into tokens.
#include <QList>
#include <QString>
#include <QStringList>

namespace kelmora {

// The token-list reader: runs of characters with codes 1..32 separate tokens, a comma ends a
// token (two commas in a row give an empty token, a trailing comma one empty token), double
// quotes enclose a token that may hold blanks and commas ("" inside stands for one quote),
// and a character with code 0 ends the text. Used for texts that are token lists by design.
QStringList Tokenise(const QString& text);

// The statistics service's answers: fields are separated by one tab, lines by LF or CR LF
// (a lone CR counts as a line end too). Every field is kept as it stands, so a value with a
// blank stays one field and an empty field stays an empty field. Empty lines give nothing.
QStringList SplitFields(const QString& answer);
// The same fields, one list per non-empty line: for readers that need to know where a line
// starts (the "H" and "D" markers are the first field of their line).
QList<QStringList> SplitRecords(const QString& answer);

}  // namespace kelmora
