#pragma once
// The English texts Kelmora ships, for a program without windows whose own language file is
// missing or unreadable: its errors must never come out as empty texts.
#include "common/language_tables.h"

namespace kelmora {

// Loads the variables of the language file `fileName` of the program folder; when that cannot
// be read, the variables of the shipped English file. False when neither could be read.
bool LoadLanguageVariablesWithFallback(const QString& programFolder, const QString& fileName,
                                       LanguageTables& tables);

}  // namespace kelmora
