#pragma once
// What the history's source files share about SQLite: its result codes as the Qt driver
// reports them and the binding of the figures a lookup row carries.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "history/stored_lookup.h"

namespace kelmora::history_sql {

// SQLite's result codes as the Qt driver reports them (QSqlError::nativeErrorCode).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

inline int NativeCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    // Extended codes carry the primary code in their low byte.
    return ok ? (code & 0xff) : -1;
}

inline bool IsBusy(const QSqlError& e) {
    const int code = NativeCode(e);
    return code == kSqliteBusy || code == kSqliteLocked;
}

inline bool IsDamage(const QSqlError& e) {
    const int code = NativeCode(e);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// Commits the transaction; when that fails, notes why in `error` and rolls it back.
inline bool Commit(QSqlDatabase& db, QString& error) {
    if (db.commit()) return true;
    error = db.lastError().text();
    db.rollback();
    return false;
}

inline void BindFigures(QSqlQuery& q, const HistoryFigures& f) {
    q.bindValue(QStringLiteral(":score"), f.score);
    q.bindValue(QStringLiteral(":player_rank"), f.rank);
    q.bindValue(QStringLiteral(":kills"), f.kills);
    q.bindValue(QStringLiteral(":deaths"), f.deaths);
    q.bindValue(QStringLiteral(":spm"), f.spm);
    q.bindValue(QStringLiteral(":accuracy"), f.accuracy);
    q.bindValue(QStringLiteral(":seconds"), f.seconds);
    q.bindValue(QStringLiteral(":awards_count"), f.awards);
}

}  // namespace kelmora::history_sql
