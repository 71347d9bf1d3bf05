/*
 * Compares two players for the command line and renders the result as an aligned table or a JSON
 * document. RunCompare first fills a setup from a short-lived session, then opens the history
 * where the options call for it, and hands both to a CompareController. A local event loop waits
 * for the controller's finished signal, whose result ends up either as an error with its failure
 * kind or as rendered text. Problems that don't stop the run are gathered as warnings along the
 * way and reported next to the result.
 */
#include "cli/cli_compare.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "cli/cli_community.h"
#include "common/home_folder.h"
#include "common/messages.h"
#include "common/settings.h"
#include "history/compare_controller.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "session/session.h"

namespace kelmora::cli {

namespace {

// Folds the controller's failure kinds into those of the command line: a player missing from the
// history counts as bad input, like an unusable name. The cases are spelled out without a default,
// so that a compiler checking enum switches can point at a kind added later.
FailureKind CliKind(CompareFailureKind kind) {
    switch (kind) {
    case CompareFailureKind::Rejected:
        return FailureKind::Rejected;
    case CompareFailureKind::Request:
        return FailureKind::Request;
    case CompareFailureKind::Conversion:
        return FailureKind::Conversion;
    case CompareFailureKind::Timeout:
        return FailureKind::Timeout;
    case CompareFailureKind::Input:
    case CompareFailureKind::NotStored:
    case CompareFailureKind::None:
        break;
    }
    return FailureKind::Input;
}

QString PlayerLine(const ComparedPlayer& p) {
    // The two-argument form of arg fills both places in one pass, so a nickname that itself
    // contains %2 is printed as it stands.
    QString line = QStringLiteral("%1 (%2)").arg(p.nick, p.pid);
    // The command's own lines are English, whatever language the program speaks.
    if (p.storedAt.isValid()) line += QStringLiteral(", ") + EnglishText(Txt::StoredMark).arg(StoredDate(p.storedAt));
    return line;
}

// The stored key is present for a live player too, with null as its value; a stored one gets the
// time of the lookup in UTC.
QJsonObject PlayerJson(const ComparedPlayer& p) {
    return QJsonObject{
        {QStringLiteral("typed"), p.typed},
        {QStringLiteral("nick"), p.nick},
        {QStringLiteral("pid"), p.pid},
        {QStringLiteral("stored"),
         p.storedAt.isValid() ? QJsonValue(p.storedAt.toUTC().toString(Qt::ISODate)) : QJsonValue()},
    };
}

}  // namespace

// Rows differ in length: a section adds one row with just its title, and each figure below it adds
// five cells. The Better cell stays empty when neither side is ahead.
QString RenderCompareText(const PlayerComparison& c) {
    std::vector<QStringList> rows;
    for (const CompareSection& section : c.sections) {
        rows.push_back({section.title});
        for (const CompareRow& r : section.rows) {
            const QString better = r.better == BetterSide::A ? QStringLiteral("A")
                                   : r.better == BetterSide::B ? QStringLiteral("B")
                                                               : QString();
            rows.push_back({QStringLiteral("  ") + r.caption, r.a, r.b, r.difference, better});
        }
    }
    return QStringLiteral("A: %1\nB: %2\n\n").arg(PlayerLine(c.a), PlayerLine(c.b)) +
           AlignedTable({QStringLiteral("Figure"), QStringLiteral("A"), QStringLiteral("B"),
                         QStringLiteral("A - B"), QStringLiteral("Better")},
                        rows);
}

// The notes appear in the document as well as among the warnings RunCompare collects, so a script
// reading just the JSON still gets them.
QString RenderCompareJson(const PlayerComparison& c, const QStringList& notes) {
    QJsonArray sections;
    for (const CompareSection& section : c.sections) {
        QJsonArray rows;
        for (const CompareRow& r : section.rows)
            rows.append(QJsonObject{{QStringLiteral("key"), r.key},
                                    {QStringLiteral("caption"), r.caption},
                                    {QStringLiteral("a"), r.a},
                                    {QStringLiteral("b"), r.b},
                                    {QStringLiteral("difference"), r.difference},
                                    {QStringLiteral("better"), BetterSideName(r.better)}});
        sections.append(QJsonObject{{QStringLiteral("key"), section.key},
                                    {QStringLiteral("title"), section.title},
                                    {QStringLiteral("rows"), rows}});
    }
    const QJsonObject doc{{QStringLiteral("a"), PlayerJson(c.a)},
                          {QStringLiteral("b"), PlayerJson(c.b)},
                          {QStringLiteral("sections"), sections},
                          {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}};
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

LookupOutcome RunCompare(const CliOptions& options, const Clock& clock) {
    if (!options.home.isEmpty()) SetProgramFolder(options.home);
    LookupOutcome outcome;
    QStringList warnings;

    CompareSetup setup;
    {
        // The session ends with this block, before the controller starts; whatever the comparison
        // needs from it has to be put into setup here.
        CollectingSink sink;
        Session configured(sink, clock);
        ConfigureSession(options, configured);
        setup.settings = configured.settings;
        setup.addresses = configured.addresses;
        setup.language = configured.language;
    }

    // The history is read for --stored and for a player whose lookup fails, and written as
    // `lookup` writes it; reading alone never creates the file.
    const QString path = ProgramPath(QStringLiteral("history.sqlite"));
    std::unique_ptr<HistoryStore> store;
    // Either option turns writing off, but an existing file is still opened for reading. A live
    // run that may not write and finds no file goes on with a null store.
    const bool writes = !options.stored && !options.noStore;
    if (writes || QFileInfo::exists(path)) {
        store = std::make_unique<HistoryStore>(path, clock);
        const HistoryStore::OpenResult opened = store->open();
        if (!opened.setAside().isEmpty()) warnings.append(opened.setAside());
        // Without a readable history a stored comparison has nothing to work on and fails. A live
        // one can still succeed, so the error becomes a warning and the store is dropped.
        if (!opened.ok) {
            if (options.stored) {
                outcome.exitCode = kExitLookupFailed;
                outcome.kind = FailureKind::Input;
                outcome.error = opened.error;
                return outcome;
            }
            warnings.append(QStringLiteral("history not read or saved: ") + opened.error);
            store.reset();
        }
    } else if (options.stored) {
        outcome.exitCode = kExitLookupFailed;
        outcome.kind = FailureKind::Input;
        outcome.error = QStringLiteral("no history in %1").arg(ProgramFolder());
        return outcome;
    }

    // The controller gets a bare pointer, so store must stay declared above it: locals are
    // destroyed in reverse order, and the store then outlives its user.
    CompareController controller(setup, store.get(), clock);
    controller.storeLookups = writes;
    controller.historySettings = HistorySettingsFrom(setup.settings);
    controller.deadlineMs = options.deadlineSeconds * 1000;
    CompareResult result;
    QEventLoop loop;
    QObject::connect(&controller, &CompareController::finished, &loop, [&](const CompareResult& r) {
        result = r;
        loop.quit();
    });
    controller.start(options.subject, options.other,
                     options.stored ? CompareSource::Stored : CompareSource::Live);
    loop.exec();

    warnings += result.notes;
    // Set before the failure check so that a failed run keeps its warnings too. The separator puts
    // the program's prefix before the second and later ones: "a" and "b" become "a", then
    // "kelmora-cli: b" on a new line.
    outcome.warning = warnings.join(QStringLiteral("\nkelmora-cli: "));
    if (!result.ok) {
        outcome.exitCode = kExitLookupFailed;
        outcome.kind = CliKind(result.kind);
        outcome.error = QStringLiteral("%1: %2").arg(result.failedPlayer, result.message);
        return outcome;
    }
    outcome.output = options.json ? RenderCompareJson(result.comparison, result.notes)
                                  : RenderCompareText(result.comparison);
    return outcome;
}

}  // namespace kelmora::cli
