/*
 * Runs tables of answer bodies through the validity check: whether a request kind turns a body
 * down, whether the body is an error report, and which message is taken from it. The outcome
 * depends on kind and body together, so integers are cast to RequestKind to walk the range. An
 * error report overrides the position rules for kinds 0 to 9; the tested kinds outside that range
 * accept it.
 */
#include "service/validity.h"

#include <gtest/gtest.h>

#include <vector>

using kelmora::IsAnswerRejected;
using kelmora::RequestKind;
using kelmora::IsServiceError;
using kelmora::ServiceErrorText;

namespace {

// Its two dollar signs stand at positions 23 and 28, so although the text contains the character,
// none of the positions 1, 2, 3, 12 and 42 hits it.
const QString kGood = QStringLiteral("O\nH\tpid\tnick\nD\t45\tFoo\n$\t20\t$\n");

// `c` at position `pos` (1-based), filler before it.
QString at(int pos, QChar c) { return QString(pos - 1, u'x') + c; }

}  // namespace

TEST(Validity, EachKindRejectsByItsPositions) {
    struct Case {
        QString body;
        std::vector<int> rejectedBy;  // kinds 0..9 that reject it
    };
    // A body such as at(12, u'$') is eleven fillers and then the dollar sign. Kinds 1, 3 and 9
    // turn it down, yet the same sign at 11 or 13 passes, which catches an index that is off by
    // one.
    const std::vector<Case> cases = {
        {kGood, {}},
        {"$", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"<html><body>Server Error</body></html>", {0, 2, 3, 8, 9}},
        {"\r\n<html>", {0, 2}},
        {"#error", {1, 3, 9}},
        {at(2, u'$'), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {at(2, u'#'), {1, 3, 9}},
        {at(3, u'$'), {4}},
        {at(12, u'$'), {1, 3, 9}},
        {at(42, u'$'), {3, 9}},
        // Positions past the end never match, and neighbouring positions are not tested.
        {at(41, u'$'), {}},
        {at(11, u'$'), {}},
        {at(13, u'$'), {}},
        {"", {}},
        {"x", {}},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind <= 9; ++kind) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << kind << ", body \"" << c.body.toStdString() << "\"");
            // The list works both ways: a kind missing from it must accept the body.
            const bool expected =
                std::find(c.rejectedBy.begin(), c.rejectedBy.end(), kind) != c.rejectedBy.end();
            EXPECT_EQ(IsAnswerRejected(static_cast<RequestKind>(kind), c.body), expected);
        }
    }
}

TEST(Validity, ServiceErrorAnswersAreRejectedByEveryKind) {
    const std::vector<QString> errors = {
        "E\tPlayer Not Found!",
        "E\nH\tasof\terr\nD\t1200000000\tPlayer Not Found!\n$\t40\t$\n",
        "E\r\nH\tasof\terr\r\nD\t1200000000\tInvalid Syntax!\r\n",
        "E",
    };
    for (const QString& body : errors) {
        EXPECT_TRUE(IsServiceError(body)) << body.toStdString();
        for (int kind = 0; kind <= 9; ++kind) {
            EXPECT_TRUE(IsAnswerRejected(static_cast<RequestKind>(kind), body)) << "kind " << kind << ": " << body.toStdString();
        }
    }
    // A first line that merely starts with the letter is no error report.
    for (const QString& body :
         {QStringLiteral("Eagle\t1"), QStringLiteral("O\nE\tx"), QStringLiteral(" E")}) {
        EXPECT_FALSE(IsServiceError(body)) << body.toStdString();
        EXPECT_FALSE(IsAnswerRejected(RequestKind::PlayerInfo, body)) << body.toStdString();
    }
}

TEST(Validity, WebPagesOfTheMonitorSitesAreNotJudgedHere) {
    // A leading dollar sign or an E line is turned down by every kind from 0 to 9, so acceptance
    // here comes from the kind alone; -1 covers the lower side of the range.
    for (int kind : {10, 11, 12, -1}) {
        for (const QString& body : {QStringLiteral("$"), QStringLiteral("<html>"), QStringLiteral("E\tx")}) {
            EXPECT_FALSE(IsAnswerRejected(static_cast<RequestKind>(kind), body)) << kind;
        }
    }
}

TEST(Validity, ServiceErrorTextIsTheServicesOwnMessage) {
    struct Case {
        const char* what;
        QString body;
        QString text;
    };
    // An err column supplies the text if there is one; otherwise the rest of the E line does, its
    // tabs turned into spaces, so the fields 107 and "Player Not Found!" are joined by a space.
    // The result is capped: 500 letters come back as 200.
    const std::vector<Case> cases = {
        {"short form", "E\tPlayer Not Found!", "Player Not Found!"},
        {"short form with a code", "E\t107\tPlayer Not Found!\n", "107 Player Not Found!"},
        {"long form", "E\nH\tasof\terr\nD\t1200000000\tPlayer Not Found!\n$\t40\t$\n", "Player Not Found!"},
        {"long form wins over a code on the E line", "E\t998\r\nH\tasof\terr\r\nD\t1\tInvalid Syntax!\r\n",
         "Invalid Syntax!"},
        {"long form without err column", "E\t5\nH\tasof\tx\nD\t1\tzz\n", "5"},
        {"marker alone", "E\n$\t1\t$", ""},
        {"control characters dropped", QStringLiteral("E\tNot\x01 Found\x7f"), "Not Found"},
        {"long text cut", "E\t" + QString(500, u'a'), QString(200, u'a')},
        {"not an error report", kGood, ""},
        {"empty answer", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ServiceErrorText(c.body), c.text);
    }
}
