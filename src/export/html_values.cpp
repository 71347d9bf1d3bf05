#include "export/html_export.h"

#include <optional>

#include "common/helpers.h"

// The values of the page that are graded or cut from a text: the ratio grades and the
// nickname line's nickname and rank.
namespace kelmora {

namespace {

// A decimal number as FormatRatio writes it: digits, optionally the separator and digits.
std::optional<double> ParseRatio(const QString& text, QChar decimalSeparator) {
    QString normal = text;
    const qsizetype at = normal.indexOf(decimalSeparator);
    if (at >= 0) normal[at] = u'.';
    if (normal.isEmpty() || normal.front() == u'.' || normal.back() == u'.') return std::nullopt;
    int points = 0;
    for (const QChar c : normal) {
        if (c == u'.') ++points;
        else if (c < u'0' || c > u'9') return std::nullopt;
    }
    if (points > 1) return std::nullopt;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

std::optional<QString> RatioGrade(const QString& ratioText, QChar decimalSeparator) {
    const std::optional<double> v = ParseRatio(ratioText, decimalSeparator);
    if (!v) return std::nullopt;
    if (*v <= 0.5) return QStringLiteral("ratioverybad");
    if (*v < 1.0) return QStringLiteral("ratiobad");
    if (*v == 1.0) return QStringLiteral("ratioone");
    if (*v < 1.5) return QStringLiteral("ratiogood");
    return QStringLiteral("ratioverygood");
}

QString RatioSpan(const QString& ratioText, bool htmlRatios, QChar decimalSeparator) {
    const QString text = HtmlEscape(ratioText);
    if (!htmlRatios) return text;
    const std::optional<QString> grade = RatioGrade(ratioText, decimalSeparator);
    if (!grade) return text;
    return QStringLiteral("<span class=\"") + *grade + QStringLiteral("\">") + text + QStringLiteral("</span>");
}

NickAndRank CutNickAndRank(const QString& nickRankText) {
    NickAndRank out;
    out.nickname = GetField(nickRankText, QStringLiteral(","), 1);
    out.rankText = GetField(nickRankText, QStringLiteral(","), 2);
    out.present = !GetField(nickRankText, QStringLiteral(" "), 1).isEmpty();
    return out;
}

}  // namespace kelmora
