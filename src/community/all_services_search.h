#pragma once
// The player search window's search on every statistics service at once: the matches of each
// service are added to the window's list as that service answers, with the service's name in
// the last column; a service that fails or answers garbage adds one line naming it and what
// went wrong, under the list, and hides nothing of the others.
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "community/service_search.h"

namespace kelmora {

inline const QString kSearchServiceInUse = QStringLiteral("Playersearch/La_searchservice");
inline const QString kSearchFailures = QStringLiteral("Playersearch/La_servicefailures");
// The column of the player search list that names the service of a match.
inline constexpr int kSearchServiceColumn = 4;

// The services a search on every service asks: the list, and before it the service in use when
// the list does not hold it (named by its address).
QList<StatsService> ServicesToSearch(const Settings& settings, const QString& inUse);
// The name of the service at `url`: its name in the list, or the address itself.
QString ServiceNameOf(const Settings& settings, const QString& url);
// The line a failed or garbage-answering service shows; empty for any other answer.
QString SearchFailureLine(const LanguageTables& language, const ServiceSearchAnswer& answer);

class AllServicesSearch : public QObject {
    Q_OBJECT
public:
    explicit AllServicesSearch(ServiceSearchViewParts parts, QObject* parent = nullptr);

    // Empties the list and the failure lines and asks every service for `text`; a search still
    // running is abandoned first.
    void start(const QString& text);
    void cancel() { search_.cancel(); }
    bool running() const { return search_.running(); }

    // The address of the service of list row `row` (in the list's current order); empty when
    // the row holds no service of the last search.
    QString serviceUrlOfRow(int row) const;

Q_SIGNALS:
    void answered(const kelmora::ServiceSearchAnswer& answer);
    void finished(const kelmora::ServiceSearchResult& result);

private:
    void onAnswered(const ServiceSearchAnswer& answer);

    ServiceSearchViewParts s_;
    ServiceSearch search_;
    QList<StatsService> services_;  // those of the last search
    QStringList failures_;
};

}  // namespace kelmora
