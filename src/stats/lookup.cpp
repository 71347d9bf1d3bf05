#include "stats/lookup.h"

#include <QSet>
#include <functional>
#include <utility>

#include "common/ascii_fold.h"
#include "common/conversion.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "service/debug_log.h"
#include "service/progress.h"
#include "service/search_answer.h"
#include "service/stats_table.h"
#include "service/validity.h"
#include "stats/award_state.h"
#include "stats/detail_tables.h"
#include "stats/known_players.h"
#include "stats/lookup_service_line.h"
#include "stats/overview.h"
#include "stats/reference_tables.h"
#include "common/config.h"
#include "service/dispatcher.h"
#include "service/request_feedback.h"
#include "stats/main_state.h"
#include "stats/unlocks.h"

namespace kelmora {

namespace {

using progress::kBytes;
using progress::kClose;
using progress::kOverall;

// Typed into the nickname box, these toggle the debug log and the hidden picture.
const QString kDebugCode = QStringLiteral("KelmDbg");
const QString kHiddenName = QStringLiteral("KelmoraHQ");

const char* const kHiddenGroups[] = {"GB_Combat", "GB_Teamwork", "GB_Scores", "GB_favorite", "GB_fav",
                                     "GB_Topten", "GB_Leaderboard", "GB_rankinfo"};

// Every request kind a lookup sends.
const QSet<RequestKind> kLookupRequests{RequestKind::NickSearch, RequestKind::PlayerInfo, RequestKind::LeaderboardPos,
                                        RequestKind::MapInfo,    RequestKind::Awards,     RequestKind::Unlocks};
// The statistics requests: the player data and its four follow-ups.
const QSet<RequestKind> kStatsRequests{RequestKind::PlayerInfo, RequestKind::LeaderboardPos, RequestKind::MapInfo,
                                       RequestKind::Awards, RequestKind::Unlocks};
// The extra text that marks a statistics request sent ahead of the nickname search's answer.
const QString kAheadExtra = QStringLiteral("ahead");

// Answers a lookup handles: the player data and its four follow-ups.
constexpr int kLookupAnswers = 5;
constexpr int kGaugeStep = 100 / kLookupAnswers;

bool isPid(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

LookupController::LookupController(LookupParts parts, QObject* parent) : QObject(parent), s_(parts) {
    qRegisterMetaType<LookupResult>();
    RequestDispatcher& d = s_.dispatcher;
    // Each answer's handler does its work first; the messages it held are shown after it.
    const auto handler = [this](std::function<void(const QString&, const QString&)> handle) {
        return [this, handle](const QString& body, const QString& extra) {
            handle(body, extra);
            showHeldMessages();
        };
    };
    d.registerHandler(RequestKind::NickSearch, handler([this](const QString& body, const QString& extra) {
                          onNickSearch(body, extra);
                          readAhead();
                      }));
    // An answer asked ahead is kept until it may be read; any other is read at once.
    for (RequestKind kind : kStatsRequests) {
        d.registerHandler(kind,
                          handler([this, kind](const QString& body, const QString& extra) {
                              if (extra == kAheadExtra) {
                                  ahead_.arrived(kind, body);
                              } else {
                                  handleAnswer(kind, body);
                              }
                              readAhead();
                          }),
                          true);
    }
    s_.requestFeedback.follow({RequestKind::NickSearch, RequestKind::PlayerInfo, RequestKind::LeaderboardPos,
                               RequestKind::MapInfo, RequestKind::Awards, RequestKind::Unlocks});
    // A request asked ahead is quiet: when it fails nobody has seen it, and it is asked again
    // if its answer is needed.
    connect(&d, &RequestDispatcher::requestFinished, this,
            [this](RequestKind kind, int status, const QString& extra, const QString&) {
                if (status == 200 || extra != kAheadExtra || !kLookupRequests.contains(kind)) return;
                ahead_.failed(kind);
                readAhead();
                showHeldMessages();
            });
    // A lookup's request that fails at the HTTP or transport level never reaches its handler,
    // so the lookup can no longer complete. It ends before the failure's box opens, which
    // waits for the user.
    connect(&s_.requestFeedback, &RequestFeedback::failing, this,
            [this](RequestKind kind, const RequestResult& result) { endFailed(kind, result.status, result.failureText()); });
    // A handler that let an error escape did not finish its part: the lookup can no longer
    // complete, so it ends as failed (before the error's box) instead of running on.
    connect(&s_.requestFeedback, &RequestFeedback::handlerFailing, this,
            [this](RequestKind kind, const QString& message) { endFailed(kind, 0, message); });
}

void LookupController::endFailed(RequestKind kind, int httpStatus, const QString& failureText) {
    if (!kLookupRequests.contains(kind) || !current_) return;
    if (kind == RequestKind::NickSearch) dropAhead();
    current_->failedRequest = KindNumber(kind);
    current_->httpStatus = httpStatus;
    current_->failureText = failureText;
    deliver(LookupOutcome::Failed);
}

void LookupController::setStatus(const QString& text, StatusColor color) {
    progress::SetStatus(s_.view, text, color);
}

namespace {

// The letters and digits of a text in lower case: "Player Not Found!" says what "Player not
// found" says.
QString Gist(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) out += c.toLower();
    return out;
}

}  // namespace

void LookupController::showRejected(RequestKind kind, Msg message, const QString& body) {
    QString text = s_.language.msg(message);
    const QString serviceError = ServiceErrorText(body);
    // The service's reason follows the message unless it only says the same again.
    if (text.isEmpty())
        text = serviceError;
    else if (!serviceError.isEmpty() && Gist(serviceError) != Gist(text))
        text += QStringLiteral(" (%1)").arg(serviceError);
    setStatus(text, StatusColor::Red);
    noteProblem(AnswerProblem::Kind::Rejected, kind, text, serviceError);
}

void LookupController::noteProblem(AnswerProblem::Kind kind, RequestKind request, const QString& shown,
                                   const QString& serviceReason) {
    if (!current_) return;
    current_->problems.append(AnswerProblem{kind, KindNumber(request), serviceReason, shown});
}

void LookupController::begin(const QString& typed, bool replayed) {
    // Whatever an earlier lookup still waits for is dropped: it would only count towards this one.
    s_.dispatcher.abandonRequests(kLookupRequests);
    ahead_.reset();
    deliver(LookupOutcome::Cancelled);
    LookupResult result;
    result.id = ++lastId_;
    result.typed = typed;
    result.replayed = replayed;
    current_ = std::move(result);
    steps_ = 0;
}

void LookupController::deliver(LookupOutcome outcome) {
    if (!current_) return;
    LookupResult result = std::move(*current_);
    current_.reset();
    result.outcome = outcome;
    if (outcome == LookupOutcome::Completed) {
        result.pid = s_.state.CurrentPid;
        result.nick = s_.state.CurrentNick;
    }
    Q_EMIT finished(result);
}

void LookupController::showStopped() { progress::ShowFailed(s_.view); }

QString LookupController::requestingStatus(Msg name) const {
    return s_.language.msg(Msg::RequestingData) + QStringLiteral(" (") + s_.language.msg(name) + QStringLiteral(")...");
}

bool LookupController::startRequest(RequestKind kind, const QString& subject, const QString& extra) {
    if (replaying_) return true;  // the answers are already there
    // Asked ahead and not failed: its answer is on its way or kept.
    if (ahead_.confirmed() && ahead_.covers(kind)) return true;
    if (ahead_.confirmed()) ahead_.take(kind);
    try {
        s_.dispatcher.StartRequest(RequestUrl(lookupAddresses(), kind, subject), kind, UserAgentFor(kind), extra);
        return true;
    } catch (const ConversionError& e) {
        // A proxy port that is not a number, or a damaged stored proxy password.
        s_.messages.showMessage(MessageType::Error, e.message());
        if (current_) current_->failureText = e.message();
        return false;
    }
}

QString LookupController::serviceUrl() const {
    return lookupService_.isEmpty() ? s_.addresses.stats : lookupService_;
}

ServiceAddresses LookupController::lookupAddresses() const {
    ServiceAddresses addresses = s_.addresses;
    addresses.stats = serviceUrl();
    return addresses;
}

void LookupController::StartLookup(const QString& typed, const QString& serviceUrl) {
    // Blanks around a nickname are never part of it; blanks alone are an empty box.
    const QString text = typed.trimmed();
    // Refused before anything is sent: a running lookup goes on, this call's result is at once.
    const auto refuse = [this, &text](const QString& message) {
        std::optional<LookupResult> running = std::move(current_);
        current_ = LookupResult{};
        current_->id = ++lastId_;
        current_->typed = text;
        current_->failureText = message;
        deliver(LookupOutcome::NotStarted);
        current_ = std::move(running);
    };
    if (text.isEmpty()) {
        const QString message = s_.language.msg(Msg::EnterNickname);
        s_.messages.showMessage(MessageType::Error, message);
        refuse(message);
    } else {
        s_.state.rankAnswerFailed = false;
        s_.state.highestRankReached = false;
        s_.state.CurrentNick = QStringLiteral("-");

        QStringList& history = s_.state.history;
        history.removeAll(text);
        history.prepend(text);
        while (history.size() > kHistorySize) history.removeLast();
        Q_EMIT historyChanged(history);
        Q_EMIT selectNicknameText();

        bool historyWritten = true;
        if (writeHistory) {
            try {
                s_.config.write(HistoryWrites(history));
            } catch (const IniWriteError& e) {
                s_.messages.showMessage(MessageType::Error, e.message());
                refuse(e.message());
                historyWritten = false;
            }
        }

        if (historyWritten) {
            begin(text, false);
            lookupService_ = serviceUrl.trimmed();
            current_->service = this->serviceUrl();
            current_->serviceName = OtherServiceName(s_.config.values(), s_.addresses.stats, current_->service);
            ShowLookupService(s_.view, s_.language, s_.state, current_->serviceName);
            if (isPid(text)) current_->pid = text;
            s_.view.setValue(kOverall, 0);
            s_.view.setValue(kBytes, 0);
            s_.view.setColor(kBytes, StatusColor::Black);
            // A slow lookup can be given up from the start.
            s_.view.setVisible(kClose, true);
            setStatus(s_.language.msg(Msg::RequestingData) + QStringLiteral("..."), StatusColor::Black);
            s_.view.setVisible(progress::kWindow, true);
            s_.view.setVisible(kOverall, true);

            RefreshReferenceTables(s_.view);
            Q_EMIT lookupStarted();

            bool started;
            if (isPid(text)) {
                s_.state.CurrentPid = text;
                setStatus(requestingStatus(Msg::PlayerData), StatusColor::Black);
                started = startRequest(RequestKind::PlayerInfo, s_.state.CurrentPid);
            } else {
                setStatus(requestingStatus(Msg::NicknameSearch), StatusColor::Black);
                started = startRequest(RequestKind::NickSearch, text, SearchExtra({text, false}));
                if (started) askAhead(text);
            }
            if (!started) deliver(LookupOutcome::NotStarted);
        }
    }

    if (text == kDebugCode) {
        s_.view.setVisible(QStringLiteral("Memo1"), !s_.view.isVisible(QStringLiteral("Memo1"), false));
    }
    if (text == kHiddenName) {
        const bool show = !s_.view.isVisible(QStringLiteral("Im_hidden"), false);
        s_.view.setVisible(QStringLiteral("Im_hidden"), show);
        for (const char* group : kHiddenGroups) s_.view.setVisible(QString::fromLatin1(group), !show);
    }
}

void LookupController::onNickSearch(const QString& body, const QString& extra) {
    const SearchRequestText request = ReadSearchExtra(extra);
    const bool rejected = IsAnswerRejected(RequestKind::NickSearch, body);
    const std::vector<PlayerMatch> matches = rejected ? std::vector<PlayerMatch>() : ReadPlayerMatches(body);
    // A service that searches in ASCII only finds nothing for "Jürgen" but finds "Jürgen" for
    // "Jurgen": ask once more with the nickname folded.
    if (ShouldRepeatFolded(request, matches.empty()) &&
        startRequest(RequestKind::NickSearch, FoldToAscii(request.typed), SearchExtra({request.typed, true})))
        return;
    if (rejected) {
        dropAhead();
        showRejected(RequestKind::NickSearch, Msg::PlayerNotFound, body);
        showStopped();
        deliver(LookupOutcome::Rejected);
        return;
    }
    // The player whose nickname is the one typed wins over the service's first match: "Sol"
    // must not become "Soldier" because the service sorts by score or by name.
    QString pid;
    if (const PlayerMatch* exact = ExactNicknameMatch(matches, request.typed)) {
        pid = exact->pid;
    } else {
        // Otherwise the first match (the header names "pid" once).
        TStats(body).ValueOf(QStringLiteral("pid"), pid);
    }
    // Without a usable PID every follow-up would ask about nobody: the lookup ends here with
    // one message instead of a box per follow-up.
    if (!isPid(pid)) {
        dropAhead();
        setStatus(s_.language.msg(Msg::ConversionError), StatusColor::Red);
        showStopped();
        reportConversionError(RequestKind::NickSearch, Msg::NicknameSearch);
        deliver(LookupOutcome::Unreadable);
        return;
    }
    setStatus(s_.language.msg(Msg::ReadingData), StatusColor::Lime);
    s_.state.CurrentPid = pid;
    if (current_) current_->pid = pid;
    // The player asked ahead is the one found: its answers are read as they are (readAhead
    // runs once this handler returns). Another player's are never shown.
    if (ahead_.active() && ahead_.pid() == pid) {
        ahead_.confirm();
        return;
    }
    dropAhead();
    if (!startRequest(RequestKind::PlayerInfo, s_.state.CurrentPid)) deliver(LookupOutcome::NotStarted);
}

bool LookupController::onPlayerInfo(const QString& body) {
    s_.state.record.answers.main = body;
    Q_EMIT answerRead(RequestKind::PlayerInfo, body);
    if (IsAnswerRejected(RequestKind::PlayerInfo, body)) {
        dropAhead();  // no follow-up is read after this
        showRejected(RequestKind::PlayerInfo, Msg::PlayerNotFound, body);
        showStopped();
        deliver(LookupOutcome::Rejected);
    } else {
        s_.state.mainStats = std::make_unique<TStats>(body);
        // Read before anything else is asked for: an answer that passed the validity test but
        // cannot be read means a service that sends something else, and every follow-up would
        // only bring another unreadable answer and another message.
        try {
            FillOverview(s_.state, s_.view, s_.language);
        } catch (const ConversionError&) {
            dropAhead();
            setStatus(s_.language.msg(Msg::ConversionError), StatusColor::Red);
            showStopped();
            reportConversionError(RequestKind::PlayerInfo, Msg::PlayerData);
            deliver(LookupOutcome::Unreadable);
            return false;
        }
        setStatus(s_.language.msg(Msg::ReadingData), StatusColor::Lime);
        const struct {
            RequestKind kind;
            Msg name;
        } followUps[] = {{RequestKind::LeaderboardPos, Msg::Leaderboard},
                         {RequestKind::MapInfo, Msg::MapStatistics},
                         {RequestKind::Awards, Msg::Awards},
                         {RequestKind::Unlocks, Msg::Unlocks}};
        for (const auto& f : followUps) {
            setStatus(requestingStatus(f.name), StatusColor::Black);
            startRequest(f.kind, s_.state.CurrentPid);
        }
        ahead_.setFollowUpsDue();
        if (RequestTopTen && !replaying_) RequestTopTen();
    }
    LookupStepDone();
    if (!s_.state.LookupCompleted && RefreshPersonalLeaderboard && !replaying_) RefreshPersonalLeaderboard();
    return !IsAnswerRejected(RequestKind::PlayerInfo, body);
}

void LookupController::reportConversionError(RequestKind kind, Msg name) {
    const LanguageTables& l = s_.language;
    const QString message =
        QStringLiteral("[") + l.msg(name) + u' ' + l.msg(Msg::ErrorWord) + QStringLiteral("] ") + l.msg(Msg::ConversionError);
    heldMessages_.append(message);
    noteProblem(AnswerProblem::Kind::Unreadable, kind, message);
}

void LookupController::showHeldMessages() {
    const QStringList held = std::exchange(heldMessages_, {});
    for (const QString& message : held) s_.messages.showMessage(MessageType::Error, message);
}

void LookupController::onRankAnswer(const QString& body) {
    s_.state.record.answers.rank = body;
    Q_EMIT answerRead(RequestKind::LeaderboardPos, body);
    s_.state.rankAnswer = body;
    try {
        ShowRankInfo(body, s_.state, s_.view, s_.language);
        // The rank panel shows its own "no rank data" line for a rejected answer.
        if (IsAnswerRejected(RequestKind::LeaderboardPos, body))
            noteProblem(AnswerProblem::Kind::Rejected, RequestKind::LeaderboardPos, s_.language.msg(Msg::NoRankData),
                        ServiceErrorText(body));
    } catch (const ConversionError&) {
        reportConversionError(RequestKind::LeaderboardPos, Msg::Leaderboard);
    }
    LookupStepDone();
}

void LookupController::onMapAnswer(const QString& body) {
    s_.state.record.answers.map = body;
    Q_EMIT answerRead(RequestKind::MapInfo, body);
    try {
        ShowMapInfo(body, s_.state, s_.view, s_.language);
        // The map tables show "request failed" for a rejected answer.
        if (IsAnswerRejected(RequestKind::MapInfo, body))
            noteProblem(AnswerProblem::Kind::Rejected, RequestKind::MapInfo, s_.language.msg(Msg::RequestFailed),
                        ServiceErrorText(body));
    } catch (const ConversionError&) {
        reportConversionError(RequestKind::MapInfo, Msg::MapStatistics);
    }
    LookupStepDone();
}

void LookupController::onAwards(const QString& body) {
    s_.state.record.answers.awards = body;
    Q_EMIT answerRead(RequestKind::Awards, body);
    if (IsAnswerRejected(RequestKind::Awards, body)) {
        showRejected(RequestKind::Awards, Msg::RequestFailed, body);
    } else {
        setStatus(s_.language.msg(Msg::ReadingData), StatusColor::Lime);
        QStringList log;
        if (ReadAwardsAnswer(body, s_.state.record.awards, &log) == AwardsOutcome::ConversionError) {
            reportConversionError(RequestKind::Awards, Msg::Awards);
        } else {
            AppendDebugLog(s_.view, log.join(u'\n') + u'\n');
        }
        // Ribbons, medals and counts show what the walk set even when it stopped part-way.
        PublishAwards(s_.state.record.awards, s_.view);
    }
    LookupStepDone();
}

void LookupController::onUnlocks(const QString& body) {
    s_.state.record.answers.unlocks = body;
    Q_EMIT answerRead(RequestKind::Unlocks, body);
    if (IsAnswerRejected(RequestKind::Unlocks, body)) {
        showRejected(RequestKind::Unlocks, Msg::RequestFailed, body);
    } else {
        setStatus(s_.language.msg(Msg::ReadingData), StatusColor::Lime);
        s_.state.record.unlocks = ShowUnlocks(body, s_.view);
    }
    LookupStepDone();
}

void LookupController::ShowAgain() {
    if (!s_.state.mainStats) return;  // no player shown yet
    const QString status = s_.view.text(progress::kStatus);
    const StatusColor colour = s_.view.color(progress::kStatus);
    // A value that could not be read stops the fill where it stopped the first time; its
    // message was shown then.
    try {
        FillOverview(s_.state, s_.view, s_.language);
    } catch (const ConversionError&) {
    }
    // A leaderboard row of the player before (this lookup's has not come yet) stays as drawn;
    // a rejected one drew nothing from the language.
    const QString& rank = s_.state.rankAnswer;
    const QString pid = QStringLiteral("pid");
    if (!rank.isEmpty() && !IsAnswerRejected(RequestKind::LeaderboardPos, rank) &&
        TStats(rank).value(pid) == s_.state.mainStats->value(pid)) {
        try {
            ShowRankInfo(rank, s_.state, s_.view, s_.language);
        } catch (const ConversionError&) {
        }
    }
    progress::SetStatus(s_.view, status, colour);
}

void LookupController::CancelLookup() {
    s_.dispatcher.abandonRequests(kLookupRequests);
    ahead_.reset();
    s_.view.setVisible(progress::kWindow, false);
    // The gauge starts from nothing again; a lookup given up half-way never counts as complete.
    s_.view.setValue(kOverall, 0);
    steps_ = 0;
    deliver(LookupOutcome::Cancelled);
}

void LookupController::LookupStepDone() {
    ++steps_;
    s_.view.setValue(kOverall, steps_ * kGaugeStep);
    // Only a running lookup completes: an answer that arrives after its lookup failed still
    // moves the gauge, but completes nothing.
    if (!current_ || steps_ < kLookupAnswers) return;
    for (const char* item : {"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"})
        s_.view.setEnabled(QString::fromLatin1(item), true);
    s_.state.LookupCompleted = true;
    s_.view.setVisible(progress::kWindow, false);
    // A stored lookup shown again runs no timed export.
    if (replaying_ || !AutoExportSteps || AutoExportSteps()) Q_EMIT focusNickname();
    deliver(LookupOutcome::Completed);
}

void LookupController::ReplayAnswers(const QString& pid, const QString& main, const QString& rank,
                                     const QString& map, const QString& awards, const QString& unlocks) {
    begin(pid, true);
    current_->pid = pid;
    ShowLookupService(s_.view, s_.language, s_.state, QString());
    replaying_ = true;
    s_.state.rankAnswerFailed = false;
    s_.state.highestRankReached = false;
    s_.state.CurrentNick = QStringLiteral("-");
    s_.state.CurrentPid = pid;
    s_.view.setValue(kOverall, 0);
    RefreshReferenceTables(s_.view);
    // A rejected or unreadable player-data answer ends a lookup; the follow-ups were never
    // asked for.
    if (onPlayerInfo(main)) {
        onRankAnswer(rank);
        onMapAnswer(map);
        onAwards(awards);
        onUnlocks(unlocks);
    }
    replaying_ = false;
    showHeldMessages();
}

}  // namespace kelmora

namespace kelmora {

void LookupController::handleAnswer(RequestKind kind, const QString& body) {
    switch (kind) {
    case RequestKind::PlayerInfo:
        onPlayerInfo(body);
        break;
    case RequestKind::LeaderboardPos:
        onRankAnswer(body);
        break;
    case RequestKind::MapInfo:
        onMapAnswer(body);
        break;
    case RequestKind::Awards:
        onAwards(body);
        break;
    case RequestKind::Unlocks:
        onUnlocks(body);
        break;
    default:
        break;
    }
}

void LookupController::askAhead(const QString& nickname) {
    if (!known_ || replaying_) return;
    // The player the nickname named on the service this lookup asks, asked there.
    const QString pid = known_->knownPid(nickname, serviceUrl());
    if (!isPid(pid)) return;
    ahead_.start(pid);
    try {
        for (RequestKind kind : AnswersAhead::kKinds)
            s_.dispatcher.StartRequest(RequestUrl(lookupAddresses(), kind, pid), kind, UserAgentFor(kind), kAheadExtra,
                                       RequestNotice::Quiet);
    } catch (const ConversionError&) {
        // The search went out with the same settings, so this does not happen; the lookup
        // goes on without the answers ahead all the same.
        dropAhead();
    }
}

void LookupController::dropAhead() {
    if (!ahead_.active()) return;
    s_.dispatcher.abandonRequests(kStatsRequests, kAheadExtra);
    ahead_.reset();
}

void LookupController::readAhead() {
    // Handlers read here may start requests and end the lookup; they never come back here.
    if (readingAhead_ || !ahead_.confirmed()) return;
    readingAhead_ = true;
    if (!ahead_.followUpsDue()) {
        switch (ahead_.state(RequestKind::PlayerInfo)) {
        case AnswersAhead::State::Arrived:
            onPlayerInfo(ahead_.take(RequestKind::PlayerInfo));
            break;
        case AnswersAhead::State::Failed:
            // Asked again; its ordinary answer goes on from here.
            ahead_.take(RequestKind::PlayerInfo);
            if (!startRequest(RequestKind::PlayerInfo, ahead_.pid())) deliver(LookupOutcome::NotStarted);
            break;
        case AnswersAhead::State::Awaited:
        case AnswersAhead::State::Taken:
            break;
        }
    }
    // A rejected or unreadable player data ends the lookup before any follow-up is read.
    if (ahead_.followUpsDue()) {
        while (const auto answer = ahead_.takeFollowUp()) handleAnswer(answer->kind, answer->body);
        for (RequestKind kind : ahead_.failedFollowUps()) startRequest(kind, ahead_.pid());
    }
    readingAhead_ = false;
}

}  // namespace kelmora
