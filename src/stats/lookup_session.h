#pragma once
// The parts a lookup needs and nothing more: settings, language tables, what the windows show,
// the request dispatcher and the lookup chain with the award panels. A comparison makes one
// per player; the whole program's session builds on it.
#include <QObject>

#include "common/clock.h"
#include "common/config.h"
#include "common/language_tables.h"
#include "common/list_sort.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/address_options.h"
#include "service/dispatcher.h"
#include "service/request.h"
#include "service/request_feedback.h"
#include "stats/award_panels.h"
#include "stats/award_progress.h"
#include "stats/award_state.h"
#include "stats/lookup.h"
#include "stats/main_state.h"
#include "stats/requirements.h"

namespace kelmora {

class MessageSink;

class LookupSession : public QObject {
public:
    // `clock` is the program's one clock; it must outlive the session.
    LookupSession(MessageSink& messages, const Clock& clock, QObject* parent = nullptr);
    ~LookupSession() override;

    MessageSink& messages;
    const Clock& clock;
    // The settings: every change goes through `config`; `settings` reads its record.
    Config config;
    const Settings& settings = config.values();
    ServiceAddresses addresses = ServiceAddresses::Defaults();
    // The addresses given on the command line (already in `addresses`): the options dialog
    // shows such an address as given there while it is in use.
    AddressOverrides givenAddresses;
    LanguageTables language;
    ViewModel view;
    MainState state;
    SortState sort;  // shared by every list of the main window
    RequestDispatcher dispatcher;
    RequestFeedback requestFeedback;  // the gauge and the boxes of the requests the parts below start
    LookupController lookup;
    AwardState& awards = state.record.awards;  // what the shown player holds
    RequirementTables requirements;
    AwardPanels awardPanels;
};

}  // namespace kelmora
