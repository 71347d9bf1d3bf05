/*
 * Fills the friends list from the saved slots and keeps each friend's online status next to it. A
 * refresh raises the generation and sends a request per filled slot; a nickname is first searched
 * for its PID, and an accepted statistics answer becomes a row and, with online status on, a
 * status slot. The status comes from one monitor page per friend or, with source 2, from a server
 * list read page by page and matched once it is complete. Two counters of outstanding requests,
 * lowered in onRequestFinished(), decide when the controls return and when refreshSettled() is
 * emitted.
 */
#include "community/leaderboard.h"

#include <cstdint>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/config.h"
#include "common/ini_file.h"
#include "common/list_sort.h"
#include "common/messages.h"
#include "common/settings.h"
#include "service/progress.h"
#include "service/request.h"
#include "service/stats_table.h"
#include "service/tokeniser.h"
#include "service/validity.h"
#include "stats/detail_tables.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/request_feedback.h"
#include "stats/main_state.h"
#include "stats/table_layout.h"

namespace kelmora {

const QString PersonalLeaderboard::kList = QString::fromLatin1(kListLeaderboard);
const QStringList PersonalLeaderboard::kControls = {QStringLiteral("Bu_RefreshPL"), QStringLiteral("SBu_leadadd"),
                                                    QStringLiteral("SBu_leaddel"), QStringLiteral("MI_DeleteNick")};

namespace {

// Columns of the list: 0 the position, 1 status, 2 nickname, 3 score, 4 SPM, 5 K/D, 6 W/L, 7 time.
constexpr int kStatusColumn = 1;
constexpr int kNickColumn = 2;
constexpr int kScoreColumn = 3;
constexpr int kColumns = 8;

// Status requests carry the friend's nickname and the generation, apart by this character
// (it never occurs in a nickname the service gives).
constexpr char16_t kTagSeparator = u'\x1f';

// Gives the part in front of the last separator: the nickname in a friend's status tag, the page
// number in a server list tag. A tag without a separator comes back whole.
QString NicknameOfTag(const QString& tag) {
    const qsizetype at = tag.lastIndexOf(kTagSeparator);
    return at < 0 ? tag : tag.left(at);
}

}  // namespace

PersonalLeaderboard::PersonalLeaderboard(LeaderboardParts parts, QObject* parent) : QObject(parent), s_(parts) {
    // The counting relies on an answer's handler running before requestFinished for the same
    // request. A handler may send follow-up requests, and these must be counted before the first
    // one is counted off, or a counter would touch 0 too early.
    RequestDispatcher& d = s_.dispatcher;
    d.registerHandler(
        RequestKind::FriendSearch, [this](const QString& body, const QString& tag) { ResolveLeaderboardNick(body, tag); }, true);
    d.registerHandler(
        RequestKind::FriendInfo, [this](const QString& body, const QString& tag) { ShowLeaderboardEntry(body, tag); }, true);
    d.registerHandler(RequestKind::GameMonitorPage,
                      [this](const QString& body, const QString& tag) { ShowGameMonitorStatus(body, tag); });
    d.registerHandler(RequestKind::Bf2MonitorPage,
                      [this](const QString& body, const QString& tag) { ShowBf2MonitorStatus(body, tag); });
    d.registerHandler(
        RequestKind::ServerListPage,
        [this](const QString& body, const QString& tag) { ShowServerListPage(body.toUtf8(), tag); }, true);
    s_.requestFeedback.follow({RequestKind::FriendSearch, RequestKind::FriendInfo, RequestKind::GameMonitorPage,
                               RequestKind::Bf2MonitorPage, RequestKind::ServerListPage});
    connect(&d, &RequestDispatcher::requestFinished, this, &PersonalLeaderboard::onRequestFinished);
}

// Understands both tag forms: a bare generation such as "7" from the statistics requests, and
// text, separator, "7" from the status requests. A tag whose last part is no number counts as
// outdated.
bool PersonalLeaderboard::isCurrent(const QString& tag) const {
    const qsizetype at = tag.lastIndexOf(kTagSeparator);
    bool ok = false;
    const int generation = (at < 0 ? tag : tag.mid(at + 1)).toInt(&ok);
    return ok && generation == generation_;
}

QString PersonalLeaderboard::StatusTag(const QString& nickname, int generation) {
    return nickname + kTagSeparator + QString::number(generation);
}

// This is also the number of rows a complete list has, which ShowLeaderboardEntry() compares with
// the rows present.
int PersonalLeaderboard::filledSlots() const {
    int n = 0;
    for (const QString& slot : s_.settings.leaderboardNicks) n += slot.isEmpty() ? 0 : 1;
    return n;
}

void PersonalLeaderboard::setControlsEnabled(bool enabled) {
    for (const QString& control : kControls) s_.view.setEnabled(control, enabled);
}

// The positions are written after the sort so that they follow the new order. Rows may move here,
// so a row index taken before the call must not be used after it.
void PersonalLeaderboard::sortAndNumber() {
    static const std::vector<int> kinds = ListSortKinds(kList);
    SortList(s_.sort, s_.view, kList, kScoreColumn, 1, kinds);
    for (int row = 0; row < s_.view.rowCount(kList); ++row) s_.view.setCell(kList, row, 0, QString::number(row + 1));
}

void PersonalLeaderboard::sendStatistics(RequestKind kind, const QString& subject) {
    try {
        s_.dispatcher.StartRequest(RequestUrl(s_.addresses, kind, subject), kind, UserAgentFor(kind),
                                   QString::number(generation_));
        // Counted only once the request has started. When a ConversionError stops it, no
        // completion would come to lower the counter again.
        ++statsOutstanding_;
    } catch (const ConversionError& e) {
        s_.messages.showMessage(MessageType::Error, e.message());
    }
}

void PersonalLeaderboard::RefreshPersonalLeaderboard() {
    s_.view.replaceRows(kList, {});
    if (filledSlots() == 0) return;
    setControlsEnabled(false);

    // A new generation: whatever the previous refresh still has in flight is dropped on arrival.
    ++generation_;
    // All that the last refresh gathered is reset together. The counters can restart at 0 although
    // old requests may still be out, because onRequestFinished() ignores completions of another
    // generation.
    slotCounter_ = 0;
    slots_.clear();
    slotPids_.clear();
    listed_.clear();
    listDone_ = false;
    listPageSkipped_ = false;
    statsOutstanding_ = 0;
    statusOutstanding_ = 0;
    // The live server list is read once per refresh, alongside the statistics requests.
    if (s_.settings.onlinestatus && s_.settings.source == 2) requestServerListPage(1);
    for (const QString& slot : s_.settings.leaderboardNicks) {
        if (slot.isEmpty()) continue;
        // A slot of digits only is taken as a PID and asked for directly; other text needs the
        // search first. "12345" costs one request, "Bob" two when he is found.
        sendStatistics(IsDigits(slot) ? RequestKind::FriendInfo : RequestKind::FriendSearch, slot);
    }

    // The slots are written once the requests are on their way, and only the keys whose value
    // differs from the file (the answers are handled only after this handler has returned);
    // an unchanged file is not rewritten.
    try {
        SettingsWriter writes;
        for (int i = 0; i < kLeaderboardSize; ++i) {
            const QString& value = s_.settings.leaderboardNicks[i];
            // The file counts the slots from 1, so index 0 is stored under number 1.
            if (!s_.config.holds(keys::Nick, value, i + 1)) writes.putText(keys::Nick, value, i + 1);
        }
        s_.config.write(std::move(writes));
    } catch (const IniWriteError& e) {
        // A failed write is only reported: the requests are already out and the list still fills
        // from the slots in memory.
        s_.messages.showMessage(MessageType::Error, e.message());
    }
    // When no request could be started, no completion will arrive to enable the controls, so it is
    // done here.
    if (statsOutstanding_ == 0) setControlsEnabled(true);
}

void PersonalLeaderboard::ResolveLeaderboardNick(const QString& body, const QString& tag) {
    if (!isCurrent(tag)) return;
    if (IsAnswerRejected(RequestKind::FriendSearch, body)) {
        progress::SetStatus(s_.view, s_.language.msg(Msg::RequestFailed), StatusColor::Red);
        progress::ShowFailed(s_.view);
        return;
    }
    progress::SetStatus(s_.view, s_.language.msg(Msg::ReadingData), StatusColor::Lime);
    // Token 12 is the PID of the first player found; "$" when none was.
    const QString found = Tokenise(body).value(12, QStringLiteral("$"));
    // A friend who is not found adds no row. The list then stays shorter than the number of filled
    // slots, and the controls return through the counter in onRequestFinished() instead of the row
    // test.
    if (found == QLatin1String("$")) return;
    // The follow-up is counted while the search itself still is: for a single nickname the counter
    // goes 1, 2, 1, 0 and does not reach 0 between the two requests.
    sendStatistics(RequestKind::FriendInfo, found);
}

void PersonalLeaderboard::ShowLeaderboardEntry(const QString& body, const QString& tag) {
    if (!isCurrent(tag)) return;
    if (IsAnswerRejected(RequestKind::FriendInfo, body)) {
        progress::SetStatus(s_.view, s_.language.msg(Msg::RequestFailed), StatusColor::Red);
        setControlsEnabled(true);
        return;
    }
    progress::SetStatus(s_.view, s_.language.msg(Msg::ReadingData), StatusColor::Lime);
    // The statistics are kept in the shared state, where each accepted answer replaces the one
    // before; `stats` refers to that object and holds only until then.
    s_.state.friendStats = std::make_unique<TStats>(body);
    const TStats& stats = *s_.state.friendStats;
    const QString nick = stats.value(QStringLiteral("nick"));

    // The row is filled cell by cell: a value that is no integer ends the handler with the
    // cells written so far, unsorted, without a status request or completion test.
    const int row = s_.view.rowCount(kList);
    const bool online = s_.settings.onlinestatus;
    // `row` is one past the last row, so this first write is what adds the new row.
    s_.view.setCell(kList, row, kColumns - 1, QString());
    s_.view.setCell(kList, row, kStatusColumn, online ? s_.language.msg(Msg::Loading) : QStringLiteral("N/A"));
    s_.view.setCell(kList, row, kNickColumn, nick);
    s_.view.setCell(kList, row, kScoreColumn, stats.value(QStringLiteral("scor")));
    s_.view.setCell(kList, row, 4, stats.value(QStringLiteral("ospm")));
    try {
        const auto number = [&](const char* key) {
            return static_cast<std::uint32_t>(StrictToInt(stats.value(QString::fromLatin1(key))));
        };
        s_.view.setCell(kList, row, 5, FormatRatio(number("kill"), number("deth")));
        s_.view.setCell(kList, row, 6, FormatRatio(number("wins"), number("loss")));
        s_.view.setCell(kList, row, 7, SecondsToHms(number("time")));
    } catch (const ConversionError&) {
        return;
    }
    // From here on `row` may belong to another friend, which is why applyStatus() finds its rows
    // by nickname.
    sortAndNumber();

    const int n = filledSlots();
    if (online) {
        // Both tables get their full size at the first answer and are filled in order of arrival,
        // not in the order saved. Entries not reached yet have an empty nick.
        if (static_cast<int>(slots_.size()) < n) slots_.resize(n);
        if (static_cast<int>(slotPids_.size()) < n) slotPids_.resize(n);
        // Never beyond the refresh's slots: a friend answered twice (saved by nickname and by
        // PID) cannot push the counter past the table.
        if (slotCounter_ < static_cast<int>(slots_.size())) {
            // Only the nickname is known now; applyStatus() fills in the rest. The slot has to
            // exist before the status request goes out, since a reading for a nickname without a
            // slot is dropped.
            slots_[slotCounter_] = OnlineStatusSlot{nick, {}, {}, {}, {}, {}, {}};
            slotPids_[slotCounter_] = stats.value(QStringLiteral("pid"));
            ++slotCounter_;
            // This friend's statistics came after the last list page, so the pass over all slots
            // in onRequestFinished() has already run without him.
            if (s_.settings.source == 2 && listDone_) applyServerListStatus(slotCounter_ - 1);
        }
        RequestOnlineStatus(nick, stats.value(QStringLiteral("pid")));
    }
    // Example: with three filled slots the controls return at the third row, even while status
    // requests are still out.
    if (s_.view.rowCount(kList) == n) setControlsEnabled(true);
}

// Source 0 asks by nickname and source 1 by PID. The tag carries the nickname in both cases,
// because that is how the answer finds its slot and row.
void PersonalLeaderboard::RequestOnlineStatus(const QString& nickname, const QString& pid) {
    RequestKind kind;
    QString subject;
    if (s_.settings.source == 0) {
        kind = RequestKind::GameMonitorPage;
        subject = nickname;
    } else if (s_.settings.source == 1) {
        kind = RequestKind::Bf2MonitorPage;
        subject = pid;
    } else {
        return;  // source 2 reads the server list once per refresh instead
    }
    try {
        s_.dispatcher.StartRequest(RequestUrl(s_.addresses, kind, subject), kind, UserAgentFor(kind),
                                   StatusTag(nickname, generation_));
        ++statusOutstanding_;
    } catch (const ConversionError& e) {
        s_.messages.showMessage(MessageType::Error, e.message());
    }
}

void PersonalLeaderboard::ShowGameMonitorStatus(const QString& page, const QString& tag) {
    if (!isCurrent(tag)) return;
    const QString nick = NicknameOfTag(tag);
    applyStatus(nick, ReadGameMonitorPage(page, nick));
}

void PersonalLeaderboard::ShowBf2MonitorStatus(const QString& page, const QString& tag) {
    if (!isCurrent(tag)) return;
    // A page that gives no reading changes nothing, so the row keeps the status word it has.
    if (const auto reading = ReadBf2MonitorLine(page)) applyStatus(NicknameOfTag(tag), *reading);
}

// The tag has the same form as a friend's, with the page number in place of the nickname: page 3
// of generation 7 is "3", the separator, "7". One isCurrent() therefore serves both.
void PersonalLeaderboard::requestServerListPage(int page) {
    const RequestKind kind = RequestKind::ServerListPage;
    try {
        s_.dispatcher.StartRequest(RequestUrl(s_.addresses, kind, QString::number(page)), kind, UserAgentFor(kind),
                                   QString::number(page) + kTagSeparator + QString::number(generation_));
        ++statusOutstanding_;
    } catch (const ConversionError& e) {
        s_.messages.showMessage(MessageType::Error, e.message());
    }
}

void PersonalLeaderboard::ShowServerListPage(const QByteArray& page, const QString& tag) {
    if (!isCurrent(tag)) return;
    if (auto servers = ParseServerListPage(page)) {
        // Pages are added in the order they arrive, which need not be their order in the list.
        listed_.insert(listed_.end(), servers->begin(), servers->end());
    } else {
        listPageSkipped_ = true;
    }
    // Page 1 tells how many pages there are; the others are asked for at once, at most 50.
    if (NicknameOfTag(tag) == QLatin1String("1")) {
        bool ok = false;
        const int total = s_.dispatcher.answerHeader("x-total-pages").toInt(&ok);
        // Without a numeric page count only page 1 is read. A count of 3 asks for pages 2 and 3.
        // They are counted while page 1 still is, so the status counter cannot reach 0 before the
        // last page is in.
        for (int p = 2; ok && p <= std::min(total, kMaxServerListPages); ++p) requestServerListPage(p);
    }
}

// Slots still waiting for their friend have an empty nick and are passed over.
void PersonalLeaderboard::applyServerListStatus(int index) {
    if (index < 0 || index >= static_cast<int>(slots_.size()) || slots_[index].nick.isEmpty()) return;
    MonitorReading reading = FindOnServerList(listed_, slotPids_[index], slots_[index].nick);
    // Not found, but part of the list could not be read: unknown rather than offline.
    if (reading.state == OnlineState::Offline && listPageSkipped_) reading.state = OnlineState::Unknown;
    applyStatus(slots_[index].nick, reading);
}

// Searches from the end, so the latest of several equal nicknames wins. An empty nickname is
// refused because it would match the slots not filled yet.
const OnlineStatusSlot* PersonalLeaderboard::SlotOf(const QString& nickname) const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
        if (it->nick == nickname && !nickname.isEmpty()) return &*it;
    }
    return nullptr;
}

const OnlineStatusSlot* PersonalLeaderboard::LastSlotOfRows(const QStringList& nicknames) const {
    const OnlineStatusSlot* last = nullptr;
    for (const QString& nick : nicknames) {
        // A nickname without a slot keeps the previous find: for A, B, X with no slot for X the
        // result is B's slot.
        if (const OnlineStatusSlot* slot = SlotOf(nick)) last = slot;
    }
    return last;
}

// The const_cast only reuses the const lookup; slots_ itself is not const in this method. The slot
// is overwritten as a whole, so server details of an earlier reading do not stay behind when the
// friend has gone offline.
void PersonalLeaderboard::applyStatus(const QString& nickname, const MonitorReading& reading) {
    // An answer for a nickname without a slot belongs to no friend of this refresh.
    auto* slot = const_cast<OnlineStatusSlot*>(SlotOf(nickname));
    if (!slot) return;
    slot->lastseen = reading.lastseen;
    slot->serverip = reading.serverip;
    slot->serverport = reading.serverport;
    slot->map = reading.map;
    slot->servername = reading.servername;
    slot->players = reading.players;

    // "N/A" remains for a state that is neither online nor offline, such as a friend missing from
    // a list that was read only in part.
    QString status = QStringLiteral("N/A");
    if (reading.state == OnlineState::Online) status = s_.language.msg(Msg::Online);
    else if (reading.state == OnlineState::Offline) status = s_.language.msg(Msg::Offline);
    // There is no break, because a friend saved by nickname and by PID has two rows and both need
    // the status.
    for (int row = 0; row < s_.view.rowCount(kList); ++row) {
        if (s_.view.cell(kList, row, kNickColumn) == nickname) s_.view.setCell(kList, row, kStatusColumn, status);
    }
    sortAndNumber();
}

bool PersonalLeaderboard::ApplyWatchedStatus(const QString& nickname, const MonitorReading& reading) {
    // During a refresh the rows and slots are still being built and its own answers set the
    // status, so a reading from outside is turned away.
    if (refreshRunning() || !SlotOf(nickname)) return false;
    applyStatus(nickname, reading);
    return true;
}

void PersonalLeaderboard::onRequestFinished(RequestKind kind, int httpStatus, const QString& extra) {
    const bool statistics = kind == RequestKind::FriendInfo || kind == RequestKind::FriendSearch;
    const bool list = kind == RequestKind::ServerListPage;
    const bool status = kind == RequestKind::GameMonitorPage || kind == RequestKind::Bf2MonitorPage || list;
    // Other kinds of request and completions of an older refresh must not lower the counters of
    // this one.
    if ((!statistics && !status) || !isCurrent(extra)) return;
    // With a page missing, a friend who is not found may be on it; applyServerListStatus() then
    // reports unknown instead of offline.
    if (list && httpStatus != 200) listPageSkipped_ = true;
    if (statistics && statsOutstanding_ > 0) {
        --statsOutstanding_;
        // This covers the refreshes in which friends not found or failed requests keep the list
        // from reaching its full number of rows.
        if (statsOutstanding_ == 0) setControlsEnabled(true);
    }
    if (status && statusOutstanding_ > 0) --statusOutstanding_;
    // With source 2 the list pages are the only status requests, so 0 means the last page has come
    // back. listDone_ keeps this pass from running twice.
    if (list && statusOutstanding_ == 0 && !listDone_) {
        // The whole list is in: every friend answered so far gets a status.
        listDone_ = true;
        for (int i = 0; i < slotCounter_; ++i) applyServerListStatus(i);
    }
    // Both counters are needed: with source 2 the list can be complete while statistics are still
    // out, and the other way round.
    if (statsOutstanding_ == 0 && statusOutstanding_ == 0) Q_EMIT refreshSettled();
}

bool PersonalLeaderboard::Add(const QString& text) {
    const auto& nicks = s_.settings.leaderboardNicks;
    if (text.isEmpty() || !nicks[9].isEmpty()) return false;
    for (const QString& slot : nicks) {
        // The comparison is exact, so "Bob" and "bob" can both be saved.
        if (slot == text) return false;
    }
    // The slots change in memory; the refresh writes them to the file.
    s_.config.changeUnsaved([&](Settings& s) {
        // Takes the first gap a deletion left: A, empty, C becomes A, D, C when D is added. The
        // break keeps the text from filling the other empty slots too.
        for (QString& slot : s.leaderboardNicks) {
            if (slot.isEmpty()) {
                slot = text;
                break;
            }
        }
    });
    RefreshPersonalLeaderboard();
    return true;
}

void PersonalLeaderboard::Delete(const QString& text) {
    if (text.isEmpty()) return;
    DeleteNicks({text});
}

void PersonalLeaderboard::DeleteNicks(const QStringList& nicknames) {
    s_.config.changeUnsaved([&](Settings& s) {
        for (const QString& nick : nicknames) {
            for (QString& slot : s.leaderboardNicks) {
                if (slot == nick) slot.clear();
            }
        }
    });
    // The refresh runs even when no slot matched. It also writes the emptied slots to the file, as
    // long as at least one slot is still filled.
    RefreshPersonalLeaderboard();
}

QString PersonalLeaderboard::NicknameOfRow(int row) const {
    if (row < 0 || row >= s_.view.rowCount(kList)) return QString();
    return s_.view.cell(kList, row, kNickColumn);
}

void PersonalLeaderboard::RenameStatusWords(const LanguageTables& before) {
    for (int row = 0; row < s_.view.rowCount(kList); ++row) {
        const QString shown = s_.view.cell(kList, row, kStatusColumn);
        for (Msg word : {Msg::Loading, Msg::Online, Msg::Offline}) {
            // A word that is empty in the old language is skipped, or it would match an empty
            // cell. "N/A" is not among the words and stays as it is.
            if (!before.msg(word).isEmpty() && shown == before.msg(word)) {
                s_.view.setCell(kList, row, kStatusColumn, s_.language.msg(word));
                break;
            }
        }
    }
}

bool PersonalLeaderboard::OnlineEntriesVisible(int row) const {
    if (row < 0 || row >= s_.view.rowCount(kList)) return false;
    // The cell is compared with the word of the language loaded now. After a language change
    // RenameStatusWords() has to run first, or an old "Loading..." would count as a status that
    // has arrived.
    return s_.settings.onlinestatus && s_.view.cell(kList, row, kStatusColumn) != s_.language.msg(Msg::Loading);
}

}  // namespace kelmora
