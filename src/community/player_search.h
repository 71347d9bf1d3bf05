#pragma once
// The player search: the search button beside the nickname box asks the statistics service
// for every player whose nickname contains the text (request kind 9) and lists the matches in
// the window "Playersearch" (rows under Playersearch/LV_Players: number, nickname, PID, score).
#include <QObject>
#include <QString>
#include <vector>

#include "community/all_services_search.h"
#include "service/search_answer.h"

namespace kelmora {

struct ServiceAddresses;
struct Settings;
struct LanguageTables;
class RequestDispatcher;
class RequestFeedback;
class MessageSink;
class ViewModel;

// What the controller works with; they outlive it.
struct PlayerSearchParts {
    const Settings& settings;
    const ServiceAddresses& addresses;
    const LanguageTables& language;
    ViewModel& view;
    RequestDispatcher& dispatcher;
    RequestFeedback& requestFeedback;
    MessageSink& messages;
};

inline const QString kPlayerSearchWindow = QStringLiteral("Playersearch");

// False for the empty text and for decimal digits only (those are PIDs, looked up directly).
bool IsSearchableText(const QString& text);

struct PlayerSearchResult {
    enum class Outcome {
        Refused,   // nothing searchable typed; nothing sent
        Rejected,  // the answer failed its validity test (no match, or a service error)
        Shown,     // the window shows the matches
        NotStarted,
    };
    Outcome outcome = Outcome::Shown;
    int rows = 0;
    // The search was repeated with the letters outside ASCII folded to ASCII ("Jürgen" as
    // "Jurgen") because the text as typed found nothing.
    bool folded = false;
    // The matches shown, in the answer's order.
    std::vector<PlayerMatch> matches;
};

// The PID and nickname of result row `row` in the list's current order; empty beyond the end.
QString PlayerSearchPid(const ViewModel& view, int row);
QString PlayerSearchNick(const ViewModel& view, int row);

class PlayerSearchController : public QObject {
    Q_OBJECT
public:
    explicit PlayerSearchController(PlayerSearchParts parts, QObject* parent = nullptr);

    // Bu_PlayersearchClick with the text of the nickname box. With "All services" chosen and
    // more than one service to ask, the search goes to every service at once.
    void Bu_PlayersearchClick(const QString& text);
    // The last search once more (after the choice changed); nothing before the first search.
    void SearchAgain();

    // The choice "All services" of the search window (not stored; off at start).
    void setAllServices(bool on) { allServices_ = on; }
    bool allServicesChosen() const { return allServices_; }
    // Whether there is more than one service to search.
    bool allServicesOffered() const;
    // The address of the service of result row `row` after a search on every service; empty
    // after a search on the service in use (its rows are that service's).
    QString rowServiceUrl(int row) const;

Q_SIGNALS:
    // A search was sent: to every service (`allServices`) or to the service in use.
    void searchStarted(bool allServices, const QString& serviceInUse);
    void finished(const kelmora::PlayerSearchResult& result);

private:
    void finishAllServices(const ServiceSearchResult& result);
    void ShowPlayerSearch(const QString& body, const QString& extra);
    bool send(const QString& searched, const QString& extra);

    PlayerSearchParts s_;
    AllServicesSearch everywhere_;
    bool allServices_ = false;
    bool lastEverywhere_ = false;  // the last search went to every service
    QString lastText_;
};

}  // namespace kelmora
