/*
 * Reads a player's rows from the `lookups` table over a read-only connection opened for each call.
 * Both readers let Prepare build and bind the query, step through the rows and take the figures
 * through Figures. They return nothing unless the last step reports the end of the rows, so a list
 * broken off by an error is not passed on. Both give the rows by time and then id, one sorted by
 * SQLite, the other here.
 */
#include "history/figure_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace kelmora {

namespace {

// How long SQLite keeps retrying when another connection has the file locked before a call fails
// as busy.
constexpr int kBusyTimeoutMs = 2000;

// Closes what it holds when it goes.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // The statement goes first: sqlite3_close() refuses to close a connection that still has one.
    // Both calls accept null, so this also fits a Prepare that failed halfway; a failed open can
    // leave a handle that needs closing too.
    ~Connection() {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

// The column's text as a QString, the one of the row before when it is the same.
const QString& Text(sqlite3_stmt* s, int column, QByteArray& lastBytes, QString& last) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int size = sqlite3_column_bytes(s, column);
    // An SQL NULL comes as a null pointer with size 0, so memcmp() runs only for a positive size.
    if (size != lastBytes.size() || (size > 0 && memcmp(bytes, lastBytes.constData(), size_t(size)) != 0)) {
        // SQLite's buffer is valid only until the next step, so the bytes are copied for
        // comparison with the next row.
        lastBytes = QByteArray(bytes, size);
        last = QString::fromUtf8(lastBytes);
    }
    return last;
}

// Opens `path` read-only and prepares the selection of `columns` of the player's lookups,
// oldest first unless `ordered` is false. False when the file cannot be read this way.
bool Prepare(Connection& c, const QString& path, const char* columns, const QByteArray& pid, const QByteArray& service,
             const QDateTime& since, bool ordered = true) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &c.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    QByteArray sql = QByteArray("SELECT ") + columns + " FROM lookups WHERE pid=?1";
    // The placeholders are numbered, so leaving out the service does not move the time from ?3.
    if (!service.isEmpty()) sql += " AND service=?2";
    if (since.isValid()) sql += " AND looked_up >= ?3";
    if (ordered) sql += " ORDER BY looked_up, id";
    if (sqlite3_prepare_v2(c.db, sql.constData(), int(sql.size()), &c.statement, nullptr) != SQLITE_OK) return false;
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the caller's byte arrays
    // must stay alive and unchanged while the statement is stepped.
    sqlite3_bind_text(c.statement, 1, pid.constData(), int(pid.size()), SQLITE_STATIC);
    if (!service.isEmpty()) sqlite3_bind_text(c.statement, 2, service.constData(), int(service.size()), SQLITE_STATIC);
    if (since.isValid()) sqlite3_bind_int64(c.statement, 3, since.toSecsSinceEpoch());
    return true;
}

// Reads the figures from column `first` on.
HistoryFigures Figures(sqlite3_stmt* s, int first) {
    HistoryFigures f;
    // The offsets follow the order of kFigureColumns, and a change to one needs the same change in
    // the other. A NULL column reads as 0.
    f.score = sqlite3_column_int64(s, first);
    f.rank = sqlite3_column_int(s, first + 1);
    f.kills = sqlite3_column_int64(s, first + 2);
    f.deaths = sqlite3_column_int64(s, first + 3);
    f.spm = sqlite3_column_double(s, first + 4);
    f.accuracy = sqlite3_column_double(s, first + 5);
    f.seconds = sqlite3_column_int64(s, first + 6);
    f.awards = sqlite3_column_int(s, first + 7);
    return f;
}

constexpr const char* kFigureColumns = "score, player_rank, kills, deaths, spm, accuracy, seconds, awards_count";

}  // namespace

std::optional<std::vector<StoredLookup>> ReadFigureRows(const QString& path, const QString& pid,
                                                        const QString& service, const QDateTime& since) {
    Connection c;
    const QByteArray pidBytes = pid.toUtf8(), serviceBytes = service.toUtf8();
    const QByteArray columns = QByteArray("id, service, pid, nick, asof, looked_up, ") + kFigureColumns;
    if (!Prepare(c, path, columns.constData(), pidBytes, serviceBytes, since)) return std::nullopt;

    std::vector<StoredLookup> out;
    // One pair per text column, kept outside the loop so that Text can compare with the row
    // before. Sharing a pair between columns would make the texts replace each other on every row.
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
        // Six columns come before the figures here, two in ReadFigureOnlyRows.
        l.figures = Figures(s, 6);
    }
    // The loop also ends on an error such as a lock held too long; the rows read so far are then
    // dropped.
    if (step != SQLITE_DONE) return std::nullopt;
    return out;
}

std::optional<std::vector<FigureRow>> ReadFigureOnlyRows(const QString& path, const QString& pid,
                                                         const QString& service, const QDateTime& since) {
    Connection c;
    const QByteArray pidBytes = pid.toUtf8(), serviceBytes = service.toUtf8();
    const QByteArray columns = QByteArray("id, looked_up, ") + kFigureColumns;
    // SQLite orders a hundred thousand rows through a temporary tree, several times slower
    // than sorting the small rows here (and rows stored in time order need no sorting).
    if (!Prepare(c, path, columns.constData(), pidBytes, serviceBytes, since, false)) return std::nullopt;

    std::vector<FigureRow> out;
    int step;
    while ((step = sqlite3_step(c.statement)) == SQLITE_ROW) {
        sqlite3_stmt* s = c.statement;
        out.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), Figures(s, 2)});
    }
    if (step != SQLITE_DONE) return std::nullopt;
    // The same order as the query's "looked_up, id". Ids 7, 5 and 6 with times 100, 100 and 90
    // come out as 6, 5, 7.
    const auto before = [](const FigureRow& a, const FigureRow& b) {
        return a.lookedUp != b.lookedUp ? a.lookedUp < b.lookedUp : a.id < b.id;
    };
    if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
    return out;
}

}  // namespace kelmora
