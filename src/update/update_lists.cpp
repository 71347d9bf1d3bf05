/*
 * Turns the site's list texts into records, builds the matching list from the local folders and
 * works out which names to download. The usual path is ParseFileList() and BuildLocalList() into
 * CompareFileLists(), whose names then pass through SiteFileName() and SiteFolderOf() before they
 * become paths. The functions keep no state, and the comparison relies on both lists having the
 * same order.
 */
#include "update/update_lists.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "common/language_file.h"
#include "service/tokeniser.h"

namespace kelmora {

std::vector<ListedFile> ParseFileList(const QString& body) {
    const QStringList tokens = Tokenise(body);
    std::vector<ListedFile> files;
    for (qsizetype i = 0; i + 1 < tokens.size(); i += 2) files.push_back({tokens[i], tokens[i + 1]});
    return files;
}

std::vector<Mirror> ParseMirrorList(const QString& body) {
    const QStringList tokens = Tokenise(body);
    std::vector<Mirror> mirrors;
    // Starting at the remainder leaves whole triples up to the end: with 7 tokens, 7 % 3 = 1, so
    // token 0 is skipped and the triples are 1 to 3 and 4 to 6.
    for (qsizetype i = tokens.size() % 3; i + 2 < tokens.size(); i += 3)
        mirrors.push_back({tokens[i], tokens[i + 1], tokens[i + 2]});
    return mirrors;
}

QString RequirementFileDate(const QString& fileText) {
    QStringView text(fileText);
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r')) text.chop(1);
    // Without a line break both searches give -1, so the text from position 0, the whole of it, is
    // the date. "a;b\n2024\r\n" is first cut to "a;b\n2024" and yields "2024".
    const qsizetype lineEnd = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    return text.mid(lineEnd + 1).toString();
}

namespace {

// A file that cannot be opened gives an empty text and therefore an empty date, which differs from
// any non-empty date on the site. The encoding follows a byte order mark, with UTF-8 when there is
// none.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    QStringDecoder decode(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    return decode(data);
}

// Plain byte order of the names, so the order does not depend on the locale or the file system.
QStringList sortedNames(const QString& folder, const QString& pattern) {
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

bool contains(const std::vector<ListedFile>& list, const QString& name) {
    return std::any_of(list.begin(), list.end(), [&](const ListedFile& f) { return f.name == name; });
}

// Needs `remote` to be at least as long as `local`, since it is indexed by local positions. Names
// are not compared here; the name added is the one from the site.
void addChangedDates(const std::vector<ListedFile>& local, const std::vector<ListedFile>& remote,
                     QStringList& updates) {
    for (size_t i = 0; i < local.size(); ++i)
        if (remote[i].date != local[i].date) updates << remote[i].name;
}

}  // namespace

std::vector<ListedFile> BuildLocalList(const QString& programFolder) {
    std::vector<ListedFile> list;
    const QString lng = programFolder + QStringLiteral("/lng");
    for (const QString& name : sortedNames(lng, QStringLiteral("*.xml")))
        list.push_back({name, LanguageFileDateOf(lng + u'/' + name)});
    const QString data = programFolder + QStringLiteral("/data");
    for (const QString& name : sortedNames(data, QStringLiteral("*.csv")))
        list.push_back({name, RequirementFileDate(readText(data + u'/' + name))});
    return list;
}

QStringList CompareFileLists(std::vector<ListedFile> local, std::vector<ListedFile> remote) {
    // A shorter site list leaves the local files it does not name out of the comparison.
    if (remote.size() < local.size()) {
        // With local A, B, C and a site list A, C, B is dropped and the dates of A and C are then
        // compared in place.
        std::erase_if(local, [&](const ListedFile& f) { return !contains(remote, f.name); });
    }
    QStringList updates;
    if (local.size() >= remote.size()) {
        // More local files than listed ones: nothing to do. The same number: position by
        // position, any difference of the date text counts.
        if (local.size() == remote.size()) addChangedDates(local, remote, updates);
        return updates;
    }
    // New names first, in the site's order; the rest is compared by position only when the
    // two lists then line up.
    std::vector<ListedFile> known;
    for (const ListedFile& f : remote) {
        if (contains(local, f.name)) {
            known.push_back(f);
        } else {
            updates << f.name;
        }
    }
    // With local A, B and a site list C, A, B, C is new and A and B are compared by date. With
    // local A, X and a site list A, B, C, only A is known against two local files, so just B and C
    // are returned.
    if (known.size() == local.size()) addChangedDates(local, known, updates);
    return updates;
}

// "x/b.xml" becomes "b.xml", a name without a slash is kept whole, and "x/" leaves nothing and is
// refused.
QString SiteFileName(const QString& name) {
    const QString last = name.mid(name.lastIndexOf(u'/') + 1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) return {};
    if (last.contains(u'\\') || last.contains(QChar(0))) return {};
    return last;
}

// The endings are matched with case, so "B.XML" belongs to no folder.
SiteFolder SiteFolderOf(const QString& safeName) {
    if (safeName.isEmpty()) return SiteFolder::None;
    if (safeName.endsWith(QLatin1String(".xml"))) return SiteFolder::Language;
    if (safeName.endsWith(QLatin1String(".csv"))) return SiteFolder::Requirements;
    return SiteFolder::None;
}

// Bytes per millisecond equal thousands of bytes per second, whereas the MB figures divide by
// 1048576. 300000 bytes in 1500 ms show as 200.00 KB/s; an interval of zero shows 0.00 instead of
// dividing by it.
QString SpeedText(qint64 bytesSoFar, qint64 contentLength, qint64 intervalBytes, qint64 intervalMs) {
    constexpr double kMega = 1048576.0;
    const double speed = intervalMs > 0 ? static_cast<double>(intervalBytes) / static_cast<double>(intervalMs) : 0.0;
    return QStringLiteral("%1 MB / %2 MB (%3 KB/s)")
        .arg(static_cast<double>(bytesSoFar) / kMega, 0, 'f', 2)
        .arg(static_cast<double>(contentLength) / kMega, 0, 'f', 2)
        .arg(speed, 0, 'f', 2);
}

}  // namespace kelmora
