/*
 * Wires the parts of one lookup session together and then puts the view model into the state it
 * has before any lookup. The lookup chain and the award panels share the session's state and view,
 * so what one writes there the other finds.
 */
#include "stats/lookup_session.h"

#include "service/progress.h"
#include "stats/detail_tables.h"
#include "stats/overview.h"
#include "stats/unlocks.h"

namespace kelmora {

LookupSession::LookupSession(MessageSink& sink, const Clock& clock, QObject* parent)
    : QObject(parent),
      messages(sink),
      clock(clock),
      dispatcher(settings),
      requestFeedback(dispatcher, language, view, sink),
      lookup({config, addresses, language, view, state, awards, dispatcher, requestFeedback, sink}),
      awardPanels({awards, requirements, language, state, view}) {
    // What the windows show before anything has been looked up.
    view.setVisible(progress::kWindow, false);
    view.setText(progress::kStatus, QStringLiteral("Status"));
    view.setVisible(progress::kClose, false);
    view.setVisible(QStringLiteral("Memo1"), false);
    view.setVisible(QStringLiteral("Im_hidden"), false);
    view.setText(QStringLiteral("La_Nickrank"), QStringLiteral("-"));
    // There is no player to export yet, so the three export entries start disabled.
    for (const char* item : {"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"})
        view.setEnabled(QString::fromLatin1(item), false);
    InitDetailTables(state.record.tables, view);
    InitOverview(view, UserDecimalSeparator());
    InitUnlocks(view);
}

LookupSession::~LookupSession() = default;

}  // namespace kelmora
