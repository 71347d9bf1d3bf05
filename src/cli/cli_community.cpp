/*
 * Runs a Top Ten query or a player search for the command line and returns the finished text or a
 * failure as a LookupOutcome. Each run builds its own Session, connects a handler that copies the
 * answer and sets `done`, and only then sends the request, since the answer can arrive during that
 * very call. Wait then turns the event loop until there is an answer, a failed request or a passed
 * deadline. Rejected answers and errors collected by the sink are sorted out before anything is
 * rendered, as JSON or as an aligned table.
 */
#include "cli/cli_community.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "common/home_folder.h"
#include "common/messages.h"
#include "community/player_search.h"
#include "community/top_ten.h"
#include "service/progress.h"
#include "service/request.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora::cli {

namespace {

// WaitFailed recognises a timeout by comparing with this text, so Wait and WaitFailed must be
// given the same number of seconds.
QString DeadlineText(int deadlineSeconds) {
    return QStringLiteral("no complete answer within %1 s").arg(deadlineSeconds);
}

// Runs the event loop until `done` is set, a request of `kind` fails or the deadline passes.
// Returns the failure, or the empty text.
QString Wait(Session& session, RequestKind kind, const bool& done, int deadlineSeconds) {
    // The answer may already be here. Entering the loop then could mean sitting until the
    // deadline, with no further signal to end it.
    if (done) return QString();
    QEventLoop loop;
    QString failure;
    // `loop` is the context object, so the connection ends with it and the lambda cannot run once
    // the locals it refers to are gone.
    QObject::connect(&session.dispatcher, &RequestDispatcher::requestFinished, &loop, [&](RequestKind k, int status) {
        // Failures of other kinds of request are ignored. `done` is looked at only when a request
        // finishes, so the caller's handler must have set it by then; otherwise the loop goes on
        // to the next finish or the deadline.
        if (k == kind && status != 200) {
            failure = status == 0 ? QStringLiteral("no answer from the statistics service")
                                  : QStringLiteral("HTTP-Error: %1").arg(status);
            loop.quit();
        } else if (done) {
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        failure = DeadlineText(deadlineSeconds);
        loop.quit();
    });
    // QTimer counts in milliseconds, so 30 seconds become 30000.
    deadline.start(deadlineSeconds * 1000);
    loop.exec();
    // An answer wins over a failure noted in the same wait.
    return done ? QString() : failure;
}

// Cells stay strings in the JSON, numbers included, just as the table shows them.
QJsonArray RowsJson(const std::vector<QStringList>& rows) {
    QJsonArray out;
    for (const QStringList& r : rows) out.append(QJsonArray::fromStringList(r));
    return out;
}

// A failure of Wait(): no answer in time, or a failed request.
LookupOutcome WaitFailed(const QString& failure, int deadlineSeconds) {
    const bool timedOut = failure == DeadlineText(deadlineSeconds);
    return FailedOutcome(timedOut ? FailureKind::Timeout : FailureKind::Request, failure);
}

}  // namespace

// Columns aligned: the first left, the others right, as the windows show them.
QString AlignedTable(const QStringList& headers, const std::vector<QStringList>& rows) {
    std::vector<qsizetype> width(headers.size(), 0);
    // Captions set the least width and longer cells widen it: "Nick" over "Falcon" gives 6. Cells
    // beyond the last caption are neither measured nor printed.
    for (qsizetype c = 0; c < headers.size(); ++c) width[c] = headers[c].size();
    for (const QStringList& r : rows)
        for (qsizetype c = 0; c < headers.size() && c < r.size(); ++c) width[c] = std::max(width[c], r[c].size());
    auto line = [&](const QStringList& cells) {
        QString out;
        for (qsizetype c = 0; c < headers.size(); ++c) {
            // value() gives an empty text for a missing cell, so a short row is filled with blanks
            // and the columns stay in line.
            const QString cell = cells.value(c);
            const int w = static_cast<int>(width[c]);
            out += c == 0 ? cell.leftJustified(w) : QStringLiteral("  ") + cell.rightJustified(w);
        }
        return out + u'\n';
    };
    QString out = line(headers);
    for (const QStringList& r : rows) out += line(r);
    return out;
}

LookupOutcome RunTopTen(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    // Declared before the session and therefore destroyed after it, so the sink is there for the
    // session's whole life.
    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);

    const int category = TopTenCategoryIndex(options.subject);
    // An unknown category ends here as a usage error, before any request is sent.
    if (category < 0)
        return {kExitUsage, QString(), QStringLiteral("unknown Top Ten category %1").arg(options.subject),
                FailureKind::Usage, {}};
    session.topTen.setCategory(category);
    bool done = false;
    TopTenResult result;
    QObject::connect(&session.topTen, &TopTenController::answered, [&](const TopTenResult& r) {
        result = r;
        done = true;
    });
    session.topTen.RequestTopTen();
    if (const QString failure = Wait(session, RequestKind::TopTen, done, options.deadlineSeconds); !failure.isEmpty())
        return WaitFailed(failure, options.deadlineSeconds);
    // An answer alone does not mean success: an error collected on the way still makes the run
    // fail, and the first one is reported.
    if (!sink.errors.isEmpty()) return FailedOutcome(FailureKind::Request, sink.errors.front());
    if (result.outcome == TopTenResult::Outcome::Rejected)
        return FailedOutcome(FailureKind::Rejected, QStringLiteral("answer rejected: %1").arg(result.status));

    const ListLayout& layout = *FindListLayout(QString::fromLatin1(kListTopTen));
    QStringList headers = layout.captions();
    // The answer may name the score column itself. Index 3 is the fourth caption, so the layout
    // must have at least four.
    if (!result.scoreCaption.isEmpty()) headers[3] = result.scoreCaption;
    // The rows the answer carried; the list's rows it did not have are left out.
    const std::vector<QStringList>& rows = result.rows;

    LookupOutcome outcome;
    if (options.json) {
        const QJsonObject doc{{QStringLiteral("category"), options.subject},
                              {QStringLiteral("columns"), QJsonArray::fromStringList(headers)},
                              {QStringLiteral("rows"), RowsJson(rows)}};
        outcome.output = QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    } else {
        outcome.output = QStringLiteral("Top Ten (%1)\n").arg(options.subject) + AlignedTable(headers, rows);
    }
    return outcome;
}

LookupOutcome RunSearch(const CliOptions& options, const Clock& clock) {
    // Handed over before the folder is set or a session is built, so none of the steps below apply
    // to that search.
    if (options.allServices) return RunSearchAllServices(options, clock);
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);

    bool done = false;
    PlayerSearchResult result;
    QObject::connect(&session.playerSearch, &PlayerSearchController::finished, [&](const PlayerSearchResult& r) {
        result = r;
        done = true;
    });
    session.playerSearch.Bu_PlayersearchClick(options.subject);
    // A refusal arrives during the click itself. It has to be caught before Wait, which sees
    // `done` and returns no failure, so the refused search would go on as if answered.
    if (done && result.outcome == PlayerSearchResult::Outcome::Refused) {
        // value(0) gives an empty text when the sink holds no message; the fixed English sentence
        // then takes its place.
        const QString text = sink.information.value(0);
        return {kExitUsage, QString(),
                text.isEmpty() ? QStringLiteral("a nickname or a part of one is needed; a PID cannot be searched")
                               : text,
                FailureKind::Input, {}};
    }
    if (const QString failure = Wait(session, RequestKind::PlayerSearch, done, options.deadlineSeconds); !failure.isEmpty())
        return WaitFailed(failure, options.deadlineSeconds);
    // Tested before the sink's errors, the other way round from RunTopTen, so a rejected search
    // reads as "no player found" even if an error was collected too.
    if (result.outcome == PlayerSearchResult::Outcome::Rejected) {
        // The message comes from the session's language and may be empty; the colon is then left
        // out as well.
        const QString text = session.language.msg(Msg::PlayerNotFound);
        return FailedOutcome(FailureKind::Rejected, QStringLiteral("no player found%1").arg(text.isEmpty() ? QString() : QStringLiteral(": ") + text));
    }
    if (!sink.errors.isEmpty()) return FailedOutcome(FailureKind::Request, sink.errors.front());

    // A search on one service has no "Service" column.
    const QStringList captions =
        FindListLayout(QString::fromLatin1(kListPlayers))->captions().mid(0, kSearchServiceColumn);
    std::vector<QStringList> rows;
    // These four cells must keep the order of the captions above, because AlignedTable and the
    // JSON match them by position only.
    for (const PlayerMatch& m : result.matches) rows.push_back({m.number, m.nick, m.pid, m.score});
    LookupOutcome outcome;
    if (options.json) {
        // Only the JSON says whether the search text was folded; the table leaves it out.
        const QJsonObject doc{{QStringLiteral("search"), options.subject},
                              {QStringLiteral("foldedToAscii"), result.folded},
                              {QStringLiteral("columns"), QJsonArray::fromStringList(captions)},
                              {QStringLiteral("rows"), RowsJson(rows)}};
        outcome.output = QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
    } else {
        outcome.output = AlignedTable(captions, rows);
    }
    return outcome;
}

}  // namespace kelmora::cli
