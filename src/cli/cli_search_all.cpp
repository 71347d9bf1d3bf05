// search --all-services: the player search on every statistics service of the list at once.
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "cli/cli_community.h"
#include "common/home_folder.h"
#include "common/messages.h"
#include "community/player_search.h"
#include "community/service_search.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora::cli {

namespace {

// What failed on a service, as the report names it.
QString FailureText(const ServiceSearchAnswer& answer) {
    // A garbage answer gets a fixed text here, and any other failure passes on the text the answer
    // carries. RunSearchAllServices takes a non-empty text as its sign that the service failed.
    return answer.outcome == ServiceSearchAnswer::Outcome::Garbage
               ? QStringLiteral("garbage answer: not a player search answer")
               : answer.failure;
}

}  // namespace

// Runs in three steps: set up a session and check the search text, collect the answers in a local
// event loop until the search finishes or the deadline passes, then build one report from them.
// The exit code is decided last, from whether there was a match and how many services failed.
LookupOutcome RunSearchAllServices(const CliOptions& options, const Clock& clock) {
    // Comes before the session is built and configured, so that both already run with the chosen
    // folder.
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);
    // Checked before any search starts. The session has to be configured by now, because the
    // message is taken from its language texts, with an English text when that one is empty.
    if (!IsSearchableText(options.subject)) {
        const QString text = session.language.msg(Msg::EnterSearchText);
        return {kExitUsage, QString(),
                text.isEmpty() ? QStringLiteral("a nickname or a part of one is needed; a PID cannot be searched")
                               : text,
                FailureKind::Input, {}};
    }

    // The same list drives the search and the report below, so a service that never answers still
    // gets its entry.
    const QList<StatsService> services = StatsServiceList(session.settings);
    std::vector<ServiceSearchAnswer> answers;
    // Set by the finished handler, which may already run inside start().
    bool done = false;
    ServiceSearch search(session.settings);
    QEventLoop loop;
    // Both handlers are connected before start(), so nothing reported during that call is lost.
    // They write to locals by reference, and `loop` as their context ends the connections when it
    // is destroyed, which happens before `search` goes.
    QObject::connect(&search, &ServiceSearch::answered, &loop,
                     [&](const ServiceSearchAnswer& a) { answers.push_back(a); });
    QObject::connect(&search, &ServiceSearch::finished, &loop, [&](const ServiceSearchResult&) {
        done = true;
        loop.quit();
    });
    search.start(options.subject, services);
    // Calling quit() on a loop that is not yet running has no effect, so entering exec() after an
    // early finish would wait out the whole deadline.
    if (!done) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(options.deadlineSeconds * 1000);
        loop.exec();
        // Reached after a finish as well as after the deadline. Answers that came in before stay
        // in `answers` and are reported.
        search.cancel();
    }

    // Rows and failures in the order of the list, whatever order the answers came in.
    std::vector<QStringList> rows;
    QJsonArray jsonRows, jsonFailed;
    QStringList failureLines;
    int failed = 0;
    bool found = false;
    for (const StatsService& service : services) {
        // Answers are matched to services by name alone, so names have to be unique in the list.
        const auto answer = std::find_if(answers.begin(), answers.end(), [&](const ServiceSearchAnswer& a) {
            return a.service.name == service.name;
        });
        QString failure;
        // A service without an answer counts as failed, just like one that answered with a
        // failure.
        if (answer == answers.end()) failure = QStringLiteral("no complete answer within %1 s").arg(options.deadlineSeconds);
        else if (answer->failed()) failure = FailureText(*answer);
        if (!failure.isEmpty()) {
            ++failed;
            jsonFailed.append(QJsonObject{{QStringLiteral("service"), service.name}, {QStringLiteral("message"), failure}});
            failureLines.append(QStringLiteral("%1: failed: %2").arg(service.name, failure));
            continue;
        }
        for (const PlayerMatch& m : answer->matches) {
            found = true;
            // The cell order has to follow the captions of the player list, with the service last.
            rows.push_back({m.number, m.nick, m.pid, m.score, service.name});
            jsonRows.append(QJsonObject{{QStringLiteral("number"), m.number},
                                        {QStringLiteral("nickname"), m.nick},
                                        {QStringLiteral("pid"), m.pid},
                                        {QStringLiteral("score"), m.score},
                                        {QStringLiteral("service"), service.name},
                                        {QStringLiteral("url"), service.url},
                                        {QStringLiteral("foldedToAscii"), answer->folded}});
        }
    }

    LookupOutcome outcome;
    outcome.reportOnFailure = true;
    if (options.json) {
        const QJsonObject doc{{QStringLiteral("search"), options.subject},
                              {QStringLiteral("rows"), jsonRows},
                              {QStringLiteral("failed"), jsonFailed}};
        outcome.output = QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    } else {
        // The list's captions end with its "Service" column.
        outcome.output = AlignedTable(FindListLayout(QString::fromLatin1(kListPlayers))->captions(), rows);
        for (const QString& line : failureLines) outcome.output += line + u'\n';
    }
    // One match is enough for success: with three services, two failed and one with a match, the
    // exit code stays kExitOk and the failures show only in the output.
    if (found) return outcome;
    // Without the check for an empty list, 0 failed of 0 services would count as all failed. Two
    // failures among three services, the third without a match, give kExitLookupFailed.
    const bool allFailed = !services.isEmpty() && failed == services.size();
    outcome.exitCode = allFailed ? kExitAllServicesFailed : kExitLookupFailed;
    outcome.kind = allFailed ? FailureKind::Request : FailureKind::Rejected;
    outcome.error = services.isEmpty() ? QStringLiteral("no statistics service in the list")
                    : allFailed        ? QStringLiteral("every statistics service failed")
                                       : QStringLiteral("no player found on any statistics service");
    return outcome;
}

}  // namespace kelmora::cli
