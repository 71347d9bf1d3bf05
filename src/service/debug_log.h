#pragma once
// The debug log (Memo1 on the Overview page, hidden unless switched on): answer handlers
// append the tokens of the answers they read.
#include <QString>
#include <QStringList>

namespace kelmora {

class ViewModel;

inline const QString kDebugLog = QStringLiteral("Memo1");

// Appends a line of 22 "/", the title and 24 "\", then one line per token: its position
// (from 0), two blanks, the token.
void AppendTokenLog(ViewModel& view, const QString& title, const QStringList& tokens);

}  // namespace kelmora
