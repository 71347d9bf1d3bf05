// The raw answers in the history file: kept compressed, most of them against an earlier
// lookup of the same player, and read back exactly as they were stored; a file of the third
// version is converted on open; forgetting old lookups keeps the newer ones readable; a
// nickname finds the player last stored under it.
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "history/answer_packing.h"
#include "history/history_fixture.h"
#include "history/history_store.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

using Outcome = HistoryStore::StoreResult::Outcome;
using test::Career;
using test::Day;

// Answers of another player with letters beyond ASCII, a blank and an empty answer.
StoredAnswers Unusual(int i) {
    StoredAnswers a = Career().answers();
    a.main.replace(QStringLiteral("Foo"), QStringLiteral("Jäger_€%1 ü").arg(i));
    a.rank = QStringLiteral("");
    a.unlocks += QString(QChar(0x1f)) + QStringLiteral("\t\n");
    return a;
}

class CompressedHistory : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("history.sqlite")); }

    // The first column of every row `sql` selects, as text, through a connection of its own.
    QStringList column(const QString& sql) {
        QStringList values;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
            db.setDatabaseName(path());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
            while (q.next()) values.append(q.value(0).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
        return values;
    }

    // Lookup i of player "45" (the score grows) or, for odd i with `two`, of player "46".
    static StoredLookup Nth(int i, bool two) {
        Career c;
        c.score = 1000 + i;
        StoredLookup l = c.lookup(Day(i));
        if (two && i % 2) {
            l.pid = QStringLiteral("46");
            l.nick = QStringLiteral("Jäger");
            l.answers = Unusual(i);
        }
        return l;
    }

    void expectReadBack(const HistoryStore& store, const std::vector<StoredLookup>& stored) {
        for (const StoredLookup& l : stored) {
            SCOPED_TRACE(l.lookedUp.toString(Qt::ISODate).toStdString());
            const auto all = store.lookups(l.pid, QString(), l.lookedUp, true);
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.front().answers, l.answers);
            ASSERT_TRUE(store.lookup(all.front().id).has_value());
            EXPECT_EQ(store.lookup(all.front().id)->answers, l.answers);
        }
    }

    QTemporaryDir dir_;
    test::TestClock clock_;
};

// Forty lookups of two players, stored in turns: every one reads back as stored (through the
// list, one lookup and the latest), and the file holds a fraction of the raw answers.
TEST_F(CompressedHistory, StoredAnswersReadBackExactlyAndTakeLittleRoom) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    std::vector<StoredLookup> stored;
    qint64 rawBytes = 0;
    for (int i = 0; i < 40; ++i) {
        stored.push_back(Nth(i, true));
        const auto r = store.store(stored.back());
        ASSERT_EQ(r.outcome, Outcome::Stored) << qPrintable(r.error);
        rawBytes += PackAnswers(stored.back().answers).size();
    }
    expectReadBack(store, stored);
    EXPECT_EQ(store.latest(QStringLiteral("46"))->answers, stored[39].answers);
    // Each player's lookups are compressed against a base of their own, and bases repeat.
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM answers WHERE base_id IS NULL")).value(0), "4");
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM answers a JOIN lookups l ON l.id = a.lookup_id JOIN "
                                    "lookups b ON b.id = a.base_id WHERE b.pid <> l.pid")).value(0), "0");
    const qint64 packedBytes = column(QStringLiteral("SELECT sum(length(packed)) FROM answers")).value(0).toLongLong();
    EXPECT_LT(packedBytes * 8, rawBytes) << packedBytes << " of " << rawBytes;
}

// Forgetting old lookups removes the base the newer ones were compressed against: those are
// compressed anew and still read back exactly.
TEST_F(CompressedHistory, ForgettingABaseKeepsTheNewerLookupsReadable) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    std::vector<StoredLookup> stored;
    for (int i = 0; i < 20; ++i) {
        stored.push_back(Nth(i, false));
        ASSERT_EQ(store.store(stored.back()).outcome, Outcome::Stored);
    }
    // Day 20, keeping 10 days: days 0..9 go, among them the base of days 0..15.
    stored.push_back(Nth(20, false));
    ASSERT_EQ(store.store(stored.back(), 10).outcome, Outcome::Stored);
    stored.erase(stored.begin(), stored.begin() + 10);
    ASSERT_EQ(store.lookups(QStringLiteral("45")).size(), stored.size());
    expectReadBack(store, stored);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM answers a LEFT JOIN answers b ON b.lookup_id = a.base_id "
                                    "WHERE a.base_id IS NOT NULL AND b.lookup_id IS NULL")).value(0), "0");
    // Later lookups go on from the new bases.
    stored.push_back(Nth(21, false));
    ASSERT_EQ(store.store(stored.back(), 10).outcome, Outcome::Stored);
    expectReadBack(store, {stored.back()});
}

// A file of the third version keeps the answers as text: they are compressed on open, read
// back exactly, and the file is compacted to the smaller size.
TEST_F(CompressedHistory, AFileOfTheThirdVersionIsConvertedOnOpen) {
    QFile fixture(QStringLiteral(KELMORA_FIXTURE_DIR "/history/history_v3.sql"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    std::vector<StoredLookup> stored;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v3"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : QString::fromUtf8(fixture.readAll()).split(u';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) ASSERT_TRUE(q.exec(s)) << qPrintable(s);
        ASSERT_TRUE(db.transaction());
        for (int i = 0; i < 40; ++i) {
            stored.push_back(Nth(i, true));
            const StoredLookup& l = stored.back();
            q.prepare(QStringLiteral("INSERT INTO lookups (id, service, pid, nick, asof, looked_up, score) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v : {QVariant(100 + i), QVariant(l.service), QVariant(l.pid), QVariant(l.nick),
                                      QVariant(l.asof), QVariant(l.lookedUp.toSecsSinceEpoch()), QVariant(1000 + i)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
            q.prepare(QStringLiteral("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v : {QVariant(100 + i), QVariant(l.answers.main), QVariant(l.answers.rank),
                                      QVariant(l.answers.map), QVariant(l.answers.awards), QVariant(l.answers.unlocks)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        }
        ASSERT_TRUE(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v3"));
    const qint64 before = QFileInfo(path()).size();

    HistoryStore store(path(), clock_);
    const auto opened = store.open();
    ASSERT_TRUE(opened.ok) << qPrintable(opened.error);
    EXPECT_TRUE(opened.compacted);
    EXPECT_EQ(column(QStringLiteral("PRAGMA user_version")).value(0), QString::number(HistoryStore::kSchemaVersion));
    expectReadBack(store, stored);
    EXPECT_EQ(store.lookups(QStringLiteral("45")).front().id, 100);
    EXPECT_LT(QFileInfo(path()).size() * 2, before) << before << " -> " << QFileInfo(path()).size();
    // Stored after the conversion, read back the same.
    stored = {Nth(40, true), Nth(41, true)};
    for (const StoredLookup& l : stored) ASSERT_EQ(store.store(l).outcome, Outcome::Stored);
    expectReadBack(store, stored);
}

// What cannot be read back is never made up: a damaged value, a wrong or missing base.
TEST(AnswerPacking, ReadsBackOnlyWhatWasWritten) {
    const QByteArray packed = PackAnswers(Unusual(1));
    const QByteArray base = PackAnswers(Career().answers());
    const QByteArray alone = Deflate(packed);
    const QByteArray onBase = Deflate(packed, base);
    ASSERT_EQ(UnpackAnswers(*Inflate(alone)), Unusual(1));
    ASSERT_EQ(UnpackAnswers(*Inflate(onBase, base)), Unusual(1));
    EXPECT_LT(onBase.size(), alone.size());
    EXPECT_EQ(ReadAnswers(onBase, Deflate(base)), Unusual(1));

    QByteArray cut = alone;
    cut.chop(5);
    QByteArray flipped = alone;
    flipped[10] = char(flipped[10] ^ 0x55);
    QByteArray tooLong = packed;
    tooLong[3] = char(0x7f);  // the first answer claims more bytes than follow
    const struct {
        const char* name;
        std::optional<StoredAnswers> read;
    } cases[] = {
        {"cut short", ReadAnswers(cut, QByteArray())},
        {"damaged", ReadAnswers(flipped, QByteArray())},
        {"without its base", ReadAnswers(onBase, QByteArray())},
        {"on another base", ReadAnswers(onBase, Deflate(PackAnswers(Unusual(2))))},
        {"empty", ReadAnswers(QByteArray(), QByteArray())},
        {"length beyond the end", UnpackAnswers(tooLong)},
        {"bytes left over", UnpackAnswers(packed + "x")},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.read.has_value()) << c.name;
}

// The nickname exactly as stored, at the same service, names the player who held it last.
TEST_F(CompressedHistory, ANicknameNamesThePlayerLastStoredUnderIt) {
    HistoryStore store(path(), clock_);
    ASSERT_TRUE(store.open().ok);
    const QString service = QStringLiteral("http://stats.test");
    StoredLookup first = Career().lookup(Day(1), service);
    first.nick = QStringLiteral("Sol");
    StoredLookup later = first;
    later.pid = QStringLiteral("77");
    later.lookedUp = Day(5);
    later.answers.main += u' ';
    StoredLookup elsewhere = first;
    elsewhere.pid = QStringLiteral("88");
    elsewhere.service = QStringLiteral("http://other.test");
    elsewhere.lookedUp = Day(9);
    for (const StoredLookup& l : {first, later, elsewhere}) ASSERT_EQ(store.store(l).outcome, Outcome::Stored);

    const struct {
        const char* nick;
        QString service;
        const char* pid;
    } cases[] = {
        {"Sol", service, "77"},                        // the later holder of the name
        {"Sol", QStringLiteral("http://other.test"), "88"},
        {"sol", service, ""},                          // letter case counts
        {"Sol ", service, ""},
        {"Soldier", service, ""},
        {"Sol", QStringLiteral("http://third.test"), ""},
        {"x' OR '1'='1", service, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.knownPid(QString::fromUtf8(c.nick), c.service), QLatin1String(c.pid)) << c.nick;
}

}  // namespace
}  // namespace kelmora
