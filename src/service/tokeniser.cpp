/*
 * Cuts text into tokens in two separate ways. One reader walks a single index over a token list,
 * with blanks, commas and double quotes as syntax and a code 0 as the end. The other cuts an
 * answer at line ends and then at tabs without touching the fields, and the flat field list is
 * just its records joined in order.
 */
#include "service/tokeniser.h"

namespace kelmora {

namespace {
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
bool endsToken(QChar c) { return c.unicode() <= 32 || c == u','; }
}  // namespace

// A comma is consumed together with the token before it, so a comma met at the start of a round
// gives an empty token: "a,,b" yields "a", "" and "b". Quotes count only at the start of a token.
QStringList Tokenise(const QString& text) {
    QStringList tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto atEnd = [&] { return i >= n || text[i].unicode() == 0; };
    while (i < n && isBlank(text[i])) ++i;
    while (!atEnd()) {
        QString token;
        if (text[i] == u'"') {
            ++i;
            // An unclosed quote runs to the end of the text, which a code 0 also marks.
            while (i < n && text[i].unicode() != 0) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        token += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && !endsToken(text[i])) ++i;
            token = text.mid(start, i - start);
        }
        tokens.append(token);
        while (i < n && isBlank(text[i])) ++i;
        if (i < n && text[i] == u',') {
            // The loop ends after a final comma, so the empty token behind it is added here: "a,"
            // yields "a" and "".
            if (i + 1 >= n || text[i + 1].unicode() == 0) tokens.append(QString());
            ++i;
            while (i < n && isBlank(text[i])) ++i;
        }
    }
    return tokens;
}

QList<QStringList> SplitRecords(const QString& answer) {
    QList<QStringList> records;
    const qsizetype n = answer.size();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && answer[lineEnd] != u'\n' && answer[lineEnd] != u'\r') ++lineEnd;
        // Splitting a non-empty line gives at least one field, so callers may use front() on every
        // record.
        if (lineEnd > lineStart) records.append(answer.mid(lineStart, lineEnd - lineStart).split(u'\t'));
        lineStart = lineEnd;
        if (lineStart < n && answer[lineStart] == u'\r') ++lineStart;
        if (lineStart < n && answer[lineStart] == u'\n') ++lineStart;
    }
    return records;
}

QStringList SplitFields(const QString& answer) {
    QStringList fields;
    for (const QStringList& record : SplitRecords(answer)) fields.append(record);
    return fields;
}

}  // namespace kelmora
