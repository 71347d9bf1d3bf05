#include "service/debug_log.h"

#include "common/view_model.h"

namespace kelmora {

void AppendDebugLog(ViewModel& view, const QString& lines) {
    QString text = view.text(kDebugLog);
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    text += lines;
    // Every line ends in a line break, so the count of breaks is the count of lines.
    qsizetype surplus = text.count(u'\n') - kDebugLogMaxLines;
    if (!text.endsWith(u'\n')) ++surplus;
    if (surplus > 0) {
        qsizetype cut = 0;
        for (; surplus > 0; --surplus) cut = text.indexOf(u'\n', cut) + 1;
        // The kept lines in a buffer of their own: removing from the front would leave the
        // dropped lines' room at the buffer's front, and each later append carries that room
        // over, so the buffer would grow by every line ever logged.
        text = QStringView(text).mid(cut).toString();
    }
    view.setText(kDebugLog, text);
}

void AppendTokenLog(ViewModel& view, const QString& title, const QStringList& tokens) {
    QString text = QString(22, u'/') + title + QString(24, u'\\') + u'\n';
    for (qsizetype i = 0; i < tokens.size(); ++i)
        text += QString::number(i) + QStringLiteral("  ") + tokens[i] + u'\n';
    AppendDebugLog(view, text);
}

}  // namespace kelmora
