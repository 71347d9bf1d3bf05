#include "history/history_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "history/answer_packing.h"
#include "history/history_sql.h"

namespace kelmora {

using history_sql::BindFigures;
using history_sql::IsDamage;

bool HistoryStore::compressAnswers(QSqlDatabase& db) {
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // Each player's lookups in the order they were made, so each base is the oldest of its run.
    if (!rows.exec(QStringLiteral(
            "SELECT a.lookup_id, a.main, a.rank, a.map, a.awards, a.unlocks, l.pid, l.service FROM answers a "
            "LEFT JOIN lookups l ON l.id = a.lookup_id ORDER BY l.pid, l.service, l.looked_up, a.lookup_id"))) {
        lastError_ = rows.lastError().text();
        return false;
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO answers_v4 (lookup_id, base_id, packed) VALUES (:id, :base, :packed)"));
    QString player;
    qint64 base = 0;
    QByteArray basePacked;
    int onBase = 0;
    while (rows.next()) {
        const StoredAnswers answers{rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString(),
                                    rows.value(4).toString(), rows.value(5).toString()};
        const QByteArray packed = PackAnswers(answers);
        const QString thisPlayer = rows.value(6).toString() + u'\x1f' + rows.value(7).toString();
        const qint64 id = rows.value(0).toLongLong();
        const bool onOwn = rows.value(6).isNull() || thisPlayer != player || onBase >= kLookupsPerBase - 1;
        if (onOwn) {
            player = thisPlayer;
            base = id;
            basePacked = packed;
            onBase = 0;
        } else {
            ++onBase;
        }
        insert.bindValue(QStringLiteral(":id"), id);
        insert.bindValue(QStringLiteral(":base"), onOwn ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(base));
        insert.bindValue(QStringLiteral(":packed"), Deflate(packed, onOwn ? QByteArray() : basePacked));
        if (!insert.exec()) {
            lastError_ = insert.lastError().text();
            return false;
        }
    }
    return true;
}

bool HistoryStore::compactAfterUpgrade() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // Only a file with free pages is worth rewriting.
    if (!q.exec(QStringLiteral("PRAGMA freelist_count")) || !q.next() || q.value(0).toLongLong() == 0)
        return false;
    q.finish();
    if (beforeCompacting) beforeCompacting();
    // VACUUM rewrites the file in a transaction of its own: when it fails (another process
    // holds the lock, the disk is full) the file stays as it was, only larger than needed.
    if (!q.exec(QStringLiteral("VACUUM"))) return false;
    q.finish();
    // In WAL mode the rewritten pages sit in the log until a checkpoint; taking it now gives
    // the space back at once. A reader of another process may keep it from finishing, which
    // only postpones that to a later checkpoint.
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

bool HistoryStore::migrate(bool& upgraded) {
    upgraded = false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        lastError_ = (IsDamage(q.lastError()) ? QStringLiteral("damaged: ") : QString()) + q.lastError().text();
        return false;
    }
    int version = q.value(0).toInt();
    const int startVersion = version;
    q.finish();
    if (version > kSchemaVersion) {
        lastError_ = QStringLiteral("%1 was written by a newer Kelmora (history version %2)").arg(path_).arg(version);
        return false;
    }

    auto run = [&](const QStringList& statements) {
        for (const QString& s : statements) {
            if (!q.exec(s)) {
                lastError_ = q.lastError().text();
                return false;
            }
        }
        return true;
    };

    while (version < kSchemaVersion) {
        if (!db.transaction()) {
            lastError_ = db.lastError().text();
            return false;
        }
        bool ok = false;
        switch (version) {
        case 0:
            ok = run({QStringLiteral("CREATE TABLE lookups (id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
                                     "pid TEXT NOT NULL, nick TEXT NOT NULL, asof INTEGER NOT NULL, "
                                     "looked_up INTEGER NOT NULL, main TEXT NOT NULL, rank TEXT NOT NULL, "
                                     "map TEXT NOT NULL, awards TEXT NOT NULL, unlocks TEXT NOT NULL)"),
                      QStringLiteral("PRAGMA user_version=1")});
            break;
        case 1: {
            // The figures the list and charts read, and a hash of the player's state to see
            // at once whether a lookup brings anything new; both computed from the answers.
            ok = run({QStringLiteral("ALTER TABLE lookups ADD COLUMN state_hash TEXT NOT NULL DEFAULT ''"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN score INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN player_rank INTEGER NOT NULL DEFAULT -1"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN kills INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN deaths INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN spm REAL NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN accuracy REAL NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN seconds INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("ALTER TABLE lookups ADD COLUMN awards_count INTEGER NOT NULL DEFAULT 0"),
                      QStringLiteral("CREATE INDEX lookups_player ON lookups (pid, service, looked_up)")});
            if (!ok) break;
            QSqlQuery rows(db);
            rows.setForwardOnly(true);
            if (!rows.exec(QStringLiteral("SELECT id, main, rank, map, awards, unlocks FROM lookups"))) {
                lastError_ = rows.lastError().text();
                ok = false;
                break;
            }
            QSqlQuery update(db);
            update.prepare(QStringLiteral(
                "UPDATE lookups SET state_hash=:state_hash, score=:score, player_rank=:player_rank, kills=:kills, "
                "deaths=:deaths, spm=:spm, accuracy=:accuracy, seconds=:seconds, awards_count=:awards_count "
                "WHERE id=:id"));
            while (ok && rows.next()) {
                const StoredAnswers a{rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString(),
                                      rows.value(4).toString(), rows.value(5).toString()};
                update.bindValue(QStringLiteral(":state_hash"), stateHash(a));
                BindFigures(update, ComputeFigures(a));
                update.bindValue(QStringLiteral(":id"), rows.value(0));
                if (!update.exec()) {
                    lastError_ = update.lastError().text();
                    ok = false;
                }
            }
            if (ok) ok = run({QStringLiteral("PRAGMA user_version=2")});
            break;
        }
        case 2:
            // The raw answers move to a table of their own: listing a player's lookups then
            // reads small rows of figures instead of stepping over five answers per lookup.
            // The lookups table is rebuilt without them; ids are kept.
            ok = run({QStringLiteral(
                          "CREATE TABLE lookups_v3 (id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
                          "pid TEXT NOT NULL, nick TEXT NOT NULL, asof INTEGER NOT NULL, looked_up INTEGER NOT NULL, "
                          "state_hash TEXT NOT NULL DEFAULT '', score INTEGER NOT NULL DEFAULT 0, "
                          "player_rank INTEGER NOT NULL DEFAULT -1, kills INTEGER NOT NULL DEFAULT 0, "
                          "deaths INTEGER NOT NULL DEFAULT 0, spm REAL NOT NULL DEFAULT 0, "
                          "accuracy REAL NOT NULL DEFAULT 0, seconds INTEGER NOT NULL DEFAULT 0, "
                          "awards_count INTEGER NOT NULL DEFAULT 0)"),
                      QStringLiteral("CREATE TABLE answers (lookup_id INTEGER PRIMARY KEY, main TEXT NOT NULL, "
                                     "rank TEXT NOT NULL, map TEXT NOT NULL, awards TEXT NOT NULL, "
                                     "unlocks TEXT NOT NULL)"),
                      QStringLiteral("INSERT INTO lookups_v3 (id, service, pid, nick, asof, looked_up, state_hash, "
                                     "score, player_rank, kills, deaths, spm, accuracy, seconds, awards_count) "
                                     "SELECT id, service, pid, nick, asof, looked_up, state_hash, score, player_rank, "
                                     "kills, deaths, spm, accuracy, seconds, awards_count FROM lookups"),
                      QStringLiteral("INSERT INTO answers (lookup_id, main, rank, map, awards, unlocks) "
                                     "SELECT id, main, rank, map, awards, unlocks FROM lookups"),
                      QStringLiteral("DROP TABLE lookups"),
                      QStringLiteral("ALTER TABLE lookups_v3 RENAME TO lookups"),
                      QStringLiteral("CREATE INDEX lookups_player ON lookups (pid, service, looked_up)"),
                      QStringLiteral("PRAGMA user_version=3")});
            break;
        case 3:
            // The answers are kept compressed (see answer_packing.h), and a nickname finds
            // its player through an index.
            ok = run({QStringLiteral("CREATE TABLE answers_v4 (lookup_id INTEGER PRIMARY KEY, base_id INTEGER, "
                                     "packed BLOB NOT NULL)")}) &&
                 compressAnswers(db) &&
                 run({QStringLiteral("DROP TABLE answers"), QStringLiteral("ALTER TABLE answers_v4 RENAME TO answers"),
                      QStringLiteral("CREATE INDEX answers_base ON answers (base_id) WHERE base_id IS NOT NULL"),
                      QStringLiteral("CREATE INDEX lookups_nick ON lookups (nick, service)"),
                      QStringLiteral("PRAGMA user_version=4")});
            break;
        }
        if (!ok) {
            db.rollback();
            return false;
        }
        if (!history_sql::Commit(db, lastError_)) return false;
        ++version;
    }
    // A file of version 0 is new: nothing was there to move.
    upgraded = startVersion > 0 && startVersion < kSchemaVersion;
    return true;
}


}  // namespace kelmora
