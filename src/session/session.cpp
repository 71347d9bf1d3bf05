#include "session/session.h"

#include "export/csv_export.h"
#include "export/html_export.h"

namespace kelmora {

Session::Session(MessageSink& sink, const Clock& clock, QObject* parent)
    : LookupSession(sink, clock, parent),
      topTen({addresses, language, view, lookup, dispatcher, requestFeedback, sink}),
      playerSearch({settings, addresses, language, view, dispatcher, requestFeedback, sink}),
      alsoOn({settings, addresses, language, view}),
      leaderboard({config, settings, addresses, language, view, state, sort, dispatcher, requestFeedback, sink}),
      exportScheduler(config, view, language, sink, clock) {
    exportScheduler.ExportHTML = [this](const QString& folder, const QString& fileName) {
        return kelmora::ExportHTML(ExportSources::Of(*this), folder, fileName, ExportMoment::Now(this->clock));
    };
    exportScheduler.ExportCSV = [this](const QString& folder, const QString& fileName) {
        return kelmora::ExportCSV(ExportSources::Of(*this), folder, fileName, ExportMoment::Now(this->clock));
    };
    lookup.AutoExportSteps = [this] { return exportScheduler.AutoExportSteps(); };
    connect(&lookup, &LookupController::lookupStarted, &exportScheduler, &ExportScheduler::LookupStarted);
    // The other services are asked only once a lookup by nickname has completed; a new lookup
    // (or a stored one shown) drops the answer of the last.
    connect(&lookup, &LookupController::lookupStarted, &alsoOn, &AlsoOnSearch::clear);
    connect(&lookup, &LookupController::finished, &alsoOn, [this](const LookupResult& result) {
        alsoOn.clear();
        if (result.completed() && !result.replayed && IsSearchableText(result.typed))
            alsoOn.start(result.nick, result.service);
    });
    // Every end counts, a lookup the user gave up on too: the next tick must not wait for it.
    // A "Go" refused while another lookup runs leaves that one running.
    connect(&lookup, &LookupController::finished, &exportScheduler, [this] {
        if (!lookup.running()) exportScheduler.LookupEnded();
    });
}

Session::~Session() = default;

}  // namespace kelmora
