#include "common/helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTimeZone>
#include <vector>

#include "common/clock.h"
#include "common/conversion.h"

namespace kelmora {

namespace {

// 28 letters and digits. Changing it makes every stored password unreadable.
constexpr char kBuiltInScrambleKey[] = "Qm7vR2kXw9LcT4pZs8NbH3yJd6Fg";
static_assert(sizeof(kBuiltInScrambleKey) == 29);

// The key as numbers 0..255, doubled until it has at least `length` places.
std::vector<int> keyOfLength(qsizetype length) {
    const QByteArray key = ScrambleKey();
    std::vector<int> k;
    for (char c : key) k.push_back(static_cast<unsigned char>(c));
    while (static_cast<qsizetype>(k.size()) < length) {
        // Inserting a vector's own range into it is not allowed: append a copy.
        const std::vector<int> copy = k;
        k.insert(k.end(), copy.begin(), copy.end());
    }
    return k;
}

// Position i (1-based) of the running key: shifted by the next place's value mod 3, plus i.
// Every place is changed once, in order, before the next one is read.
int advanceKey(std::vector<int>& k, qsizetype i) {
    int& ki = k[static_cast<std::size_t>(i - 1)];
    const int next = k[static_cast<std::size_t>(i)];
    ki = static_cast<int>((i + (static_cast<qint64>(ki) << (next % 3))) % 256);
    return ki;
}

// Brings v into 0..255 by steps of 255, as the stored form has always done.
int wrap255(int v) {
    while (v < 0) v += 255;
    while (v > 255) v -= 255;
    return v;
}

QString twoDigits(std::uint32_t v) { return v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v); }

// The zone's standard offset (seconds east of UTC) at an instant, from the C library's view
// of the local zone (which honours TZ). During daylight saving it is the offset of the
// nearest instant outside daylight saving within a year, looking back first.
int standardOffsetAt(qint64 secs) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
    if (!at.isValid()) return 0;
    if (!at.isDaylightTime()) return at.offsetFromUtc();
    constexpr qint64 kMonth = 30LL * 86400;
    for (qint64 step = 1; step <= 12; ++step) {
        for (const qint64 probe : {secs - step * kMonth, secs + step * kMonth}) {
            const QDateTime other = QDateTime::fromSecsSinceEpoch(probe, Qt::LocalTime);
            if (other.isValid() && !other.isDaylightTime()) return other.offsetFromUtc();
        }
    }
    return at.offsetFromUtc() - 3600;  // daylight saving all year: assume the usual hour
}

}  // namespace

QByteArray ScrambleKey() {
    const QString fromEnv = qEnvironmentVariable("KELMORA_SCRAMBLE_KEY");
    if (!fromEnv.isEmpty()) return fromEnv.toLatin1();
    return QByteArray(kBuiltInScrambleKey);
}

QString Scramble(const QString& plain) {
    const QByteArray p = plain.toUtf8();
    const qsizetype n = p.size();
    std::vector<int> k = keyOfLength(n + 1);
    QString out;
    out.reserve(2 * n);
    for (qsizetype i = 1; i <= n; ++i) {
        const int ki = advanceKey(k, i);
        const int c = static_cast<unsigned char>(p[i - 1]);
        const int v = wrap255(i % 2 == 1 ? c - ki : c + ki);
        out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString Unscramble(const QString& scrambled) {
    const qsizetype n = scrambled.size() / 2;
    std::vector<int> k = keyOfLength(n + 1);
    QByteArray bytes;
    bytes.reserve(n);
    for (qsizetype i = 1; i <= n; ++i) {
        const int ki = advanceKey(k, i);
        const int h = HexToInt(scrambled.mid(2 * (i - 1), 2));
        bytes.append(static_cast<char>(wrap255(i % 2 == 1 ? h + ki : h - ki)));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

bool IsStorablePassword(const QString& plain) { return !plain.contains(QChar(0)); }

std::int32_t HexToInt(const QString& text) {
    std::uint32_t v = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint32_t digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            throw ConversionError(QStringLiteral("No Hex-Number"));
        v = v * 16 + digit;
    }
    return static_cast<std::int32_t>(v);
}

QString SecondsToHms(std::uint32_t seconds) {
    const std::uint32_t h = seconds / 3600;
    const std::uint32_t m = (seconds % 3600) / 60;
    const std::uint32_t s = seconds % 60;
    return twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
}

QDateTime UnixToLocal(std::uint32_t seconds) {
    const qint64 local = static_cast<qint64>(seconds) + standardOffsetAt(seconds);
    return QDateTime::fromSecsSinceEpoch(local, Qt::UTC);
}

QString TimeZoneName(const Clock& clock) { return TimeZoneNameAt(clock.now()); }

QString TimeZoneNameAt(const QDateTime& instant) {
    const QDateTime local = instant.toLocalTime();
    const bool daylight = local.isDaylightTime();
    // Qt's zone database gives the long names ("Central European Standard Time"), but it
    // reads some POSIX TZ values differently from the C library; use it only when it agrees
    // with the local offset.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (zone.isValid() && zone.offsetFromUtc(local) == local.offsetFromUtc() &&
        zone.isDaylightTime(local) == daylight) {
        const QString name = zone.displayName(daylight ? QTimeZone::DaylightTime : QTimeZone::StandardTime,
                                              QTimeZone::LongName);
        if (!name.isEmpty()) return name;
    }
    const QString abbreviation = local.timeZoneAbbreviation();
    return abbreviation.isEmpty() ? QStringLiteral("unbekannt") : abbreviation;
}

QString GetField(const QString& text, const QString& separator, int n) {
    QString rest = text;
    QString field;
    int i = 1;
    bool endsAfterSeparator = false;
    while (i <= n && !rest.isEmpty()) {
        const qsizetype at = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (at >= 0) {
            field = rest.left(at);
            rest.remove(0, at + separator.size());
            ++i;
            endsAfterSeparator = rest.isEmpty();
        } else {
            field = rest;
            break;
        }
    }
    // A separator at the very end leaves one empty last field: when that is field n, the
    // result is empty rather than the field before it.
    if (i < n || (i == n && endsAfterSeparator)) return QString();
    return field;
}

QStringList SplitText(const QString& text, const QString& separator) {
    if (separator.isEmpty()) return {text};
    return text.split(separator, Qt::KeepEmptyParts);
}

bool FolderHasNoFiles(const QString& path) {
    const QDir dir(path);
    if (!dir.exists()) return true;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir() || entry.isSymLink()) return false;
        if (!FolderHasNoFiles(entry.filePath())) return false;
    }
    return true;
}

bool IsDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

int ParsePort(const QString& text) {
    if (!IsDigits(text) || text.size() > 5) return -1;
    const int port = text.toInt();
    return port >= 1 && port <= 65535 ? port : -1;
}

}  // namespace kelmora
