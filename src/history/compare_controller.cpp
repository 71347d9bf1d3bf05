/*
 * Runs two lookups side by side and reports them as one result. start() gives the comparison a new
 * run number and fills the two slots of `sides_` through startSide(): a stored side is replayed at
 * once, a live one ends later in the `finish` lambda, which may swap in a stored replay. Both ways
 * mark the side done and call sideDone(), which queues the report once neither slot is empty or
 * still busy. Work left over from a dropped comparison is recognised by its old run number and
 * ignored.
 */
#include "history/compare_controller.h"

#include <memory>

#include "common/messages.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "stats/lookup_session.h"

namespace kelmora {

// One player of a comparison: a session of its own and what became of its lookup.
class CompareSide : public QObject {
public:
    CompareSide(const CompareSetup& setup, const Clock& clock, QObject* parent)
        : QObject(parent), session(sink, clock) {
        session.config.replaceUnsaved(setup.settings);
        session.addresses = setup.addresses;
        session.language = setup.language;
        // The nickname drop-down's history in Settings.ini belongs to the main window.
        session.lookup.writeHistory = false;
        deadline.setSingleShot(true);
    }

    // The order of these members matters: `session` is built on `sink` and `recorder` on parts of
    // `session`, so each must be made after, and destroyed before, what it uses.
    CollectingSink sink;
    LookupSession session;
    std::unique_ptr<HistoryRecorder> recorder;
    QTimer deadline;
    QString typed;
    // Set before sideDone() is called. A side that is done with `kind` None is ready to be
    // compared.
    bool done = false;
    CompareFailureKind kind = CompareFailureKind::None;
    QString message;
    // Set only by replayStored(), so it stays invalid for a side that was looked up live.
    QDateTime storedAt;
    QString note;
    bool timedOut = false;  // the live lookup's deadline passed
};

CompareController::CompareController(CompareSetup s, HistoryStore* store, const Clock& clock, QObject* parent)
    : QObject(parent), setup(std::move(s)), store_(store), clock_(clock) {
    // Lets a CompareResult travel through queued signal connections.
    qRegisterMetaType<CompareResult>();
}

CompareController::~CompareController() {
    // The sides are also QObject children; deleting one here takes it off the child list, so it is
    // not deleted twice. Sides already handed to deleteLater() are no longer in the slots and are
    // left to QObject.
    for (CompareSide* side : sides_) delete side;
}

void CompareController::start(const QString& a, const QString& b, CompareSource source) {
    // A comparison still running is dropped: its sides may be inside a signal of their own
    // session, so they go once control is back in the event loop.
    for (CompareSide*& side : sides_) {
        if (side) side->deleteLater();
        // An empty slot keeps sideDone() from reporting while only side 0 of the new comparison
        // has been started; an old side left in slot 1 would be taken for its partner.
        side = nullptr;
    }
    ++run_;
    running_ = true;
    if (prepare) prepare(*this);
    startSide(0, a, source);
    startSide(1, b, source);
}

void CompareController::startSide(int index, const QString& typed, CompareSource source) {
    if (source == CompareSource::Stored) {
        // When replayStored() succeeds it has filled the slot itself. Otherwise the slot is still
        // empty and gets a side that only carries the failure: "  " gives Input without a search
        // of the history, an unknown name gives NotStored.
        if (typed.trimmed().isEmpty() || !replayStored(index, typed)) {
            auto* failed = new CompareSide(setup, clock_, this);
            failed->typed = typed;
            if (typed.trimmed().isEmpty()) {
                failed->kind = CompareFailureKind::Input;
                failed->message = setup.language.text(Txt::CompareNoInput);
            } else {
                failed->kind = CompareFailureKind::NotStored;
                failed->message = setup.language.text(Txt::CompareNotStored).arg(typed);
            }
            sides_[size_t(index)] = failed;
        }
        sides_[size_t(index)]->done = true;
        sideDone();
        return;
    }
    auto* side = new CompareSide(setup, clock_, this);
    sides_[size_t(index)] = side;
    side->typed = typed;

    LookupSession& session = side->session;
    LookupController& lookup = session.lookup;
    if (store_ && store_->isOpen() && storeLookups) {
        side->recorder = std::make_unique<HistoryRecorder>(HistoryRecorderParts::Of(session), *store_);
        side->recorder->settings = historySettings;
    }
    const quint64 run = run_;
    auto finish = [this, side, index, run](const LookupResult& result, bool timedOut) {
        const LanguageTables& texts = setup.language;
        // A side counts once, and a lookup belonging to an earlier start() must not touch the
        // slots, which now hold other sides.
        if (side->done || run != run_) return;
        side->done = true;
        side->deadline.stop();
        // A rejected or unreadable follow-up answer lets the window's lookup complete; a
        // comparison must not set half a player against a whole one, so it fails the side.
        if (const AnswerProblem* unreadable = result.first(AnswerProblem::Kind::Unreadable)) {
            side->kind = CompareFailureKind::Conversion;
            side->message = unreadable->shown;
        } else if (result.outcome == LookupOutcome::Failed) {
            side->kind = CompareFailureKind::Request;
            side->message = result.failureText;
        } else if (result.outcome == LookupOutcome::NotStarted) {
            side->kind = CompareFailureKind::Input;
            side->message = result.failureText;
        } else if (!side->sink.errors.isEmpty()) {
            side->kind = CompareFailureKind::Input;
            side->message = side->sink.errors.front();
        } else if (const AnswerProblem* rejected = result.first(AnswerProblem::Kind::Rejected)) {
            side->kind = CompareFailureKind::Rejected;
            side->message = texts.text(Txt::CompareRejected).arg(rejected->reason());
        } else if (!result.completed()) {
            // The deadline is looked at last, so a failure noted before the lookup was cancelled
            // keeps its own kind and text.
            side->kind = timedOut ? CompareFailureKind::Timeout : CompareFailureKind::Input;
            // Dividing by 1000.0 keeps fractions: 1500 ms is shown as 1.5, not 1.
            side->message = timedOut ? texts.text(Txt::CompareTimeout).arg(deadlineMs / 1000.0)
                                     : texts.text(Txt::CompareIncomplete);
        }
        // The service could not be asked or knew nothing: the stored state is the next best.
        if (side->kind != CompareFailureKind::None && side->kind != CompareFailureKind::Input) {
            const QString failure = side->message;
            // On success the slot holds a new side with `kind` None, so the live failure lives on
            // only in the note. On false the slot still holds `side` with its failure, and that is
            // what gets reported.
            if (replayStored(index, side->typed)) {
                CompareSide* replayed = sides_[size_t(index)];
                replayed->note = texts.text(Txt::CompareFellBack)
                                     .arg(side->typed, failure, StoredMark(texts, replayed->storedAt));
                replayed->done = true;  // `side` goes once its signal has returned
            }
        }
        sideDone();
    };
    // Connected before StartLookup(), which may finish within the call. With `side` as the context
    // the connection ends when the side is deleted.
    connect(&lookup, &LookupController::finished, side,
            [finish, side](const LookupResult& result) { finish(result, side->timedOut); });
    // The deadline ends the lookup; its result (Cancelled) keeps what went wrong before.
    connect(&side->deadline, &QTimer::timeout, side, [side] {
        // Set before CancelLookup(), because `finish` reads it when the result arrives, possibly
        // inside that call.
        side->timedOut = true;
        side->session.lookup.CancelLookup();
    });

    lookup.StartLookup(typed);
    // A lookup that ended inside StartLookup() needs no deadline.
    if (!side->done) side->deadline.start(deadlineMs);
}

bool CompareController::replayStored(int index, const QString& typed) {
    // Each early return leaves the slot as it was, which both callers rely on.
    if (!store_ || !store_->isOpen()) return false;
    const QString pid = store_->findPid(typed);
    if (pid.isEmpty()) return false;
    const auto latest = store_->latest(pid);
    if (!latest) return false;
    // A fresh session: nothing of a failed live lookup is left in what is compared.
    auto* side = new CompareSide(setup, clock_, this);
    side->typed = typed;
    const StoredAnswers& answers = latest->answers;
    // This session has no recorder, so a replay is not stored again. Nor is its `finished`
    // connected to anything here: the callers set `done` themselves.
    side->session.lookup.ReplayAnswers(latest->pid, answers.main, answers.rank, answers.map, answers.awards,
                                       answers.unlocks);
    side->storedAt = latest->lookedUp;
    CompareSide* old = sides_[size_t(index)];
    sides_[size_t(index)] = side;
    // In a fallback `old` is the side whose signal is being handled, so it must outlive this call.
    if (old && old != side) old->deleteLater();
    return true;
}

void CompareController::sideDone() {
    for (CompareSide* side : sides_)
        if (!side || !side->done) return;
    // Reported from the event loop, so that `finished` never arrives inside start().
    const quint64 run = run_;
    QMetaObject::invokeMethod(
        this,
        [this, run] {
            // start() may have been called between queuing and now; that run will queue a report
            // of its own.
            if (run != run_ || !running_) return;
            // Cleared before the signal, so that a receiver may call start() from its slot without
            // having the new run marked as ended.
            running_ = false;
            CompareResult result;
            for (int i = 0; i < 2; ++i) {
                const CompareSide* side = sides_[size_t(i)];
                // Only the first failure is kept: if A is NotStored and B is Timeout, the result
                // names A.
                if (side->kind != CompareFailureKind::None && result.failedSide < 0) {
                    result.failedSide = i;
                    result.failedPlayer = side->typed;
                    result.kind = side->kind;
                    result.message = side->message;
                }
                // Notes are collected even when the other side failed and `ok` ends up false.
                if (!side->note.isEmpty()) result.notes.append(side->note);
            }
            result.ok = result.failedSide < 0;
            if (result.ok) {
                ComparedPlayer* players[] = {&result.comparison.a, &result.comparison.b};
                for (int i = 0; i < 2; ++i) {
                    const CompareSide* side = sides_[size_t(i)];
                    players[i]->typed = side->typed;
                    players[i]->nick = side->session.state.CurrentNick;
                    players[i]->pid = side->session.state.CurrentPid;
                    players[i]->storedAt = side->storedAt;
                }
                // Works on a copy, so the captions in `setup` stay as they were given.
                CompareCaptions captions = setup.captions;
                captions.rank = setup.language.text(Txt::CompareRank);
                result.comparison.sections =
                    CompareSections(sides_[0]->session.state.record, sides_[1]->session.state.record, captions);
            }
            Q_EMIT finished(result);
        },
        Qt::QueuedConnection);
}

QString CompareFailureKindName(CompareFailureKind kind) {
    // Without a default label compilers can warn when a new kind has no name here. None leaves the
    // switch and gets "error".
    switch (kind) {
    case CompareFailureKind::Rejected:
        return QStringLiteral("rejected");
    case CompareFailureKind::Request:
        return QStringLiteral("request");
    case CompareFailureKind::Conversion:
        return QStringLiteral("conversion");
    case CompareFailureKind::Timeout:
        return QStringLiteral("timeout");
    case CompareFailureKind::Input:
        return QStringLiteral("input");
    case CompareFailureKind::NotStored:
        return QStringLiteral("not-stored");
    case CompareFailureKind::None:
        break;
    }
    return QStringLiteral("error");
}

}  // namespace kelmora
