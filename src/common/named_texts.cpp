/*
 * Holds the built-in English wording of the named texts and decides whether another wording may
 * replace it. The table ties each id to the name a language file uses for it and to its English
 * text. LanguageTables starts from these texts and, in keepAcceptableNamedTexts, goes back to the
 * English one wherever AcceptableText refuses the current value. The English text is thus both the
 * fallback and the pattern: its placeholders are the ones a translation must contain.
 */
#include "common/named_texts.h"

#include <QRegularExpression>

namespace kelmora {

// EnglishText finds a row by its position, so the rows must stand in the order of the Txt values;
// with two rows exchanged, each of the two ids would get the other's English text. A new text
// therefore needs its enumerator, a higher kNamedTexts and a row at the matching place. The table
// is built on the first call, so even a LanguageTables constructed during static initialization
// finds it filled. Placeholder numbers carry the meaning, not their order: FtpFolderNotMade names
// %2 before %1. The DateLocale row is a locale name for DateLocaleOf, not a text to show.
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
        {Txt::OptionsNeedSeconds, "txOptionsNeedSeconds",
         "a whole number of seconds from %1 to %2 is needed."},
        {Txt::OptionsNeedMinutes, "txOptionsNeedMinutes",
         "a whole number of minutes, %1 or more, is needed."},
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
        {Txt::NoDonationPage, "txNoDonationPage", "No donation page is configured. Kelmora finds it on its update site; set UpdateBaseUrl in the section [Services] of Settings.ini."},
        {Txt::NoLanguagePage, "txNoLanguagePage", "No page of language files is configured. Kelmora finds it on its update site; set UpdateBaseUrl in the section [Services] of Settings.ini."},
        {Txt::HttpError, "txHttpError", "HTTP error %1"},
        {Txt::FtpNoHost, "txFtpNoHost", "No FTP server is entered. Enter one in the options under FTP Settings."},
        {Txt::FtpHostUnusable, "txFtpHostUnusable", "\"%1\" is not a usable FTP server name. Check the FTP settings."},
        {Txt::FtpHostNotFound, "txFtpHostNotFound", "The FTP server %1 was not found. Check the server name in the FTP settings."},
        {Txt::FtpUnreachable, "txFtpUnreachable", "The FTP server %1 cannot be reached at port %2. It may be down, or the port may be wrong."},
        {Txt::FtpTimedOut, "txFtpTimedOut", "The FTP server %1 did not answer within %2 seconds."},
        {Txt::FtpLoginRefused, "txFtpLoginRefused", "The FTP server %1 refused the login of the user \"%2\". Check the user name and the password."},
        {Txt::FtpFolderNotMade, "txFtpFolderNotMade", "The folder %2 could not be made on the FTP server %1. The user may not be allowed to make folders there."},
        {Txt::FtpFileRefused, "txFtpFileRefused", "The FTP server %1 refused to store %2 in the folder %3."},
        {Txt::FtpNoTls, "txFtpNoTls", "The FTP server %1 does not offer TLS, which the FTP settings require."},
        {Txt::FtpTlsFailed, "txFtpTlsFailed", "The secure connection to the FTP server %1 failed: its certificate could not be checked."},
        {Txt::FtpLocalUnreadable, "txFtpLocalUnreadable", "The file %1 could not be read for the upload."},
        {Txt::FtpBadName, "txFtpBadName", "The FTP folder \"%1\" or the file name \"%2\" cannot be used."},
        {Txt::FtpFailed, "txFtpFailed", "The upload to the FTP server %1 failed."},
        {Txt::FtpBadPort, "txFtpBadPort", "The FTP port \"%1\" (FTP Settings, Port) is not a whole number from 1 to 65535."},
        {Txt::FtpBusy, "txFtpBusy", "An upload is still under way; try again when it has finished."},
        {Txt::ExportedFile, "txExportedFile", "%1 in %2"},
        {Txt::OpenExportFolder, "txOpenExportFolder", "Open the folder %1"},
        {Txt::LbPage, "txLbPage", "Page %1 of %2"},
        {Txt::LbPlayers, "txLbPlayers", "%1 players"},
        {Txt::LbLoading, "txLbLoading", "Loading ..."},
        {Txt::LbEmpty, "txLbEmpty", "No players in this list"},
        {Txt::LbRequestFailed, "txLbRequestFailed", "The leaderboard could not be fetched: %1"},
        {Txt::LbRejected, "txLbRejected", "The service refused the leaderboard: %1"},
        {Txt::LbUnreadable, "txLbUnreadable", "The leaderboard could not be read: %1"},
        {Txt::LbPlayerNotFound, "txLbPlayerNotFound", "No player %1 found"},
        {Txt::LbNotInList, "txLbNotInList", "%1 is not in this list"},
        {Txt::LbNoOwnPlayer, "txLbNoOwnPlayer", "Look a player up first: \"Find me\" finds the player shown in the main window."},
        {Txt::BannerScore, "txBannerScore", "Score"},
        {Txt::BannerKillDeath, "txBannerKillDeath", "K/D"},
        {Txt::BannerScorePerMinute, "txBannerScorePerMinute", "Score/min"},
        {Txt::BannerAccuracy, "txBannerAccuracy", "Accuracy"},
        {Txt::BannerTime, "txBannerTime", "Time played"},
        {Txt::BannerWinsLosses, "txBannerWinsLosses", "Won/Lost"},
        {Txt::BannerFooter, "txBannerFooter", "%1, %2"},
        {Txt::BannerWritten, "txBannerWritten", "Signature image written: %1"},
        {Txt::FriendOnlineTitle, "txFriendOnlineTitle", "%1 is playing"},
        {Txt::FriendOnlineBody, "txFriendOnlineBody", "on %1, map %2"},
        {Txt::NotifyJoin, "txNotifyJoin", "Join"},
        {Txt::NotifyServerInfo, "txNotifyServerInfo", "Server info"},
        {Txt::WatchFailing, "txWatchFailing", "The friends' online status could not be read; the watch tries again in %1 minutes."},
        {Txt::TrayFriendsOnline, "txTrayFriendsOnline", "Friends online:"},
        {Txt::TrayJoinFriend, "txTrayJoinFriend", "Join %1 on %2"},
        {Txt::SearchServiceFailed, "txSearchServiceFailed", "%1 failed: %2"},
        {Txt::SearchServiceGarbage, "txSearchServiceGarbage", "%1 answered something that is no search answer."},
        {Txt::LookupOnService, "txLookupOnService", "on %1"},
        {Txt::AlsoOnServices, "txAlsoOnServices", "also on %1"},
        {Txt::ServiceNameEmpty, "txServiceNameEmpty", "A service in the list needs a name."},
        {Txt::ServiceNameTaken, "txServiceNameTaken", "The list already holds a service named %1."},
        {Txt::ServiceAddressUnusable, "txServiceAddressUnusable",
         "The address of %1 must start with http:// or https:// and name a host."},
        {Txt::ServiceListFull, "txServiceListFull", "The list holds at most %1 services."},
        {Txt::DateLocale, "txDateLocale", "en"},
    }};
    // clang-format on
    return texts;
}

// Converts the row's UTF-8 text into a new QString at each call, so a caller may change the result
// without touching the table. The id must be an enumerator below kNamedTexts, as it serves
// directly as the index.
QString EnglishText(Txt id) { return QString::fromUtf8(NamedTexts()[size_t(id)].english); }

// Takes the placeholders from the English text and looks for each of them in the candidate; their
// order and repetition do not matter. For LbPage, "Page %1 of %2", the text "%2 / %1" is accepted,
// while "Page %1" is refused because "%2" is missing. The English texts pass their own check, so a
// value that keepAcceptableNamedTexts has reset is not refused by a later run.
bool AcceptableText(Txt id, const QString& text) {
    // Without this test a blank value would pass for texts that have no placeholders, such as
    // NotifyJoin, and nothing would be shown in their place.
    if (text.trimmed().isEmpty()) return false;
    // Matches a percent sign followed by one digit from 1 to 9, so a lone percent sign or "%0"
    // does not count as a placeholder. It is static because keepAcceptableNamedTexts runs this
    // check for every named text, and the expression need not be built anew each time.
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const QString english = EnglishText(id);
    // The search runs over the English text, not over the candidate, so a placeholder that only
    // the candidate has goes unnoticed and does not lead to a refusal.
    auto it = placeholder.globalMatch(english);
    // The first missing placeholder decides. QString::arg has nowhere to put a value whose
    // placeholder is gone: FtpTimedOut without "%2" could no longer tell the number of seconds.
    while (it.hasNext())
        if (!text.contains(it.next().captured(0))) return false;
    // An English text without placeholders gets here without a loop pass, so any value that is not
    // blank is accepted. That includes DateLocale, where the value is not checked as a locale
    // name; QLocale falls back to the C locale for a language it does not know.
    return true;
}

}  // namespace kelmora
