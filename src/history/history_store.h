#pragma once
// The lookup history: every completed lookup kept in an SQLite file (history.sqlite in the
// program folder), read back for the history window, the offline view and kelmora-cli.
//
// One connection per store, used on the thread that opened it. The file runs in WAL mode
// with a busy time-out, and every write is one transaction that starts by taking the write
// lock, so the window and kelmora-cli can store at the same time without losing a lookup.
// The schema carries its version (PRAGMA user_version) and is migrated step by step.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/named_texts.h"

#include "history/stored_lookup.h"
#include "stats/known_players.h"

class QSqlDatabase;
class QSqlQuery;

namespace kelmora {

class Clock;

class HistoryStore : public KnownPlayers {
public:
    static constexpr int kSchemaVersion = 4;

    // `path` is the database file; nothing is opened yet. `clock` dates the name of a damaged
    // file set aside and must outlive the store.
    HistoryStore(QString path, const Clock& clock);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    struct OpenResult {
        bool ok = false;
        // Set when a damaged file was renamed aside and a new one created: the file's full
        // path and the full path it was renamed to.
        QString damagedFile;
        QString asideFile;
        QString error;  // why the store could not be opened (ok is false)
        // An older file was upgraded, which left the space of the moved data free, and the
        // file was compacted to give it back. False on every later open, and when compacting
        // failed (the file then keeps its size; no data is lost).
        bool compacted = false;

        // The message naming both files of a file set aside, in the words of `pattern` (%1 the
        // damaged file, %2 its new name); empty when nothing was set aside.
        QString setAside(const QString& pattern = EnglishText(Txt::HistorySetAside)) const {
            return asideFile.isEmpty() ? QString() : pattern.arg(damagedFile, asideFile);
        }
    };
    // Opens or creates the file and brings its schema up to date. A file that is no database
    // or whose schema cannot be read is renamed to "<name>.damaged-<time>" and a new one made.
    OpenResult open();
    bool isOpen() const { return open_; }
    const QString& path() const { return path_; }

    struct StoreResult {
        enum class Outcome { Stored, Unchanged, Failed };
        Outcome outcome = Outcome::Failed;
        qint64 id = 0;  // the new row (Stored)
        QString error;  // Failed
    };
    // Stores one lookup in one transaction, unless its answers equal the last stored ones of
    // the same player at the same service. With keepDays > 0 that player's lookups older than
    // keepDays before `lookup.lookedUp` are removed in the same transaction.
    StoreResult store(const StoredLookup& lookup, int keepDays = 0);

    // The player's lookups, oldest first, with figures; answers only when asked for.
    // An empty service matches every service; an invalid `since` means all.
    std::vector<StoredLookup> lookups(const QString& pid, const QString& service = QString(),
                                      const QDateTime& since = QDateTime(), bool withAnswers = false) const;
    // The same lookups as lookups() without answers, only their ids, times and figures: what
    // the history list and charts read.
    std::vector<FigureRow> figureRows(const QString& pid, const QString& service = QString(),
                                      const QDateTime& since = QDateTime()) const;
    // One lookup with its answers.
    std::optional<StoredLookup> lookup(qint64 id) const;
    // The newest lookup of a player (with answers).
    std::optional<StoredLookup> latest(const QString& pid, const QString& service = QString()) const;
    // The PID a nickname or PID names: digits are a PID when stored; otherwise the player
    // whose most recent stored nickname equals `text` (letter case ignored). Empty if none.
    QString findPid(const QString& text) const;
    // The PID of the most recent lookup stored under exactly `nickname` at `service`.
    QString knownPid(const QString& nickname, const QString& service) const override;
    // Removes every stored lookup. False (with lastError) on failure.
    bool clear();

    QString lastError() const { return lastError_; }

    // How long a write waits for another process's lock before it retries, and how often.
    int busyTimeoutMs = 5000;
    int busyRetries = 5;
    // Runs just before an upgraded file is compacted (tests take a lock here).
    std::function<void()> beforeCompacting;

private:
    bool openConnection();
    void closeConnection();
    // `upgraded` tells whether an existing file of an older version was brought up to date.
    bool migrate(bool& upgraded);
    bool compactAfterUpgrade();
    // Fills answers_v4 with the compressed answers of the answers table (an upgrade step).
    bool compressAnswers(QSqlDatabase& db);
    QString stateHash(const StoredAnswers& answers) const;
    // Stores the answers of lookup `id`, compressed against an earlier lookup of the same
    // player where one can serve; in the running transaction, through `q`.
    bool insertAnswers(QSqlQuery& q, qint64 id, const StoredLookup& lookup);
    // Compresses anew the answers of the player's lookups from `oldest` on that were
    // compressed against a lookup older than that, which is about to be removed.
    bool rebaseBeforeDelete(QSqlQuery& q, const QString& pid, const QString& service, qint64 oldest);

    QString path_;
    const Clock& clock_;
    QString connection_;
    bool open_ = false;
    mutable QString lastError_;
};

}  // namespace kelmora
