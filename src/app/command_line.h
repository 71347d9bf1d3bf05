#pragma once
// The options of the kelmora program. Everything that is not an option below is a program
// parameter and keeps its place ("-chlog" as the first parameter shows the changelog).
//
//   --home DIR                   program folder (Settings.ini, lng/, data/)
//   --lookup TEXT                look TEXT up at the end of the first activation
//   --non-interactive            messages to the error stream, modal windows close at once
//   --dump-state FILE            write the windows' state as JSON when the program ends
//   --quit-after-lookup SECONDS  quit when the started lookup completes or fails, or after SECONDS
//   --quit-after SECONDS         quit after SECONDS
//   --stats-url, --gamemonitor-url, --bf2monitor-url, --serverlist-url, --update-url URL
//                                replace the service addresses read from the settings
#include <QString>
#include <QStringList>
#include <optional>

#include "service/address_options.h"

namespace kelmora {

struct ProgramOptions {
    QString home;
    std::optional<QString> lookup;
    bool nonInteractive = false;
    QString dumpState;
    std::optional<double> quitAfterLookup;  // seconds
    std::optional<double> quitAfter;        // seconds
    AddressOverrides addresses;
    bool help = false;
    QStringList parameters;
};

struct ParsedCommandLine {
    ProgramOptions options;
    QString error;  // empty when the command line is valid
};

// `arguments` without the program name.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);
QString Usage();

}  // namespace kelmora
