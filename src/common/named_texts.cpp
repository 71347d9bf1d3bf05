#include "common/named_texts.h"

#include <QRegularExpression>

namespace kelmora {

const std::array<NamedText, kNamedTexts>& NamedTexts() {
    // clang-format off
    static const std::array<NamedText, kNamedTexts> texts = {{
        {Txt::HistoryNoPlayer, "txHistoryNoPlayer", "No player looked up yet"},
        {Txt::HistoryLookupsOne, "txHistoryLookupsOne", "%1: %2 stored lookup"},
        {Txt::HistoryLookupsMany, "txHistoryLookupsMany", "%1: %2 stored lookups"},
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
        {Txt::OptionsNeedSeconds, "txOptionsNeedSeconds",
         "a whole number of seconds from %1 to %2 is needed."},
        {Txt::OptionsNeedMinutes, "txOptionsNeedMinutes",
         "a whole number of minutes is needed."},
        {Txt::OptionsNeedPort, "txOptionsNeedPort",
         "a port is a whole number from 1 to 65535, or empty."},
        {Txt::OptionsNeedServiceAddress, "txOptionsNeedServiceAddress",
         "the custom address must start with http:// or https:// and name a host."},
        {Txt::OptionsNeedProxyHost, "txOptionsNeedProxyHost",
         "a proxy host is needed while proxy support is on."},
        {Txt::OptionsNeedProxyPort, "txOptionsNeedProxyPort",
         "a proxy port is needed while proxy support is on."},
        {Txt::ProxyPortUnusable, "txProxyPortUnusable",
         "The proxy is not used: [Proxy Settings] Port in Settings.ini is \"%1\", not a port number from 1 to 65535. Set it under Options, Connection."},
        {Txt::ProxyHostUnusable, "txProxyHostUnusable",
         "The proxy is not used: [Proxy Settings] Host in Settings.ini is empty. Set it under Options, Connection."},
        {Txt::ProxyPasswordUnusable, "txProxyPasswordUnusable",
         "The proxy is not used: [Proxy Settings] Password in Settings.ini cannot be read. Enter it again under Options, Connection."},
        {Txt::UnexpectedFailure, "txUnexpectedFailure",
         "Kelmora met an unexpected error and carried on: %1"},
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
