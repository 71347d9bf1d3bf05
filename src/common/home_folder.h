#pragma once
// The program folder: where Settings.ini, lng/, data/ and upload/ live.
//
// Resolution, once per process (the result is kept until SetProgramFolder changes it):
// SetProgramFolder (the --home option) wins; then the environment variable KELMORA_HOME,
// used exactly as given; then the executable's folder when it is writable and not the bin/
// folder of an installation (a portable install, or the build tree); otherwise the per-user
// data folder "kelmora" (for example ~/.local/share/kelmora), created when missing.
#include <QString>

namespace kelmora {

// Absolute and without a trailing separator, except a KELMORA_HOME or SetProgramFolder value,
// which is returned as given.
QString ProgramFolder();
// Overrides the resolution; an empty folder drops the override and any kept result, so the
// next ProgramFolder() resolves again.
void SetProgramFolder(const QString& folder);
// ProgramFolder() joined with a relative path ("Settings.ini", "lng", "lng/english.xml"), with
// exactly one "/" between the two.
QString ProgramPath(const QString& relative);

// Copies the shipped lng/ and data/ folders of `shipped` into `folder` where `folder` has no
// such sub-folder yet (a new user must never start with empty texts); existing folders are
// left alone, since the updater may have replaced their files.
void SeedProgramFolder(const QString& shipped, const QString& folder);

// The program folder for programs in `exeDir` when neither --home nor KELMORA_HOME names one:
// `exeDir` itself when it is writable and not an installation's bin/ (one with
// ../share/kelmora/lng beside it, even when the user owns it, as with a prefix in the home
// folder); otherwise `perUser`, created and seeded with the shipped files.
QString ExecutableProgramFolder(const QString& exeDir, const QString& perUser);

}  // namespace kelmora
