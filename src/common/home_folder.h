#pragma once
// The program folder: where Settings.ini, lng/, data/ and upload/ live.
//
// Resolution, once per process: SetProgramFolder (the --home option) wins; then the
// environment variable KELMORA_HOME; then the executable's folder when it is writable
// (a portable install); otherwise the per-user application data folder for "kelmora".
#include <QString>

namespace kelmora {

QString ProgramFolder();  // absolute, without a trailing separator
void SetProgramFolder(const QString& folder);
// ProgramFolder() joined with a relative path ("Settings.ini", "lng", "lng/english.xml").
QString ProgramPath(const QString& relative);

}  // namespace kelmora
