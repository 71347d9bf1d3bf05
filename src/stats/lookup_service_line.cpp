/*
 * Works out whether a lookup went to a service other than the one in use, and shows or hides that
 * service's name beside the heading.
 */
#include "stats/lookup_service_line.h"

#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/stats_services.h"
#include "stats/main_state.h"

namespace kelmora {

QString OtherServiceName(const Settings& settings, const QString& inUse, const QString& lookupUrl) {
    // A blank address stands for the service in use, so it gives the empty name as well.
    if (lookupUrl.trimmed().isEmpty() || SameServiceAddress(inUse, lookupUrl)) return QString();
    return StatsServiceNameOf(StatsServiceList(settings), lookupUrl);
}

void ShowLookupService(ViewModel& view, const LanguageTables& language, MainState& state, const QString& name) {
    state.lookupServiceName = name;
    view.setText(kLookupServiceLine, name.isEmpty() ? QString() : language.text(Txt::LookupOnService).arg(name));
    view.setVisible(kLookupServiceLine, !name.isEmpty());
}

}  // namespace kelmora
