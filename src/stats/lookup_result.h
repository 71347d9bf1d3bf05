#pragma once
// What became of one lookup: the typed result the lookup chain hands to everyone who started
// it (window, command-line tool, comparison, timed export, history). Delivered exactly once
// per lookup, by LookupController::finished.
#include <QList>
#include <QMetaType>
#include <QString>

namespace kelmora {

enum class LookupOutcome {
    Completed,   // all five answers were handled; the player is shown
    Rejected,    // the service answered that it has no such player (nickname or player data)
    Failed,      // a request of the lookup failed: an HTTP error status or no answer at all
    Cancelled,   // given up by the user, a deadline, or a newer lookup that took its place
    Unreadable,  // the nickname or player-data answer could not be read as figures
    NotStarted,  // refused before anything was sent (an empty box, a setting that cannot be used)
};

// One answer of a lookup that was not shown as figures. A rejected or unreadable follow-up
// answer (leaderboard row, maps, awards, unlocks) lets the lookup complete; a rejected or
// unreadable nickname or player-data answer ends it.
struct AnswerProblem {
    enum class Kind { Rejected, Unreadable };
    Kind kind = Kind::Rejected;
    int request = -1;  // the request kind of the answer
    // Rejected: the service's own reason (empty when it gave none).
    QString serviceReason;
    // What the user was shown: the status line of a rejection, the message of an unreadable answer.
    QString shown;

    // The service's reason, or the status line when it gave none.
    QString reason() const { return serviceReason.isEmpty() ? shown : serviceReason; }
};

struct LookupResult {
    quint64 id = 0;  // counts the lookups of one controller, from 1
    LookupOutcome outcome = LookupOutcome::NotStarted;
    bool replayed = false;  // the answers of a stored lookup, shown again
    QString typed;          // what the lookup was started with (blanks removed)
    // The base address of the statistics service the lookup asked: the one in use, or the one
    // this lookup alone was started on (a match of the search on every service).
    QString service;
    // The name of that service when it is not the one in use; empty for the service in use.
    QString serviceName;
    // The player once known (the PID after the nickname search, the nickname from the player
    // data); for a completed lookup, the player shown.
    QString pid;
    QString nick;
    // Failed: the request kind, the HTTP status (0: no answer at all) and the text the user
    // was told ("HTTP-Error: 500", or the transfer's own words). NotStarted: the message shown.
    int failedRequest = -1;
    int httpStatus = 0;
    QString failureText;
    // Every answer not shown as figures, in the order they arrived; for Rejected and
    // Unreadable the last one is the answer that ended the lookup.
    QList<AnswerProblem> problems;

    bool completed() const { return outcome == LookupOutcome::Completed; }
    // The first problem of that kind, or null.
    const AnswerProblem* first(AnswerProblem::Kind kind) const {
        for (const AnswerProblem& p : problems)
            if (p.kind == kind) return &p;
        return nullptr;
    }
};

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::LookupResult)
