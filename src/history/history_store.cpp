#include "history/history_store.h"

#include "common/clock.h"
#include "history/answer_packing.h"
#include "history/figure_reader.h"
#include "history/history_sql.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <atomic>

namespace kelmora {

namespace {

using history_sql::BindFigures;
using history_sql::IsBusy;
using history_sql::IsDamage;

// The columns every read of a lookup selects, in the order ReadRow expects them. The list and
// the charts read only the figures of `lookups`; the answers, thirty times their size, live in
// `answers` and are joined only when a lookup is shown again.
const char kRowColumns[] =
    "l.id, l.service, l.pid, l.nick, l.asof, l.looked_up, l.score, l.player_rank, l.kills, l.deaths, l.spm, "
    "l.accuracy, l.seconds, l.awards_count";
// The answers of a lookup and those of the lookup they were compressed against, if any.
const char kAnswerColumns[] = ", a.packed, b.packed";
const char kFromLookups[] = " FROM lookups l";
const char kFromLookupsWithAnswers[] =
    " FROM lookups l LEFT JOIN answers a ON a.lookup_id = l.id LEFT JOIN answers b ON b.lookup_id = a.base_id";

QString SelectRows(bool withAnswers) {
    return QStringLiteral("SELECT ") + QLatin1String(kRowColumns) +
           (withAnswers ? QLatin1String(kAnswerColumns) + QLatin1String(kFromLookupsWithAnswers)
                        : QLatin1String(kFromLookups));
}

StoredLookup ReadRow(const QSqlQuery& q, bool withAnswers) {
    StoredLookup l;
    l.id = q.value(0).toLongLong();
    l.service = q.value(1).toString();
    l.pid = q.value(2).toString();
    l.nick = q.value(3).toString();
    l.asof = q.value(4).toLongLong();
    l.lookedUp = QDateTime::fromSecsSinceEpoch(q.value(5).toLongLong(), Qt::UTC);
    l.figures.score = q.value(6).toLongLong();
    l.figures.rank = q.value(7).toInt();
    l.figures.kills = q.value(8).toLongLong();
    l.figures.deaths = q.value(9).toLongLong();
    l.figures.spm = q.value(10).toDouble();
    l.figures.accuracy = q.value(11).toDouble();
    l.figures.seconds = q.value(12).toLongLong();
    l.figures.awards = q.value(13).toInt();
    // A lookup whose answers cannot be read back keeps them empty, as one without answers.
    if (withAnswers) l.answers = ReadAnswers(q.value(14).toByteArray(), q.value(15).toByteArray()).value_or(StoredAnswers());
    return l;
}


std::atomic<int> connectionCounter{0};

}  // namespace

HistoryStore::HistoryStore(QString path, const Clock& clock)
    : path_(std::move(path)),
      clock_(clock),
      connection_(QStringLiteral("kelmora-history-%1").arg(++connectionCounter)) {}

HistoryStore::~HistoryStore() { closeConnection(); }

void HistoryStore::closeConnection() {
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
}

bool HistoryStore::openConnection() {
    closeConnection();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        lastError_ = db.lastError().text();
        return false;
    }
    open_ = true;
    return true;
}

HistoryStore::OpenResult HistoryStore::open() {
    OpenResult result;
    // The program folder of a first start (a new --home folder) may not exist yet when the
    // store opens, and SQLite makes no folders: without this no lookup of that run is kept.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool damaged = false;
        if (openConnection()) {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            QSqlQuery q(db);
            // Reading the schema is the first thing that touches the file's pages: a file
            // that is no database fails here.
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                damaged = IsDamage(q.lastError());
                lastError_ = q.lastError().text();
            } else {
                q.finish();
                if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() &&
                    q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                    // WAL is not possible on every file system; the default journal still
                    // keeps every transaction whole.
                }
                q.finish();
                // In WAL mode a commit without a sync of the log still survives the program
                // being killed; only a power cut may lose the last lookups, never the file.
                q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
                q.finish();
                bool upgraded = false;
                if (migrate(upgraded)) {
                    result.ok = true;
                    result.compacted = upgraded && compactAfterUpgrade();
                    return result;
                }
                damaged = lastError_.startsWith(QLatin1String("damaged: "));
            }
        }
        closeConnection();
        if (!damaged || attempt > 0) break;
        const QString aside = path_ + QStringLiteral(".damaged-") +
                              clock_.nowUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (!QFile::rename(path_, aside)) {
            lastError_ = QStringLiteral("%1 is damaged and could not be renamed to %2").arg(path_, aside);
            break;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const QString side = path_ + QLatin1String(suffix);
            if (QFile::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
        }
        result.damagedFile = QFileInfo(path_).absoluteFilePath();
        result.asideFile = QFileInfo(aside).absoluteFilePath();
    }
    result.error = lastError_;
    return result;
}

QString HistoryStore::stateHash(const StoredAnswers& a) const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString* answer : {&a.main, &a.rank, &a.map, &a.awards, &a.unlocks}) {
        hash.addData(WithoutAsOf(*answer).toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    }
    return QString::fromLatin1(hash.result().toHex());
}

HistoryStore::StoreResult HistoryStore::store(const StoredLookup& lookup, int keepDays) {
    StoreResult result;
    if (!open_) {
        result.error = lastError_.isEmpty() ? QStringLiteral("history not open") : lastError_;
        return result;
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const QString hash = stateHash(lookup.answers);
    const HistoryFigures figures = ComputeFigures(lookup.answers);
    const qint64 when = lookup.lookedUp.toSecsSinceEpoch();

    for (int attempt = 0; attempt <= busyRetries; ++attempt) {
        QSqlQuery q(db);
        QSqlError error;
        bool busy = false;
        // Take the write lock first, so the check for an unchanged state and the insert see
        // the same file even when another process stores at the same moment.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            error = q.lastError();
            busy = IsBusy(error);
        } else {
            bool ok = q.prepare(QStringLiteral(
                          "SELECT state_hash FROM lookups WHERE pid=:pid AND service=:service ORDER BY looked_up DESC, "
                          "id DESC LIMIT 1")) ;
            q.bindValue(QStringLiteral(":pid"), lookup.pid);
            q.bindValue(QStringLiteral(":service"), lookup.service);
            ok = ok && q.exec();
            bool unchanged = false;
            if (ok && q.next()) unchanged = q.value(0).toString() == hash;
            q.finish();
            if (ok && !unchanged) {
                ok = q.prepare(QStringLiteral(
                    "INSERT INTO lookups (service, pid, nick, asof, looked_up, state_hash, score, player_rank, kills, "
                    "deaths, spm, accuracy, seconds, awards_count) VALUES (:service, :pid, :nick, :asof, :looked_up, "
                    ":state_hash, :score, :player_rank, :kills, :deaths, :spm, :accuracy, :seconds, :awards_count)"));
                q.bindValue(QStringLiteral(":service"), lookup.service);
                q.bindValue(QStringLiteral(":pid"), lookup.pid);
                q.bindValue(QStringLiteral(":nick"), lookup.nick);
                q.bindValue(QStringLiteral(":asof"), lookup.asof);
                q.bindValue(QStringLiteral(":looked_up"), when);
                q.bindValue(QStringLiteral(":state_hash"), hash);
                BindFigures(q, figures);
                ok = ok && q.exec();
                if (ok) result.id = q.lastInsertId().toLongLong();
                ok = ok && insertAnswers(q, result.id, lookup);
            }
            if (ok && keepDays > 0) {
                // Lookups kept whose answers were compressed against one about to go are
                // compressed anew first; then the answers, found through their lookups.
                ok = rebaseBeforeDelete(q, lookup.pid, lookup.service, when - qint64(keepDays) * 86400);
                for (const char* sql :
                     {"DELETE FROM answers WHERE lookup_id IN (SELECT id FROM lookups WHERE pid=:pid AND "
                      "service=:service AND looked_up < :oldest)",
                      "DELETE FROM lookups WHERE pid=:pid AND service=:service AND looked_up < :oldest"}) {
                    ok = ok && q.prepare(QLatin1String(sql));
                    q.bindValue(QStringLiteral(":pid"), lookup.pid);
                    q.bindValue(QStringLiteral(":service"), lookup.service);
                    q.bindValue(QStringLiteral(":oldest"), when - qint64(keepDays) * 86400);
                    ok = ok && q.exec();
                }
            }
            if (ok) ok = q.exec(QStringLiteral("COMMIT"));
            if (ok) {
                result.outcome = unchanged ? StoreResult::Outcome::Unchanged : StoreResult::Outcome::Stored;
                if (unchanged) result.id = 0;
                return result;
            }
            error = q.lastError();
            busy = IsBusy(error);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
        if (!busy) {
            result.error = error.text();
            return result;
        }
        // Another process held the lock for the whole busy time-out: try again shortly.
        QThread::msleep(20 * (attempt + 1));
        result.error = error.text();
    }
    return result;
}

std::vector<StoredLookup> HistoryStore::lookups(const QString& pid, const QString& service, const QDateTime& since,
                                                bool withAnswers) const {
    std::vector<StoredLookup> out;
    if (!open_) return out;
    // The figures alone, as the list and the charts read them, take the quick way.
    if (!withAnswers) {
        if (auto rows = ReadFigureRows(path_, pid, service, since)) return std::move(*rows);
    }
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QString sql = SelectRows(withAnswers) + QStringLiteral(" WHERE l.pid=:pid");
    if (!service.isEmpty()) sql += QStringLiteral(" AND l.service=:service");
    if (since.isValid()) sql += QStringLiteral(" AND l.looked_up >= :since");
    sql += QStringLiteral(" ORDER BY l.looked_up, l.id");
    q.prepare(sql);
    q.bindValue(QStringLiteral(":pid"), pid);
    if (!service.isEmpty()) q.bindValue(QStringLiteral(":service"), service);
    if (since.isValid()) q.bindValue(QStringLiteral(":since"), since.toSecsSinceEpoch());
    if (!q.exec()) {
        lastError_ = q.lastError().text();
        return out;
    }
    while (q.next()) out.push_back(ReadRow(q, withAnswers));
    return out;
}

std::vector<FigureRow> HistoryStore::figureRows(const QString& pid, const QString& service,
                                                const QDateTime& since) const {
    if (!open_) return {};
    if (auto rows = ReadFigureOnlyRows(path_, pid, service, since)) return std::move(*rows);
    std::vector<FigureRow> out;
    for (const StoredLookup& l : lookups(pid, service, since)) out.push_back(ToFigureRow(l));
    return out;
}

std::optional<StoredLookup> HistoryStore::lookup(qint64 id) const {
    if (!open_) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(SelectRows(true) + QStringLiteral(" WHERE l.id=:id"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        lastError_ = q.lastError().text();
        return std::nullopt;
    }
    return ReadRow(q, true);
}

std::optional<StoredLookup> HistoryStore::latest(const QString& pid, const QString& service) const {
    if (!open_) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    QString sql = SelectRows(true) + QStringLiteral(" WHERE l.pid=:pid");
    if (!service.isEmpty()) sql += QStringLiteral(" AND l.service=:service");
    sql += QStringLiteral(" ORDER BY l.looked_up DESC, l.id DESC LIMIT 1");
    q.prepare(sql);
    q.bindValue(QStringLiteral(":pid"), pid);
    if (!service.isEmpty()) q.bindValue(QStringLiteral(":service"), service);
    if (!q.exec() || !q.next()) {
        lastError_ = q.lastError().text();
        return std::nullopt;
    }
    return ReadRow(q, true);
}

QString HistoryStore::findPid(const QString& text) const {
    if (!open_ || text.isEmpty()) return QString();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT pid FROM lookups WHERE pid=:text LIMIT 1"));
    q.bindValue(QStringLiteral(":text"), text);
    if (q.exec() && q.next()) return q.value(0).toString();
    // The most recent nickname of each player decides: a name given up and taken by someone
    // else later names the new holder.
    q.prepare(QStringLiteral("SELECT pid, nick FROM lookups ORDER BY looked_up DESC, id DESC"));
    if (!q.exec()) return QString();
    QStringList seen;
    while (q.next()) {
        const QString pid = q.value(0).toString();
        if (seen.contains(pid)) continue;
        seen.append(pid);
        if (q.value(1).toString().compare(text, Qt::CaseInsensitive) == 0) return pid;
    }
    return QString();
}

bool HistoryStore::clear() {
    if (!open_) return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) {
        lastError_ = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    for (const char* sql : {"DELETE FROM answers", "DELETE FROM lookups"}) {
        if (!q.exec(QLatin1String(sql))) {
            lastError_ = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    if (!history_sql::Commit(db, lastError_)) return false;
    return true;
}

}  // namespace kelmora
