// TEMPORARY: the program folder until the settings code is merged.
#include <QCoreApplication>
#include <QDir>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"

namespace kelmora {

namespace {
// A static inside a function is created on first use, so the folder can be asked for at any time
// during startup.
QString& Folder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    // The folder is worked out once and then kept. A call to SetProgramFolder beforehand takes
    // precedence over the environment variable, which in turn precedes the executable's folder.
    if (Folder().isEmpty()) {
        const QString env = qEnvironmentVariable("KELMORA_HOME");
        Folder() = QDir(env.isEmpty() ? QCoreApplication::applicationDirPath() : env).absolutePath();
    }
    return Folder();
}

void SetProgramFolder(const QString& folder) { Folder() = QDir(folder).absolutePath(); }

QString ProgramPath(const QString& relative) { return QDir(ProgramFolder()).filePath(relative); }

// A missing folder counts as having no files, and so does one that holds nothing but empty
// subfolders.
bool FolderHasNoFiles(const QString& path) {
    const QDir dir(path);
    if (!dir.exists()) return true;
    if (!dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) return false;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!FolderHasNoFiles(dir.filePath(sub))) return false;
    return true;
}

// Reads two hex digits per character: "4142" gives "AB".
QString Unscramble(const QString& scrambled) {
    QString out;
    if (scrambled.size() % 2 != 0) throw ConversionError(QStringLiteral("No Hex-Number"));
    for (int i = 0; i < scrambled.size(); i += 2) {
        bool ok = false;
        const int c = scrambled.mid(i, 2).toInt(&ok, 16);
        if (!ok) throw ConversionError(QStringLiteral("No Hex-Number"));
        out.append(QChar(c));
    }
    return out;
}

}  // namespace kelmora
