#pragma once
// The options dialog's list of statistics services: adding, changing and removing entries of the
// form (a name and an address each), and the message for an entry the list refuses. Nothing is
// written until Apply; a refused entry changes nothing.
#include <QString>

#include "dialogs/options.h"
#include "service/stats_services.h"

namespace kelmora {

struct LanguageTables;

// Puts `entry` into the form's list: as a new entry (`index` -1) or in place of entry `index`
// (a new name, a new address or both). The problem that refuses it; the list is unchanged then.
ServiceEntryProblem EditServiceEntry(OptionsForm& form, int index, const StatsService& entry);

// Removes entry `index`. When it was the service chosen, the choice moves to the first entry
// that is left, or to the removed address as the user's own when none is left.
void RemoveServiceEntry(OptionsForm& form, int index);

// What the user is told about a refused entry; empty for ServiceEntryProblem::None.
QString ServiceEntryMessage(const LanguageTables& language, ServiceEntryProblem problem, const StatsService& entry);

}  // namespace kelmora
