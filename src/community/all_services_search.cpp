/*
 * Runs one player search over several statistics services and shows the outcome through the view
 * model. start() empties the list and the failure text and hands the services to the search; every
 * answer then comes back through onAnswered, which adds rows or a failure line and passes the
 * answer on as a signal. services_ keeps what start() asked, so a list row can later be traced to
 * an address by the service name in its last column.
 */
#include "community/all_services_search.h"

#include "common/language_tables.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "community/player_search.h"
#include "service/request.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

const QString kList = QString::fromLatin1(kListPlayers);

}  // namespace

QList<StatsService> ServicesToSearch(const Settings& settings, const QString& inUse) {
    QList<StatsService> services = StatsServiceList(settings);
    // An address in use that the list lacks goes first, with the address standing in for its name;
    // a blank one adds nothing.
    if (!inUse.trimmed().isEmpty() && StatsServiceIndexOf(services, inUse) < 0)
        services.prepend({inUse.trimmed(), inUse.trimmed()});
    return services;
}

QString ServiceNameOf(const Settings& settings, const QString& url) {
    return StatsServiceNameOf(StatsServiceList(settings), url);
}

QString SearchFailureLine(const LanguageTables& language, const ServiceSearchAnswer& answer) {
    switch (answer.outcome) {
        case ServiceSearchAnswer::Outcome::Failed:
            // The two-argument arg() fills both places in one pass, so a percent sign in the
            // service's name is not taken for the second place.
            return language.text(Txt::SearchServiceFailed).arg(answer.service.name, answer.failure);
        case ServiceSearchAnswer::Outcome::Garbage:
            return language.text(Txt::SearchServiceGarbage).arg(answer.service.name);
        default:
            return QString();
    }
}

AllServicesSearch::AllServicesSearch(ServiceSearchViewParts parts, QObject* parent)
    : QObject(parent), s_(parts), search_(parts.settings) {
    connect(&search_, &ServiceSearch::answered, this, &AllServicesSearch::onAnswered);
    connect(&search_, &ServiceSearch::finished, this, &AllServicesSearch::finished);
}

void AllServicesSearch::start(const QString& text) {
    search_.cancel();
    services_ = ServicesToSearch(s_.settings, s_.addresses.stats);
    failures_.clear();
    s_.view.replaceRows(kList, {});
    s_.view.setText(kSearchFailures, QString());
    s_.view.setVisible(kSearchFailures, false);
    search_.start(text, services_);
}

void AllServicesSearch::onAnswered(const ServiceSearchAnswer& answer) {
    if (answer.failed()) {
        failures_.append(SearchFailureLine(s_.language, answer));
        s_.view.setText(kSearchFailures, failures_.join(u'\n'));
        s_.view.setVisible(kSearchFailures, true);
    }
    if (!answer.matches.empty()) {
        // The rows shown keep their place: the new service's rows go below them.
        std::vector<QStringList> shown;
        // replaceRows swaps the whole list, so the rows shown are read back first, columns 0 to 4.
        // Two rows shown and three new matches make five.
        for (int r = 0; r < s_.view.rowCount(kList); ++r) {
            QStringList row;
            for (int c = 0; c <= kSearchServiceColumn; ++c) row.append(s_.view.cell(kList, r, c));
            shown.push_back(row);
        }
        for (const PlayerMatch& m : answer.matches) shown.push_back({m.number, m.nick, m.pid, m.score, answer.service.name});
        s_.view.replaceRows(kList, std::move(shown));
    }
    // An answer without matches or failure leaves the window's visibility as it was.
    if (answer.failed() || !answer.matches.empty()) s_.view.setVisible(kPlayerSearchWindow, true);
    Q_EMIT answered(answer);
}

QString AllServicesSearch::serviceUrlOfRow(int row) const {
    if (row < 0 || row >= s_.view.rowCount(kList)) return QString();
    // Going by the name in the cell, not by the row's position, keeps the result right after the
    // list was sorted.
    const QString name = s_.view.cell(kList, row, kSearchServiceColumn);
    for (const StatsService& s : services_)
        if (s.name == name) return s.url;
    return QString();
}

}  // namespace kelmora
