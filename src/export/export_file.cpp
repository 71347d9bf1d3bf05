/*
 * Turns text, names and moments into the forms the exports need, then puts finished bytes on disk.
 * A nickname passes through SafeFileNamePart inside DatedExportName before it becomes part of a
 * file name. The text helpers keep no state and report no errors; WriteExportFile alone touches
 * the disk and returns its failures in an ExportOutcome.
 */
#include "export/export_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include "common/clock.h"
#include "common/helpers.h"

namespace kelmora {

ExportMoment ExportMoment::Now(const Clock& clock) {
    const QDateTime now = clock.now();
    // Both values come from one reading of the clock, so the zone name fits the time even when
    // daylight saving switches.
    return {now, TimeZoneNameAt(now)};
}

QString ExportDateTimeText(const QDateTime& local) {
    const QLocale locale;
    // The long time format of some locales ends in the zone ("t"); the zone name is written
    // in brackets after the time instead.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Anchored at the end and taking the spaces before it: "HH:mm:ss t" becomes "HH:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+$")));
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' + locale.toString(local.time(), timeFormat);
}

QString SafeFileNamePart(const QString& nickname) {
    QString out = nickname;
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'_';
    }
    // Runs after the separators are replaced: "../a" is ".._a" here and ends as "_._a".
    if (out.startsWith(u'.')) out[0] = u'_';
    return out;
}

QString DatedExportName(const QString& nickname, const QDateTime& local, const QString& extension) {
    const QString time = local.toString(QStringLiteral("dd_MM_yyyy_HH_mm_ss"));
    if (nickname.isEmpty()) return time + extension;
    return SafeFileNamePart(nickname) + u'_' + time + extension;
}

QString CsvExportName(const QString& fileName) {
    for (const QLatin1String page : {QLatin1String(".html"), QLatin1String(".htm")}) {
        if (fileName.endsWith(page, Qt::CaseInsensitive))
            return fileName.chopped(page.size()) + QStringLiteral(".csv");
    }
    return fileName;
}

QString WithOneTrailingDelimiter(const QString& folder) {
    QString out = folder;
    while (out.endsWith(u'/') || out.endsWith(u'\\')) out.chop(1);
    // A root folder "/" is chopped to nothing and gets its slash back here.
    return out + u'/';
}

QString HtmlEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // One pass over the source, so the "&" of a reference just written is not escaped again.
        switch (c.unicode()) {
            case u'&': out += QLatin1String("&amp;"); break;
            case u'<': out += QLatin1String("&lt;"); break;
            case u'>': out += QLatin1String("&gt;"); break;
            case u'"': out += QLatin1String("&quot;"); break;
            default: out += c;
        }
    }
    return out;
}

QByteArray Latin1WithCharacterReferences(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // The bounds test comes before text[i + 1] is read. A valid pair gives one reference: D83D
        // DE00 becomes U+1F600, written "&#128512;".
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(code)) {
            code = 0xFFFD;  // half of a pair: no character to refer to
        }
        // Latin-1 bytes equal the first 256 code points, so the cast is the encoding. "&" and "<"
        // pass unchanged, which keeps markup intact.
        if (code <= 0xFF) {
            out += static_cast<char>(code);
        } else {
            out += "&#" + QByteArray::number(static_cast<quint32>(code)) + ';';
        }
    }
    return out;
}

QString JoinCrLf(const QStringList& lines) {
    QString out;
    for (const QString& line : lines) out += line + QLatin1String("\r\n");
    return out;
}

ExportOutcome WriteExportFile(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    ExportOutcome outcome;
    outcome.fileName = fileName;
    outcome.path = WithOneTrailingDelimiter(folder) + fileName;
    const QString shownPath = QDir::toNativeSeparators(outcome.path);
    const auto fail = [&](const QString& reason) {
        outcome.error = QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath, reason);
        return outcome;
    };
    // mkdir also returns false for a folder that exists, hence the isDir test first.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return fail(QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));

    // The new text goes to a temporary file beside the old one and replaces it in one rename.
    QSaveFile file(outcome.path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    // A short write counts as failure; the reason is read before cancelWriting so that it
    // describes the write.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // The target changes only here; a QSaveFile destroyed without a commit discards its temporary
    // file.
    if (!file.commit()) return fail(file.errorString());
    return outcome;
}

}  // namespace kelmora
