#pragma once
// The personal leaderboard: up to ten saved friends (nickname or PID), refreshed with all
// their statistics requests in flight at once, ranked by score, each friend's online status
// from a server-monitor site, and the slots the server information window and the join read.
//
// Every refresh has a generation number that travels with its requests; answers of an older
// refresh that arrive during a newer one are dropped, so they can neither add rows nor take
// the new refresh's status slots. The controls that change the list are enabled again once
// the list is complete, a statistics answer was rejected, or no statistics request of the
// refresh is outstanding any more (a friend not found, a failed request).
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "community/online_status.h"
#include "community/server_list.h"
#include "service/request.h"

namespace kelmora {

class Config;
struct LanguageTables;
struct Settings;
struct ServiceAddresses;
class ViewModel;
struct MainState;
struct SortState;
class RequestDispatcher;
class RequestFeedback;
class MessageSink;

// What the controller works with; they outlive it.
struct LeaderboardParts {
    Config& config;
    const Settings& settings;
    const ServiceAddresses& addresses;
    const LanguageTables& language;
    ViewModel& view;
    MainState& state;
    SortState& sort;
    RequestDispatcher& dispatcher;
    RequestFeedback& requestFeedback;
    MessageSink& messages;
};

class PersonalLeaderboard : public QObject {
    Q_OBJECT
public:
    static const QString kList;  // "LV_personalleaderboard"
    // The controls disabled while a refresh is incomplete.
    static const QStringList kControls;

    explicit PersonalLeaderboard(LeaderboardParts parts, QObject* parent = nullptr);

    // Clears the list and, when a slot is filled, writes the ten slots to Settings.ini and
    // sends one request per filled slot.
    void RefreshPersonalLeaderboard();
    // SBu_leadaddClick: stores `text` in the first empty slot and refreshes, unless it is
    // empty, already saved (exact) or slot 10 is filled. True when it was stored.
    bool Add(const QString& text);
    // SBu_leaddelClick: empties every slot equal to `text`, then refreshes.
    void Delete(const QString& text);
    // MI_DeleteNickClick: empties every slot equal to one of the rows' nicknames, then refreshes.
    void DeleteNicks(const QStringList& nicknames);

    // The nickname cell of a row; empty for a row that does not exist.
    QString NicknameOfRow(int row) const;
    // Whether the pop-up menu shows "Join Server" and "Server Info" for a row: online status
    // on and the row's status has arrived.
    bool OnlineEntriesVisible(int row) const;

    // After a language change: the status words shown in the words of `before` ("Loading...",
    // "Online", "Offline") in those of the language loaded now.
    void RenameStatusWords(const LanguageTables& before);

    // The online-status slots of the current refresh and the slot of a nickname (the last
    // whose nick equals it exactly); nullptr when no slot has that nickname.
    const std::vector<OnlineStatusSlot>& OnlineStatusSlots() const { return slots_; }
    const OnlineStatusSlot* SlotOf(const QString& nickname) const;
    // For rows with these nicknames in order, every slot of each nickname in turn: the last
    // one met (what the server information window and the join take); nullptr when none.
    const OnlineStatusSlot* LastSlotOfRows(const QStringList& nicknames) const;
    // The PID of each slot's friend, in the order of OnlineStatusSlots().
    const std::vector<QString>& SlotPids() const { return slotPids_; }

    // A refresh of the list is under way: some of its requests are still out.
    bool refreshRunning() const { return statsOutstanding_ > 0 || statusOutstanding_ > 0; }
    // A reading of the friends' watch: the friend's slot and row status as a refresh would set
    // them. Nothing changes while a refresh of the list itself runs (false then), nor for a
    // nickname without a slot.
    bool ApplyWatchedStatus(const QString& nickname, const MonitorReading& reading);

    // Completion handlers (public for tests). `tag` is the generation the request was sent with.
    void ResolveLeaderboardNick(const QString& body, const QString& tag);
    void ShowLeaderboardEntry(const QString& body, const QString& tag);
    void ShowGameMonitorStatus(const QString& page, const QString& tag);
    void ShowBf2MonitorStatus(const QString& page, const QString& tag);
    // A page of the live server list (source 2); page 1 tells how many follow.
    void ShowServerListPage(const QByteArray& page, const QString& tag);

    int generation() const { return generation_; }
    // The text a status request of `generation` for `nickname` carries back to its handler.
    static QString StatusTag(const QString& nickname, int generation);
    // Statistics and status requests of the current refresh not yet answered.
    int statisticsOutstanding() const { return statsOutstanding_; }
    int statusOutstanding() const { return statusOutstanding_; }

Q_SIGNALS:
    // Every request of the current refresh, statistics and status, has come back.
    void refreshSettled();

private:
    void sendStatistics(RequestKind kind, const QString& subject);
    void RequestOnlineStatus(const QString& nickname, const QString& pid);
    void onRequestFinished(RequestKind kind, int status, const QString& extra);
    void applyStatus(const QString& nickname, const MonitorReading& reading);
    void sortAndNumber();
    void setControlsEnabled(bool enabled);
    int filledSlots() const;
    bool isCurrent(const QString& tag) const;
    void requestServerListPage(int page);
    // Status of slot `index` from the server list read so far.
    void applyServerListStatus(int index);

    LeaderboardParts s_;
    std::vector<OnlineStatusSlot> slots_;
    std::vector<QString> slotPids_;  // the PID of each slot's friend, for the server list
    std::vector<ListedServer> listed_;  // the live server list of this refresh
    bool listDone_ = false;
    bool listPageSkipped_ = false;
    int slotCounter_ = 0;
    int generation_ = 0;
    int statsOutstanding_ = 0;
    int statusOutstanding_ = 0;
};

}  // namespace kelmora
