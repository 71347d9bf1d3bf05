// kelmora-cli topten and search against the sample service.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/cli_community.h"
#include "cli/cli_options.h"
#include "common/home_folder.h"
#include "cli/cli_home.h"

using namespace kelmora::cli;

namespace {

class CliCommunity : public kelmora::test::CliHome {
protected:
    // Turns a command line into options the way the tool does, then replaces the deadline with 20
    // seconds so that the tests need not pass one.
    CliOptions options(const QStringList& args) {
        QString error;
        auto o = ParseCliOptions(inHome(args), error);
        EXPECT_TRUE(o.has_value()) << error.toStdString();
        o->deadlineSeconds = 20;
        return *o;
    }
    // Text that is not a JSON object gives an empty object, so the checks on its fields fail
    // instead of crashing.
    static QJsonObject Json(const LookupOutcome& r) { return QJsonDocument::fromJson(r.output.toUtf8()).object(); }
};

TEST_F(CliCommunity, TopTenPrintsTheCategoryAsTextAndJson) {
    const LookupOutcome text = RunTopTen(options({QStringLiteral("topten")}), clock_);
    ASSERT_EQ(text.exitCode, kExitOk) << text.error.toStdString();
    const QStringList lines = text.output.split(u'\n', Qt::SkipEmptyParts);
    // A title, a header and ten players make 12. Dropping empty parts keeps the final line break
    // from counting as a line; the assertion guards the indexes below.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "Top Ten (overall)");
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("#  "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QLatin1String("GeneralHavoc")));

    const LookupOutcome json = RunTopTen(options({QStringLiteral("topten"), QStringLiteral("combat"), QStringLiteral("--json")}), clock_);
    ASSERT_EQ(json.exitCode, kExitOk) << json.error.toStdString();
    const QJsonObject doc = Json(json);
    EXPECT_EQ(doc["category"].toString(), "combat");
    // Fixes the place of the kills, which the comparison of the first and last row below reads by
    // index 3.
    EXPECT_EQ(doc["columns"].toArray()[3].toString(), "Kills");
    const QJsonArray rows = doc["rows"].toArray();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "1");
    EXPECT_EQ(rows[0].toArray().size(), 6);
    // The cells are strings and are compared as numbers, since as text "98" would come after
    // "120". Equal kills are allowed.
    EXPECT_GE(rows[0].toArray()[3].toString().toInt(), rows[9].toArray()[3].toString().toInt());
}

// The order matters for the last check: the request log counts the searches made so far in this
// test.
TEST_F(CliCommunity, SearchListsTheMatchesOrFails) {
    const LookupOutcome json = RunSearch(options({QStringLiteral("search"), QStringLiteral("ranger"), QStringLiteral("--json")}), clock_);
    ASSERT_EQ(json.exitCode, kExitOk) << json.error.toStdString();
    const QJsonObject doc = Json(json);
    EXPECT_EQ(doc["rows"].toArray().size(), 4);
    EXPECT_EQ(doc["columns"].toVariant().toStringList(), (QStringList{"#", "Name", "PID", "Score"}));  // no Service column
    EXPECT_FALSE(doc["foldedToAscii"].toBool());

    const LookupOutcome text = RunSearch(options({QStringLiteral("search"), QStringLiteral("Foo")}), clock_);
    ASSERT_EQ(text.exitCode, kExitOk);
    EXPECT_EQ(text.output.split(u'\n', Qt::SkipEmptyParts).size(), 3);  // header and two matches
    EXPECT_TRUE(text.output.contains(QLatin1String("Foo Bar")));

    // A search without a match is a failed lookup, not an empty table: the service's reason goes
    // into the error and the output stays empty.
    const LookupOutcome none = RunSearch(options({QStringLiteral("search"), QStringLiteral("nobody")}), clock_);
    EXPECT_EQ(none.exitCode, kExitLookupFailed);
    EXPECT_EQ(none.error, "no player found: Player not found");
    EXPECT_TRUE(none.output.isEmpty());

    // A text of digits alone is taken for a PID, which search refuses as wrong usage.
    const LookupOutcome digits = RunSearch(options({QStringLiteral("search"), QStringLiteral("45012873")}), clock_);
    EXPECT_EQ(digits.exitCode, kExitUsage);
    EXPECT_TRUE(digits.error.contains(QLatin1String("PID"))) << digits.error.toStdString();
    // One request for each of the three searches before. A further search added above changes this
    // number.
    EXPECT_TRUE(service_.requestLog().size() == 3);  // the refused search sent nothing
}

// Checks the number and the values of the arguments by parsing alone, with no service.
TEST(CliCommunityOptions, CommandsAndTheirArguments) {
    struct Case {
        QStringList args;
        bool ok;
        const char* subject;
    };
    // Without a category topten falls back to overall. A category must match in full, so teamwork
    // is refused although it begins with team; search takes exactly one name.
    const Case cases[] = {
        {{"topten"}, true, "overall"},
        {{"topten", "team"}, true, "team"},
        {{"topten", "teamwork"}, false, ""},
        {{"topten", "team", "combat"}, false, ""},
        {{"search", "J\u00e4ger"}, true, "J\u00e4ger"},
        {{"search"}, false, ""},
        {{"search", "a", "b"}, false, ""},
    };
    for (const Case& c : cases) {
        QString error;
        const auto o = ParseCliOptions(c.args, error);
        EXPECT_EQ(o.has_value(), c.ok) << c.args.join(u' ').toStdString();
        // The subject is compared only for accepted lines; a refused line must explain itself with
        // some error text.
        if (o) EXPECT_EQ(o->subject, QString::fromUtf8(c.subject));
        else EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
