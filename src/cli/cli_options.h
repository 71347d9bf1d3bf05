#pragma once
// Command line of kelmora-cli: a sub-command and its options.
#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "service/address_options.h"

namespace kelmora::cli {

struct CliOptions {
    QString command;  // "lookup", "awards", "topten", "search", "history", "help"
    QString subject;  // nickname or PID; the Top Ten category; the search text
    bool json = false;
    QString home;
    AddressOverrides addresses;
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
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString& error);
QString CliUsage();

enum ExitCode { kExitOk = 0, kExitLookupFailed = 1, kExitUsage = 2 };

}  // namespace kelmora::cli
