#pragma once
// The lookup chain: "Go" with a nickname or PID, the nickname and player-data answers, the
// follow-up answers and the answer counter that completes a lookup. Shared by the window and
// the command-line tool; everything it shows goes to the view model and the message sink,
// and every lookup ends with one typed result (`finished`).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/request.h"
#include "stats/answers_ahead.h"
#include "stats/lookup_result.h"

namespace kelmora {

struct AwardState;
class Config;
class KnownPlayers;
class MessageSink;
class RequestDispatcher;
class RequestFeedback;
struct MainState;
struct ServiceAddresses;

// What a lookup works with; the program's composition hands them over and they outlive it.
struct LookupParts {
    Config& config;
    const ServiceAddresses& addresses;
    const LanguageTables& language;
    ViewModel& view;
    MainState& state;
    AwardState& awards;
    RequestDispatcher& dispatcher;
    RequestFeedback& requestFeedback;
    MessageSink& messages;
};

class LookupController : public QObject {
    Q_OBJECT
public:
    explicit LookupController(LookupParts parts, QObject* parent = nullptr);

    // Ed_EingabeClick: starts a lookup of `text` (the nickname box's text). Every call ends
    // with exactly one `finished`: NotStarted at once when it is refused, otherwise when the
    // lookup completes, fails or is cancelled. A lookup still running is cancelled first and
    // the answers of an earlier lookup still in flight are dropped unread, so they can never
    // count towards this one.
    //
    // `serviceUrl` (a base address) sends this lookup alone to another statistics service; the
    // setting stays as it is, and an empty one means the service in use.
    void StartLookup(const QString& typed, const QString& serviceUrl = QString());
    // The base address of the statistics service the running or last lookup asked.
    QString serviceUrl() const;
    // The progress window's close button: the lookup's answers still in flight are dropped
    // unread, the window closes and the running lookup ends as Cancelled.
    void CancelLookup();
    // One answer of the lookup has been handled (accepted or not): +20 on the overall gauge;
    // the fifth completes the lookup if it is still running (not failed or cancelled).
    void LookupStepDone();

    // Shows the five answers of an earlier lookup through the same handlers as live answers,
    // in the order player data, leaderboard row, maps, awards, unlocks, without sending any
    // request; the lookup completes as a live one does (timed export steps do not run).
    void ReplayAnswers(const QString& pid, const QString& main, const QString& rank, const QString& map,
                       const QString& awards, const QString& unlocks);
    // Draws the shown player again from the answers already read, in the language loaded now:
    // the overview and detail tables from the player data, the rank panel and heading from
    // the leaderboard row when it is about the same player. Sends nothing, reports nothing
    // and leaves the lookup's progress and the progress window's status as they are.
    void ShowAgain();

    // True while ReplayAnswers runs.
    bool replaying() const { return replaying_; }
    // A lookup has started and its result is not delivered yet.
    bool running() const { return current_.has_value(); }
    // The id its result will carry (0 when none is running).
    quint64 runningId() const { return current_ ? current_->id : 0; }

    // Filled by later subsystems; empty functions do nothing.
    std::function<void()> RequestTopTen;
    std::function<void()> RefreshPersonalLeaderboard;
    // False ends the completion at once: the nickname box does not get the focus.
    std::function<bool()> AutoExportSteps;

    // Where a nickname lookup learns the player a nickname named before at the same service
    // (null: nowhere). It then asks for that player's statistics together with the nickname
    // search; they are shown only when the search names the same player, and read through
    // the same handlers in the same order as answers asked for after the search. Must outlive
    // the controller or be set back to null first.
    void setKnownPlayers(const KnownPlayers* known) { known_ = known; }
    const KnownPlayers* knownPlayers() const { return known_; }

    // The window writes the history to Settings.ini after every "Go"; the command-line tool
    // leaves the user's history alone.
    bool writeHistory = true;

Q_SIGNALS:
    // One of the five answers of a lookup arrived (kind 2, 4, 5, 6 or 7), accepted or not,
    // before its handler shows it.
    void answerRead(kelmora::RequestKind kind, const QString& body);
    // The history changed (most recent first); the window copies it into its drop-down.
    void historyChanged(const QStringList& history);
    // The whole text of the nickname box should be selected / get the keyboard focus.
    void selectNicknameText();
    void focusNickname();
    // A live lookup is about to send its first request; its `finished` follows.
    void lookupStarted();
    // The one result of a lookup (live or replayed), delivered once.
    void finished(const kelmora::LookupResult& result);

private:
    void onNickSearch(const QString& body, const QString& extra);
    // False when the answer ended the lookup (rejected or unreadable).
    bool onPlayerInfo(const QString& body);
    void onRankAnswer(const QString& body);
    void onMapAnswer(const QString& body);
    void onAwards(const QString& body);
    void onUnlocks(const QString& body);
    // The answer of `kind` read by its handler above.
    void handleAnswer(RequestKind kind, const QString& body);

    // Asks for the statistics of the player `nickname` named before, if any.
    void askAhead(const QString& nickname);
    // Forgets the answers asked ahead and stops those still in flight.
    void dropAhead();
    // Reads the answers asked ahead that may be read now: the player data once the search
    // has named the same player, the follow-ups once the player data was shown. A failed one
    // is asked for again the ordinary way, so its failure is reported as usual.
    void readAhead();

    void setStatus(const QString& text, StatusColor color);
    // Red status with message `message`, followed by the service's own error text if any;
    // noted as a rejected answer of request kind `kind`.
    void showRejected(RequestKind kind, Msg message, const QString& body);
    // Notes an answer that was not shown as figures in the running lookup's result.
    void noteProblem(AnswerProblem::Kind kind, RequestKind request, const QString& shown,
                     const QString& serviceReason = QString());
    // Makes a new running lookup; one still running is cancelled first.
    void begin(const QString& typed, bool replayed);
    // Hands the running lookup's result over, once; nothing when none is running.
    void deliver(LookupOutcome outcome);
    // Ends the running lookup as failed when `kind` is one of its requests (a request that
    // failed, or an answer whose handler failed): it can no longer complete.
    void endFailed(RequestKind kind, int httpStatus, const QString& failureText);
    // The lookup stopped: byte gauge red, overall gauge hidden, close button shown.
    void showStopped();
    QString requestingStatus(Msg name) const;
    // Starts a request of the lookup; false (after reporting) when it could not be started.
    // The addresses in force, with the statistics service this lookup asks.
    ServiceAddresses lookupAddresses() const;
    bool startRequest(RequestKind kind, const QString& subject, const QString& extra = QString());
    // Notes the answer as unreadable and holds its conversion error message for
    // showHeldMessages.
    void reportConversionError(RequestKind kind, Msg name);
    // Shows the messages held while an answer was handled. A box may wait for the user, so
    // it opens only once the handler has done its work (ended or advanced the lookup): an
    // unanswered box never holds up the next lookup.
    void showHeldMessages();

    LookupParts s_;
    const KnownPlayers* known_ = nullptr;
    AnswersAhead ahead_;
    bool readingAhead_ = false;
    QString lookupService_;  // the running or last lookup's own service; empty: the one in use
    bool replaying_ = false;
    std::optional<LookupResult> current_;  // the running lookup's result so far
    int steps_ = 0;                        // answers of the running lookup handled
    quint64 lastId_ = 0;
    QStringList heldMessages_;  // error messages of the answer being handled, shown after it
};

}  // namespace kelmora
