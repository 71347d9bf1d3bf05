#pragma once
// The debug log (Memo1 on the Overview page, hidden unless switched on): answer handlers
// append the tokens of the answers they read.
#include <QString>
#include <QStringList>

namespace kelmora {

class ViewModel;

inline const QString kDebugLog = QStringLiteral("Memo1");
// The log keeps its newest lines only: a program that looks up all day long (the timed
// export) would otherwise grow it by every lookup's tokens, in memory and in the time each
// append takes.
inline constexpr int kDebugLogMaxLines = 2000;

// Appends `lines` (each ending in a line break) to the log, starting on a line of its own,
// and drops the oldest lines beyond kDebugLogMaxLines.
void AppendDebugLog(ViewModel& view, const QString& lines);

// Appends a line of 22 "/", the title and 24 "\", then one line per token: its position
// (from 0), two blanks, the token.
void AppendTokenLog(ViewModel& view, const QString& title, const QStringList& tokens);

}  // namespace kelmora
