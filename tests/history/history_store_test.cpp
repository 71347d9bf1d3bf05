// The history file: storing, not storing an unchanged state, reading back, schema migration,
// damaged and newer files, a writer killed mid-transaction and several processes storing at
// once.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "history/history_fixture.h"
#include "history/history_store.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

using Outcome = HistoryStore::StoreResult::Outcome;
using test::Career;
using test::Day;

// Checks a history store against real SQLite files, each test in a temporary folder of its own
// that is removed with the fixture. A test builds its lookups from a `Career` and a `Day`, passes
// them to the store and reads them back through the store. Where the raw file matters, exec() and
// column() reach it over a second connection, either to write an old or foreign file before open()
// or to inspect what the store left behind. The concurrency tests fork child processes that open
// the same path, and the last tests call the answer helpers with no file at all.
class History : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(QStringLiteral("history.sqlite")); }

    // Runs `sql` statements on the file through a connection of its own.
    void exec(const QStringList& statements, const std::function<void(QSqlDatabase&)>& more = {}) {
        {
            // The inner block matters: `db` and `q` must be destroyed before removeDatabase()
            // below, because Qt warns about a connection that is still in use and leaves its
            // queries invalid. The connection name is fixed, so exec() must not be called from
            // inside its own `more` callback.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // A failed ASSERT returns from this helper only, so the calling test records the
            // failure and carries on with its next line.
            for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << qPrintable(s);
            if (more) more(db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    }

    // The statements of a fixture file, split at ";".
    static QStringList fixtureSql(const char* name) {
        QFile f(QStringLiteral(KELMORA_FIXTURE_DIR "/history/") + QLatin1String(name));
        // A missing fixture file yields an empty list, which is why callers assert that the list
        // is not empty before they run it.
        if (!f.open(QIODevice::ReadOnly)) return {};
        // Qt's SQLite driver runs one statement per exec(), hence the split. It cuts at every
        // semicolon, so a fixture file cannot hold one inside a string, a comment or a trigger
        // body.
        QStringList statements = QString::fromUtf8(f.readAll()).split(u';', Qt::SkipEmptyParts);
        // SkipEmptyParts drops only zero-length parts; the line break after the last semicolon
        // would survive as a blank statement.
        statements.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
        return statements;
    }

    // The first column of every row `sql` selects, as text.
    QStringList column(const QString& sql) {
        QStringList values;
        // Reads over a separate connection, so it sees what the store has committed to the file
        // and not what the store holds in memory. Numbers come back as text, which is why callers
        // compare a count with "4".
        exec({}, [&](QSqlDatabase& db) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << qPrintable(sql);
            while (q.next()) values.append(q.value(0).toString());
        });
        return values;
    }

    QTemporaryDir dir_;
    test::TestClock clock_;
};

TEST_F(History, StoresALookupAndReadsItBackWithItsFigures) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    // Only score and rank are set here; the other figures expected below are the defaults of
    // `Career`, such as 300 kills and 111600 seconds (31 hours).
    Career c;
    c.score = 4200;
    c.rank = 7;
    const auto r = store.store(c.lookup(Day(3)));
    ASSERT_EQ(r.outcome, Outcome::Stored) << qPrintable(r.error);

    const auto all = store.lookups(QStringLiteral("45"));
    ASSERT_EQ(all.size(), 1u);
    const StoredLookup& l = all.front();
    EXPECT_EQ(l.id, r.id);
    EXPECT_EQ(l.nick, QStringLiteral("Foo"));
    EXPECT_EQ(l.asof, 1234567890);
    EXPECT_EQ(l.lookedUp, Day(3));
    EXPECT_TRUE(l.answers.main.isEmpty()) << "answers are read only when asked for";
    EXPECT_EQ(l.figures.score, 4200);
    EXPECT_EQ(l.figures.rank, 7);
    EXPECT_EQ(l.figures.kills, 300);
    EXPECT_EQ(l.figures.deaths, 200);
    // The expected 1.5 is not derived from the other figures: 4200 points over 1860 minutes would
    // be about 2.26.
    EXPECT_DOUBLE_EQ(l.figures.spm, 1.5);
    EXPECT_DOUBLE_EQ(l.figures.accuracy, 23.45);
    EXPECT_EQ(l.figures.seconds, 111600);
    EXPECT_EQ(l.figures.awards, 2);

    // Reading one lookup by its id brings the answers along, unlike the list above.
    const auto full = store.lookup(r.id);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->answers, c.answers());
    EXPECT_EQ(store.latest(QStringLiteral("45"))->id, r.id);
}

// A program folder given for the first time does not exist yet when the store opens.
TEST_F(History, OpensInAFolderThatDoesNotExistYet) {
    // Two folder levels are missing here, `new` and `home`, so creating just the last one would
    // not be enough.
    const QString file = dir_.filePath(QStringLiteral("new/home/history.sqlite"));
    HistoryStore store(file, clock_);
    const auto opened = store.open();
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
    Career c;
    EXPECT_EQ(store.store(c.lookup(Day(1))).outcome, Outcome::Stored);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(History, AStateEqualToThePlayersLastOneIsNotStoredAgain) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    Career c;
    ASSERT_EQ(store.store(c.lookup(Day(0))).outcome, Outcome::Stored);

    struct Case {
        const char* what;
        std::function<StoredLookup()> next;
        Outcome expected;
    };
    // The order of the cases matters, since each is stored into the same file after the ones
    // before it. The last case has the same answers as the very first lookup and is still stored,
    // because the score of 3100 came in between: only the latest state counts, not the whole past.
    // The other service has a row of its own and does not disturb that comparison.
    const Case cases[] = {
        {"same answers a day later", [&] { return c.lookup(Day(1)); }, Outcome::Unchanged},
        {"only the service's time differs",
         [&] {
             Career later = c;
             later.asof = QStringLiteral("1234999999");
             return later.lookup(Day(2));
         },
         Outcome::Unchanged},
        {"same player at another service", [&] { return c.lookup(Day(2), QStringLiteral("http://other.test")); },
         Outcome::Stored},
        {"score changed",
         [&] {
             Career more = c;
             more.score = 3100;
             return more.lookup(Day(3));
         },
         Outcome::Stored},
        {"back to the state before the last one",
         [&] { return c.lookup(Day(4)); },
         Outcome::Stored},
    };
    for (const Case& k : cases) EXPECT_EQ(store.store(k.next()).outcome, k.expected) << k.what;
    // The three rows are the first lookup, the one with 3100 points and the return to the first
    // state. The two unchanged lookups added none, and the one from the other service is filtered
    // out.
    EXPECT_EQ(store.lookups(QStringLiteral("45"), QStringLiteral("http://stats.test")).size(), 3u);
}

TEST_F(History, ValuesAreStoredAsTheyAreNeverAsSql) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    StoredLookup l = Career().lookup(Day(0));
    // The quotes and SQL words in both values come back character for character only if they are
    // bound as data and never become part of a statement's text.
    l.nick = QStringLiteral("x'); DROP TABLE lookups; --");
    l.pid = QStringLiteral("45' OR '1'='1");
    ASSERT_EQ(store.store(l).outcome, Outcome::Stored);
    ASSERT_EQ(store.store(Career().lookup(Day(0))).outcome, Outcome::Stored);
    EXPECT_EQ(store.lookups(QStringLiteral("45' OR '1'='1")).front().nick, l.nick);
    // Two players are stored by now, and each PID finds its own row only.
    EXPECT_EQ(store.lookups(QStringLiteral("45")).size(), 1u);
    // The nickname is searched in another letter case than it was stored in, so this also covers
    // matching without regard to case.
    EXPECT_EQ(store.findPid(QStringLiteral("X'); drop table lookups; --")), l.pid);
}

// The rows the history window reads: the figures and times of the same lookups lookups()
// gives, oldest first even when they were stored out of time order, with the same filters.
TEST_F(History, FigureRowsAreTheLookupsOldestFirstWithTheirFilters) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    const int days[] = {5, 1, 9, 1, 3};  // a clock set back; two lookups at the same time
    const QString elsewhere = QStringLiteral("http://other.test");
    for (int i = 0; i < 5; ++i) {
        Career c;
        // Distinct scores keep consecutive states different, so none is dropped as unchanged, and
        // they identify the rows in the expected lists below.
        c.score = 1000 + i;
        c.rank = i;
        ASSERT_EQ(store.store(c.lookup(Day(days[i]), i == 2 ? elsewhere : QStringLiteral("http://stats.test"))).outcome,
                  Outcome::Stored);
    }
    Career other;
    StoredLookup someoneElse = other.lookup(Day(2));
    // Another player's lookup in the middle of the period must not show up in the rows of player
    // 45.
    someoneElse.pid = QStringLiteral("46");
    ASSERT_EQ(store.store(someoneElse).outcome, Outcome::Stored);

    struct Case {
        const char* name;
        QString service;
        QDateTime since;
        std::vector<qint64> scores;
    };
    // Score 1000 + i belongs to days[i], so sorting by day gives 1 (1001), 1 (1003), 3 (1004), 5
    // (1000) and 9 (1002). The two lookups of day 1 keep the order in which they were stored. The
    // lookup with i = 2 is from the other service, so 1002 is absent from the second case. The
    // third case starts exactly at the time of 1004, which shows that the start of a period is
    // included.
    const Case cases[] = {
        {"every service", QString(), QDateTime(), {1001, 1003, 1004, 1000, 1002}},
        {"one service", QStringLiteral("http://stats.test"), QDateTime(), {1001, 1003, 1004, 1000}},
        {"from a day on", QString(), Day(3), {1004, 1000, 1002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FigureRow> rows = store.figureRows(QStringLiteral("45"), c.service, c.since);
        const std::vector<StoredLookup> lookups = store.lookups(QStringLiteral("45"), c.service, c.since);
        // Both sizes are asserted before the loop, which indexes all three lists with the same
        // `i`.
        ASSERT_EQ(rows.size(), c.scores.size());
        ASSERT_EQ(lookups.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].figures.score, c.scores[i]);
            EXPECT_EQ(rows[i].id, lookups[i].id);
            // A figure row holds its time as seconds since 1970, a stored lookup as a QDateTime.
            EXPECT_EQ(rows[i].lookedUp, lookups[i].lookedUp.toSecsSinceEpoch());
            EXPECT_EQ(rows[i].figures, lookups[i].figures);
        }
    }
    // A player without lookups gives an empty list.
    EXPECT_TRUE(store.figureRows(QStringLiteral("47")).empty());
}

TEST_F(History, ReadsByPeriodFindsPlayersAndForgetsOldLookups) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    for (int day = 0; day < 10; ++day) {
        Career c;
        // A new score each day makes every lookup a new state; with equal scores only the first
        // would be stored.
        c.score = 1000 + day;
        ASSERT_EQ(store.store(c.lookup(Day(day))).outcome, Outcome::Stored);
    }
    // The period starts at midnight of day 7 and the lookups are at noon, so days 7, 8 and 9
    // remain.
    EXPECT_EQ(store.lookups(QStringLiteral("45"), QString(), Day(7, 0)).size(), 3u);
    // findPid() takes a nickname in any letter case or a PID, but the whole of it: "Fo" does not
    // find "Foo".
    EXPECT_EQ(store.findPid(QStringLiteral("foo")), QStringLiteral("45"));
    EXPECT_EQ(store.findPid(QStringLiteral("45")), QStringLiteral("45"));
    EXPECT_TRUE(store.findPid(QStringLiteral("Fo")).isEmpty());

    // Keeping 3 days: a lookup on day 10 removes days 0..6 in the same transaction.
    Career c;
    c.score = 5000;
    // Three days before day 10 is day 7, and a lookup exactly at that limit is kept. Days 7, 8 and
    // 9 and the new lookup make the four rows expected below.
    ASSERT_EQ(store.store(c.lookup(Day(10)), 3).outcome, Outcome::Stored);
    const auto left = store.lookups(QStringLiteral("45"));
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left.front().lookedUp, Day(7));
    EXPECT_EQ(left.back().figures.score, 5000);

    // The answers of the forgotten lookups went with them.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM answers")), QStringList{QStringLiteral("4")});

    // clear() has to empty both tables, so the answers are counted in the file as well; the list
    // of lookups alone would not reveal answers left behind.
    ASSERT_TRUE(store.clear());
    EXPECT_TRUE(store.lookups(QStringLiteral("45")).empty());
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM answers")), QStringList{QStringLiteral("0")});
}

TEST_F(History, MigratesAFileOfTheFirstVersion) {
    const QStringList schema = fixtureSql("history_v1.sql");
    ASSERT_FALSE(schema.isEmpty());
    Career first;
    first.score = 1111;
    Career second;
    second.score = 2222;
    second.rank = 9;
    // The old file is written in full and its connection closed before the store opens it, so
    // open() meets a finished file of the first version.
    exec(schema, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const auto& [career, day] : {std::pair{first, 1}, std::pair{second, 2}}) {
            const StoredLookup l = career.lookup(Day(day));
            // No figures and no state hash are written here, so whatever the store returns for
            // them after open() was worked out from the answers during the migration.
            q.prepare(QStringLiteral("INSERT INTO lookups (service, pid, nick, asof, looked_up, main, rank, map, awards, "
                                     "unlocks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // The values are bound by position, so their order must match the column list above.
            for (const QVariant& v : {QVariant(l.service), QVariant(l.pid), QVariant(l.nick), QVariant(l.asof),
                                      QVariant(l.lookedUp.toSecsSinceEpoch()), QVariant(l.answers.main),
                                      QVariant(l.answers.rank), QVariant(l.answers.map), QVariant(l.answers.awards),
                                      QVariant(l.answers.unlocks)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
    });

    HistoryStore store(path(), clock_);
    const auto opened = store.open();
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
    // Nothing set aside means the file was migrated in place and not replaced by an empty one.
    EXPECT_TRUE(opened.setAside().isEmpty());
    const auto all = store.lookups(QStringLiteral("45"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].figures.score, 1111);
    EXPECT_EQ(all[1].figures.score, 2222);
    EXPECT_EQ(all[1].figures.rank, 9);
    EXPECT_EQ(all[1].figures.awards, 2);
    // The migrated rows know their state: the same answers again are not stored twice.
    EXPECT_EQ(store.store(second.lookup(Day(3))).outcome, Outcome::Unchanged);

    int version = 0;
    exec({}, [&](QSqlDatabase& db) {
        // This QSqlQuery constructor runs the statement at once, so next() already moves to the
        // single row of the result.
        QSqlQuery q(QStringLiteral("PRAGMA user_version"), db);
        ASSERT_TRUE(q.next());
        version = q.value(0).toInt();
    });
    EXPECT_EQ(version, HistoryStore::kSchemaVersion);
}

// A file of the second version keeps the answers in the rows of `lookups`; they move to their
// own table and the rows keep their ids, figures and state hash as they were.
TEST_F(History, MigratesAFileOfTheSecondVersion) {
    const QStringList schema = fixtureSql("history_v2.sql");
    ASSERT_FALSE(schema.isEmpty());
    Career first;
    first.score = 1111;
    Career second;
    second.score = 2222;
    second.rank = 9;
    // The ids have gaps and the hashes are plain made-up text, so a migration that renumbered the
    // rows or computed the hashes again would fail the checks below.
    const struct {
        Career career;
        qint64 id;
        int day;
        const char* hash;
    } rows[] = {{first, 7, 1, "hash-of-first"}, {second, 12, 2, "hash-of-second"}};
    exec(schema, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        for (const auto& row : rows) {
            const StoredLookup l = row.career.lookup(Day(row.day));
            q.prepare(QStringLiteral(
                "INSERT INTO lookups (id, service, pid, nick, asof, looked_up, main, rank, map, awards, unlocks, "
                "state_hash, score, player_rank, kills, deaths, spm, accuracy, seconds, awards_count) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // The figure columns hold what the older version computed; the migration must
            // carry them over, not recompute them (the awards count is deliberately off).
            for (const QVariant& v :
                 {QVariant(row.id), QVariant(l.service), QVariant(l.pid), QVariant(l.nick), QVariant(l.asof),
                  QVariant(l.lookedUp.toSecsSinceEpoch()), QVariant(l.answers.main), QVariant(l.answers.rank),
                  QVariant(l.answers.map), QVariant(l.answers.awards), QVariant(l.answers.unlocks),
                  QVariant(QString::fromLatin1(row.hash)), QVariant(row.career.score), QVariant(row.career.rank),
                  QVariant(row.career.kills), QVariant(row.career.deaths), QVariant(1.5), QVariant(23.45),
                  QVariant(row.career.seconds), QVariant(40)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        }
    });

    HistoryStore store(path(), clock_);
    const auto opened = store.open();
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
    const auto all = store.lookups(QStringLiteral("45"));
    ASSERT_EQ(all.size(), 2u);
    // lookups() gives the oldest first, and `rows` is written in that order too, so both can share
    // the index.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].id, rows[i].id);
        EXPECT_EQ(all[i].figures.score, rows[i].career.score);
        // Counting the awards in the answers would give 2, the value the migration from the first
        // version produces; 40 proves that the column was copied.
        EXPECT_EQ(all[i].figures.awards, 40);
        EXPECT_EQ(all[i].lookedUp, Day(rows[i].day));
        const auto full = store.lookup(rows[i].id);
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(full->answers, rows[i].career.answers());
    }
    EXPECT_EQ(store.latest(QStringLiteral("45"))->answers, second.answers());
    EXPECT_EQ(column(QStringLiteral("SELECT state_hash FROM lookups ORDER BY id")),
              (QStringList{QStringLiteral("hash-of-first"), QStringLiteral("hash-of-second")}));
    // The list reads no answers any more: they are in their own table only.
    const QStringList lookupColumns = column(QStringLiteral("SELECT name FROM pragma_table_info('lookups')"));
    // The figures use other column names, `player_rank` and `awards_count`, so looking for exactly
    // `rank` and `awards` finds the old answer columns only.
    for (const char* answer : {"main", "rank", "map", "awards", "unlocks"})
        EXPECT_FALSE(lookupColumns.contains(QLatin1String(answer))) << answer;
    EXPECT_EQ(column(QStringLiteral("PRAGMA user_version")), QStringList{QString::number(HistoryStore::kSchemaVersion)});

    // New lookups follow the kept ids and bring their answers along.
    Career third;
    third.score = 3333;
    const auto stored = store.store(third.lookup(Day(3)));
    ASSERT_EQ(stored.outcome, Outcome::Stored) << qPrintable(stored.error);
    // The highest id carried over is 12, so a new lookup must be numbered after it and cannot take
    // the answers of a migrated one.
    EXPECT_GT(stored.id, 12);
    EXPECT_EQ(store.lookup(stored.id)->answers, third.answers());
}

// Upgrading a file of the second version moves every answer into a table of its own and
// leaves the pages they filled free. The file is compacted right after the upgrade, once.
class UpgradedHistory : public History {
protected:
    // A file of the second version with `count` lookups of one player, distinct scores.
    void writeVersion2(int count) {
        const QStringList schema = fixtureSql("history_v2.sql");
        ASSERT_FALSE(schema.isEmpty());
        exec(schema, [&](QSqlDatabase& db) {
            // One transaction covers all the inserts; without it SQLite would commit each row
            // separately, which is much slower.
            ASSERT_TRUE(db.transaction());
            QSqlQuery q(db);
            for (int i = 0; i < count; ++i) {
                Career c;
                // expectAllReadBack() rebuilds the same career and day from `i`, so the score and
                // day formulas must stay the same in both places.
                c.score = 1000 + i;
                const StoredLookup l = c.lookup(Day(i));
                q.prepare(QStringLiteral(
                    "INSERT INTO lookups (service, pid, nick, asof, looked_up, main, rank, map, awards, unlocks, "
                    "state_hash, score) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                for (const QVariant& v :
                     {QVariant(l.service), QVariant(l.pid), QVariant(l.nick), QVariant(l.asof),
                      QVariant(l.lookedUp.toSecsSinceEpoch()), QVariant(l.answers.main), QVariant(l.answers.rank),
                      QVariant(l.answers.map), QVariant(l.answers.awards), QVariant(l.answers.unlocks),
                      QVariant(QStringLiteral("hash-%1").arg(i)), QVariant(c.score)})
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
            }
            ASSERT_TRUE(db.commit());
        });
    }

    // Every stored lookup reads back with the answers and figures it was written with.
    void expectAllReadBack(const HistoryStore& store, int count) {
        // Answers are requested with the list here, and the oldest-first order makes index `i` the
        // lookup of day `i`. Of the figures only the score is compared, because writeVersion2()
        // fills no other figure column.
        const auto all = store.lookups(QStringLiteral("45"), QString(), QDateTime(), true);
        ASSERT_EQ(all.size(), size_t(count));
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            Career c;
            c.score = 1000 + i;
            EXPECT_EQ(all[size_t(i)].figures.score, c.score);
            EXPECT_EQ(all[size_t(i)].lookedUp, Day(i));
            EXPECT_EQ(all[size_t(i)].answers, c.answers());
            const auto one = store.lookup(all[size_t(i)].id);
            ASSERT_TRUE(one.has_value());
            EXPECT_EQ(one->answers, c.answers());
        }
    }

    qint64 fileSize() const { return QFileInfo(path()).size(); }

    // The lookups fall on days 0 to 59, which leaves Day(kLookups) free as the first day after
    // them.
    static constexpr int kLookups = 60;
};

TEST_F(UpgradedHistory, GivesBackTheSpaceOfTheMovedAnswersOnce) {
    writeVersion2(kLookups);
    const qint64 before = fileSize();
    {
        // The block destroys the store before the file size is taken again below.
        HistoryStore store(path(), clock_);
        const auto opened = store.open();
        ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
        EXPECT_TRUE(opened.compacted);
        expectAllReadBack(store, kLookups);
    }
    // Without compacting, the file would keep the old table's pages beside the new tables and
    // be about twice as large as before.
    const qint64 after = fileSize();
    // A tenth is allowed for the extra table: a file of 200000 bytes may grow to just under
    // 220000, far from the doubling described above.
    EXPECT_LT(after, before + before / 10) << before << " -> " << after;
    // SQLite's freelist counts the pages in the file that hold nothing, so zero means that all the
    // freed space was given back.
    EXPECT_EQ(column(QStringLiteral("PRAGMA freelist_count")), QStringList{QStringLiteral("0")});

    // A file of the current version is never compacted again, nor is a new one.
    HistoryStore again(path(), clock_);
    const auto reopened = again.open();
    ASSERT_TRUE(reopened.ok) << qPrintable(reopened.error);
    EXPECT_FALSE(reopened.compacted);
    expectAllReadBack(again, kLookups);

    // A new file starts out in the current version, so there are no moved answers whose space
    // could be given back.
    HistoryStore fresh(dir_.filePath(QStringLiteral("new.sqlite")), clock_);
    const auto created = fresh.open();
    ASSERT_TRUE(created.ok) << qPrintable(created.error);
    EXPECT_FALSE(created.compacted);
}

TEST_F(UpgradedHistory, ACompactionThatFailsCostsOnlySpace) {
    writeVersion2(kLookups);
    const QString locker = QStringLiteral("locker");
    {
        HistoryStore store(path(), clock_);
        // The lock below is held until open() has returned, so the compaction can only wait and
        // give up; a short timeout keeps that wait brief.
        store.busyTimeoutMs = 50;
        // Another process takes the write lock between the upgrade and the compaction.
        store.beforeCompacting = [&] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locker);
            db.setDatabaseName(path());
            ASSERT_TRUE(db.open());
            // BEGIN IMMEDIATE takes the write lock without writing anything. The lock outlives
            // this callback because Qt keeps the named connection open after the local `db` is
            // gone.
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
        };
        const auto opened = store.open();
        {
            // With `false` the connection is fetched but not opened, so isOpen() also proves that
            // open() really reached the callback.
            QSqlDatabase db = QSqlDatabase::database(locker, false);
            ASSERT_TRUE(db.isOpen()) << "the lock was taken";
            // The lock is released before the results are checked, since the store needs to write
            // again further down.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(locker);
        ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
        // The upgrade was committed before the compaction was tried, so open() succeeds and
        // reports only that the file was not compacted.
        EXPECT_FALSE(opened.compacted);
        expectAllReadBack(store, kLookups);
        EXPECT_EQ(store.store(Career().lookup(Day(kLookups))).outcome, Outcome::Stored);
    }
    HistoryStore again(path(), clock_);
    const auto reopened = again.open();
    ASSERT_TRUE(reopened.ok) << qPrintable(reopened.error);
    // The file already has the current version, so a later open() does not make up for the failed
    // compaction.
    EXPECT_FALSE(reopened.compacted);
    EXPECT_EQ(again.lookups(QStringLiteral("45")).size(), size_t(kLookups + 1));
}

TEST_F(History, ADamagedFileIsSetAsideAndANewOneMade) {
    // A SQLite file starts with a fixed header text, so this content is not recognised as a
    // database.
    const QByteArray garbage(4096, 'x');
    {
        // Leaving the block closes the file and flushes its content before the store opens it.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    HistoryStore store(path(), clock_);
    const auto opened = store.open();
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
    // The end of the new name is not fixed, hence the pattern.
    const QStringList aside = QDir(dir_.path()).entryList({QStringLiteral("history.sqlite.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(opened.setAside().contains(path())) << qPrintable(opened.setAside());
    EXPECT_TRUE(opened.setAside().contains(dir_.filePath(aside.front()))) << qPrintable(opened.setAside());
    QFile kept(dir_.filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The damaged file is renamed and not rewritten, so whatever it holds stays available byte for
    // byte.
    EXPECT_EQ(kept.readAll(), garbage);
    EXPECT_EQ(store.store(Career().lookup(Day(0))).outcome, Outcome::Stored);
}

TEST_F(History, AFileOfANewerVersionIsLeftAlone) {
    // Version 99 is above the store's own schema version, and the unknown table stands for content
    // the store cannot interpret.
    exec({QStringLiteral("CREATE TABLE future (x)"), QStringLiteral("PRAGMA user_version=99")});
    HistoryStore store(path(), clock_);
    const auto opened = store.open();
    EXPECT_FALSE(opened.ok);
    EXPECT_TRUE(opened.setAside().isEmpty());
    EXPECT_TRUE(opened.error.contains(QStringLiteral("newer"))) << qPrintable(opened.error);
    // After a refused open(), storing reports a failure and leaves the file as it is.
    EXPECT_EQ(store.store(Career().lookup(Day(0))).outcome, Outcome::Failed);
    EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
}

// Stores `count` lookups with distinct scores (score = base + i) and ends the process. With a
// `progress` descriptor, one byte is written to it after each stored lookup.
[[noreturn]] void StoreInChild(const QString& path, int base, int count, int progress = -1) {
    test::TestClock clock;
    HistoryStore store(path, clock);
    store.busyTimeoutMs = 10000;
    int failures = 0;
    if (store.open().ok) {
        for (int i = 0; i < count; ++i) {
            Career c;
            c.score = base + i;
            // The score and the time both grow with `i`, so no lookup equals the one before it. If
            // a progress byte cannot be written, only the reporting stops; storing goes on.
            if (store.store(c.lookup(Day(0).addSecs(base + i))).outcome != Outcome::Stored) ++failures;
            else if (progress >= 0 && write(progress, "+", 1) != 1) progress = -1;
        }
    } else {
        failures = count;
    }
    // _exit() skips the exit handlers and the test framework's clean-up, which belong to the
    // parent this process was forked from. The status is 0 only if every lookup was stored.
    _exit(failures == 0 ? 0 : 1);
}

TEST_F(History, ProcessesStoringAtOnceLoseNoLookup) {
    {
        // The schema is created and the file closed before the forks, so the processes compete
        // only in storing. It also means that no open SQLite connection is carried across fork(),
        // which SQLite does not allow.
        HistoryStore created(path(), clock_);
        ASSERT_TRUE(created.open().ok);
    }
    constexpr int kPerProcess = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The children count from 100000 and 200000 and the parent from 0, 40 lookups each. The
        // scores never meet, so however the writes interleave, no lookup can be taken for an
        // unchanged state.
        if (child == 0) StoreInChild(path(), 100000 * (p + 1), kPerProcess);
        children.push_back(child);
    }
    // The parent opens its own store only after the forks, so the children inherit no connection.
    HistoryStore store(path(), clock_);
    store.busyTimeoutMs = 10000;
    ASSERT_TRUE(store.open().ok);
    for (int i = 0; i < kPerProcess; ++i) {
        Career c;
        c.score = i;
        const auto r = store.store(c.lookup(Day(0).addSecs(i)));
        EXPECT_EQ(r.outcome, Outcome::Stored) << qPrintable(r.error);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child could not store every lookup";
    }
    // Three writers, the parent and two children, with 40 lookups each make 120 rows.
    EXPECT_EQ(store.lookups(QStringLiteral("45")).size(), size_t(3 * kPerProcess));
}

TEST_F(History, AWriterKilledMidWayLeavesAReadableFile) {
    {
        HistoryStore created(path(), clock_);
        ASSERT_TRUE(created.open().ok);
    }
    size_t stored = 0;
    for (int round = 0; round < 5; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            // The count is far more than a child can store before the kill, so it is still writing
            // when the signal comes. The bases lie a million apart, so the scores of different
            // rounds never overlap.
            StoreInChild(path(), 1000000 * (round + 1), 100000, progress[1]);
        }
        // Without this the parent would hold a write end itself, and read() below would block for
        // ever if the child ended early, instead of reporting the end of the pipe.
        close(progress[1]);
        // The kill comes after the child has stored a few lookups, however slow the machine,
        // and then at a different point of the next write in each round.
        int seen = 0;
        char byte = 0;
        while (seen < 2 + round && read(progress[0], &byte, 1) == 1) ++seen;
        usleep(round * 1700);
        // SIGKILL cannot be caught, so the child gets no chance to roll back or close the file;
        // the next open() has to cope with what is on disk.
        ASSERT_EQ(kill(child, SIGKILL), 0);
        close(progress[0]);
        // Checked only after the kill, so a failure here does not leave a child writing into the
        // folder.
        ASSERT_EQ(seen, 2 + round) << "the child ended before storing";
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        HistoryStore store(path(), clock_);
        const auto opened = store.open();
        ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
        // An interrupted write must not pass for damage, or the whole history would be moved away
        // because of it.
        ASSERT_TRUE(opened.setAside().isEmpty()) << qPrintable(opened.setAside());
        // Every row that is there is whole: its figures match its answers.
        const auto rows = store.lookups(QStringLiteral("45"), QString(), QDateTime(), true);
        for (const StoredLookup& l : rows) ASSERT_EQ(ComputeFigures(l.answers), l.figures);
        // The file is kept across rounds, so rows of earlier rounds are counted again: at least 2
        // in the first, then 2 + 1 + 3 = 6, then 6 + 1 + 4 = 11. The sum is a check that something
        // was stored, not a number of lookups.
        stored += rows.size();
        Career c;
        // Negative scores, -1 to -5, cannot equal a child's, so this lookup is a new state in each
        // round and shows that the file still takes writes.
        c.score = -round - 1;
        EXPECT_EQ(store.store(c.lookup(Day(400))).outcome, Outcome::Stored);
    }
    EXPECT_GT(stored, 10u) << "the children were killed before they stored anything";
}

TEST(HistoryAnswers, TheServiceTimeIsNoPartOfThePlayersState) {
    const QString a = test::RankAnswer(QStringLiteral("5"));
    QString b = a;
    b.replace(QStringLiteral("1234567890"), QStringLiteral("1999999999"));
    // Makes sure the replacement found the time in the answer; otherwise the comparison below
    // would hold trivially.
    ASSERT_NE(a, b);
    EXPECT_EQ(WithoutAsOf(a), WithoutAsOf(b));
    // Only the time is taken out: another rank still makes another state.
    EXPECT_NE(WithoutAsOf(a), WithoutAsOf(test::RankAnswer(QStringLiteral("6"))));
    EXPECT_EQ(AnswerAsOf(test::MainAnswerColumns().text(QStringLiteral("1700000123"))), 1700000123);
    // An answer without a time column gives 0.
    EXPECT_EQ(AnswerAsOf(QStringLiteral("O\nH\tpid\nD\t4\n")), 0);
}

TEST(HistoryAnswers, FiguresOfRejectedOrBrokenAnswersCountAsUnknown) {
    StoredAnswers a = Career().answers();
    a.rank = QStringLiteral("E\t107\tno such player\n$\t20\t$\n");
    a.awards = QStringLiteral("E\t107\n$\t5\t$\n");
    // Only the score column gets text that is no number; the rest of the main answer stays
    // readable.
    a.main = test::MainAnswerColumns().set("scor", "abc").text();
    const HistoryFigures f = ComputeFigures(a);
    // An unknown rank is -1, while unknown awards and an unknown score are 0, so a score of 0
    // alone does not tell the two apart.
    EXPECT_EQ(f.rank, -1);
    EXPECT_EQ(f.awards, 0);
    EXPECT_EQ(f.score, 0);
    // The kills come from the same main answer as the broken score, so one unreadable column does
    // not spoil the others.
    EXPECT_EQ(f.kills, 300);
}

}  // namespace
}  // namespace kelmora
