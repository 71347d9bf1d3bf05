#include "service/debug_log.h"

#include "common/view_model.h"

namespace kelmora {

void AppendTokenLog(ViewModel& view, const QString& title, const QStringList& tokens) {
    QString text = view.text(kDebugLog);
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    text += QString(22, u'/') + title + QString(24, u'\\') + u'\n';
    for (qsizetype i = 0; i < tokens.size(); ++i)
        text += QString::number(i) + QStringLiteral("  ") + tokens[i] + u'\n';
    view.setText(kDebugLog, text);
}

}  // namespace kelmora
