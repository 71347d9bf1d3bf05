#include "common/named_texts.h"

#include <QRegularExpression>

namespace kelmora {

const std::array<NamedText, kNamedTexts>& NamedTexts() {
    // clang-format off
    static const std::array<NamedText, kNamedTexts> texts = {{
        {Txt::HistoryNoPlayer, "txHistoryNoPlayer", "No player looked up yet"},
        {Txt::HistoryLookupsOne, "txHistoryLookupsOne", "%1: %2 stored lookup"},
        {Txt::HistoryLookupsMany, "txHistoryLookupsMany", "%1: %2 stored lookups"},
        {Txt::HistoryNoPlaytime, "txHistoryNoPlaytime", "No time played between stored lookups in this period"},
        {Txt::StoredMark, "txStoredMark", "stored %1"},
        {Txt::ShowStored, "txShowStored", "Show stored %1"},
        {Txt::StoredUnreadable, "txStoredUnreadable", "The stored lookup could not be read: %1"},
        {Txt::HistoryNotSaved, "txHistoryNotSaved", "History not saved: %1"},
        {Txt::HistoryNotOpen, "txHistoryNotOpen", "%1 is not open"},
        {Txt::HistorySetAside, "txHistorySetAside",
         "The history file %1 was damaged; it was renamed to %2 and a new one created."},
        {Txt::ClearStoredAlso, "txClearStoredAlso", "Also delete every stored lookup of the career history?"},
        {Txt::ClearStoredAsk, "txClearStoredAsk", "Delete every stored lookup of the career history?"},
        {Txt::ClearStoredFailed, "txClearStoredFailed", "The stored lookups could not be deleted: %1"},
        {Txt::Comparing, "txComparing", "Comparing %1 and %2 ..."},
        {Txt::CompareRank, "txCompareRank", "Rank"},
        {Txt::CompareNoInput, "txCompareNoInput", "no nickname or PID given"},
        {Txt::CompareNotStored, "txCompareNotStored", "no stored lookups of %1"},
        {Txt::CompareRejected, "txCompareRejected", "answer rejected: %1"},
        {Txt::CompareIncomplete, "txCompareIncomplete", "lookup did not complete"},
        {Txt::CompareTimeout, "txCompareTimeout", "no complete answer within %1 s"},
        {Txt::CompareFellBack, "txCompareFellBack", "%1: %2; compared with %3"},
        {Txt::DateLocale, "txDateLocale", "en"},
    }};
    // clang-format on
    return texts;
}

QString EnglishText(Txt id) { return QString::fromUtf8(NamedTexts()[size_t(id)].english); }

bool AcceptableText(Txt id, const QString& text) {
    if (text.trimmed().isEmpty()) return false;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const QString english = EnglishText(id);
    auto it = placeholder.globalMatch(english);
    while (it.hasNext())
        if (!text.contains(it.next().captured(0))) return false;
    return true;
}

}  // namespace kelmora
