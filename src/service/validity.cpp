/*
 * Decides from the raw text whether an answer may be parsed, and extracts the service's own error
 * message. Rejection combines a table of forbidden characters at fixed positions, chosen by
 * request kind, with a test of the first line for the marker "E". The message is looked for in a
 * header and data pair first and on the marker's own line after that.
 */
#include "service/validity.h"

#include "service/tokeniser.h"

namespace kelmora {

namespace {

// Character `position` (1-based) of body is one of `chars`; a position past the end never
// matches.
bool at(const QString& body, qsizetype position, const char16_t* chars) {
    if (position < 1 || position > body.size()) return false;
    const char16_t c = body[position - 1].unicode();
    // The set ends at its terminating code 0, so a code 0 in body never matches.
    for (const char16_t* p = chars; *p; ++p) {
        if (*p == c) return true;
    }
    return false;
}

// The positions differ by kind: an answer with "$" as its third character is rejected for kind 4
// but passes this test for kind 5.
bool rejectedByPosition(int kind, const QString& b) {
    switch (kind) {
        case 0:
            return at(b, 1, u"<\r$") || at(b, 2, u"$");
        case 1:
            return at(b, 1, u"#$") || at(b, 2, u"#$") || at(b, 12, u"$");
        case 2:
            return at(b, 1, u"<$\r") || at(b, 2, u"$");
        case 3:
        case 9:
            return at(b, 1, u"$<#") || at(b, 2, u"#$") || at(b, 12, u"$") || at(b, 42, u"$");
        case 4:
            return at(b, 1, u"$") || at(b, 2, u"$") || at(b, 3, u"$");
        case 5:
        case 6:
        case 7:
            return at(b, 1, u"$") || at(b, 2, u"$");
        case 8:
            return at(b, 1, u"<$") || at(b, 2, u"$");
        default:
            return false;
    }
}

QString firstLine(const QString& body) {
    qsizetype end = 0;
    while (end < body.size() && body[end] != u'\n' && body[end] != u'\r') ++end;
    return body.left(end);
}

// Trimming comes before the cut, so blanks at the start do not use up the 200 characters.
QString printable(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() != 127) out += c;
    }
    return out.trimmed().left(200);
}

}  // namespace

bool IsServiceError(const QString& body) {
    const QString line = firstLine(body);
    // The tab is part of the test so that a line such as "Error" is not taken for the marker.
    return line == QLatin1String("E") || line.startsWith(QLatin1String("E\t"));
}

bool IsAnswerRejected(RequestKind kind, const QString& body) {
    const int number = KindNumber(kind);
    // Kinds outside 0 to 9 leave before the error test too, so even an "E" line does not reject
    // them.
    if (number < 0 || number > 9) return false;
    return rejectedByPosition(number, body) || IsServiceError(body);
}

QString ServiceErrorText(const QString& body) {
    // Past this guard the first line is not empty, so records has a front() to read.
    if (!IsServiceError(body)) return QString();
    // The long form: "E", then a header line naming "err" and a data line holding its value.
    const QList<QStringList> records = SplitRecords(body);
    for (qsizetype r = 0; r + 1 < records.size(); ++r) {
        const QStringList& names = records[r];
        const QStringList& values = records[r + 1];
        if (names.front() != QLatin1String("H") || values.front() != QLatin1String("D")) continue;
        const qsizetype column = names.lastIndexOf(QStringLiteral("err"));
        // Column 0 is the marker and -1 means not found. With "H", "asof", "err" over "D", "123",
        // "Player Not Found!" the column is 2 and gives the text.
        if (column > 0 && column < values.size()) {
            const QString text = printable(values[column]);
            if (!text.isEmpty()) return text;
        }
    }
    // The short form: the text follows the marker on the same line.
    QStringList rest = records.front().mid(1);
    // Empty fields would leave double blanks in the joined text.
    rest.removeAll(QString());
    return printable(rest.join(u' '));
}

}  // namespace kelmora
