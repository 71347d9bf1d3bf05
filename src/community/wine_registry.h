#pragma once
// Finding the game's installation folder in a Wine prefix: the machine registry file
// system.reg holds the folder as a Windows path, which the prefix's dosdevices links map to
// a folder of this system.
#include <QString>

namespace kelmora {

// The folder of the prefix: $WINEPREFIX when set and not empty, else ~/.wine.
QString WinePrefixFolder(const QString& winePrefixVariable, const QString& homeFolder);

// The "InstallDir" value of the game's key in <prefix>/system.reg, under
// Software\Electronic Arts\EA Games\Battlefield 2 or its Software\Wow6432Node\... form (key
// names compared without regard to letter case). Empty when the file, key or value is missing.
QString ReadWineInstallDir(const QString& prefix);

// Reads one string value of a key in the text of a Wine registry file. `key` is written
// with single backslashes, relative to the file's root.
QString ReadRegistryString(const QString& registryText, const QString& key, const QString& value);

// The folder of this system for a Windows path ("C:\Program Files\Game"): the drive through
// <prefix>/dosdevices/<drive>:, then each part of the path, matched without regard to letter
// case when no part of that exact name exists. Empty when it is not a drive path.
QString MapWindowsPath(const QString& prefix, const QString& windowsPath);

}  // namespace kelmora
