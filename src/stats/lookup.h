#pragma once
// The lookup chain: "Go" with a nickname or PID, the nickname and player-data answers, the
// follow-up answers and the answer counter that completes a lookup. Shared by the window and
// the command-line tool; everything it shows goes to the view model and the message sink.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/request.h"

namespace kelmora {

class Session;

class LookupController : public QObject {
    Q_OBJECT
public:
    explicit LookupController(Session& session, QObject* parent = nullptr);

    // Ed_EingabeClick: starts a lookup of `text` (the nickname box's text).
    void StartLookup(const QString& typed);
    // The progress window's close button: the lookup's answers still in flight are dropped
    // unread, the window closes and the lookup ends without completing (lookupCancelled when
    // one was running).
    void CancelLookup();
    // One answer of the lookup has been handled (accepted or not): +20 on the overall gauge,
    // completion at 100.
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

    // Filled by later subsystems; empty functions do nothing.
    std::function<void()> RequestTopTen;
    std::function<void()> RefreshPersonalLeaderboard;
    // False ends the completion at once: the nickname box does not get the focus.
    std::function<bool()> AutoExportSteps;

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
    // A lookup has sent its first request; it ends with lookupCompleted or lookupFailed.
    void lookupStarted();
    // The overall gauge reached 100.
    void lookupCompleted();
    // The lookup can no longer complete: an HTTP or transport failure of one of its requests,
    // or a nickname or player-data answer that was rejected or could not be read.
    void lookupFailed(const QString& reason);
    // The service rejected an answer of request kind `kind`. `statusText` is the line the
    // status shows; `serviceText` the service's own error text (empty when it gave none).
    // A rejected nickname or player-data answer also ends the lookup (lookupFailed).
    void answerRejected(kelmora::RequestKind kind, const QString& statusText, const QString& serviceText);
    // A request of the lookup failed at the HTTP or transport level (`status` is the HTTP
    // status, or 0 when no answer arrived at all).
    void requestFailed(kelmora::RequestKind kind, int status);
    // An answer could not be converted into figures; `message` is the error shown to the user.
    void conversionError(const QString& message);
    // The user cancelled a running lookup; nothing more of it arrives.
    void lookupCancelled();

private:
    void onNickSearch(const QString& body, const QString& extra);
    // False when the answer ended the lookup (rejected or unreadable).
    bool onPlayerInfo(const QString& body);
    void onRankAnswer(const QString& body);
    void onMapAnswer(const QString& body);
    void onAwards(const QString& body);
    void onUnlocks(const QString& body);

    void setStatus(const QString& text, StatusColor color);
    // Red status with message `message`, followed by the service's own error text if any;
    // reported as answerRejected for request kind `kind`.
    void showRejected(RequestKind kind, Msg message, const QString& body);
    // The lookup stopped: byte gauge red, overall gauge hidden, close button shown.
    void showStopped();
    QString requestingStatus(Msg name) const;
    // Starts a request of the lookup; false (after reporting) when it could not be started.
    bool startRequest(RequestKind kind, const QString& subject, const QString& extra = QString());
    void reportConversionError(Msg name);

    Session& s_;
    bool replaying_ = false;
};

}  // namespace kelmora
