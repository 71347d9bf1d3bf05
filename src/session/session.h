#pragma once
// Everything the main window owns that needs no widget: settings, language tables, what the
// windows show, the answer tables, the request dispatcher and the lookup chain. The GUI
// program and the command-line tool each make one.
#include <QObject>

#include "common/clock.h"
#include "common/language_tables.h"
#include "common/list_sort.h"
#include "common/config.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "community/join_parameters.h"
#include "community/leaderboard.h"
#include "community/player_search.h"
#include "community/top_ten.h"
#include "export/export_scheduler.h"
#include "export/html_export.h"
#include "history/history_recorder.h"
#include "history/stored_view.h"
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

class Session : public QObject {
public:
    // `clock` is the program's one clock; it must outlive the session.
    Session(MessageSink& messages, const Clock& clock, QObject* parent = nullptr);
    ~Session() override;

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
    TopTenController topTen;
    PlayerSearchController playerSearch;
    PersonalLeaderboard leaderboard;
    JoinParameters joinParameters;  // JoinParameters: the server the game joins
    ExportScheduler exportScheduler;  // timed export and export-and-upload

    // The parts the functions and controllers outside the session work with, handed out so
    // that a caller can pass the whole session.
    operator AwardsReportSources() const { return {awards, requirements, language, state}; }
    operator ExportSources() { return {state, view, settings, addresses, awardPanels}; }
    operator HistoryRecorderParts() { return {lookup, state, addresses, clock}; }
    operator StoredViewParts() { return {lookup, language, state, view}; }
};

}  // namespace kelmora
