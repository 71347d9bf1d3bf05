/*
 * Fetches one page of a leaderboard, by number or by the player it should hold, and prints it as a
 * table or JSON. RunLeaderboard checks the list name, sets up a session and starts a
 * LeaderboardBrowser, then waits in a local event loop until the browser answers or the deadline
 * passes. The page's category decides which figure columns appear, and the same list of figures
 * drives both headings and rows. Failures of the browser become outcomes in FailureOf.
 */
#include "cli/cli_leaderboard.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include "cli/cli_community.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/messages.h"
#include "community/leaderboard_browser.h"
#include "session/session.h"

namespace kelmora::cli {

namespace {

// The headings are fixed English text. A value outside the enum gets an empty heading.
QString FigureCaption(LeaderboardFigure figure) {
    switch (figure) {
    case LeaderboardFigure::Score:
        return QStringLiteral("Score");
    case LeaderboardFigure::Kills:
        return QStringLiteral("Kills");
    case LeaderboardFigure::Deaths:
        return QStringLiteral("Deaths");
    case LeaderboardFigure::Time:
        return QStringLiteral("Time");
    case LeaderboardFigure::Accuracy:
        return QStringLiteral("Accuracy");
    }
    return QString();
}

// A figure as the text table shows it: time as HH:MM:SS, accuracy with a percent sign.
QString FigureText(const LeaderboardRow& row, LeaderboardFigure figure) {
    const std::optional<double> value = row.figure(figure);
    // A figure the row lacks shows as a dash, which keeps it distinct from a real zero.
    if (!value) return QStringLiteral("-");
    // Negative times are raised to 0 before the unsigned cast, where -1 would turn into 4294967295
    // seconds. A time of 3661 seconds reads 01:01:01.
    if (figure == LeaderboardFigure::Time) return SecondsToHms(static_cast<std::uint32_t>(std::max<qint64>(*row.time, 0)));
    if (figure == LeaderboardFigure::Accuracy) return QString::number(*value, 'f', 1) + u'%';
    // The cast drops any fraction instead of rounding.
    return QString::number(static_cast<qint64>(*value));
}

// Unlike the table, JSON gets plain values: time in seconds, accuracy unrounded and without a
// percent sign. A missing figure becomes null, so its key stays in the row.
QJsonValue FigureJson(const LeaderboardRow& row, LeaderboardFigure figure) {
    const std::optional<double> value = row.figure(figure);
    if (!value) return QJsonValue::Null;
    if (figure == LeaderboardFigure::Accuracy) return *value;
    return static_cast<qint64>(*value);
}

// A numbered list needs its id to be told apart from others of the same name; the rest go by name
// alone.
QString ListName(const LeaderboardCategory& c) {
    return c.numbered() ? QStringLiteral("%1 %2").arg(c.name()).arg(c.id) : c.name();
}

// Meant for results that are not ok: for None it returns a default outcome, which carries no error
// text. A missing player and one absent from this list share a failure kind and differ in their
// message.
LookupOutcome FailureOf(const LeaderboardResult& r) {
    const QString list = ListName(r.page.category);
    switch (r.error) {
    case LeaderboardError::Request:
        return FailedOutcome(FailureKind::Request, r.detail.isEmpty() ? QStringLiteral("no answer from the statistics service") : r.detail);
    case LeaderboardError::Rejected:
        return FailedOutcome(FailureKind::Rejected, QStringLiteral("answer rejected: %1").arg(r.detail));
    case LeaderboardError::Unreadable:
        return FailedOutcome(FailureKind::Conversion, QStringLiteral("the leaderboard could not be read: %1").arg(r.detail));
    case LeaderboardError::PlayerNotFound:
        return FailedOutcome(FailureKind::Rejected, QStringLiteral("no player %1 found").arg(r.player));
    case LeaderboardError::NotInCategory:
        return FailedOutcome(FailureKind::Rejected, QStringLiteral("%1 is not in the leaderboard %2").arg(r.player, list));
    case LeaderboardError::None:
        break;
    }
    return {};
}

}  // namespace

LookupOutcome RunLeaderboard(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    const std::optional<LeaderboardCategory> category = LeaderboardCategory::FromName(options.subject, options.listId);
    // Checked before the session exists, so a wrong name ends as a usage error without any request
    // being sent.
    if (!category)
        return {kExitUsage, QString(), QStringLiteral("unknown leaderboard %1").arg(options.subject), FailureKind::Usage, {}};
    CollectingSink sink;
    Session session(sink, clock);
    ConfigureSession(options, session);

    LeaderboardBrowser browser(session.settings, session.addresses);
    // Empty until the browser has answered. The checks below rely on this, both to decide whether
    // to wait and to recognise a timeout.
    std::optional<LeaderboardResult> result;
    QEventLoop loop;
    QObject::connect(&browser, &LeaderboardBrowser::finished, &loop, [&](const LeaderboardResult& r) {
        result = r;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    // The deadline just ends the loop and leaves result empty, which is how a timeout is told from
    // an answer.
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(options.deadlineSeconds * 1000);
    // A player to look for takes precedence over a page number, and page numbers below 1 are
    // raised to 1.
    if (options.around.isEmpty()) browser.showPage(*category, std::max(options.page, 1));
    else browser.findPlayer(*category, options.around);
    // The browser may have answered before the call above returned. Its quit() would then have
    // come before exec() and had no effect, and the loop would run on until the deadline.
    if (!result) loop.exec();
    if (!result) {
        browser.cancel();
        return FailedOutcome(FailureKind::Timeout, QStringLiteral("no complete answer within %1 s").arg(options.deadlineSeconds));
    }
    if (!result->ok()) return FailureOf(*result);

    const LeaderboardPage& page = result->page;
    const QList<LeaderboardFigure> figures = page.category.figures();
    LookupOutcome outcome;
    if (options.json) {
        // QJsonObject keeps its keys sorted, so this array is what tells a reader the intended
        // column order.
        QJsonArray columns{QStringLiteral("position"), QStringLiteral("pid"), QStringLiteral("nick"), QStringLiteral("rank"),
                           QStringLiteral("country")};
        for (const LeaderboardFigure f : figures) columns.append(LeaderboardFigureKey(f));
        QJsonArray rows;
        for (int i = 0; i < page.rows.size(); ++i) {
            const LeaderboardRow& r = page.rows[i];
            // The PID becomes a number here, and text that is not a number would come out as 0;
            // the table prints it unchanged.
            QJsonObject row{{QStringLiteral("position"), r.position}, {QStringLiteral("pid"), r.pid.toLongLong()},
                            {QStringLiteral("nick"), r.nick},         {QStringLiteral("rank"), r.rank},
                            {QStringLiteral("country"), r.country}};
            for (const LeaderboardFigure f : figures) row.insert(LeaderboardFigureKey(f), FigureJson(r, f));
            // The key is added to the matching row alone and is not listed in columns; readers
            // should treat its absence as false.
            if (i == page.highlight) row.insert(QStringLiteral("highlight"), true);
            rows.append(row);
        }
        const QJsonObject doc{{QStringLiteral("category"), page.category.name()},
                              {QStringLiteral("id"), page.category.numbered() ? QJsonValue(page.category.id) : QJsonValue::Null},
                              {QStringLiteral("page"), page.page},
                              {QStringLiteral("pages"), page.pages},
                              {QStringLiteral("total"), page.total},
                              {QStringLiteral("columns"), columns},
                              {QStringLiteral("rows"), rows}};
        outcome.output = QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
        return outcome;
    }
    QStringList headers{QStringLiteral("#"), QStringLiteral("Nickname"), QStringLiteral("PID"), QStringLiteral("Rank"),
                        QStringLiteral("Country")};
    // Headings and cells both follow the order of figures after the same five fixed columns, so a
    // fixed column added to one must be added to the other.
    for (const LeaderboardFigure f : figures) headers.append(FigureCaption(f));
    std::vector<QStringList> rows;
    for (int i = 0; i < page.rows.size(); ++i) {
        const LeaderboardRow& r = page.rows[i];
        // The player asked for is marked with an arrow before his position.
        QStringList cells{(i == page.highlight ? QStringLiteral("> ") : QString()) + QString::number(r.position), r.nick,
                          r.pid, QString::number(r.rank), r.country};
        for (const LeaderboardFigure f : figures) cells.append(FigureText(r, f));
        rows.push_back(cells);
    }
    // The heading line is printed for an empty page too, so a list without players still says
    // which one it is.
    outcome.output = QStringLiteral("Leaderboard (%1), page %2 of %3, %4 players\n")
                         .arg(ListName(page.category))
                         .arg(page.page)
                         .arg(page.pages)
                         .arg(page.total) +
                     AlignedTable(headers, rows);
    return outcome;
}

}  // namespace kelmora::cli
