#include "cli/cli_export.h"

#include <QFileInfo>

#include "export/csv_export.h"
#include "export/html_export.h"
#include "stats/detail_tables.h"
#include "session/session.h"

namespace kelmora::cli {

namespace {

bool Write(const QString& file, Session& session, LookupOutcome& outcome,
           ExportOutcome (*exporter)(const ExportSources&, const QString&, const QString&, const ExportMoment&)) {
    const QFileInfo info(file);
    const ExportOutcome written =
        exporter(ExportSources::Of(session), info.absolutePath(), info.fileName(), ExportMoment::Now(session.clock));
    if (written.ok()) return true;
    outcome.exitCode = kExitLookupFailed;
    outcome.error = written.error;
    return false;
}

}  // namespace

void WriteExports(const CliOptions& options, Session& session, LookupOutcome& outcome) {
    // The file named on the command line is the file written, dated names or not.
    session.config.changeUnsaved([](Settings& s) { s.dateasfilename = false; });
    if (options.htmlFile == QLatin1String("-")) {
        HtmlPageOptions page;
        page.images = session.settings.htmlImages;
        page.ratios = session.settings.htmlRatios;
        page.decimalSeparator = UserDecimalSeparator();
        page.moment = ExportMoment::Now(session.clock);
        outcome.rawOutput = HtmlPageBytes(BuildHtmlPage(ExportSources::Of(session), page));
    } else if (!options.htmlFile.isEmpty() && !Write(options.htmlFile, session, outcome, &ExportHTML)) {
        return;
    }
    if (!options.csvFile.isEmpty()) Write(options.csvFile, session, outcome, &ExportCSV);
    if (outcome.exitCode != kExitOk) outcome.rawOutput.clear();
}

}  // namespace kelmora::cli
