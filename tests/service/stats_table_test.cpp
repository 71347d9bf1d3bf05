#include "service/stats_table.h"

#include <gtest/gtest.h>

#include "service/tokeniser.h"

using kelmora::TStats;

namespace {

// A player answer as the service sends it: the "asof" pair, then the column pair, then the
// trailer.
const QString kPlayer = QStringLiteral(
    "O\n"
    "H\tasof\n"
    "D\t1200000000\n"
    "H\tpid\tnick\tscor\n"
    "D\t45\tFoo\t1000\n"
    "$\t48\t$\n");

QString valueOf(const TStats& t, const QString& name, QString start = QString()) {
    t.ValueOf(name, start);
    return start;
}

}  // namespace

TEST(TStats, PairsEveryColumnWithItsValue) {
    const TStats small(QStringLiteral("O\nH\tpid\tnick\nD\t45\tFoo\n"));
    EXPECT_EQ(small.Names, QStringList({"H", "pid", "nick"}));
    EXPECT_EQ(small.Values, QStringList({"D", "45", "Foo"}));
    EXPECT_EQ(valueOf(small, "nick"), "Foo");

    const TStats t(kPlayer);
    EXPECT_EQ(t.Names, QStringList({"H", "asof", "H", "pid", "nick", "scor"}));
    EXPECT_EQ(t.Values, QStringList({"D", "1200000000", "D", "45", "Foo", "1000", "$", "48", "$"}));
    EXPECT_EQ(t.LastIndex(), 5);  // the markers and "asof" count too
    EXPECT_EQ(valueOf(t, "asof"), "1200000000");
    EXPECT_EQ(valueOf(t, "pid"), "45");
    EXPECT_EQ(valueOf(t, "scor"), "1000");
    EXPECT_EQ(t.NameAt(4), "nick");
    EXPECT_EQ(t.ValueAt(4), "Foo");
    EXPECT_EQ(t.ValueAt(6), "$");  // the trailer has no name
    EXPECT_EQ(t.ValueAt(9), "");
    EXPECT_EQ(t.ValueAt(1000), "");
    EXPECT_EQ(t.ValueAt(-1), "");
    EXPECT_EQ(t.NameAt(6), "");
}

TEST(TStats, OddValuesStayInTheirColumn) {
    // A blank inside a value, an empty field and values that read like markers: each value
    // keeps its own column, and the columns after it keep theirs.
    struct Case {
        const char* what;
        QString data;  // data line after "D\t"
        QString nick;
        QString scor;
    };
    const std::vector<Case> cases = {
        {"value with a blank", "John Doe\t1000\t7", "John Doe", "1000"},
        {"empty field", "\t1000\t7", "", "1000"},
        {"value H", "H\t1000\t7", "H", "1000"},
        {"value D", "D\t1000\t7", "D", "1000"},
        {"value O", "O\t1000\t7", "O", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TStats t("O\nH\tnick\tscor\trank\nD\t" + c.data + "\n$\t1\t$\n");
        EXPECT_EQ(valueOf(t, "nick", "unset"), c.nick);
        EXPECT_EQ(valueOf(t, "scor"), c.scor);
        EXPECT_EQ(valueOf(t, "rank"), "7");
        EXPECT_EQ(t.Names.size(), 4);
    }
    // Only the opening line "O" is dropped; a column of that name is a column.
    const TStats t(QStringLiteral("O\nH\tpid\tO\tscor\nD\t45\tx\t9\n"));
    EXPECT_EQ(valueOf(t, "O"), "x");
    EXPECT_EQ(valueOf(t, "scor"), "9");
}

TEST(TStats, ValueOfReadsTheLastExactMatchAndOtherwiseLeavesTheOutput) {
    const TStats t(QStringLiteral("O\nH\tpid\tscor\nD\t45\t10\nH\tpid\nD\t46\n"));
    EXPECT_EQ(valueOf(t, "pid"), "46");
    EXPECT_EQ(valueOf(t, "PID", "kept"), "kept");
    EXPECT_EQ(valueOf(t, "missing", "kept"), "kept");
    EXPECT_EQ(t.value("missing"), "");
    EXPECT_TRUE(t.has("scor"));
    EXPECT_FALSE(t.has("Scor"));

    // More names than values: a name past the end of the values assigns nothing.
    const TStats cut(QStringLiteral("O\nH\tpid\tnick\nD\t45\n"));
    EXPECT_EQ(valueOf(cut, "nick", "kept"), "kept");
}

TEST(TStats, EmptyAnswerGivesEmptyTable) {
    for (const QString& answer : {QString(), QStringLiteral("\n\r\n")}) {
        const TStats t(answer);
        EXPECT_TRUE(t.Names.isEmpty());
        EXPECT_TRUE(t.Values.isEmpty());
        EXPECT_EQ(t.LastIndex(), -1);
        EXPECT_EQ(t.ValueAt(0), "");
    }
}

TEST(TStats, TokenListsSwitchModeAtEveryMarkerToken) {
    // A token list has no lines, so any token "H" or "D" switches, and "O" in header mode
    // is dropped wherever it stands.
    const TStats t = TStats::fromTokens(kelmora::Tokenise("O H pid O nick D 45 H 7"));
    EXPECT_EQ(t.Names, QStringList({"H", "pid", "nick", "H", "7"}));
    EXPECT_EQ(t.Values, QStringList({"D", "45"}));
}
