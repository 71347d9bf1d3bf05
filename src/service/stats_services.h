#pragma once
// The list of statistics services the user chooses from and searches all at once: the
// "Statistics Services" entries of the settings, or the known services when none are stored.
// The service in use stays "Services"/"StatsBaseUrl"; the list names it when it holds its address.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/settings.h"

namespace kelmora {

using StatsService = StatsServiceEntry;

// The known services as list entries (their labels as names).
QList<StatsService> KnownServiceList();
// The entries the list is edited from: the stored ones, or the known services when the settings
// hold no list.
QList<StatsService> EditableServiceList(const Settings& settings);
// The services requests may go to: EditableServiceList without entries that have no name or no
// usable address (IsServiceAddress), nor a name an earlier entry has (letter case ignored);
// addresses without trailing slashes.
QList<StatsService> StatsServiceList(const Settings& settings);

// The entry of that name (letter case ignored; a known service also by its short name, such as
// "bf2hub" for "BF2Hub"), or nullptr.
const StatsService* FindStatsService(const QList<StatsService>& services, const QString& name);
// The names, for messages ("BF2Hub, PlayBF2").
QStringList StatsServiceNames(const QList<StatsService>& services);
// The names as the command line takes them: a known service at its own address by its short
// name ("bf2hub"), every other entry by its name.
QStringList StatsServiceOptionNames(const QList<StatsService>& services);
// Whether two base addresses name the same service (surrounding blanks, trailing slashes and
// letter case ignored).
bool SameServiceAddress(const QString& a, const QString& b);
// The place of the service with this address in the list, or -1.
int StatsServiceIndexOf(const QList<StatsService>& services, const QString& url);
// The name of the service with this address in the list, or the address itself.
QString StatsServiceNameOf(const QList<StatsService>& services, const QString& url);

// Why an entry cannot go into the list at `index` (-1: as a new entry).
enum class ServiceEntryProblem { None, NameEmpty, NameTaken, AddressUnusable, ListFull };
ServiceEntryProblem CheckServiceEntry(const QList<StatsService>& services, int index, const StatsService& entry);

}  // namespace kelmora
