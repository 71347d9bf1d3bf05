/*
 * Keeps the state and body of each request made ahead in two arrays that share the index of
 * kKinds, plus a queue of arrived follow-ups. A round begins with start, answers and failures then
 * move awaited kinds on, and taking an answer empties its slot. Outside a round everything reads
 * as taken, so nothing is held back from the ordinary requests.
 */
#include "stats/answers_ahead.h"

#include <algorithm>
#include <utility>

namespace kelmora {

int AnswersAhead::indexOf(RequestKind kind) {
    const auto it = std::find(kKinds.begin(), kKinds.end(), kind);
    return it == kKinds.end() ? -1 : static_cast<int>(it - kKinds.begin());
}

void AnswersAhead::start(const QString& pid) {
    reset();
    // Set after reset, which clears these same members.
    active_ = true;
    pid_ = pid;
    states_.fill(State::Awaited);
}

void AnswersAhead::reset() {
    active_ = false;
    confirmed_ = false;
    followUpsDue_ = false;
    pid_.clear();
    states_.fill(State::Taken);
    for (QString& body : bodies_) body.clear();
    arrivals_.clear();
}

AnswersAhead::State AnswersAhead::state(RequestKind kind) const {
    const int i = indexOf(kind);
    return active_ && i >= 0 ? states_[i] : State::Taken;
}

bool AnswersAhead::covers(RequestKind kind) const {
    const State s = state(kind);
    return s == State::Awaited || s == State::Arrived;
}

void AnswersAhead::arrived(RequestKind kind, const QString& body) {
    const int i = indexOf(kind);
    // Only the first outcome counts: a second answer can neither replace the kept body nor queue
    // its kind twice.
    if (!active_ || i < 0 || states_[i] != State::Awaited) return;
    states_[i] = State::Arrived;
    bodies_[i] = body;
    // Player data stays out of the queue, so takeFollowUp never returns it; it has to be fetched
    // with take.
    if (kind != RequestKind::PlayerInfo) arrivals_.push_back(kind);
}

void AnswersAhead::failed(RequestKind kind) {
    const int i = indexOf(kind);
    if (!active_ || i < 0 || states_[i] != State::Awaited) return;
    states_[i] = State::Failed;
}

QString AnswersAhead::take(RequestKind kind) {
    const int i = indexOf(kind);
    if (!active_ || i < 0) return QString();
    states_[i] = State::Taken;
    // A kind taken directly must leave the queue too, or takeFollowUp would hand it out again with
    // an empty body.
    arrivals_.erase(std::remove(arrivals_.begin(), arrivals_.end(), kind), arrivals_.end());
    return std::exchange(bodies_[i], QString());
}

std::optional<AnswersAhead::Answer> AnswersAhead::takeFollowUp() {
    if (arrivals_.empty()) return std::nullopt;
    // Copied first, because take erases this entry from the queue.
    const RequestKind kind = arrivals_.front();
    return Answer{kind, take(kind)};
}

// Listed in the order of kKinds, not of failure; a kind stays listed until take, start or reset
// changes its state.
std::vector<RequestKind> AnswersAhead::failedFollowUps() const {
    std::vector<RequestKind> out;
    for (RequestKind kind : kKinds)
        if (kind != RequestKind::PlayerInfo && state(kind) == State::Failed) out.push_back(kind);
    return out;
}

}  // namespace kelmora
