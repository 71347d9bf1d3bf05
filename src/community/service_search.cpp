/*
 * Asks several statistics services for the same text in parallel and collects one final answer
 * from each. start sends one request per service; each has a RequestTask and a deadline timer,
 * joined by an entry in pending_. Whichever of the two ends first leads to onResult, which removes
 * the entry and then either sends the folded repeat or records the answer and emits answered. An
 * empty pending_ is the sign that the search is over and finished is due, so entries must be added
 * and removed exactly with their requests.
 */
#include "community/service_search.h"

#include "common/ascii_fold.h"
#include "common/conversion.h"
#include "common/settings.h"
#include "service/connection_error.h"
#include "service/proxy_choice.h"
#include "service/request.h"
#include "service/request_task.h"
#include "service/validity.h"

namespace kelmora {

namespace {

// Stops at either kind of line break, so "O\r\n" and "O\n" both give "O"; a body without one is
// returned whole.
QString firstLine(const QString& body) {
    qsizetype end = 0;
    while (end < body.size() && body[end] != u'\n' && body[end] != u'\r') ++end;
    return body.left(end);
}

}  // namespace

bool ServiceSearchResult::anyFound() const {
    for (const ServiceSearchAnswer& a : answers)
        if (a.outcome == ServiceSearchAnswer::Outcome::Found) return true;
    return false;
}

bool ServiceSearchResult::allFailed() const {
    // Without this check the loop would find no counterexample and report failure for a search
    // that asked nobody.
    if (answers.empty()) return false;
    for (const ServiceSearchAnswer& a : answers)
        if (!a.failed()) return false;
    return true;
}

ServiceSearchAnswer::Outcome ClassifySearchAnswer(const QString& body, std::vector<PlayerMatch>& matches) {
    using Outcome = ServiceSearchAnswer::Outcome;
    // Leaves the caller's vector empty for every outcome except Found, whatever it held before.
    matches.clear();
    // The service's own error ("Player Not Found!") is its way of saying there is no match.
    if (IsServiceError(body)) return Outcome::NotFound;
    // Every answer of the service starts with the line "O"; anything else (a web page, bytes
    // of no meaning) is not an answer of a statistics service.
    if (firstLine(body) != QLatin1String("O")) return Outcome::Garbage;
    if (IsAnswerRejected(RequestKind::PlayerSearch, body)) return Outcome::NotFound;
    matches = ReadPlayerMatches(body);
    return matches.empty() ? Outcome::NotFound : Outcome::Found;
}

QStringList ServicesWithNickname(const std::vector<ServiceSearchAnswer>& answers, const QString& nick) {
    QStringList names;
    for (const ServiceSearchAnswer& a : answers) {
        for (const PlayerMatch& m : a.matches) {
            if (m.nick.compare(nick, Qt::CaseInsensitive) == 0) {
                names.append(a.service.name);
                // One hit is enough; going on would name the service twice if it lists the
                // nickname in two rows.
                break;
            }
        }
    }
    return names;
}

ServiceSearch::ServiceSearch(const Settings& settings, QObject* parent) : QObject(parent), settings_(settings) {}

ServiceSearch::~ServiceSearch() { cancel(); }

void ServiceSearch::cancel() {
    // Deleting a task aborts its transfer: nothing of it is reported any more.
    std::map<RequestTask*, Pending> tasks;
    // Emptied before anything is deleted, so a signal raised during deletion finds no entry and
    // onResult and onDeadline ignore it.
    tasks.swap(pending_);
    for (auto& [task, pending] : tasks) {
        delete pending.deadline;
        delete task;
    }
}

void ServiceSearch::onDeadline(RequestTask* task) {
    const auto it = pending_.find(task);
    if (it == pending_.end()) return;
    RequestResult timedOut;
    timedOut.transportError =
        DescribeConnectionFailure(ConnectionFailure::TimedOut, AddressOfUrl(task->options().url));
    timedOut.transportDetails = QStringLiteral("no answer within %1 ms").arg(settings_.httpTimeOut);
    task->abort();
    // The time-out takes the same path as a failed transfer: the non-empty transportError makes
    // onResult report Failed. Since that also removes the entry, a later result of this task is
    // ignored.
    onResult(task, timedOut);
}

void ServiceSearch::start(const QString& text, const QList<StatsService>& services) {
    cancel();
    result_ = ServiceSearchResult{text, {}};
    for (const StatsService& service : services) send(service, text, SearchRequestText{text, false});
    // Covers an empty service list and also one where no request URL could be built. In both cases
    // no task is left whose result would emit finished.
    if (pending_.empty()) Q_EMIT finished(result_);
}

void ServiceSearch::send(const StatsService& service, const QString& searched, const SearchRequestText& request) {
    // A temporary address set points RequestUrl at this service instead of the one in use.
    ServiceAddresses addresses;
    addresses.stats = service.url;
    QString url;
    try {
        url = RequestUrl(addresses, RequestKind::PlayerSearch, searched);
    } catch (const ConversionError& e) {
        // No task exists yet, so the failure is recorded and reported right here. Emitting
        // finished is left to the caller, which knows whether other requests are still to be sent.
        ServiceSearchAnswer answer{service, ServiceSearchAnswer::Outcome::Failed, {}, request.folded, e.message()};
        result_.answers.push_back(answer);
        Q_EMIT answered(answer);
        return;
    }
    // The task has no parent: its pending_ entry is what keeps track of it until cancel or
    // onResult disposes of it.
    auto* task = new RequestTask(RequestOptionsFor(url, RequestKind::PlayerSearch, settings_));
    auto* deadline = new QTimer(this);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    connect(deadline, &QTimer::timeout, this, [this, task] { onDeadline(task); });
    // Entered before the task starts, because onResult drops results of tasks it cannot find here.
    pending_[task] = Pending{service, request, deadline};
    connect(task, &RequestTask::finished, this, [this, task](const RequestResult& r) { onResult(task, r); });
    task->start();
    // With a time-out of 0 or less the timer never runs, and the request has no deadline from this
    // class.
    if (settings_.httpTimeOut > 0) deadline->start(settings_.httpTimeOut);
}

void ServiceSearch::onResult(RequestTask* task, const RequestResult& result) {
    const auto it = pending_.find(task);
    if (it == pending_.end()) return;
    // Copied, since erasing the entry would leave a reference dangling while the service and
    // request are still needed below.
    const Pending pending = it->second;
    pending_.erase(it);
    // Deferred deletion is required: this code may be running inside a signal of this very timer
    // or task.
    pending.deadline->deleteLater();
    task->deleteLater();

    ServiceSearchAnswer answer{pending.service, ServiceSearchAnswer::Outcome::Failed, {}, pending.request.folded, {}};
    if (result.status != 200 || !result.transportError.isEmpty()) {
        answer.failure = result.failureText();
    } else {
        answer.outcome = ClassifySearchAnswer(result.body, answer.matches);
        // A service that searches in ASCII only finds "Jürgen" when asked for "Jurgen".
        if (answer.outcome == ServiceSearchAnswer::Outcome::NotFound && ShouldRepeatFolded(pending.request, true)) {
            // The first round is not reported; the repeat gets its own entry and a fresh deadline.
            send(pending.service, FoldToAscii(pending.request.typed), SearchRequestText{pending.request.typed, true});
            // Normally the repeat is now pending. If its URL could not be built, send has already
            // recorded the failure, and this may have been the last request out.
            if (pending_.empty()) Q_EMIT finished(result_);
            return;
        }
    }
    result_.answers.push_back(answer);
    Q_EMIT answered(answer);
    if (pending_.empty()) Q_EMIT finished(result_);
}

}  // namespace kelmora
