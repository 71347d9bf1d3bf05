#include "history/figure_reader.h"

#include <sqlite3.h>

#include <cstring>

namespace kelmora {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// Closes what it holds when it goes.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    ~Connection() {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

// The column's text as a QString, the one of the row before when it is the same.
const QString& Text(sqlite3_stmt* s, int column, QByteArray& lastBytes, QString& last) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    if (size != lastBytes.size() || (size > 0 && memcmp(bytes, lastBytes.constData(), size_t(size)) != 0)) {
        lastBytes = QByteArray(bytes, size);
        last = QString::fromUtf8(lastBytes);
    }
    return last;
}

}  // namespace

std::optional<std::vector<StoredLookup>> ReadFigureRows(const QString& path, const QString& pid,
                                                        const QString& service, const QDateTime& since) {
    Connection c;
    if (sqlite3_open_v2(path.toUtf8().constData(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    QByteArray sql =
        "SELECT id, service, pid, nick, asof, looked_up, score, player_rank, kills, deaths, spm, accuracy, seconds, "
        "awards_count FROM lookups WHERE pid=?1";
    if (!service.isEmpty()) sql += " AND service=?2";
    if (since.isValid()) sql += " AND looked_up >= ?3";
    sql += " ORDER BY looked_up, id";
    if (sqlite3_prepare_v2(c.db, sql.constData(), int(sql.size()), &c.statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    const QByteArray pidBytes = pid.toUtf8(), serviceBytes = service.toUtf8();
    sqlite3_bind_text(c.statement, 1, pidBytes.constData(), int(pidBytes.size()), SQLITE_STATIC);
    if (!service.isEmpty())
        sqlite3_bind_text(c.statement, 2, serviceBytes.constData(), int(serviceBytes.size()), SQLITE_STATIC);
    if (since.isValid()) sqlite3_bind_int64(c.statement, 3, since.toSecsSinceEpoch());

    std::vector<StoredLookup> out;
    QByteArray serviceRaw, pidRaw, nickRaw;
    QString serviceText, pidText, nickText;
    int step;
    while ((step = sqlite3_step(c.statement)) == SQLITE_ROW) {
        sqlite3_stmt* s = c.statement;
        StoredLookup& l = out.emplace_back();
        l.id = sqlite3_column_int64(s, 0);
        l.service = Text(s, 1, serviceRaw, serviceText);
        l.pid = Text(s, 2, pidRaw, pidText);
        l.nick = Text(s, 3, nickRaw, nickText);
        l.asof = sqlite3_column_int64(s, 4);
        l.lookedUp = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 5), Qt::UTC);
        l.figures.score = sqlite3_column_int64(s, 6);
        l.figures.rank = sqlite3_column_int(s, 7);
        l.figures.kills = sqlite3_column_int64(s, 8);
        l.figures.deaths = sqlite3_column_int64(s, 9);
        l.figures.spm = sqlite3_column_double(s, 10);
        l.figures.accuracy = sqlite3_column_double(s, 11);
        l.figures.seconds = sqlite3_column_int64(s, 12);
        l.figures.awards = sqlite3_column_int(s, 13);
    }
    if (step != SQLITE_DONE) return std::nullopt;
    return out;
}

}  // namespace kelmora
