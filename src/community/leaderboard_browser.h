#pragma once
// The statistics service's leaderboards, page by page: every list the service keeps (the four
// score lists, the rising stars, each kit, vehicle and weapon), twenty players a page, and the
// page holding a given player. One LeaderboardBrowser serves one window: it runs one request at
// a time, and a new page or search drops whatever the one before it would still have answered.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "service/request_task.h"

namespace kelmora {

struct Settings;
struct ServiceAddresses;

enum class LeaderboardType { Score, RisingStar, Kit, Vehicle, Weapon };

// The figures a list can carry besides position, player, rank and country.
enum class LeaderboardFigure { Score, Kills, Deaths, Time, Accuracy };

struct LeaderboardCategory {
    LeaderboardType type = LeaderboardType::Score;
    // Score: 0 overall, 1 commander, 2 team, 3 combat; kit 0..6, vehicle 0..6, weapon 0..8 (the
    // indexes of the detail tables); always 0 for the rising stars.
    int id = 0;

    bool valid() const;
    // Kit, vehicle and weapon lists: one of several, told apart by the id.
    bool numbered() const;
    // The request's "type" and "id" values ("score" and "overall", "kit" and "3"; the rising
    // stars send no id).
    QString typeParameter() const;
    QString idParameter() const;
    // The command-line name: overall, commander, team, combat, risingstar, kit, vehicle, weapon.
    QString name() const;
    // The figure columns of the list, in the order they are shown.
    QList<LeaderboardFigure> figures() const;
    // The category of a command-line name and ID (ignored for the score lists and the rising
    // stars); nullopt for an unknown name or an ID outside the list's range.
    static std::optional<LeaderboardCategory> FromName(const QString& name, int id);

    bool operator==(const LeaderboardCategory&) const = default;
};

// How many lists a type has (4 score lists, 1, 7 kits, 7 vehicles, 9 weapons).
int LeaderboardIdCount(LeaderboardType type);
// Every list, score lists first, then rising stars, kits, vehicles and weapons.
QList<LeaderboardCategory> AllLeaderboardCategories();
// The JSON key of a figure ("score", "kills", "deaths", "time", "accuracy").
QString LeaderboardFigureKey(LeaderboardFigure figure);

inline constexpr int kLeaderboardPageSize = 20;

struct LeaderboardRow {
    qint64 position = 0;
    QString pid;
    QString nick;
    int rank = 0;  // 0..21
    QString country;
    // Only the figures the answer carried are set.
    std::optional<qint64> score, kills, deaths;
    std::optional<qint64> time;  // seconds
    std::optional<double> accuracy;  // percent

    // The figure as a number, for sorting and showing; nullopt when the answer lacked it.
    std::optional<double> figure(LeaderboardFigure f) const;
};

struct LeaderboardPage {
    LeaderboardCategory category;
    int page = 1;   // 1-based
    int pages = 1;  // at least 1: an empty list is one empty page
    qint64 total = 0;  // players in the list
    qint64 asof = 0;   // the service's time of the list (Unix seconds; 0 when not sent)
    QList<LeaderboardRow> rows;
    int highlight = -1;  // index of the row of the player searched for, -1 when none
};

enum class LeaderboardError {
    None,
    Request,        // no answer, or an HTTP error status (status, detail)
    Rejected,       // the service answered with its error marker (detail: its text)
    Unreadable,     // the answer is not a leaderboard (detail: what could not be read)
    PlayerNotFound, // no player of that nickname or PID
    NotInCategory,  // the player exists but is not in this list
};

struct LeaderboardResult {
    LeaderboardError error = LeaderboardError::None;
    int status = 0;  // HTTP status of a failed request (0: no answer)
    QString detail;
    QString player;  // the nickname or PID a search asked for
    LeaderboardPage page;  // category and page asked for; rows only on success
    bool ok() const { return error == LeaderboardError::None; }
};

// The first position of a page and the page holding a position (both 1-based).
qint64 FirstPositionOfPage(int page);
int PageOfPosition(qint64 position);

// The request for a page of the list, and for the player's own row in it with the 19 rows
// before and after it (which hold the whole page of the player, if the service sends them).
QString LeaderboardPageUrl(const ServiceAddresses& addresses, const LeaderboardCategory& category, int page);
QString LeaderboardPlaceUrl(const ServiceAddresses& addresses, const LeaderboardCategory& category, const QString& pid);
// The page holding the player `pid` cut from the answer to LeaderboardPlaceUrl, with
// `highlight` on his row; nullopt when the answer lacks the player or any row of his page.
std::optional<LeaderboardPage> PageAroundPlace(const LeaderboardPage& place, const QString& pid);

// Reads a leaderboard answer into `page` (whose category and page number the caller has set):
// the block holding "size" and "asof", then the block of players, every value found by its
// column name (letter case ignored), so columns may come in any order; the deaths column is
// read under "deathsby" and under the misspelling "detahsby" some services send. An empty list
// (a header without rows) is a page without rows. Returns the error and sets `detail`.
LeaderboardError ReadLeaderboardAnswer(const QString& answer, LeaderboardPage& page, QString& detail);

class LeaderboardBrowser : public QObject {
    Q_OBJECT
public:
    // `settings` (proxy, time-out) and `addresses` are read at every request; both outlive the
    // browser.
    LeaderboardBrowser(const Settings& settings, const ServiceAddresses& addresses, QObject* parent = nullptr);
    ~LeaderboardBrowser() override;

    // Asks for page `page` (1-based; less than 1 counts as 1) of the list. One round trip.
    void showPage(const LeaderboardCategory& category, int page);
    // Asks for the page holding the player: a PID (digits only) asks for the player's own row
    // and its neighbours, which hold his page when the service sends them (one round trip;
    // otherwise the page is asked for next); a nickname is searched for before that (one
    // more round trip). The page arrives with `highlight` on the player's row.
    void findPlayer(const LeaderboardCategory& category, const QString& nickOrPid);
    // Drops the request running: nothing more is reported for it.
    void cancel();
    bool busy() const { return !task_.isNull(); }

Q_SIGNALS:
    // Once for every showPage or findPlayer that is not replaced or cancelled before it ends.
    void finished(const kelmora::LeaderboardResult& result);

private:
    using Step = std::function<void(const RequestResult&)>;
    void send(const QString& url, Step step);
    void askPlace(const QString& pid);
    void askPage(int page, const QString& highlightPid);
    void fail(LeaderboardError error, const QString& detail, int status = 0);

    const Settings& settings_;
    const ServiceAddresses& addresses_;
    QPointer<RequestTask> task_;  // the one request running
    LeaderboardResult pending_;   // what the running request is for
    int ticket_ = 0;              // counts the requests replaced or cancelled
};

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::LeaderboardResult)
