#pragma once
// The command-line options that replace service addresses, shared by the program and
// kelmora-cli: --stats-url, --gamemonitor-url, --bf2monitor-url, --serverlist-url and
// --update-url, each followed by an address.
#include <QString>

#include "service/request.h"

namespace kelmora {

struct AddressOverrides {
    QString stats;
    QString gameMonitor;
    QString bf2Monitor;
    QString serverList;
    QString update;

    // The field the option `name` fills, or nullptr when `name` is no address option.
    QString* field(const QString& name);
    // The addresses given here replace those of `addresses`; empty ones leave them alone.
    void applyTo(ServiceAddresses& addresses) const;
};

}  // namespace kelmora
