/*
 * Supplies the list of statistics services and looks entries up by name or address.
 * EditableServiceList yields the list as stored, or the known services when none was stored;
 * StatsServiceList reduces it to entries that can be used. Names are compared trimmed and
 * addresses also without trailing slashes, both without regard to letter case.
 */
#include "service/stats_services.h"

#include "service/known_services.h"

namespace kelmora {

namespace {

QString withoutTrailingSlashes(QString url) {
    url = url.trimmed();
    while (url.endsWith(u'/')) url.chop(1);
    return url;
}

bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

QList<StatsService> KnownServiceList() {
    QList<StatsService> list;
    for (const KnownService& s : kKnownServices) list.append({QString::fromLatin1(s.label), QString::fromLatin1(s.url)});
    return list;
}

QList<StatsService> EditableServiceList(const Settings& settings) {
    // The flag, not the list's size, decides: a stored list that is empty stays empty instead of
    // bringing the known services back.
    return settings.statsServicesListed ? settings.statsServices : KnownServiceList();
}

QList<StatsService> StatsServiceList(const Settings& settings) {
    QList<StatsService> list;
    for (const StatsService& entry : EditableServiceList(settings)) {
        const QString name = entry.name.trimmed();
        // Looking in the list built so far means the first of two entries with the same name
        // stays, and a known service's short name counts as a duplicate of its label.
        if (name.isEmpty() || !IsServiceAddress(entry.url) || FindStatsService(list, name)) continue;
        list.append({name, withoutTrailingSlashes(entry.url)});
    }
    return list;
}

const StatsService* FindStatsService(const QList<StatsService>& services, const QString& name) {
    for (const StatsService& s : services)
        if (sameName(s.name, name)) return &s;
    // A known service also answers to its short name while the list holds it under its label.
    if (const KnownService* known = FindKnownService(name)) {
        for (const StatsService& s : services)
            if (sameName(s.name, QString::fromLatin1(known->label))) return &s;
    }
    return nullptr;
}

QStringList StatsServiceNames(const QList<StatsService>& services) {
    QStringList names;
    for (const StatsService& s : services) names.append(s.name);
    return names;
}

QStringList StatsServiceOptionNames(const QList<StatsService>& services) {
    QStringList names;
    for (const StatsService& s : services) {
        const KnownService* known = FindKnownService(s.name);
        // The short name is given only while the entry still has the known address; under a
        // changed address it keeps its own name.
        const bool own = known && SameServiceAddress(s.url, QString::fromLatin1(known->url));
        names.append(own ? QString::fromLatin1(known->name) : s.name);
    }
    return names;
}

bool SameServiceAddress(const QString& a, const QString& b) {
    return withoutTrailingSlashes(a).compare(withoutTrailingSlashes(b), Qt::CaseInsensitive) == 0;
}

int StatsServiceIndexOf(const QList<StatsService>& services, const QString& url) {
    for (qsizetype i = 0; i < services.size(); ++i)
        if (SameServiceAddress(services[i].url, url)) return static_cast<int>(i);
    return -1;
}

QString StatsServiceNameOf(const QList<StatsService>& services, const QString& url) {
    const int index = StatsServiceIndexOf(services, url);
    return index >= 0 ? services[index].name : url.trimmed();
}

ServiceEntryProblem CheckServiceEntry(const QList<StatsService>& services, int index, const StatsService& entry) {
    if (entry.name.trimmed().isEmpty()) return ServiceEntryProblem::NameEmpty;
    if (!IsServiceAddress(entry.url)) return ServiceEntryProblem::AddressUnusable;
    // The entry being edited is left out, so it may keep its name; a negative index, meaning a new
    // entry, leaves none out.
    for (qsizetype i = 0; i < services.size(); ++i)
        if (i != index && sameName(services[i].name, entry.name)) return ServiceEntryProblem::NameTaken;
    // Only an addition can hit the limit, so a full list can still be edited.
    if (index < 0 && services.size() >= kMaxStatsServices) return ServiceEntryProblem::ListFull;
    return ServiceEntryProblem::None;
}

}  // namespace kelmora
