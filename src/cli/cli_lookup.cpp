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
#include "cli/cli_export.h"
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "community/top_ten.h"
#include "stats/session.h"

namespace kelmora::cli {

void ConfigureSession(const CliOptions& options, Session& session) {
    session.config.reload();
    if (options.timeoutMs)
        session.config.changeUnsaved([&](Settings& s) { s.httpTimeOut = *options.timeoutMs; });
    session.addresses = ServiceAddresses::FromSettings(session.settings);
    options.addresses.applyTo(session.addresses);
    LoadLanguageInto(session);
    if (options.command == QLatin1String("awards")) LoadRequirementsInto(session);
    session.lookup.writeHistory = false;
}

LookupOutcome RunLookup(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);

    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);
    const bool awards = options.command == QLatin1String("awards");

    // A rejected answer is shown by the window and the lookup goes on; a script must not get
    // half a player, so the first rejection (or conversion error) fails the run.
    QString rejected;
    QString conversion;
    QObject::connect(&session.lookup, &LookupController::answerRejected, &session,
                     [&](RequestKind, const QString& statusText, const QString& serviceText) {
                         // The service's own reason, once; the status line adds it to the
                         // language's text, which would say the same thing twice.
                         if (rejected.isEmpty()) rejected = serviceText.isEmpty() ? statusText : serviceText;
                     });
    bool requestFailed = false;
    QObject::connect(&session.lookup, &LookupController::requestFailed, &session,
                     [&](RequestKind, int) { requestFailed = true; });
    QObject::connect(&session.topTen, &TopTenController::answered, &session, [&](const TopTenResult& r) {
        if (r.outcome == TopTenResult::Outcome::Rejected && rejected.isEmpty())
            rejected = session.view.text(progress::kStatus);
    });
    QObject::connect(&session.lookup, &LookupController::conversionError, &session, [&](const QString& message) {
        if (conversion.isEmpty()) conversion = message;
    });

    // The lookup is kept in the history as the window keeps it.
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryRecorder> recorder;
    QString storeFailure;
    if (!options.noStore) {
        store = std::make_unique<HistoryStore>(ProgramPath(QStringLiteral("history.sqlite")), clock);
        const HistoryStore::OpenResult opened = store->open();
        if (!opened.setAside().isEmpty()) storeFailure = opened.setAside();
        if (!opened.ok) storeFailure = QStringLiteral("history not saved: ") + opened.error;
        recorder = std::make_unique<HistoryRecorder>(session, *store);
        recorder->settings = HistorySettingsFrom(session.settings);
        if (!opened.ok) recorder->settings.enabled = false;
        QObject::connect(recorder.get(), &HistoryRecorder::storeFailed, &session,
                         [&](const QString& e) { storeFailure = QStringLiteral("history not saved: ") + e; });
    }

    QEventLoop loop;
    bool completed = false;
    bool failed = false;
    bool timedOut = false;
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
        timedOut = true;
        failure = QStringLiteral("no complete answer within %1 s").arg(options.deadlineSeconds);
        loop.quit();
    });

    session.lookup.StartLookup(options.subject);
    // Refused before anything was sent (an empty subject, a damaged proxy setting): nothing
    // can arrive any more.
    if (!sink.errors.isEmpty() && session.dispatcher.inFlight() == 0) failed = true;
    if (!completed && !failed) {
        deadline.start(options.deadlineSeconds * 1000);
        loop.exec();
    }

    LookupOutcome outcome;
    if (!conversion.isEmpty()) {
        outcome.error = conversion;
        outcome.kind = FailureKind::Conversion;
    } else if (!sink.errors.isEmpty()) {
        // Other errors the window would show in a message box (a failed request, a bad proxy
        // port, an empty nickname): the first one.
        outcome.error = sink.errors.front();
        outcome.kind = requestFailed ? FailureKind::Request : FailureKind::Input;
    } else if (!rejected.isEmpty()) {
        outcome.error = QStringLiteral("answer rejected: %1").arg(rejected);
        outcome.kind = FailureKind::Rejected;
    } else if (failed || !completed) {
        outcome.error = failure.isEmpty() ? QStringLiteral("lookup did not complete") : failure;
        outcome.kind = timedOut ? FailureKind::Timeout : requestFailed ? FailureKind::Request : FailureKind::Input;
    }
    if (!outcome.error.isEmpty()) {
        outcome.exitCode = kExitLookupFailed;
        return outcome;
    }
    outcome.warning = storeFailure;
    if (!options.htmlFile.isEmpty() || !options.csvFile.isEmpty()) {
        WriteExports(options, session, outcome);
        if (outcome.exitCode != kExitOk || !outcome.rawOutput.isEmpty()) return outcome;
    }
    if (awards)
        outcome.output = options.json ? RenderAwardsJson(session) : RenderAwardsText(session);
    else
        outcome.output = options.json ? RenderJson(session) : RenderText(session);
    return outcome;
}

}  // namespace kelmora::cli
