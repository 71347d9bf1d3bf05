#include "cli/cli_lookup.h"

#include <QEventLoop>
#include <QTimer>

#include "service/progress.h"
#include "cli/cli_awards.h"
#include "cli/cli_report.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "stats/session.h"

namespace kelmora::cli {

namespace {

// Collects what the window would show in message boxes; the first error ends the lookup.
class CollectingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        if (type == MessageType::Error) errors.append(text);
    }
    QStringList errors;
};

}  // namespace

LookupOutcome RunLookup(const CliOptions& options) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);

    CollectingSink sink;
    Session session(sink);
    IniFile ini(SettingsPath());
    if (ini.exists()) ReadSettings(ini, session.settings);
    if (options.timeoutMs) session.settings.httpTimeOut = *options.timeoutMs;
    session.addresses = ServiceAddresses::FromSettings(session.settings);
    if (!options.statsUrl.isEmpty()) session.addresses.stats = options.statsUrl;
    if (!options.gameMonitorUrl.isEmpty()) session.addresses.gameMonitor = options.gameMonitorUrl;
    if (!options.bf2MonitorUrl.isEmpty()) session.addresses.bf2Monitor = options.bf2MonitorUrl;
    if (!options.updateUrl.isEmpty()) session.addresses.update = options.updateUrl;
    LoadLanguageInto(session);
    const bool awards = options.command == QLatin1String("awards");
    if (awards) LoadRequirementsInto(session);
    session.lookup.writeHistory = false;

    // A red status line means an answer was rejected; the window would show it and go on,
    // a script must not get half a player.
    QString rejected;
    const QString& status = progress::kStatus;
    QObject::connect(&session.view, &ViewModel::changed, &session,
                     [&](const QString& control, ViewField field, int, int) {
                         if (control == status && field == ViewField::Text &&
                             session.view.color(status) == StatusColor::Red && rejected.isEmpty())
                             rejected = session.view.text(status);
                     });

    QEventLoop loop;
    bool completed = false;
    bool failed = false;
    QString failure;
    QObject::connect(&session.lookup, &LookupController::lookupCompleted, &loop, [&] {
        completed = true;
        loop.quit();
    });
    QObject::connect(&session.lookup, &LookupController::lookupFailed, &loop, [&](const QString& why) {
        failed = true;
        failure = why;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        failed = true;
        failure = QStringLiteral("no complete answer within %1 s").arg(options.deadlineSeconds);
        loop.quit();
    });

    session.lookup.StartLookup(options.subject);
    if (!completed && !failed) {
        deadline.start(options.deadlineSeconds * 1000);
        loop.exec();
    }

    LookupOutcome outcome;
    if (!sink.errors.isEmpty()) {
        outcome.error = sink.errors.front();
    } else if (!rejected.isEmpty() || (failed && session.view.color(status) == StatusColor::Red)) {
        outcome.error = QStringLiteral("answer rejected: %1")
                            .arg(rejected.isEmpty() ? session.view.text(status) : rejected);
    } else if (failed || !completed) {
        outcome.error = failure.isEmpty() ? QStringLiteral("lookup did not complete") : failure;
    }
    if (!outcome.error.isEmpty()) {
        outcome.exitCode = kExitLookupFailed;
        return outcome;
    }
    if (awards)
        outcome.output = options.json ? RenderAwardsJson(session) : RenderAwardsText(session);
    else
        outcome.output = options.json ? RenderJson(session) : RenderText(session);
    return outcome;
}

}  // namespace kelmora::cli
