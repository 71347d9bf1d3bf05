#include "stats/session.h"

#include "export/csv_export.h"
#include "export/html_export.h"
#include "service/progress.h"
#include "stats/detail_tables.h"
#include "stats/overview.h"
#include "stats/unlocks.h"

namespace kelmora {

Session::Session(MessageSink& sink, const Clock& clock, QObject* parent)
    : QObject(parent),
      messages(sink),
      clock(clock),
      dispatcher(settings),
      requestFeedback(dispatcher, language, view, sink),
      lookup({config, addresses, language, view, state, awards, dispatcher, requestFeedback, sink}),
      awardPanels({awards, requirements, language, state, view}),
      topTen({addresses, language, view, lookup, dispatcher, requestFeedback, sink}),
      playerSearch({addresses, language, view, dispatcher, requestFeedback, sink}),
      leaderboard({config, settings, addresses, language, view, state, sort, dispatcher, requestFeedback, sink}),
      exportScheduler(config, view, language, sink, clock) {
    // What the windows show before anything has been looked up.
    view.setVisible(progress::kWindow, false);
    view.setText(progress::kStatus, QStringLiteral("Status"));
    view.setVisible(progress::kClose, false);
    view.setVisible(QStringLiteral("Memo1"), false);
    view.setVisible(QStringLiteral("Im_hidden"), false);
    view.setText(QStringLiteral("La_Nickrank"), QStringLiteral("-"));
    for (const char* item : {"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"})
        view.setEnabled(QString::fromLatin1(item), false);
    InitDetailTables(state.record.tables, view);
    InitOverview(view, UserDecimalSeparator());
    InitUnlocks(view);

    exportScheduler.ExportHTML = [this](const QString& folder, const QString& fileName) {
        return kelmora::ExportHTML(*this, folder, fileName, ExportMoment::Now(this->clock));
    };
    exportScheduler.ExportCSV = [this](const QString& folder, const QString& fileName) {
        return kelmora::ExportCSV(*this, folder, fileName, ExportMoment::Now(this->clock));
    };
    lookup.AutoExportSteps = [this] { return exportScheduler.AutoExportSteps(); };
    connect(&lookup, &LookupController::lookupStarted, &exportScheduler, &ExportScheduler::LookupStarted);
    // Every end counts, a lookup the user gave up on too: the next tick must not wait for it.
    // A "Go" refused while another lookup runs leaves that one running.
    connect(&lookup, &LookupController::finished, &exportScheduler, [this] {
        if (!lookup.running()) exportScheduler.LookupEnded();
    });
}

Session::~Session() = default;

}  // namespace kelmora
