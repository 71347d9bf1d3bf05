/*
 * Composes statistics answers as text from an ordered list of column names and values. The two
 * builder functions fill that list with fixed figures, a test changes single columns through set()
 * and remove(), and text() then lays out the lines and computes the trailer. RankAnswer() bypasses
 * the list and fills a fixed template instead.
 */
#include "support/stats_answers.h"

#include <ctime>

#include "stats/detail_tables.h"

#include <QStringList>
#include <algorithm>

namespace kelmora::test {

// An existing column keeps its place and changes its value, so names stay unique and the order is
// that of first insertion. Returning the object allows chained calls.
AnswerColumns& AnswerColumns::set(const QString& key, const QString& value) {
    auto it = std::find_if(columns_.begin(), columns_.end(), [&](const auto& c) { return c.first == key; });
    if (it != columns_.end()) {
        it->second = value;
    } else {
        columns_.emplace_back(key, value);
    }
    return *this;
}

// An unknown name leaves the columns as they are.
AnswerColumns& AnswerColumns::remove(const QString& key) {
    std::erase_if(columns_, [&](const auto& c) { return c.first == key; });
    return *this;
}

// Names and values grow in step behind their H and D tags, so both lines have the same number of
// fields.
QString AnswerColumns::text(const QString& asof) const {
    QStringList names{QStringLiteral("H")};
    QStringList values{QStringLiteral("D")};
    for (const auto& [name, value] : columns_) {
        names.append(name);
        values.append(value);
    }
    const QString body = QStringLiteral("O\nH\tasof\nD\t") + asof + u'\n' + names.join(u'\t') + u'\n' +
                         values.join(u'\t') + u'\n';
    // The trailer carries the length of everything before it, tabs and line ends included. With no
    // columns and the default asof that is 26.
    return body + QStringLiteral("$\t%1\t$\n").arg(body.size());
}

AnswerColumns MainAnswerColumns() {
    AnswerColumns c;
    // twsc, cmsc and cdsc add up to scor (1000 + 1500 + 500 = 3000); change them together.
    c.set("pid", "45")
        .set("nick", "Foo")
        .set("scor", 3000)
        .set("twsc", 1000)
        .set("cmsc", 1500)
        .set("cdsc", 500);
    c.set("tcdr", 3600).set("tsql", 7200).set("tsqm", 10800).set("tlwf", 60).set("time", 111600);
    c.set("wins", 32).set("loss", 30);
    c.set("cpcp", 10).set("cacp", 11).set("dfcp", 12).set("kila", 13).set("heal", 14).set("rviv", 15);
    c.set("rsup", 16).set("rpar", 17).set("dsab", 18);
    c.set("osaa", "23.45")
        .set("ospm", "1.5")
        .set("suic", 2)
        .set("kill", 300)
        .set("deth", 200)
        .set("bksk", 12);
    c.set("klpm", "0.8").set("klpr", 5).set("wdsk", 4).set("dtpm", "0.5").set("dtpr", 3);
    c.set("jond", 1100000000).set("lbtl", 1234000000);
    c.set("mvns", "Bar").set("mvks", 7).set("vmns", "Baz").set("vmks", 5).set("kick", 1).set("ban", 0);
    c.set("fkit", 2).set("fmap", 300).set("fveh", 6).set("fwea", 11);
    // The figures follow from the index, so a mixed-up row shows: index 3 gives 300, 4, 1 and 30.
    // They are independent of the totals above: the awn columns sum to 55, while wins is 32.
    for (int a = 0; a <= 9; ++a) {
        c.set(QStringLiteral("atm-%1").arg(a), 100 * a).set(QStringLiteral("awn-%1").arg(a), a + 1);
        c.set(QStringLiteral("alo-%1").arg(a), 1).set(QStringLiteral("abr-%1").arg(a), 10 * a);
    }
    // Index 2 gives 120, 5 and 2; index 0 has a zero ktm but a kkl of 1.
    for (int k = 0; k <= 6; ++k) {
        c.set(QStringLiteral("ktm-%1").arg(k), 60 * k).set(QStringLiteral("kkl-%1").arg(k), 2 * k + 1);
        c.set(QStringLiteral("kdt-%1").arg(k), 2);
    }
    for (int v = 0; v <= 6; ++v) {
        // Class 5 is never shown; its figures stand out if they ever are.
        const bool unused = v == 5;
        c.set(QStringLiteral("vtm-%1").arg(v), unused ? 999999 : 600 * v);
        c.set(QStringLiteral("vkl-%1").arg(v), unused ? 999 : v).set(QStringLiteral("vdt-%1").arg(v), 1);
        c.set(QStringLiteral("vkr-%1").arg(v), unused ? 999 : 10 * v);
    }
    for (int w = 0; w <= 13; ++w) {
        c.set(QStringLiteral("wtm-%1").arg(w), 10 * w).set(QStringLiteral("wkl-%1").arg(w), w);
        c.set(QStringLiteral("wdt-%1").arg(w), 1).set(QStringLiteral("wac-%1").arg(w), 20 + w);
    }
    c.set("de-6", 3).set("de-7", 4).set("de-8", 5);
    return c;
}

AnswerColumns MapAnswerColumns() {
    // A further number here shifts the totals tests rely on: 27 × 3600 + 7200 = 104400.
    static const int maps[] = {0,   1,   2,   3,   4,   5,   6,   100, 101, 102, 103, 105, 601, 12,
                               300, 301, 302, 303, 304, 305, 306, 307, 10,  11,  110, 200, 201, 202};
    AnswerColumns c;
    for (int n : maps) {
        const bool devilsPerch = n == 300;
        c.set(QStringLiteral("mtm-%1").arg(n), devilsPerch ? 7200 : 3600);
        c.set(QStringLiteral("mwn-%1").arg(n), devilsPerch ? 3 : 1);
        c.set(QStringLiteral("mls-%1").arg(n), devilsPerch ? 2 : 1);
    }
    return c;
}

// Both placeholders are filled in one pass, and the trailer is computed afterwards so that it fits
// the length of the given texts.
QString RankAnswer(const QString& rank, const QString& country) {
    const QString body = QStringLiteral(
                             "O\nH\tsize\tasof\nD\t1\t1234567890\n"
                             "H\tn\tpid\tnick\tplayerrank\tcountrycode\nD\t42\t45\tFoo\t%1\t%2\n")
                             .arg(rank, country);
    return body + QStringLiteral("$\t%1\t$\n").arg(body.size());
}

// Replaces every point in the text, so pass a single number without grouping marks.
QString R(const char* pointText) {
    return QString::fromLatin1(pointText).replace(u'.', UserDecimalSeparator());
}

// Changes the zone of the whole process and does not restore it; tzset() makes the C library take
// up the new TZ.
void UseUtc() {
    qputenv("TZ", "UTC");
    tzset();
}

}  // namespace kelmora::test
