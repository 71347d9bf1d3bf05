// Stand-in for IniFile while its real implementation (src/common/ini_file.cpp) is not in this
// branch, so that tests of code reading Settings.ini link. Remove this file as soon as the real
// IniFile is merged: both define the same symbols.
//
// Only what those tests need: case-insensitive sections and keys, blanks and one pair of
// quotes dropped on reading, and a writer that replaces or appends one key.
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "common/ini_file.h"

namespace kelmora {

namespace {

QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

bool IsSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Index of the key's line in the section, or -1; *end receives the index after the section.
int FindKey(const QStringList& lines, const QString& section, const QString& key, int* end) {
    bool in = false;
    *end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSection(lines[i], &name)) {
            if (in) {
                *end = i;
                return -1;
            }
            in = name.compare(section, Qt::CaseInsensitive) == 0;
            if (in) *end = i + 1;
            continue;
        }
        if (!in) continue;
        *end = i + 1;
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace

bool IniFile::exists() const { return QFileInfo(path_).isFile(); }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const QStringList lines = ReadLines(path_);
    int end = 0;
    const int at = FindKey(lines, section, key, &end);
    if (at < 0) return def;
    QString v = lines[at].mid(lines[at].indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 &&
        ((v.front() == u'"' && v.back() == u'"') || (v.front() == u'\'' && v.back() == u'\'')))
        v = v.mid(1, v.size() - 2);
    return v.left(2047);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    bool ok = false;
    const int v = ReadString(section, key, QString()).toInt(&ok, 0);
    return ok ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QStringList lines = ReadLines(path_);
    int end = -1;
    const int at = FindKey(lines, section, key, &end);
    const QString line = key + u'=' + value;
    if (at >= 0) {
        lines[at] = line;
    } else if (end >= 0) {
        lines.insert(end, line);
    } else {
        lines << u'[' + section + u']' << line;
    }
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw IniWriteError(QStringLiteral("Unable to write to %1").arg(path_));
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kelmora
