#pragma once
// Qt's own texts (the buttons of message boxes and dialogs, such as "Show Details..." and
// "Cancel") in the language of the loaded language file, where the system has Qt's
// translations for it; otherwise they stay English.
#include <QString>

namespace kelmora {

// `locale` is a language file's locale ("en", "de"). Returns whether Qt's texts are now in that
// language (always true for English).
bool UseQtTranslations(const QString& locale);

}  // namespace kelmora
