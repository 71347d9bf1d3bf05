// The settings file: reading any file, and writing one key into it.
//
// Input: the first byte gives the length of a tail at the end of the input; the tail holds
// section, key and value separated by code 0, the bytes between are the file's content.
#include <QDir>
#include <QFile>
#include <QList>
#include <unistd.h>

#include "common/ini_file.h"
#include "fuzz_support.h"

using namespace kelmora;

namespace {

QString scratchFile() {
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString dir = QStringLiteral("%1/kelmora-fuzz-ini-%2").arg(base).arg(getpid());
    QDir().mkpath(dir);
    return dir + QStringLiteral("/Settings.ini");
}

// Letters, digits, "_" and inner blanks: names the writer can always put on a line of their own.
QString name(const QByteArray& raw, const char* fallback) {
    QString out;
    for (char c : raw) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ')
            out += QLatin1Char(c);
    }
    out = out.trimmed();
    return out.isEmpty() ? QString::fromLatin1(fallback) : out;
}

// What ReadString gives back after WriteString(value).
QString readBackForm(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    if (value.size() > IniFile::kMaxValueLength) {
        qsizetype cut = IniFile::kMaxValueLength;
        if (value[cut - 1].isHighSurrogate()) --cut;
        value.truncate(cut);
    }
    return value;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString path = scratchFile();
    if (size == 0) return 0;
    const std::size_t tailSize = std::min<std::size_t>(data[0], size - 1);
    const QByteArray content = fuzz::bytes(data + 1, size - 1 - tailSize);
    const QList<QByteArray> tail = fuzz::bytes(data + size - tailSize, tailSize).split('\0');
    const QString section = name(tail.value(0), "General");
    const QString key = name(tail.value(1), "Name");
    const QString value = QString::fromUtf8(tail.value(2, "x"));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) return 0;
    file.close();

    IniFile ini(path);
    ini.ReadInteger(section, key, 7);
    ini.ReadBool(section, key, true);

    // Keys that the write must leave alone.
    struct Probe {
        QString section, key, before;
    };
    QList<Probe> probes;
    for (const QString& s : {section, QStringLiteral("General")}) {
        for (const QString& k : {QStringLiteral("A"), QStringLiteral("Name"), QStringLiteral("x"), key + u'2'}) {
            if (same(s, section) && same(k, key)) continue;
            probes.append({s, k, ini.ReadString(s, k, QStringLiteral("\x01missing"))});
        }
    }

    ini.WriteString(section, key, value);
    FUZZ_CHECK(ini.ReadString(section, key, QStringLiteral("\x01missing")) == readBackForm(value));
    for (const Probe& p : probes) FUZZ_CHECK(ini.ReadString(p.section, p.key, QStringLiteral("\x01missing")) == p.before);

    const int number = static_cast<int>(qChecksum(QByteArrayView(content))) - 30000;
    ini.WriteInteger(section, key + u'2', number);
    FUZZ_CHECK(ini.ReadInteger(section, key + u'2', 0) == number);
    FUZZ_CHECK(ini.ReadString(section, key, QStringLiteral("\x01missing")) == readBackForm(value));
    return 0;
}
