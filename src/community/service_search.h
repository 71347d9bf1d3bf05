#pragma once
// The player search on every statistics service of the list at once: one request per service,
// all in flight together. Each service's answer is reported as it arrives, so the others'
// results never wait for a slow one; a service that fails or answers something that is no
// search answer is reported as such and hides nothing else. A text with letters outside ASCII
// that finds nothing on a service is asked of that service once more, folded to ASCII.
#include <QObject>
#include <QTimer>
#include <QString>
#include <map>
#include <vector>

#include "service/search_answer.h"
#include "service/stats_services.h"

namespace kelmora {

struct Settings;
struct ServiceAddresses;
struct LanguageTables;
struct RequestResult;
class RequestTask;
class ViewModel;

struct ServiceSearchAnswer {
    enum class Outcome {
        Found,     // the service listed matches
        NotFound,  // the service answered, with no match (or its own "not found" error)
        Failed,    // no usable answer: a transport failure or an error status (`failure` says which)
        Garbage,   // an answer that is no search answer at all
    };
    StatsService service;
    Outcome outcome = Outcome::NotFound;
    std::vector<PlayerMatch> matches;  // Found: in the answer's order
    bool folded = false;               // the matches are those of the text folded to ASCII
    QString failure;                   // Failed: RequestResult::failureText()

    bool failed() const { return outcome == Outcome::Failed || outcome == Outcome::Garbage; }
};

struct ServiceSearchResult {
    QString text;
    std::vector<ServiceSearchAnswer> answers;  // one per service, in the order they arrived

    bool anyFound() const;
    // Every service failed (false when there was none to ask).
    bool allFailed() const;
};

// What the answer of a player search is: found, not found or garbage (never Failed).
ServiceSearchAnswer::Outcome ClassifySearchAnswer(const QString& body, std::vector<PlayerMatch>& matches);

// The services of `answers` on which a player's nickname is exactly `nick` (letter case
// ignored), in the order of `answers`.
QStringList ServicesWithNickname(const std::vector<ServiceSearchAnswer>& answers, const QString& nick);

// What the searches that show their answers (the search window's on every service, the
// main window's "also on") work with; they outlive the search.
struct ServiceSearchViewParts {
    const Settings& settings;
    const ServiceAddresses& addresses;
    const LanguageTables& language;
    ViewModel& view;
};

class ServiceSearch : public QObject {
    Q_OBJECT
public:
    // Proxy and time-out come from `settings` when each request starts. A service that has not
    // answered within the time-out (HttpTimeOut) has failed then, to the millisecond: the
    // transfer's own read time-out is only checked about once a second.
    explicit ServiceSearch(const Settings& settings, QObject* parent = nullptr);
    // Requests still out are abandoned: nothing more is reported.
    ~ServiceSearch() override;

    // Sends the search for `text` to every service of `services` at once; a search still
    // running is cancelled first. With no services, finished comes at once with no answers.
    void start(const QString& text, const QList<StatsService>& services);
    // Abandons the requests still out; neither answered nor finished comes for them.
    void cancel();
    bool running() const { return !pending_.empty(); }

Q_SIGNALS:
    // One service's final answer (after its folded repeat, if any).
    void answered(const kelmora::ServiceSearchAnswer& answer);
    // Every service has answered; the answers in the order they arrived.
    void finished(const kelmora::ServiceSearchResult& result);

private:
    struct Pending {
        StatsService service;
        SearchRequestText request;
        QTimer* deadline;  // the time-out of this request, to the millisecond
    };
    void send(const StatsService& service, const QString& searched, const SearchRequestText& request);
    void onResult(RequestTask* task, const RequestResult& result);
    // The request's time-out passed without an answer: it is abandoned and the service failed.
    void onDeadline(RequestTask* task);

    const Settings& settings_;
    std::map<RequestTask*, Pending> pending_;
    ServiceSearchResult result_;
};

}  // namespace kelmora
