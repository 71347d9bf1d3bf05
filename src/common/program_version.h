#pragma once
// ProgramVersion: the program's version text, the one value the window title, the about and
// changelog windows and the update check all show and compare. The build sets it.
#include <QString>

namespace kelmora {

inline QString ProgramVersion() { return QStringLiteral(KELMORA_VERSION); }

}  // namespace kelmora
