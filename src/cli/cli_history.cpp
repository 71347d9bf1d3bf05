/*
 * Prints the stored lookups of one player from the history database. RunHistory resolves the
 * subject to a PID, loads the lookups from an optional start date on, and has HistoryRows format
 * them in the program's language. The text output uses those formatted rows alone, while the JSON
 * output joins them with the raw figures of the same lookups.
 */
#include "cli/cli_history.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/cli_community.h"
#include "common/home_folder.h"
#include "common/language_file.h"
#include "common/language_tables.h"
#include "history/history_series.h"
#include "history/history_store.h"

namespace kelmora::cli {

namespace {

// Raw numbers come from the lookup, and the rank title, K/D and time played from the formatted
// cells 2, 3 and 5. A change to the column order of HistoryRows must be followed here; value()
// yields an empty string for a missing cell, so a short row would go unnoticed.
QJsonObject LookupJson(const StoredLookup& l, const QStringList& cells) {
    const HistoryFigures& f = l.figures;
    // cells: date, score, rank title, K/D, SPM, time played, awards (as the window shows them)
    return QJsonObject{
        {QStringLiteral("id"), l.id},
        {QStringLiteral("lookedUp"), l.lookedUp.toUTC().toString(Qt::ISODate)},
        {QStringLiteral("service"), l.service},
        {QStringLiteral("nick"), l.nick},
        {QStringLiteral("asof"), l.asof},
        {QStringLiteral("score"), f.score},
        {QStringLiteral("rank"), f.rank},
        {QStringLiteral("rankTitle"), cells.value(2)},
        {QStringLiteral("kills"), f.kills},
        {QStringLiteral("deaths"), f.deaths},
        {QStringLiteral("kd"), cells.value(3)},
        {QStringLiteral("spm"), f.spm},
        {QStringLiteral("accuracy"), f.accuracy},
        {QStringLiteral("seconds"), f.seconds},
        {QStringLiteral("timePlayed"), cells.value(5)},
        {QStringLiteral("awards"), f.awards},
    };
}

}  // namespace

LookupOutcome RunHistory(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    LookupOutcome outcome;
    const QString path = ProgramPath(QStringLiteral("history.sqlite"));
    // Reading must not create a history where there is none.
    if (!QFileInfo::exists(path)) {
        outcome.exitCode = kExitLookupFailed;
        outcome.kind = FailureKind::Input;
        outcome.error = QStringLiteral("no history in %1").arg(ProgramFolder());
        return outcome;
    }
    HistoryStore store(path, clock);
    const HistoryStore::OpenResult opened = store.open();
    // Stored before the checks below, so the warning also reaches the user when the run then
    // fails.
    if (!opened.setAside().isEmpty()) outcome.warning = opened.setAside();
    // An empty PID covers two failures, a history that did not open and a player without lookups;
    // opened.ok tells them apart for the error text.
    const QString pid = opened.ok ? store.findPid(options.subject) : QString();
    if (pid.isEmpty()) {
        outcome.exitCode = kExitLookupFailed;
        outcome.kind = FailureKind::Input;
        outcome.error = opened.ok ? QStringLiteral("no stored lookups of %1").arg(options.subject) : opened.error;
        return outcome;
    }
    LanguageTables language;
    LoadLanguageVariables(ProgramFolder(), language);
    // A given day counts from its midnight in local time. Without one, an invalid QDateTime is
    // passed on.
    const QDateTime since = options.since.isValid() ? QDateTime(options.since, QTime(0, 0)) : QDateTime();
    const std::vector<StoredLookup> lookups = store.lookups(pid, QString(), since);
    const std::vector<HistoryRow> rows = HistoryRows(lookups, language);  // newest first
    // The lookups run oldest first, so the last one has the latest nickname. The list can be empty
    // although the player is known, when the start date excludes everything; the run then succeeds
    // with no rows.
    const QString nick = lookups.empty() ? QString() : lookups.back().nick;

    if (options.json) {
        QJsonArray list;
        // The two lists run in opposite directions, so the index is mirrored: of three lookups,
        // number 0 pairs with row 2 and number 2 with row 0. This needs exactly one row for each
        // lookup.
        for (size_t i = 0; i < lookups.size(); ++i) list.append(LookupJson(lookups[i], rows[rows.size() - 1 - i].cells));
        const QJsonObject doc{{QStringLiteral("pid"), pid}, {QStringLiteral("nick"), nick},
                              {QStringLiteral("lookups"), list}};
        outcome.output = QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
        return outcome;
    }
    std::vector<QStringList> cells;
    for (const HistoryRow& r : rows) cells.push_back(r.cells);
    outcome.output = QStringLiteral("%1 (%2): %3 stored lookups\n").arg(nick, pid).arg(lookups.size()) +
                     AlignedTable({QStringLiteral("Date"), QStringLiteral("Score"), QStringLiteral("Rank"),
                                   QStringLiteral("K/D"), QStringLiteral("SPM"), QStringLiteral("Time played"),
                                   QStringLiteral("Awards")},
                                  cells);
    return outcome;
}

}  // namespace kelmora::cli
