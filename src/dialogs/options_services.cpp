/*
 * Edits a form's service list in memory and keeps the chosen service on its entry. A new or
 * changed entry must pass CheckServiceEntry before the list is touched, and both editing functions
 * set servicesEdited only once they have written to the list.
 */
#include "dialogs/options_services.h"

#include "common/language_tables.h"

namespace kelmora {

ServiceEntryProblem EditServiceEntry(OptionsForm& form, int index, const StatsService& entry) {
    // An index past the end counts as a new entry, like a negative one, so the assignment below
    // stays within the list.
    if (index >= form.services.size()) index = -1;
    const ServiceEntryProblem problem = CheckServiceEntry(form.services, index, entry);
    if (problem != ServiceEntryProblem::None) return problem;
    const StatsService cleaned{entry.name.trimmed(), entry.url.trimmed()};
    if (index < 0)
        form.services.append(cleaned);
    else
        form.services[index] = cleaned;
    form.servicesEdited = true;
    return ServiceEntryProblem::None;
}

void RemoveServiceEntry(OptionsForm& form, int index) {
    if (index < 0 || index >= form.services.size()) return;
    // takeAt hands back the entry, whose address is still needed if the list is now empty.
    const StatsService removed = form.services.takeAt(index);
    form.servicesEdited = true;
    if (form.service == index) {
        if (form.services.isEmpty()) {
            form.service = kServiceCustom;
            form.customServiceUrl = removed.url;
        } else {
            form.service = 0;
        }
    } else if (form.service > index) {
        // Later entries move up by one: with entry 3 chosen, removing entry 1 leaves the same
        // service at 2.
        --form.service;
    }
}

QString ServiceEntryMessage(const LanguageTables& language, ServiceEntryProblem problem, const StatsService& entry) {
    switch (problem) {
        case ServiceEntryProblem::None:
            return QString();
        case ServiceEntryProblem::NameEmpty:
            return language.text(Txt::ServiceNameEmpty);
        case ServiceEntryProblem::NameTaken:
            return language.text(Txt::ServiceNameTaken).arg(entry.name.trimmed());
        case ServiceEntryProblem::AddressUnusable:
            return language.text(Txt::ServiceAddressUnusable).arg(entry.name.trimmed());
        case ServiceEntryProblem::ListFull:
            return language.text(Txt::ServiceListFull).arg(kMaxStatsServices);
    }
    return QString();
}

}  // namespace kelmora
