/*
 * Applies the shipped English file to the caller's tables only when loading the program's own
 * language file gives any result but Applied.
 */
#include "common/shipped_language.h"

#include "common/home_folder.h"
#include "common/language_file.h"

namespace kelmora {

bool LoadLanguageVariablesWithFallback(const QString& programFolder, const QString& fileName,
                                       LanguageTables& tables) {
    if (LoadLanguageVariables(programFolder, fileName, tables) == LanguageLoadResult::Applied) return true;
    const QString shipped = ShippedFolder();
    // Without this check the path below would start at the file system's root.
    if (shipped.isEmpty()) return false;
    const std::optional<LanguageElement> root = ReadLanguageFile(shipped + QStringLiteral("/lng/english.xml"));
    if (!root) return false;
    ApplyLanguageVariables(*root, BindLanguageVariables(tables));
    return true;
}

}  // namespace kelmora
