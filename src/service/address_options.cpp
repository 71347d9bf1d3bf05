/*
 * Ties each address option to the member it fills: field() returns a pointer for the caller to
 * write through, and applyTo() later copies over whatever was filled.
 */
#include "service/address_options.h"

namespace kelmora {

QString* AddressOverrides::field(const QString& name) {
    if (name == QLatin1String("--stats-url")) return &stats;
    if (name == QLatin1String("--gamemonitor-url")) return &gameMonitor;
    if (name == QLatin1String("--bf2monitor-url")) return &bf2Monitor;
    if (name == QLatin1String("--serverlist-url")) return &serverList;
    if (name == QLatin1String("--update-url")) return &update;
    return nullptr;
}

void AddressOverrides::applyTo(ServiceAddresses& addresses) const {
    // `target` is a reference, so assigning it changes `addresses` itself. A new option needs a
    // pair here and a branch in field().
    const struct {
        const QString& given;
        QString& target;
    } pairs[] = {{stats, addresses.stats},
                 {gameMonitor, addresses.gameMonitor},
                 {bf2Monitor, addresses.bf2Monitor},
                 {serverList, addresses.serverList},
                 {update, addresses.update}};
    for (const auto& p : pairs)
        if (!p.given.isEmpty()) p.target = p.given;
}

}  // namespace kelmora
