#pragma once
// The statistics of a known player asked for while the nickname search runs: which of the
// five answers are still awaited, which arrived (kept unread until the search names the same
// player) and which failed. The lookup chain decides what to do with them.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "service/request.h"

namespace kelmora {

class AnswersAhead {
public:
    enum class State {
        Awaited,  // asked for, no answer yet
        Arrived,  // answered and kept unread
        Failed,   // no usable answer: the lookup asks again the ordinary way
        Taken,    // handed to the lookup, or asked again
    };
    // The kinds asked ahead: player data first, then the four follow-ups.
    static constexpr std::array<RequestKind, 5> kKinds{RequestKind::PlayerInfo, RequestKind::LeaderboardPos,
                                                       RequestKind::MapInfo, RequestKind::Awards,
                                                       RequestKind::Unlocks};

    // Starts over for `pid`: all five awaited, not confirmed.
    void start(const QString& pid);
    void reset();
    bool active() const { return active_; }
    const QString& pid() const { return pid_; }

    // The nickname search named this player: the answers may be shown.
    void confirm() { confirmed_ = active_; }
    bool confirmed() const { return confirmed_; }
    // The player data was shown and the follow-ups are due.
    void setFollowUpsDue() { followUpsDue_ = confirmed_; }
    bool followUpsDue() const { return followUpsDue_; }

    State state(RequestKind kind) const;
    // True while the answer of `kind` is awaited or kept: the lookup must not ask for it.
    bool covers(RequestKind kind) const;
    // Notes an answer or a failure of an awaited request; anything else is ignored.
    void arrived(RequestKind kind, const QString& body);
    void failed(RequestKind kind);
    // Marks `kind` taken and returns its kept answer (empty unless it had arrived).
    QString take(RequestKind kind);

    struct Answer {
        RequestKind kind;
        QString body;
    };
    // The oldest kept follow-up answer, taken; nothing when none is kept.
    std::optional<Answer> takeFollowUp();
    // The follow-ups that failed and are not asked again yet.
    std::vector<RequestKind> failedFollowUps() const;

private:
    static int indexOf(RequestKind kind);

    bool active_ = false;
    bool confirmed_ = false;
    bool followUpsDue_ = false;
    QString pid_;
    std::array<State, kKinds.size()> states_{};
    std::array<QString, kKinds.size()> bodies_;
    std::vector<RequestKind> arrivals_;  // kept follow-ups, in the order they arrived
};

}  // namespace kelmora
