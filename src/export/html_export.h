#pragma once
// The statistics page: what the main window shows of the current player, written as one
// static XHTML page. The page is built from the view model (the texts and rows the windows
// show) and the award pictures on show, so the window, the timed export and kelmora-cli
// write the same page.
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

#include "export/export_file.h"

namespace kelmora {

class AwardPanels;
class ViewModel;
struct MainState;
struct ServiceAddresses;
struct Settings;

// What the exports read (and the state, where the last export's name is kept).
struct ExportSources {
    MainState& state;
    const ViewModel& view;
    const Settings& settings;
    const ServiceAddresses& addresses;
    const AwardPanels& awardPanels;

    // The parts of anything that holds them under these names (a session).
    template <class Whole>
    static ExportSources Of(Whole& w) {
        return {w.state, w.view, w.settings, w.addresses, w.awardPanels};
    }
};

// The class of a ratio's grading span: "ratioverybad" up to 0.5, "ratiobad" below 1,
// "ratioone" at 1, "ratiogood" below 1.5, "ratioverygood" from 1.5. Nothing when the text is
// no decimal number written with `decimalSeparator`.
std::optional<QString> RatioGrade(const QString& ratioText, QChar decimalSeparator);

// The ratio text for the page: escaped, and with `htmlRatios` wrapped in its grading span.
// A text that is no number is written without a span instead of failing the page.
QString RatioSpan(const QString& ratioText, bool htmlRatios, QChar decimalSeparator);

// The nickname-and-rank text of the top bar cut as the page uses it.
struct NickAndRank {
    QString nickname;  // up to the first ","
    QString rankText;  // between the first and the second ",", with its leading blank
    bool present = false;  // the text before the first blank is not empty
};
NickAndRank CutNickAndRank(const QString& nickRankText);

struct HtmlPageOptions {
    bool images = true;  // awards and favourites as pictures, otherwise as names
    bool ratios = true;  // ratios in grading spans
    QChar decimalSeparator = u'.';
    ExportMoment moment;
};

// The page's lines, in order, without line ends.
QStringList BuildHtmlPage(const ExportSources& session, const HtmlPageOptions& options);

// The page's file contents: the lines with CR LF, as ISO-8859-1 with character references.
QByteArray HtmlPageBytes(const QStringList& lines);

// The name an export is written under: `fileName`, or with "Dateasfilename" the nickname
// shown and the time `at` with `extension`. It becomes state.LastExportName.
QString ExportFileName(const ExportSources& session, const QString& fileName, const ExportMoment& at, const QString& extension);

// Writes the page of the player shown now into `folder` (created when missing, one level)
// under ExportFileName(..., ".html"). The settings "HTMLimages" and "HTMLratios" of the session
// apply. Nothing is written on failure and an existing file keeps its old contents.
ExportOutcome ExportHTML(const ExportSources& session, const QString& folder, const QString& fileName,
                         const ExportMoment& at);

}  // namespace kelmora
