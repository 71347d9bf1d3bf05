/*
 * Reads at intervals which friends are online and reports those who came online. The timer calls
 * Poll, which starts a refresh when nextDueMs_ is reached; the requests of a refresh are counted
 * in outstanding_, and finish() runs when that count is back at zero. Each reading goes through
 * take(), which compares it with the last known state before storing it. A run of failed refreshes
 * is counted in failures_ and decides the wait before the next one.
 */
#include "community/friend_watch.h"

#include <algorithm>

#include "common/clock.h"
#include "common/conversion.h"
#include "common/helpers.h"
#include "common/settings.h"
#include "community/leaderboard.h"
#include "service/proxy_choice.h"
#include "service/request.h"
#include "service/request_task.h"

namespace kelmora {

namespace {

constexpr int kGameMonitorSource = 0;
constexpr int kBf2MonitorSource = 1;
constexpr int kServerListSource = 2;

FriendOnline WhereOf(const QString& nick, const MonitorReading& r) {
    return FriendOnline{nick, r.servername, r.serverip, r.serverport, r.map, r.players};
}

}  // namespace

FriendWatch::FriendWatch(FriendWatchParts parts, QObject* parent) : QObject(parent), p_(parts) {
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
}

// The request tasks are created without a parent, so they have to be deleted here.
FriendWatch::~FriendWatch() { stop(); }

bool FriendWatch::enabled() const {
    const int source = p_.settings.source;
    // A source outside 0 to 2 turns the watch off, whatever the other settings say.
    return p_.settings.watch && p_.settings.onlinestatus && source >= kGameMonitorSource && source <= kServerListSource;
}

int FriendWatch::intervalMinutes() const { return std::max(1, p_.settings.watchMinutes); }

int FriendWatch::backOffMinutes() const {
    if (failures_ <= 0) return 0;
    // 2, 4, 8, 16, then 30 for every further failure.
    const int shift = std::min(failures_, 5);
    // The shift stops at 5: three failures give 8 minutes, while five or more give 32, cut to 30.
    return std::min(1 << shift, kMaxBackOffMinutes);
}

// Can be called repeatedly. A running watch gets a new due time only when its last refresh did not
// fail, so a change of settings does not shorten the wait after a failure.
void FriendWatch::applySettings() {
    if (!enabled()) {
        stop();
        return;
    }
    const qint64 now = p_.clock.elapsedMs();
    if (!active_) {
        active_ = true;
        // Switching the watch off and on does not get round the minimum gap: with the last start
        // at 100000 ms and the watch on again at 130000 ms, the next refresh is due at 160000 ms.
        nextDueMs_ = lastStartMs_ < 0 ? now : std::max(now, lastStartMs_ + kMinGapMs);
    } else if (failures_ == 0 && lastStartMs_ >= 0) {
        // A new interval counts from the last refresh.
        nextDueMs_ = std::max(lastStartMs_ + intervalMinutes() * kMinuteMs, lastStartMs_ + kMinGapMs);
    }
    timer_.start(p_.clock.timerIntervalMs(kPollMs));
}

// lastStartMs_, failures_ and notifiedMs_ are left alone, so a restarted watch still keeps the
// minimum gap and the hour between two reports of a friend.
void FriendWatch::stop() {
    active_ = false;
    timer_.stop();
    // Deleting a task aborts its transfer: nothing of it is reported any more.
    for (RequestTask* task : tasks_) delete task;
    tasks_.clear();
    outstanding_ = 0;
    // A watch started again takes its first readings afresh: whoever is online then is not new.
    known_.clear();
    where_.clear();
}

bool FriendWatch::Poll() {
    if (!active_) return false;
    const qint64 now = p_.clock.elapsedMs();
    if (now < nextDueMs_) return false;
    if (busy()) {
        // The previous refresh is still out: this tick is dropped, the next one comes an
        // interval later.
        ++skipped_;
        nextDueMs_ = now + intervalMinutes() * kMinuteMs;
        return false;
    }
    startRefresh();
    return true;
}

void FriendWatch::startRefresh() {
    const qint64 now = p_.clock.elapsedMs();
    lastStartMs_ = now;
    // Set before the check for an empty friends' list, so a watch without friends asks for them
    // again an interval later and not at every poll.
    nextDueMs_ = now + std::max<qint64>(intervalMinutes() * kMinuteMs, kMinGapMs);
    watched_ = friends ? friends() : std::vector<WatchedFriend>{};
    order_.clear();
    // The same key take() stores under, the nickname or else the PID; onlineFriends() depends on
    // the two agreeing.
    for (const WatchedFriend& f : watched_) order_.push_back(f.nick.isEmpty() ? f.pid : f.nick);
    listed_.clear();
    readings_.clear();
    listIncomplete_ = false;
    failed_ = false;
    if (watched_.empty()) return;
    ++started_;

    const int source = p_.settings.source;
    if (source == kServerListSource) {
        requestListPage(1);
    } else {
        for (const WatchedFriend& f : watched_) {
            const QString subject = source == kGameMonitorSource ? f.nick : f.pid;
            if (subject.isEmpty()) continue;  // the site needs what this friend's slot lacks
            const RequestKind kind =
                source == kGameMonitorSource ? RequestKind::GameMonitorPage : RequestKind::Bf2MonitorPage;
            try {
                send(RequestUrl(p_.addresses, kind, subject), kind,
                     [this, f, source](const RequestResult& r) { onMonitorAnswer(f, source, r); });
            } catch (const ConversionError&) {
                // An address that cannot be built fails the refresh, but the other friends are
                // still asked for.
                failed_ = true;
            }
        }
    }
    // When no request went out, no answer will arrive to end the refresh, so it is ended here.
    if (outstanding_ == 0) finish();
}

void FriendWatch::send(const QString& url, RequestKind kind, std::function<void(const RequestResult&)> done) {
    auto* task = new RequestTask(RequestOptionsFor(url, kind, p_.settings));
    tasks_.push_back(task);
    ++outstanding_;
    connect(task, &RequestTask::finished, this, [this, task, done = std::move(done)](const RequestResult& r) {
        // The task leaves the list before its deletion is scheduled, so that stop() cannot delete
        // it a second time.
        tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), task), tasks_.end());
        task->deleteLater();
        // The handler runs while this request still counts. Page 1 of 3 asks for two more pages
        // here, taking the count from 1 to 3 before requestEnded lowers it to 2; the other way
        // round, the refresh would finish after page 1.
        done(r);
        requestEnded();
    });
    task->start();
}

void FriendWatch::requestListPage(int page) {
    const RequestKind kind = RequestKind::ServerListPage;
    send(RequestUrl(p_.addresses, kind, QString::number(page)), kind,
         [this, page](const RequestResult& r) { onListPage(page, r); });
}

void FriendWatch::onListPage(int page, const RequestResult& result) {
    if (!result.ok()) {
        failed_ = true;
        listIncomplete_ = true;
        return;
    }
    if (auto servers = ParseServerListPage(result.body.toUtf8())) {
        listed_.insert(listed_.end(), servers->begin(), servers->end());
    } else {
        failed_ = true;
        listIncomplete_ = true;
    }
    // Page 1 tells how many pages there are; the others are asked for at once, at most 50.
    if (page == 1) {
        bool ok = false;
        const int total = result.header("x-total-pages").toInt(&ok);
        // A header that is not a number leaves ok false, and page 1 then stands as the whole list.
        for (int p = 2; ok && p <= std::min(total, kMaxServerListPages); ++p) requestListPage(p);
    }
}

void FriendWatch::onMonitorAnswer(const WatchedFriend& f, int source, const RequestResult& result) {
    if (!result.ok()) {
        failed_ = true;
        return;
    }
    if (source == kGameMonitorSource) {
        take(f.nick, ReadGameMonitorPage(result.body, f.nick));
    } else if (const auto reading = ReadBf2MonitorLine(result.body)) {
        // A line that gives no reading leaves the friend out of this refresh without making it a
        // failed one.
        take(f.nick.isEmpty() ? f.pid : f.nick, *reading);
    }
}

void FriendWatch::requestEnded() {
    if (outstanding_ > 0) --outstanding_;
    if (outstanding_ == 0) finish();
}

void FriendWatch::finish() {
    if (p_.settings.source == kServerListSource) {
        for (const WatchedFriend& f : watched_) {
            // Only a PID made of digits is passed on; otherwise the search has the nickname alone.
            MonitorReading reading = FindOnServerList(listed_, IsDigits(f.pid) ? f.pid : QString(), f.nick);
            // Not found while part of the list could not be read: unknown rather than offline.
            if (reading.state == OnlineState::Offline && listIncomplete_) reading.state = OnlineState::Unknown;
            take(f.nick.isEmpty() ? f.pid : f.nick, reading);
        }
    }

    const qint64 now = p_.clock.elapsedMs();
    if (failed_) {
        ++failures_;
        // Replaces the due time set at the start and counts from the end of the refresh: after a
        // second failure in a row the next one is due 4 minutes from now.
        nextDueMs_ = now + backOffMinutes() * kMinuteMs;
        if (failures_ == 1) Q_EMIT watchFailing(backOffMinutes());
    } else if (failures_ > 0) {
        failures_ = 0;
        Q_EMIT watchRecovered();
    }
    // Moved out of the member first, because a slot that starts another refresh would clear
    // readings_ while the signal is still handing it over.
    const std::vector<FriendReading> readings = std::move(readings_);
    readings_.clear();
    Q_EMIT refreshed(readings);
}

void FriendWatch::take(const QString& nick, const MonitorReading& reading) {
    if (nick.isEmpty()) return;
    readings_.push_back(FriendReading{nick, reading});
    if (reading.state == OnlineState::Unknown) return;  // keeps what was known before

    const auto before = known_.constFind(nick);
    // Has to be worked out before the insert below overwrites the old state. A friend without an
    // entry counts as not offline, which keeps the first reading silent.
    const bool wasOffline = before != known_.constEnd() && *before == OnlineState::Offline;
    known_.insert(nick, reading.state);
    if (reading.state != OnlineState::Online) {
        where_.remove(nick);
        return;
    }
    const FriendOnline online = WhereOf(nick, reading);
    where_.insert(nick, online);
    // The state is stored by now even with Notify off, so switching it on later does not report
    // friends who were already online.
    if (!wasOffline || !p_.settings.notify) return;
    const qint64 now = p_.clock.elapsedMs();
    const auto last = notifiedMs_.constFind(nick);
    // A friend reported at minute 0 who leaves and is back at minute 40 is not reported again; one
    // back at minute 70 is.
    if (last != notifiedMs_.constEnd() && now - *last < kRenotifyMs) return;
    notifiedMs_.insert(nick, now);
    Q_EMIT friendCameOnline(online);
}

std::vector<FriendOnline> FriendWatch::onlineFriends() const {
    std::vector<FriendOnline> out;
    // Walks order_ because the hash has no order; a friend taken off the list drops out with the
    // next refresh, even if where_ still holds an entry.
    for (const QString& nick : order_) {
        const auto it = where_.constFind(nick);
        if (it != where_.constEnd()) out.push_back(*it);
    }
    return out;
}

std::vector<WatchedFriend> FriendsToWatch(const PersonalLeaderboard& board, const Settings& settings) {
    std::vector<WatchedFriend> out;
    const auto& boardSlots = board.OnlineStatusSlots();
    const auto& pids = board.SlotPids();
    // The PID list may be shorter than the slots; a friend beyond its end gets an empty PID.
    for (size_t i = 0; i < boardSlots.size(); ++i)
        if (!boardSlots[i].nick.isEmpty()) out.push_back({boardSlots[i].nick, i < pids.size() ? pids[i] : QString()});
    if (!out.empty()) return out;
    for (const QString& slot : settings.leaderboardNicks) {
        if (slot.isEmpty()) continue;
        // A slot made of digits alone is taken as a PID, anything else as a nickname.
        out.push_back(IsDigits(slot) ? WatchedFriend{QString(), slot} : WatchedFriend{slot, QString()});
    }
    return out;
}

}  // namespace kelmora
