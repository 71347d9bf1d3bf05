#pragma once
// The update site's two list files and the comparison with the local files.
//
// lng.xml is a token list of pairs (file name, date text); mirrors.xml a token list of
// triples (base address, installer file name, display name). The local list holds the
// language files of lng/ and then the requirement files of data/, each in ascending name
// order, with the date text each file carries.
#include <QString>
#include <QStringList>
#include <vector>

namespace kelmora {

struct ListedFile {
    QString name;
    QString date;
    bool operator==(const ListedFile&) const = default;
};

struct Mirror {
    QString baseUrl;  // ends in "/": the installer lies at baseUrl + fileName
    QString fileName;
    QString displayName;
    bool operator==(const Mirror&) const = default;
};

// The pairs of lng.xml; a last token without a partner is ignored.
std::vector<ListedFile> ParseFileList(const QString& body);
// The triples of mirrors.xml, counted from the end: surplus tokens at the start are ignored.
std::vector<Mirror> ParseMirrorList(const QString& body);

// The date text of a requirement file: its last line (line ends at the very end do not count).
QString RequirementFileDate(const QString& fileText);

// The local list of `programFolder`: "*.xml" of lng/ then "*.csv" of data/, each in ascending
// name order, with the language file's date text or the requirement file's last line.
std::vector<ListedFile> BuildLocalList(const QString& programFolder);

// The names to download: files that are new on the site, and files whose date text differs at
// the same position of both lists (see the comments in the implementation for the rules).
QStringList CompareFileLists(std::vector<ListedFile> local, std::vector<ListedFile> remote);

// Where a name from the site may be stored. Only its last path component counts; a name that
// is empty, "." or ".." or still holds "\" or NUL after that is refused (empty result).
QString SiteFileName(const QString& name);

enum class SiteFolder { None, Language, Requirements };
// A safe name ending in ".xml" goes to lng/, one ending in ".csv" to data/; any other (or a
// refused name) nowhere.
SiteFolder SiteFolderOf(const QString& safeName);

// "2.00 MB / 3.00 MB (51.20 KB/s)": bytes so far and announced length in MB, and the speed
// as bytes per millisecond over the last interval. Always with a decimal point.
QString SpeedText(qint64 bytesSoFar, qint64 contentLength, qint64 intervalBytes, qint64 intervalMs);

}  // namespace kelmora
