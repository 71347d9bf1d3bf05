// TEMPORARY: a minimal Settings.ini reader and writer until the settings code is merged.
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"

namespace kelmora {

namespace {

// A file that cannot be opened gives no lines, just as if there were nothing in it to find. A
// final newline leaves one empty string at the end of the list, which WriteString strips before it
// appends.
QStringList Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// *name is written only when the line is a section header; spaces around the brackets and inside
// them are ignored.
bool IsSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Index of the key's line inside the section, or -1; *sectionEnd receives where to append.
int FindKey(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd) {
    QString current;
    bool inSection = false;
    *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSection(lines[i], &name)) {
            // The next header ends the search, so only the first section of that name is looked
            // at.
            if (inSection) return -1;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) *sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        // Moves the append position past the last line with content. A new key thus lands directly
        // below the section's existing keys, above the blank lines that separate it from the next
        // section.
        if (!lines[i].trimmed().isEmpty()) *sectionEnd = i + 1;
        const int eq = lines[i].indexOf(u'=');
        // A line that begins with "=" has no key and is passed over. Keys match without regard to
        // case or surrounding spaces.
        if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

}  // namespace

bool IniFile::exists() const { return QFile::exists(path_); }

// The default is returned only when the key is missing; a key with nothing after "=" gives an
// empty string.
QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const QStringList lines = Lines(path_);
    int end = 0;
    const int at = FindKey(lines, section, key, &end);
    if (at < 0) return def;
    // Splits at the first "=", so the value may contain further ones: "a=b=c" gives "b=c".
    QString v = lines[at].mid(lines[at].indexOf(u'=') + 1).trimmed();
    // Removes one pair of matching quotes. The length check keeps a lone quote character from
    // being taken as both ends.
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
        v = v.mid(1, v.size() - 2);
    return v.left(2047);
}

// Accepts decimal and two hex forms: "$1F" and "0x1F" both give 31. A missing, empty or unreadable
// value gives the default.
int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString v = ReadString(section, key, QString());
    bool ok = false;
    int n = 0;
    if (v.startsWith(u'$'))
        n = v.mid(1).toInt(&ok, 16);
    else if (v.size() > 2 && v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        n = v.mid(2).toInt(&ok, 16);
    else
        n = v.toInt(&ok, 10);
    return ok ? n : def;
}

// Any number other than 0 is true. Words such as "true" are not numbers and give the default.
bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    const QString v = ReadString(section, key, QString());
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : def;
}

// Reads the whole file, changes one line and writes everything back, so other sections and
// comments survive. An existing key is replaced in place, a new key is added to its section, and a
// missing section is appended at the end.
void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    QStringList lines = Lines(path_);
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    int end = -1;
    const int at = FindKey(lines, section, key, &end);
    const QString line = key + u'=' + value;
    if (at >= 0)
        lines[at] = line;
    else if (end >= 0)
        lines.insert(end, line);
    else
        lines << u'[' + section + u']' << line;
    // The old file stays intact until commit() succeeds; failure to open or commit is reported by
    // throwing IniWriteError.
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) throw IniWriteError("Unable to write to " + path_);
    f.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!f.commit()) throw IniWriteError("Unable to write to " + path_);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString SettingsPath() { return ProgramPath(QStringLiteral("Settings.ini")); }

void ReadSettings(const IniFile& ini, Settings& s) {
    // Without a file the settings keep the values the caller passed in. With one, each missing key
    // is set to the default given here, overwriting what was in s.
    if (!ini.exists()) return;
    s.getstatsonstart = ini.ReadBool("General", "getstatsonstart", false);
    s.getstatsnick = ini.ReadString("General", "getstatsnick", QString());
    s.updatecheck = ini.ReadBool("General", "updatecheck", false);
    s.httpTimeOut = ini.ReadInteger("General", "HttpTimeOut", 15000);
    // The keys count from 1 and the array from 0: Nick1 goes to index 0 and Nick10 to index 9.
    for (int i = 0; i < 10; ++i)
        s.leaderboardNicks[i] = ini.ReadString("Leaderboard", QStringLiteral("Nick%1").arg(i + 1), QString());
    s.onlinestatus = ini.ReadBool("Leaderboard", "onlinestatus", true);
    s.source = ini.ReadInteger("Leaderboard", "Source", 0);
    s.startparameter = ini.ReadString("Login", "startparameter", QString());
    s.lng = ini.ReadString("Languages", "lng", "english.xml");
    s.autogen = ini.ReadBool("Export Settings", "Autogen", false);
    s.autoupl = ini.ReadBool("Export Settings", "Autoupl", false);
    s.geninterv = ini.ReadInteger("Export Settings", "Geninterv", 20);
    s.uplinterv = ini.ReadInteger("Export Settings", "Uplinterv", 20);
    s.proxySupport = ini.ReadBool("Proxy Settings", "Proxysupport", false);
    s.proxyHost = ini.ReadString("Proxy Settings", "Host", QString());
    s.proxyPort = ini.ReadString("Proxy Settings", "Port", QString());
    s.proxyUsername = ini.ReadString("Proxy Settings", "Username", QString());
    s.proxyPassword = ini.ReadString("Proxy Settings", "Password", QString());
    s.proxyAuthentication = ini.ReadBool("Proxy Settings", "Authentication", false);
}

void WriteFirstStart(IniFile& ini) {
    ini.WriteInteger("General", "getstatsonstart", 0);
    ini.WriteInteger("General", "updatecheck", 0);
    ini.WriteInteger("General", "HttpTimeOut", 15000);
}

QStringList ReadHistory(const IniFile& ini) {
    QStringList out;
    for (int i = 1; i <= 5; ++i) {
        const QString v = ini.ReadString("Favoriten", QStringLiteral("Fav%1").arg(i), QString());
        // Gaps are closed up: with only Fav1 and Fav3 filled, the result has two entries.
        if (!v.isEmpty()) out << v;
    }
    return out;
}

// The order of the list is kept, so the first entry becomes Fav1. Each entry is a separate
// WriteString call that rewrites the file.
void WriteHistory(IniFile& ini, const QStringList& history) {
    for (int i = 0; i < history.size() && i < 5; ++i)
        ini.WriteString("Favoriten", QStringLiteral("Fav%1").arg(i + 1), history[i]);
}

}  // namespace kelmora
