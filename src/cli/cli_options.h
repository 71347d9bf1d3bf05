#pragma once
// Command line of kelmora-cli: a sub-command and its options.
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "service/address_options.h"

namespace kelmora {
struct Settings;
}

namespace kelmora::cli {

struct CliOptions {
    QString command;  // "lookup", "awards", "topten", "search", "history", "help"
    QString subject;  // nickname or PID; the Top Ten category; the search text
    bool json = false;
    QString home;
    AddressOverrides addresses;
    // --service NAME: a service of the list in the settings of the program folder (--home),
    // its address put into addresses.stats (ResolveServiceOption); --stats-url given after it
    // replaces it.
    QString serviceName;
    bool allServices = false;  // search: every service of the list at once
    std::optional<int> timeoutMs;  // read time-out of every request
    int deadlineSeconds = 120;     // whole lookup, Top Ten or search
    // lookup: also write the statistics page / the CSV file here ("-": the page to standard
    // output instead of the report).
    QString htmlFile;
    QString csvFile;
    bool noStore = false;          // lookup: keep the lookup out of the history
    QDate since;                   // history: only lookups from this day on (invalid: all)
    QString other;                 // compare: the second player (subject is the first)
    bool stored = false;           // compare: both players' latest stored lookups, nothing sent
    // leaderboard: subject is the list (overall ... weapon), listId the kit, vehicle or weapon,
    // page the page asked for (0: none asked for), around the player whose page is wanted.
    int listId = 0;
    int page = 0;
    QString around;
    // banner: the PNG to write (the 2x picture goes beside it), its style and size (invalid:
    // the style's own size).
    QString bannerFile;
    QString bannerStyle = QStringLiteral("signature");
    QSize bannerSize;
};

// Parses argv (without the program name). On a usage error returns nullopt and sets error.
// --service NAME is looked up in the list of statistics services of Settings.ini in the
// folder of --home (else the program folder).
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString& error);
// Puts the address of the service `options.serviceName` names (a name of the settings' list of
// statistics services) into options.addresses.stats; false with `error` when the list has no
// such service. Nothing to do without --service.
bool ResolveServiceOption(CliOptions& options, const kelmora::Settings& settings, QString& error);
QString CliUsage();

enum ExitCode { kExitOk = 0, kExitLookupFailed = 1, kExitUsage = 2, kExitAllServicesFailed = 3 };

}  // namespace kelmora::cli
