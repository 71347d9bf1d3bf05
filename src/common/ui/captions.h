#pragma once
// Captions as Qt shows them. A caption marks a keyboard accelerator with "&" before a letter
// ("&Options"); an "&" before a blank, at the end or doubled is a plain ampersand
// ("Scores & Times"), which Qt wants doubled. Every caption that reaches a widget, from the
// program or from a language file, goes through this one rule.
#include <QString>

namespace kelmora {

inline QString AccelCaption(const QString& text) {
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
            out += QLatin1String("&&");
            ++i;
        } else if (text[i] == u'&' && (i + 1 == text.size() || text[i + 1].isSpace())) {
            out += QLatin1String("&&");
        } else {
            out += text[i];
        }
    }
    return out;
}

// Group box titles follow the same rule.
inline QString GroupTitleFromCaption(const QString& caption) { return AccelCaption(caption); }
// The caption back from a title: a doubled "&" is one plain ampersand.
inline QString CaptionFromGroupTitle(QString title) {
    return title.replace(QLatin1String("&&"), QLatin1String("&"));
}

// A shown caption as plain words, for a text that names a control by it: accelerator marks
// gone, a doubled "&" one plain ampersand, and no closing colon or blanks ("&Save path:" gives
// "Save path", "Scores && Times" gives "Scores & Times").
inline QString PlainCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    while (out.endsWith(u':') || out.endsWith(u' ')) out.chop(1);
    return out.trimmed();
}

}  // namespace kelmora
