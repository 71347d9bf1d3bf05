/*
 * Turns a completed lookup into files: an HTML page, a CSV file or a banner picture in two sizes.
 * The functions read the player from the session and report through the outcome they are given,
 * where a failure sets the exit code and the error text. They have to run after the lookup has
 * filled the session.
 */
#include "cli/cli_export.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "art/banner_picture.h"
#include "export/signature_banner.h"

#include "export/csv_export.h"
#include "export/html_export.h"
#include "stats/detail_tables.h"
#include "session/session.h"

namespace kelmora::cli {

namespace {

// Splits the path into the folder and file name the exporters take. A relative path is resolved
// against the working directory: "out/p.html" gives the absolute path of "out" and the name
// "p.html".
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
        // The CSV file is not attempted once the page could not be written.
        return;
    }
    if (!options.csvFile.isEmpty()) Write(options.csvFile, session, outcome, &ExportCSV);
    // With the page held for output and the CSV file failing, the page is dropped, so a failed run
    // hands back no page.
    if (outcome.exitCode != kExitOk) outcome.rawOutput.clear();
}

void WriteBanner(const CliOptions& options, Session& session, LookupOutcome& outcome) {
    // An unknown style falls back to the signature, and a size that was not given to the default
    // of the style chosen, so the style has to be settled first.
    const BannerStyle style = ParseBannerStyle(options.bannerStyle).value_or(BannerStyle::Signature);
    const QSize size = options.bannerSize.isValid() ? options.bannerSize : BannerDefaultSize(style);
    const BannerContent content = BannerContentOf(session.state.record, session.language,
                                                  BannerServiceName(session.lookup.serviceUrl()), session.clock.now());
    const QFileInfo file(options.bannerFile);
    const ExportOutcome written =
        WriteBannerFiles(file.absolutePath(), file.fileName(), PaintBannerFiles(content, style, size));
    if (!written.ok()) {
        outcome.exitCode = kExitLookupFailed;
        outcome.error = written.error;
        outcome.kind = FailureKind::Input;
        return;
    }
    const QString normal = QDir::toNativeSeparators(written.path);
    // Built from the name the writer reports, not from the option, so that both lines follow the
    // file really written.
    const QString doubled =
        QDir::toNativeSeparators(file.absoluteDir().filePath(DoubleDensityName(written.fileName)));
    if (options.json) {
        const QJsonObject o{{QStringLiteral("banner"), normal}, {QStringLiteral("doubled"), doubled}};
        outcome.output = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + u'\n';
    } else {
        outcome.output = normal + u'\n' + doubled + u'\n';
    }
}

}  // namespace kelmora::cli
