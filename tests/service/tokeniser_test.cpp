/*
 * Covers three ways of cutting an answer into pieces. Tokenise splits at blanks, control codes and
 * commas and honours quotes, so a value with a blank falls apart and an empty field vanishes.
 * SplitFields cuts only at tabs and line ends and keeps both intact. SplitRecords cuts in the same
 * places but returns one list per line.
 */
#include "service/tokeniser.h"

#include <gtest/gtest.h>

#include <vector>

using kelmora::SplitFields;
using kelmora::SplitRecords;
using kelmora::Tokenise;

namespace {

// One row for both table tests: a label for the failure message, the input and the pieces expected
// from it.
struct Case {
    const char* what;
    QString text;
    QStringList expected;
};

// Inserts the zero as a QChar, because fromUtf8 on a plain C string stops at the first zero and
// would drop the rest.
QString withZero(const char* before, const char* after) {
    return QString::fromUtf8(before) + QChar(u'\0') + QString::fromUtf8(after);
}

}  // namespace

TEST(Tokenise, FollowsTheTokenListRules) {
    // Commas end a token, blanks merely separate, hence the uneven edge cases: "a," gives "a" and
    // an empty token, but "a, " gives just "a". Inside quotes a doubled quote stands for one, and
    // code 0 ends the text even there.
    const std::vector<Case> cases = {
        {"empty text", "", {}},
        {"only separators", " \t\r\n ", {}},
        {"runs of codes 1..32 are one separator", "a\t\t b\r\n\nc", {"a", "b", "c"}},
        {"code 1 separates",
         QStringLiteral("a\x01"
                        "b"),
         {"a", "b"}},
        {"comma ends a token", "a,b", {"a", "b"}},
        {"blanks around a comma", "a , b", {"a", "b"}},
        {"two commas give an empty token", "a,,b", {"a", "", "b"}},
        {"leading comma gives an empty token", ",a", {"", "a"}},
        {"trailing comma gives one empty token", "a,", {"a", ""}},
        {"comma followed by blanks only ends the list", "a, ", {"a"}},
        {"quotes keep blanks and commas", "\"a b,c\" d", {"a b,c", "d"}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"empty quoted token", "\"\",x", {"", "x"}},
        {"unclosed quote runs to the end", "x \"open end", {"x", "open end"}},
        {"code 0 ends the text", withZero("a b", "c d"), {"a", "b"}},
        {"code 0 ends an unclosed quote", withZero("\"ab", "cd\""), {"ab"}},
        {"codes 128..255 are ordinary",
         QString::fromUtf8("J\u00f6hn \u00c4rger a\u00a0b"),
         {QString::fromUtf8("J\u00f6hn"), QString::fromUtf8("\u00c4rger"), QString::fromUtf8("a\u00a0b")}},
        {"an empty field of an answer disappears", "D\t45\t\tFoo", {"D", "45", "Foo"}},
        {"a value with a blank becomes two tokens", "D\tJohn Doe\t7", {"D", "John", "Doe", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tokenise(c.text), c.expected);
    }
}

TEST(SplitFields, CutsAtTabsAndLineEndsOnly) {
    // Empty fields count but empty lines do not: two tabs in a row give an empty value, while
    // several line ends in a row give nothing. CR, LF and CR LF all end a line.
    const std::vector<Case> cases = {
        {"empty answer", "", {}},
        {"well-formed answer", "O\nH\tpid\tnick\nD\t45\tFoo\n", {"O", "H", "pid", "nick", "D", "45", "Foo"}},
        {"CR LF and a lone CR end lines", "O\r\nH\tpid\rD\t45\r\n", {"O", "H", "pid", "D", "45"}},
        {"a value with a blank stays one value", "D\tJohn Doe\t7", {"D", "John Doe", "7"}},
        {"two tabs in a row give an empty value", "D\t\t7", {"D", "", "7"}},
        {"a trailing tab gives an empty last value", "D\t45\t", {"D", "45", ""}},
        {"commas and quotes are ordinary", "D\t\"a,b\"\tc, d", {"D", "\"a,b\"", "c, d"}},
        {"empty lines give nothing", "a\n\n\r\n\nb", {"a", "b"}},
        {"blanks around values are kept", "D\t 7 ", {"D", " 7 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplitFields(c.text), c.expected);
    }
}

TEST(SplitRecords, KeepsEachLinesFieldsTogether) {
    // The empty line between the H and D lines makes no record, and "John Doe" stays one field, so
    // four records come out.
    const QList<QStringList> records = SplitRecords("O\r\nH\tpid\tnick\n\nD\t45\tJohn Doe\n$\t12\t$");
    const QList<QStringList> expected = {
        {"O"}, {"H", "pid", "nick"}, {"D", "45", "John Doe"}, {"$", "12", "$"}};
    EXPECT_EQ(records, expected);
}
