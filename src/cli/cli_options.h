#pragma once
// Command line of kelmora-cli: a sub-command and its options.
#include <QString>
#include <QStringList>
#include <optional>

namespace kelmora::cli {

struct CliOptions {
    QString command;  // "lookup", "awards", "help"
    QString subject;  // nickname or PID
    bool json = false;
    QString home;
    QString statsUrl, gameMonitorUrl, bf2MonitorUrl, updateUrl;
    std::optional<int> timeoutMs;  // read time-out of every request
    int deadlineSeconds = 120;     // whole lookup
};

// Parses argv (without the program name). On a usage error returns nullopt and sets error.
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString& error);
QString CliUsage();

enum ExitCode { kExitOk = 0, kExitLookupFailed = 1, kExitUsage = 2 };

}  // namespace kelmora::cli
