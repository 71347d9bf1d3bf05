#pragma once
// After a lookup by nickname: on which other services of the list the exact nickname also
// exists, found by the search on every service, shown beside the main window's heading
// ("also on PlayBF2"). It starts only once the lookup has completed, so it never slows it, and a
// new lookup drops it.
#include <QObject>
#include <QString>
#include <QStringList>

#include "community/service_search.h"

namespace kelmora {

inline const QString kAlsoOnLine = QStringLiteral("La_alsoon");

class AlsoOnSearch : public QObject {
    Q_OBJECT
public:
    explicit AlsoOnSearch(ServiceSearchViewParts parts, QObject* parent = nullptr);

    // Searches `nick` on every service of the list but `lookupService` (the one the lookup
    // asked). Nothing happens while it is not enabled, when the list does not hold the lookup's
    // service (an address of the user's own), or when there is no other service.
    void start(const QString& nick, const QString& lookupService);
    // The window program enables it; the command-line tool asks nothing it does not show.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Drops a search still running and hides the line.
    void clear();
    bool running() const { return search_.running(); }

Q_SIGNALS:
    // The search ended: the other services with the nickname (none: the line stays hidden).
    void found(const QStringList& services);

private:
    void onFinished(const ServiceSearchResult& result);

    ServiceSearchViewParts s_;
    ServiceSearch search_;
    QString nick_;
    bool enabled_ = false;
};

}  // namespace kelmora
