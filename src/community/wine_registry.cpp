/*
 * Turns a Wine prefix into the game's folder in two separate steps that a caller chains.
 * ReadWineInstallDir loads the registry text and has ReadRegistryString search it, which gives a
 * Windows path; MapWindowsPath then walks that path through the same prefix on disk. The functions
 * share no state, and the two readers and the mapper report failure as an empty string.
 */
#include "community/wine_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kelmora {

namespace {

// Tried in this order: the second key counts only when the first gives no folder.
const char* const kGameKeys[] = {"Software\\Electronic Arts\\EA Games\\Battlefield 2",
                                 "Software\\Wow6432Node\\Electronic Arts\\EA Games\\Battlefield 2"};

// A quoted registry string without its quotes, escapes resolved (\\, \", \n, \t, \0, \xHHHH).
QString Unescape(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone backslash at the very end has nothing to escape and is kept as text.
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text[++i];
        if (n == u'n') out += u'\n';
        else if (n == u't') out += u'\t';
        else if (n == u'0') out += QChar(0);
        else if (n == u'x') {
            // Takes at most four hex digits, so \x00e9t gives U+00E9 followed by a plain t. The
            // index ends on the last digit because the loop steps on by itself.
            qsizetype j = i + 1;
            QString hex;
            while (j < text.size() && hex.size() < 4 && QStringLiteral("0123456789abcdefABCDEF").contains(text[j]))
                hex += text[j++];
            if (hex.isEmpty()) {
                out += n;
            } else {
                out += QChar(static_cast<char16_t>(hex.toUInt(nullptr, 16)));
                i = j - 1;
            }
        } else {
            out += n;
        }
    }
    return out;
}

// Where the closing quote of a quoted text starting at `open` is; -1 when none.
qsizetype ClosingQuote(const QString& line, qsizetype open) {
    // Steps over the character after a backslash, so an escaped quote does not end the text.
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (line[i] == u'\\') ++i;
        else if (line[i] == u'"') return i;
    }
    return -1;
}

}  // namespace

QString WinePrefixFolder(const QString& winePrefixVariable, const QString& homeFolder) {
    if (!winePrefixVariable.isEmpty()) return winePrefixVariable;
    return QDir(homeFolder).filePath(QStringLiteral(".wine"));
}

// Scans line by line and remembers whether the current section is the wanted key. The first value
// with a matching name decides: if its data is not a quoted string, the result is empty and the
// search ends.
QString ReadRegistryString(const QString& registryText, const QString& key, const QString& value) {
    const QStringList lines = registryText.split(u'\n');
    bool inKey = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // "[Software\\Electronic Arts\\...] 1234567890": the name has doubled backslashes.
            const qsizetype close = line.lastIndexOf(u']');
            // The last bracket is used because a key name may hold one itself; the number after it
            // is dropped. Without a closing bracket the name is empty.
            QString name = close > 0 ? line.mid(1, close - 1) : QString();
            name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            inKey = name.compare(key, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inKey || !line.startsWith(u'"')) continue;
        const qsizetype nameEnd = ClosingQuote(line, 0);
        if (nameEnd < 0) continue;
        // For "InstallDir" the closing quote is at index 11, so the ten characters from index 1
        // are compared.
        if (Unescape(QStringView(line).mid(1, nameEnd - 1)).compare(value, Qt::CaseInsensitive) != 0) continue;
        QStringView rest = QStringView(line).mid(nameEnd + 1).trimmed();
        if (!rest.startsWith(u'=')) continue;
        rest = rest.mid(1).trimmed();
        // An expandable string has this seven-character mark before its quote; variables inside
        // the text are not expanded.
        if (rest.startsWith(QStringLiteral("str(2):"))) rest = rest.mid(7);
        if (!rest.startsWith(u'"')) return QString();
        const QString data = rest.toString();
        const qsizetype dataEnd = ClosingQuote(data, 0);
        if (dataEnd < 0) return QString();
        return Unescape(QStringView(data).mid(1, dataEnd - 1));
    }
    return QString();
}

QString ReadWineInstallDir(const QString& prefix) {
    QFile file(QDir(prefix).filePath(QStringLiteral("system.reg")));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* key : kGameKeys) {
        const QString dir = ReadRegistryString(text, QString::fromLatin1(key), QStringLiteral("InstallDir"));
        if (!dir.isEmpty()) return dir;
    }
    return QString();
}

QString MapWindowsPath(const QString& prefix, const QString& windowsPath) {
    if (windowsPath.size() < 2 || windowsPath[1] != u':' || !windowsPath[0].isLetter()) return QString();
    QString path = QDir(prefix).filePath(QStringLiteral("dosdevices/") + windowsPath.left(2).toLower());
    const QStringList parts = windowsPath.mid(2).split(u'\\', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // An exact name wins over one that differs in case. A part with no match at all is
        // appended as written, so the returned path need not exist.
        QString next = path + u'/' + part;
        if (!QFileInfo::exists(next)) {
            // Windows names are not case-sensitive: take the entry that differs only in case.
            const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + u'/' + entry;
                    break;
                }
            }
        }
        path = next;
    }
    return path;
}

}  // namespace kelmora
