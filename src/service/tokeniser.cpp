#include "service/tokeniser.h"

namespace kelmora {

namespace {
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
bool endsToken(QChar c) { return c.unicode() <= 32 || c == u','; }
}  // namespace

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
            while (i < n) {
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
            if (i + 1 >= n || text[i + 1].unicode() == 0) tokens.append(QString());
            ++i;
            while (i < n && isBlank(text[i])) ++i;
        }
    }
    return tokens;
}

QStringList SplitFields(const QString& answer) {
    QStringList fields;
    const qsizetype n = answer.size();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && answer[lineEnd] != u'\n' && answer[lineEnd] != u'\r') ++lineEnd;
        if (lineEnd > lineStart) {
            const QString line = answer.mid(lineStart, lineEnd - lineStart);
            fields.append(line.split(u'\t'));
        }
        lineStart = lineEnd;
        if (lineStart < n && answer[lineStart] == u'\r') ++lineStart;
        if (lineStart < n && answer[lineStart] == u'\n') ++lineStart;
    }
    return fields;
}

}  // namespace kelmora
