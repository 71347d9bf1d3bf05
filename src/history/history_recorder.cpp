#include "history/history_recorder.h"

#include "common/settings.h"
#include "history/history_store.h"
#include "service/request.h"
#include "service/stats_table.h"
#include "service/validity.h"
#include "common/clock.h"
#include "stats/lookup.h"
#include "stats/main_state.h"

namespace kelmora {

namespace {

const RequestKind kLookupKinds[] = {RequestKind::PlayerInfo, RequestKind::LeaderboardPos, RequestKind::MapInfo, RequestKind::Awards, RequestKind::Unlocks};

}  // namespace

HistorySettings HistorySettingsFrom(const Settings& settings) {
    HistorySettings s;
    s.enabled = settings.historyEnabled;
    s.keepDays = std::max(0, settings.historyKeep);
    return s;
}

HistoryRecorder::HistoryRecorder(HistoryRecorderParts session, HistoryStore& store, QObject* parent)
    : QObject(parent), session_(session), store_(store), knownTo_(&session.lookup) {
    LookupController& lookup = session.lookup;
    lookup.setKnownPlayers(&store_);
    connect(&lookup, &LookupController::lookupStarted, this, [this] {
        // What was typed heads the history by now.
        typed_ = session_.state.history.value(0);
        answers_.clear();
        lookupId_ = session_.lookup.runningId();
        offered_ = false;
    });
    connect(&lookup, &LookupController::answerRead, this, [this](RequestKind kind, const QString& body) {
        if (session_.lookup.replaying()) return;
        answers_[kind] = body;
        // Live figures replace a stored state on the page.
        if (kind == RequestKind::PlayerInfo) {
            session_.state.shownStoredAt = QDateTime();
            session_.state.shownStoredMark.clear();
        }
    });
    connect(&lookup, &LookupController::finished, this, [this](const LookupResult& result) {
        // Only the live lookup this recorder saw start: not a stored one shown again, nor a
        // "Go" refused while it ran.
        if (result.replayed || result.id != lookupId_) return;
        switch (result.outcome) {
        case LookupOutcome::Completed:
            onCompleted(result);
            break;
        case LookupOutcome::Rejected:
        case LookupOutcome::Failed:
        case LookupOutcome::Unreadable:
        case LookupOutcome::NotStarted:
            onFailed();
            break;
        case LookupOutcome::Cancelled:
            break;
        }
    });
}

HistoryRecorder::~HistoryRecorder() {
    // The lookup may be gone already (the session ends before the window that holds the
    // recorder); a lookup still there stops asking this store.
    if (knownTo_ && knownTo_->knownPlayers() == &store_) knownTo_->setKnownPlayers(nullptr);
}

void HistoryRecorder::onCompleted(const LookupResult& result) {
    if (!settings.enabled) return;
    // Only a whole career is kept: all five answers of this lookup, each accepted and read,
    // and all about the player the lookup asked for.
    if (result.first(AnswerProblem::Kind::Unreadable)) return;
    const QString pid = result.pid;
    for (RequestKind kind : kLookupKinds) {
        auto it = answers_.find(kind);
        if (it == answers_.end() || IsAnswerRejected(kind, it->second)) return;
        const TStats table(it->second);
        if (table.has(QStringLiteral("pid")) && table.value(QStringLiteral("pid")) != pid) return;
    }
    StoredLookup l;
    l.service = result.service.isEmpty() ? session_.addresses.stats : result.service;
    l.pid = pid;
    l.answers = {answers_[RequestKind::PlayerInfo], answers_[RequestKind::LeaderboardPos], answers_[RequestKind::MapInfo], answers_[RequestKind::Awards],
                 answers_[RequestKind::Unlocks]};
    // The player is kept by PID and nickname; player data that names no nickname is no career.
    const TStats main(l.answers.main);
    if (!main.has(QStringLiteral("nick"))) return;
    l.nick = main.value(QStringLiteral("nick"));
    l.asof = AnswerAsOf(l.answers.main);
    l.lookedUp = session_.clock.nowUtc();
    answers_.clear();

    const HistoryStore::StoreResult r = store_.store(l, settings.keepDays);
    switch (r.outcome) {
    case HistoryStore::StoreResult::Outcome::Stored:
        Q_EMIT stored(r.id);
        break;
    case HistoryStore::StoreResult::Outcome::Unchanged:
        Q_EMIT unchanged();
        break;
    case HistoryStore::StoreResult::Outcome::Failed:
        Q_EMIT storeFailed(r.error);
        break;
    }
}

void HistoryRecorder::onFailed() {
    if (offered_) return;
    // The PID once the nickname was resolved; otherwise the player stored under what was typed.
    QString pid = store_.findPid(typed_);
    if (pid.isEmpty() && answers_.count(RequestKind::PlayerInfo)) pid = session_.state.CurrentPid;
    if (pid.isEmpty()) return;
    const auto last = store_.latest(pid, session_.lookup.serviceUrl());
    if (!last) return;
    offered_ = true;
    Q_EMIT storedStateAvailable(last->id, last->lookedUp);
}

}  // namespace kelmora
