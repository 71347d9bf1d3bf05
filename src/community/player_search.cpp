/*
 * Runs a nickname search along one of two routes and reports its end through the finished signal.
 * On the single-service route, send gives the request to the dispatcher, which hands the answer to
 * ShowPlayerSearch; there the list is filled or the search is repeated once with folded text. On
 * the other route AllServicesSearch does the asking, and finishAllServices merges its answers into
 * one result. The extra string carries the typed text and the folded flag from request to answer,
 * so the handler needs no member for them.
 */
#include "community/player_search.h"

#include "common/ascii_fold.h"
#include "common/conversion.h"
#include "common/messages.h"
#include "common/settings.h"
#include "service/progress.h"
#include "service/request.h"
#include "service/search_answer.h"
#include "service/validity.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/request_feedback.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

const QString kList = QString::fromLatin1(kListPlayers);

}  // namespace

bool IsSearchableText(const QString& text) {
    // One character outside 0-9 is enough: "a1" is searchable and "123" is not. Empty text skips
    // the loop and is refused as well.
    for (QChar c : text)
        if (c < u'0' || c > u'9') return true;
    return false;
}

QString PlayerSearchPid(const ViewModel& view, int row) {
    // Column numbers follow the order in which ShowPlayerSearch fills a row: 0 number, 1 nickname,
    // 2 PID, 3 score.
    return row >= 0 && row < view.rowCount(kList) ? view.cell(kList, row, 2) : QString();
}

QString PlayerSearchNick(const ViewModel& view, int row) {
    return row >= 0 && row < view.rowCount(kList) ? view.cell(kList, row, 1) : QString();
}

PlayerSearchController::PlayerSearchController(PlayerSearchParts parts, QObject* parent)
    : QObject(parent), s_(parts), everywhere_({parts.settings, parts.addresses, parts.language, parts.view}) {
    connect(&everywhere_, &AllServicesSearch::finished, this, &PlayerSearchController::finishAllServices);
    s_.dispatcher.registerHandler(RequestKind::PlayerSearch,
                                  [this](const QString& body, const QString& extra) { ShowPlayerSearch(body, extra); });
    s_.requestFeedback.follow({RequestKind::PlayerSearch});
}

// Returns false when ConversionError was raised. The error message has been shown by then, but
// finished has not been emitted; that is left to the caller, which may still have another result
// to report.
bool PlayerSearchController::send(const QString& searched, const QString& extra) {
    try {
        s_.dispatcher.StartRequest(RequestUrl(s_.addresses, RequestKind::PlayerSearch, searched),
                                   RequestKind::PlayerSearch, UserAgentFor(RequestKind::PlayerSearch), extra);
        return true;
    } catch (const ConversionError& e) {
        s_.messages.showMessage(MessageType::Error, e.message());
        return false;
    }
}

void PlayerSearchController::Bu_PlayersearchClick(const QString& text) {
    if (!IsSearchableText(text)) {
        s_.messages.showMessage(MessageType::Information, s_.language.msg(Msg::EnterSearchText));
        Q_EMIT finished({PlayerSearchResult::Outcome::Refused, 0, false, {}});
        return;
    }
    // Stored only after the check above, so SearchAgain repeats the last accepted text and not a
    // refused one.
    lastText_ = text;
    everywhere_.cancel();
    // Fixed for the whole search: rowServiceUrl relies on it, and reading allServices_ there
    // instead would give wrong addresses once the user changes the choice.
    lastEverywhere_ = allServices_ && allServicesOffered();
    s_.view.setText(kSearchServiceInUse, ServiceNameOf(s_.settings, s_.addresses.stats));
    // Has to come before the request starts, because a failed send emits finished within this same
    // call and listeners would otherwise see the end before the start.
    Q_EMIT searchStarted(lastEverywhere_, s_.view.text(kSearchServiceInUse));
    if (lastEverywhere_) {
        everywhere_.start(text);
        return;
    }
    s_.view.setVisible(kSearchFailures, false);
    progress::SetStatus(s_.view, s_.language.msg(Msg::RequestingData) + QStringLiteral("..."), StatusColor::Black);
    if (!send(text, SearchExtra({text, false}))) Q_EMIT finished({PlayerSearchResult::Outcome::NotStarted, 0, false, {}});
}

void PlayerSearchController::SearchAgain() {
    if (!lastText_.isEmpty()) Bu_PlayersearchClick(lastText_);
}

bool PlayerSearchController::allServicesOffered() const {
    return ServicesToSearch(s_.settings, s_.addresses.stats).size() > 1;
}

QString PlayerSearchController::rowServiceUrl(int row) const {
    return lastEverywhere_ ? everywhere_.serviceUrlOfRow(row) : QString();
}

void PlayerSearchController::finishAllServices(const ServiceSearchResult& result) {
    PlayerSearchResult shown{PlayerSearchResult::Outcome::Shown, 0, false, {}};
    // Decides how zero rows are reported. If a service failed, it remains open whether the player
    // exists, so the outcome stays Shown with no rows and no "not found" message.
    bool failed = false;
    for (const ServiceSearchAnswer& a : result.answers) {
        shown.matches.insert(shown.matches.end(), a.matches.begin(), a.matches.end());
        // A folded repeat that found nothing does not count, since none of the merged matches came
        // from it.
        shown.folded = shown.folded || (a.folded && !a.matches.empty());
        failed = failed || a.failed();
    }
    shown.rows = static_cast<int>(shown.matches.size());
    // No service found anyone and none failed: the same as a search on one service that finds nobody.
    if (shown.rows == 0 && !failed) {
        s_.messages.showMessage(MessageType::Error, s_.language.msg(Msg::PlayerNotFound));
        shown.outcome = PlayerSearchResult::Outcome::Rejected;
    }
    Q_EMIT finished(shown);
}

void PlayerSearchController::ShowPlayerSearch(const QString& body, const QString& extra) {
    const SearchRequestText request = ReadSearchExtra(extra);
    // Cleared before the answer is judged, so neither a rejected answer nor a pending repeat
    // leaves the previous search's rows in the list.
    s_.view.replaceRows(kList, {});

    const bool rejected = IsAnswerRejected(RequestKind::PlayerSearch, body);
    // A rejected answer counts as one without matches, which lets it qualify for the folded repeat
    // below before any error is shown.
    const std::vector<PlayerMatch> matches = rejected ? std::vector<PlayerMatch>() : ReadPlayerMatches(body);
    // A service that searches in ASCII only finds nothing for "Jürgen" but finds "Jürgen" for
    // "Jurgen": ask once more with the text folded.
    if (ShouldRepeatFolded(request, matches.empty())) {
        // The flag set to true marks the repeat as already done, while the text as typed travels
        // along unchanged. If the repeat cannot be sent, control falls through and the first
        // answer is reported.
        if (send(FoldToAscii(request.typed), SearchExtra({request.typed, true}))) return;
    }
    if (rejected) {
        s_.messages.showMessage(MessageType::Error, s_.language.msg(Msg::PlayerNotFound));
        Q_EMIT finished({PlayerSearchResult::Outcome::Rejected, 0, request.folded, {}});
        return;
    }
    std::vector<QStringList> rows;
    for (const PlayerMatch& m : matches) rows.push_back({m.number, m.nick, m.pid, m.score});
    // Must be taken before rows is moved into the view.
    const int count = static_cast<int>(rows.size());
    s_.view.replaceRows(kList, std::move(rows));
    s_.view.setVisible(kPlayerSearchWindow, true);
    Q_EMIT finished({PlayerSearchResult::Outcome::Shown, count, request.folded, matches});
}

}  // namespace kelmora
