/*
 * Finds the folder that holds the settings and language files, and builds paths inside it.
 * ProgramPath asks ProgramFolder, which prefers the override, then the kept result, and calls
 * resolve() only when both are empty. resolve() reads the environment, then leaves the choice
 * between the executable's folder and the per-user one to ExecutableProgramFolder, which seeds the
 * latter from the shipped files. One mutex guards both kept strings.
 */
#include "common/home_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

namespace kelmora {

namespace {

std::mutex folderMutex;
QString overrideFolder;  // guarded by folderMutex
QString resolvedFolder;  // guarded by folderMutex

// The data folder of an installation whose programs are in `exeDir` (<prefix>/bin).
QString installedDataFolder(const QString& exeDir) {
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/kelmora"));
}

bool hasLanguageFolder(const QString& folder) { return QFileInfo(folder + QStringLiteral("/lng")).isDir(); }

// Where an installed or built Kelmora keeps the language and requirement files it ships:
// beside the program (a build or portable folder) or in share/kelmora of an installation.
QString shippedFolder(const QString& exeDir) {
    if (exeDir.isEmpty()) return {};
    for (const QString& candidate : {exeDir, installedDataFolder(exeDir)}) {
        if (hasLanguageFolder(candidate)) return QDir::cleanPath(candidate);
    }
    return {};
}

}  // namespace

void SeedProgramFolder(const QString& shipped, const QString& folder) {
    if (shipped.isEmpty() || QDir::cleanPath(shipped) == QDir::cleanPath(folder)) return;
    for (const QString& sub : {QStringLiteral("lng"), QStringLiteral("data")}) {
        const QDir from(shipped + u'/' + sub);
        const QString to = folder + u'/' + sub;
        // The test is on the sub-folder, not its files: once "lng" exists in the target, even
        // empty, nothing more is copied into it.
        if (!from.exists() || QFileInfo::exists(to)) continue;
        QDir().mkpath(to);
        for (const QFileInfo& f : from.entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), to + u'/' + f.fileName());
    }
}

namespace {

QString resolve() {
    const QString fromEnv = qEnvironmentVariable("KELMORA_HOME");
    if (!fromEnv.isEmpty()) return fromEnv;

    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath();
    // applicationDirPath() needs an application object. Without one the empty text leads to the
    // per-user folder, with nothing to seed it from.
    const QString exeDir =
        QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath() : QString();
    return ExecutableProgramFolder(exeDir, base + QStringLiteral("/kelmora"));
}

}  // namespace

QString ExecutableProgramFolder(const QString& exeDir, const QString& perUser) {
    if (!exeDir.isEmpty()) {
        const QFileInfo info(exeDir);
        // With programs in /usr/bin and /usr/share/kelmora/lng present this is true, unless
        // /usr/bin has its own lng folder, which marks a portable copy.
        const bool installed = !hasLanguageFolder(exeDir) && hasLanguageFolder(installedDataFolder(exeDir));
        if (info.isDir() && info.isWritable() && !installed) return QDir::cleanPath(exeDir);
    }
    const QString folder = QDir::cleanPath(perUser);
    QDir().mkpath(folder);
    SeedProgramFolder(shippedFolder(exeDir), folder);
    return folder;
}

QString ProgramFolder() {
    std::lock_guard lock(folderMutex);
    if (!overrideFolder.isEmpty()) return overrideFolder;
    // Empty means "not resolved yet". The mutex is held during resolve(), so nothing called from
    // there may call ProgramFolder() or SetProgramFolder(): the lock is not recursive.
    if (resolvedFolder.isEmpty()) resolvedFolder = resolve();
    return resolvedFolder;
}

void SetProgramFolder(const QString& folder) {
    std::lock_guard lock(folderMutex);
    overrideFolder = folder;
    resolvedFolder.clear();
}

QString ProgramPath(const QString& relative) {
    QString folder = ProgramFolder();
    QStringView rest(relative);
    while (rest.startsWith(u'/')) rest = rest.mid(1);
    if (!folder.endsWith(u'/') && !folder.endsWith(QDir::separator())) folder += u'/';
    return folder.append(rest);
}

}  // namespace kelmora
