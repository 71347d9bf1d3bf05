#include "cli/cli_lookup.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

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
#include "stats/lookup_result.h"
#include "session/session.h"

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

LookupOutcome FailedOutcome(FailureKind kind, const QString& error) {
    LookupOutcome out;
    out.exitCode = kExitLookupFailed;
    out.error = error;
    out.kind = kind;
    return out;
}

LookupOutcome RunLookup(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);

    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);
    const bool awards = options.command == QLatin1String("awards");

    // The Top Ten every lookup refreshes is no part of the lookup's result, but a script must
    // not get half a page either: a rejected Top Ten fails the run like a rejected answer.
    bool topTenRejected = false;
    QObject::connect(&session.topTen, &TopTenController::answered, &session, [&](const TopTenResult& r) {
        if (r.outcome == TopTenResult::Outcome::Rejected) topTenRejected = true;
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
        recorder = std::make_unique<HistoryRecorder>(HistoryRecorderParts::Of(session), *store);
        recorder->settings = HistorySettingsFrom(session.settings);
        if (!opened.ok) recorder->settings.enabled = false;
        QObject::connect(recorder.get(), &HistoryRecorder::storeFailed, &session,
                         [&](const QString& e) { storeFailure = QStringLiteral("history not saved: ") + e; });
    }

    QEventLoop loop;
    std::optional<LookupResult> result;
    bool timedOut = false;
    QObject::connect(&session.lookup, &LookupController::finished, &loop, [&](const LookupResult& r) {
        // Only the result of the lookup started below (a refused start is delivered at once).
        if (result) return;
        result = r;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // Ends the lookup: its result (Cancelled) keeps what went wrong before the deadline.
        session.lookup.CancelLookup();
    });

    session.lookup.StartLookup(options.subject);
    if (!result) {
        deadline.start(options.deadlineSeconds * 1000);
        loop.exec();
    }

    LookupOutcome outcome;
    const LookupResult& r = *result;
    const bool topTenFailed = topTenRejected && r.completed();
    if (const AnswerProblem* unreadable = r.first(AnswerProblem::Kind::Unreadable)) {
        outcome.error = unreadable->shown;
        outcome.kind = FailureKind::Conversion;
    } else if (r.outcome == kelmora::LookupOutcome::Failed) {
        outcome.error = r.failureText;
        outcome.kind = FailureKind::Request;
    } else if (r.outcome == kelmora::LookupOutcome::NotStarted) {
        // An empty subject, a damaged proxy setting: refused before anything was sent.
        outcome.error = r.failureText;
        outcome.kind = FailureKind::Input;
    } else if (!sink.errors.isEmpty()) {
        // Other errors the window would show in a message box (the Top Ten's request failed):
        // the first one.
        outcome.error = sink.errors.front();
        outcome.kind = FailureKind::Input;
    } else if (const AnswerProblem* rejected = r.first(AnswerProblem::Kind::Rejected)) {
        // The service's own reason, once; the status line adds it to the language's text,
        // which would say the same thing twice.
        outcome.error = QStringLiteral("answer rejected: %1").arg(rejected->reason());
        outcome.kind = FailureKind::Rejected;
    } else if (topTenFailed) {
        outcome.error = QStringLiteral("answer rejected: %1").arg(session.language.msg(Msg::RequestFailed));
        outcome.kind = FailureKind::Rejected;
    } else if (!r.completed()) {
        outcome.error = timedOut ? QStringLiteral("no complete answer within %1 s").arg(options.deadlineSeconds)
                                 : QStringLiteral("lookup did not complete");
        outcome.kind = timedOut ? FailureKind::Timeout : FailureKind::Input;
    }
    if (!outcome.error.isEmpty()) {
        outcome.exitCode = kExitLookupFailed;
        return outcome;
    }
    outcome.warning = storeFailure;
    if (options.command == QLatin1String("banner")) {
        WriteBanner(options, session, outcome);
        return outcome;
    }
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
