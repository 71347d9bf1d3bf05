#pragma once
// What the HTML and CSV exports share: the outcome they report, the moment they are made at,
// the dated file name, the text encodings and the safe replacement of the export file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kelmora {

class Clock;

// The result of one export: the file written, or why nothing was written.
struct ExportOutcome {
    QString path;      // folder + file name that was written (also set on failure)
    QString fileName;  // the file name alone
    QString error;     // empty on success; the file-creation error naming the path otherwise

    bool ok() const { return error.isEmpty(); }

    static ExportOutcome Failed(const QString& why) {
        ExportOutcome o;
        o.error = why;
        return o;
    }
    static ExportOutcome Written(const QString& folder, const QString& name) {
        ExportOutcome o;
        o.path = folder + name;
        o.fileName = name;
        return o;
    }
};

// When an export is made: the local time and the name of the time zone in force then.
struct ExportMoment {
    QDateTime local;
    QString zoneName;

    // The moment `clock` shows now.
    static ExportMoment Now(const Clock& clock);
};

// "created on" and "Exported on" texts: the locale's short date and long time (without a zone
// name; the zone follows in brackets), e.g. "13/12/2026 18:45:32".
QString ExportDateTimeText(const QDateTime& local);

// The nickname made safe as part of a file name: "/", "\", ":", control characters and a
// leading "." become "_", so the name cannot leave the export folder here or on an FTP server.
QString SafeFileNamePart(const QString& nickname);

// nickname + "_" + dd_mm_yyyy_hh_nn_ss + extension, or the time alone without a nickname.
QString DatedExportName(const QString& nickname, const QDateTime& local, const QString& extension);

// The name the CSV export takes from the "Filename" setting, which names the HTML page as well:
// a name ending in ".html" or ".htm" (any letter case) with ".csv" in place of that ending, so
// the CSV file never overwrites the page; any other name as it is.
QString CsvExportName(const QString& fileName);

// The folder with exactly one trailing "/" (backslashes count as delimiters too).
QString WithOneTrailingDelimiter(const QString& folder);

// Each "&", "<", ">" and double quote as its HTML character reference.
QString HtmlEscape(const QString& text);

// ISO-8859-1 bytes; every character outside it becomes a numeric character reference
// ("&#937;"), so the page's declared charset holds and no text is lost.
QByteArray Latin1WithCharacterReferences(const QString& text);

// The lines joined with CR LF after every line, the last one included.
QString JoinCrLf(const QStringList& lines);

// Writes `bytes` to folder + fileName. Creates the folder when it is missing (one level) and
// replaces an existing file only once the new one is complete, so a failed export leaves the
// previous file as it was.
ExportOutcome WriteExportFile(const QString& folder, const QString& fileName, const QByteArray& bytes);

}  // namespace kelmora
