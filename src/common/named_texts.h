#pragma once
// Texts the program builds while it runs, beyond the numbered messages: status lines, questions
// and captions of the career history and the player comparison. Each has a variable name of its
// own in a language file ("Var" elements inside "MainForm"/"Variables", like the messages) and an
// English text that holds while no file sets it.
//
// Texts with placeholders are Qt patterns: %1, %2 ... are filled with QString::arg in the order
// the English text names them. A language file may move them but must keep every one the English
// text has; a text that lacks one is not taken (the English one stays), so no figure goes missing.
#include <QString>
#include <array>

namespace kelmora {

enum class Txt : int {
    HistoryNoPlayer,      // "No player looked up yet"
    HistoryLookupsOne,    // "%1: %2 stored lookup" (player, count 1)
    HistoryLookupsMany,   // "%1: %2 stored lookups" (player, count)
    HistoryNoPlaytime,    // the hours chart of the history window without any hours to show
    StoredMark,           // "stored %1" (date): nickname line, status bar, exports
    ShowStored,           // "Show stored %1" (date): the offer after a failed lookup
    StoredUnreadable,     // "The stored lookup could not be read: %1"
    HistoryNotSaved,      // "History not saved: %1"
    HistoryNotOpen,       // "%1 is not open" (file)
    HistorySetAside,      // "The history file %1 was damaged; ..." (file, new name)
    ClearStoredAlso,      // asked after the nickname history was cleared
    ClearStoredAsk,       // asked by "Clear Stored Lookups"
    ClearStoredFailed,    // "The stored lookups could not be deleted: %1"
    Comparing,            // "Comparing %1 and %2 ..."
    CompareRank,          // "Rank": the first row of a comparison
    CompareNoInput,       // "no nickname or PID given"
    CompareNotStored,     // "no stored lookups of %1"
    CompareRejected,      // "answer rejected: %1"
    CompareIncomplete,    // "lookup did not complete"
    CompareTimeout,       // "no complete answer within %1 s"
    CompareFellBack,      // "%1: %2; compared with %3" (player, failure, stored mark)
    OptionsNeedSeconds,   // "a whole number of seconds from %1 to %2 is neede..."
    OptionsNeedMinutes,   // "a whole number of minutes, %1 or more, is needed."
    OptionsNeedPort,      // "a port is a whole number from 1 to 65535, or emp..."
    OptionsNeedServiceAddress, // "the custom address must start with http:// or ht..."
    OptionsNeedProxyHost, // "a proxy host is needed while proxy support is on..."
    OptionsNeedProxyPort, // "a proxy port is needed while proxy support is on..."
    ProxyPortUnusable,    // "The proxy is not used: [Proxy Settings] Port in ..."
    ProxyHostUnusable,    // "The proxy is not used: [Proxy Settings] Host in ..."
    ProxyPasswordUnusable, // "The proxy is not used: [Proxy Settings] Password..."
    UnexpectedFailure,    // "Kelmora met an unexpected error and carried on: ..."
    NoDonationPage,       // the donation link without an update site
    NoLanguagePage,       // the language files link without an update site
    HttpError,            // "HTTP error %1" (status): the progress window after an error status
    FtpNoHost,            // no FTP server entered
    FtpHostUnusable,      // "\"%1\" is not a usable FTP server name. ..." (host)
    FtpHostNotFound,      // "The FTP server %1 was not found. ..." (host)
    FtpUnreachable,       // "The FTP server %1 cannot be reached at port %2. ..." (host, port)
    FtpTimedOut,          // "The FTP server %1 did not answer within %2 seconds." (host, seconds)
    FtpLoginRefused,      // "The FTP server %1 refused the login of the user \"%2\". ..." (host, user)
    FtpFolderNotMade,     // "The folder %2 could not be made on the FTP server %1. ..." (host, folder)
    FtpFileRefused,       // "The FTP server %1 refused to store %2 in the folder %3." (host, file, folder)
    FtpNoTls,             // "The FTP server %1 does not offer TLS, ..." (host)
    FtpTlsFailed,         // "The secure connection to the FTP server %1 failed; ..." (host)
    FtpLocalUnreadable,   // "The file %1 could not be read for the upload." (local file)
    FtpBadName,           // "The FTP folder %1 or the file name %2 cannot be used." (folder, file)
    FtpFailed,            // "The upload to the FTP server %1 failed." (host)
    FtpBadPort,           // "The FTP port \"%1\" (FTP Settings, Port) is not a whole number ..." (port text)
    FtpBusy,              // "An upload is still under way; ..."
    ExportedFile,         // "%1 in %2" (file, folder): the status bar's link to an export's folder
    OpenExportFolder,     // "Open the folder %1" (folder): that link's tooltip
    LbPage,               // "Page %1 of %2" (page, pages): the leaderboard window
    LbPlayers,            // "%1 players" (count): players in the leaderboard shown
    LbLoading,            // the leaderboard window while a request runs
    LbEmpty,              // a leaderboard without players
    LbRequestFailed,      // "... fetched: %1" (failure)
    LbRejected,           // "... refused the leaderboard: %1" (service's text)
    LbUnreadable,         // "... could not be read: %1" (what)
    LbPlayerNotFound,     // "No player %1 found" (nickname or PID)
    LbNotInList,          // "%1 is not in this list" (nickname or PID)
    LbNoOwnPlayer,        // "Find me" before any player was looked up
    BannerScore,          // "Score": the signature image's figure labels ...
    BannerKillDeath,      // "K/D"
    BannerScorePerMinute, // "Score/min"
    BannerAccuracy,       // "Accuracy"
    BannerTime,           // "Time played"
    BannerWinsLosses,     // "Won/Lost"
    BannerFooter,         // "%1, %2" (service, lookup date): the signature image's last line
    BannerWritten,        // "Signature image written: %1" (file)
    FriendOnlineTitle,    // "%1 is playing" (friend): a friend's notification
    FriendOnlineBody,     // "on %1, map %2" (server, map)
    NotifyJoin,           // "Join": the notification's action
    NotifyServerInfo,     // "Server info": the notification's action
    WatchFailing,         // "The friends' online status could not be read; ..." (minutes)
    TrayFriendsOnline,    // "Friends online:": the tray tooltip
    TrayJoinFriend,       // "Join %1 on %2" (friend, server): the tray menu
    SearchServiceFailed,  // "%1 failed: %2" (service, failure): a line of the search on every service
    SearchServiceGarbage, // "%1 answered something that is no search answer." (service)
    LookupOnService,      // "on %1" (service): beside the heading of a lookup on another service
    AlsoOnServices,       // "also on %1" (services): beside the heading after a lookup by nickname
    ServiceNameEmpty,     // the options' service list: an entry without a name
    ServiceNameTaken,     // "The list already holds a service named %1." (name)
    ServiceAddressUnusable, // "The address of %1 must start with http:// or https:// ..." (name)
    ServiceListFull,      // "The list holds at most %1 services." (count)
    DateLocale,           // "en": the locale dates are written in (tables, award dates, chart axes)
};

inline constexpr int kNamedTexts = static_cast<int>(Txt::DateLocale) + 1;

struct NamedText {
    Txt id;
    const char* variable;  // the name in a language file
    const char* english;   // UTF-8
};

// Every named text, in the order of Txt.
const std::array<NamedText, kNamedTexts>& NamedTexts();

// The English text of `id`.
QString EnglishText(Txt id);

// Whether `text` may stand for `id`: not blank, and holding every placeholder (%1 .. %9) of the
// English text.
bool AcceptableText(Txt id, const QString& text);

}  // namespace kelmora
