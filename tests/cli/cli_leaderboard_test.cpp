// kelmora-cli leaderboard against the sample service: pages, the page around a player, empty
// lists, players missing from a list, and the command line.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "cli/cli_home.h"
#include "cli/cli_leaderboard.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"

using namespace kelmora::cli;

namespace {

// Checks the leaderboard command in its JSON and text forms against the sample service, then its
// command line alone. Run() parses the arguments for the fixture's folder and service and calls
// RunLeaderboard() directly; Json() reads the document out of the result. One case goes through
// RunCli() instead, because the failure object for scripts is expected from there. Several
// expectations rest on the sample lists, such as the 57 players of the risingstar list and their
// places on its pages.
class CliLeaderboard : public kelmora::test::CliHome {
protected:
    // Puts leaderboard in front of args and lets inHome() append the folder and the service
    // address. ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is
    // recorded and a default outcome returned.
    LookupOutcome Run(const QStringList& args) {
        QString error;
        auto o = ParseCliOptions(inHome(QStringList{QStringLiteral("leaderboard")} + args), error);
        EXPECT_TRUE(o.has_value()) << error.toStdString();
        if (!o) return {};
        o->deadlineSeconds = 20;
        return RunLeaderboard(*o, clock_);
    }
    // Text that is not JSON gives an empty object, so the caller sees failed expectations and not
    // a crash.
    static QJsonObject Json(const LookupOutcome& r) { return QJsonDocument::fromJson(r.output.toUtf8()).object(); }
};

TEST_F(CliLeaderboard, JsonPageCarriesTheListsFiguresByName) {
    const LookupOutcome r = Run({"weapon", "3", "--json"});
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    const QJsonObject doc = Json(r);
    // keys() returns the names sorted, which is why they stand in alphabetical order here. The
    // columns array is an ordinary JSON array and keeps the order of display.
    EXPECT_EQ(doc.keys(), (QStringList{"category", "columns", "id", "page", "pages", "rows", "total"}));
    EXPECT_EQ(doc["category"].toString(), "weapon");
    EXPECT_EQ(doc["id"].toInt(), 3);
    EXPECT_EQ(doc["page"].toInt(), 1);
    EXPECT_EQ(doc["pages"].toInt(), 1);
    const QStringList columns{"position", "pid", "nick", "rank", "country", "kills", "deaths", "time", "accuracy"};
    EXPECT_EQ(doc["columns"].toVariant().toStringList(), columns);
    const QJsonArray rows = doc["rows"].toArray();
    // The list fits on its single page, so the number of rows has to equal the total.
    ASSERT_EQ(rows.size(), doc["total"].toInt());
    ASSERT_FALSE(rows.isEmpty());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        QStringList keys = columns;
        keys.sort();
        EXPECT_EQ(row.keys(), keys);  // no highlight without --around
        EXPECT_EQ(row["position"].toInt(), i + 1);
        EXPECT_TRUE(row["pid"].isDouble());
        EXPECT_TRUE(row["deaths"].isDouble()) << "read from the detahsby column";
        EXPECT_GT(row["time"].toDouble(), 0);
    }
    // The score lists carry score (combat: kills) and time; the rising stars run to page 3.
    const QJsonObject combat = Json(Run({"combat", "--json"}));
    // isNull() is false for a missing key, so id has to be present with a null value for a list
    // that takes no ID.
    EXPECT_TRUE(combat["id"].isNull());
    EXPECT_EQ(combat["columns"].toVariant().toStringList(), (QStringList{"position", "pid", "nick", "rank", "country", "kills", "time"}));
    // With 20 players a page, pages 1 and 2 hold positions 1 to 40. Page 3 therefore starts at 41
    // and has the remaining 57 - 40 = 17 rows.
    const QJsonObject last = Json(Run({"risingstar", "--page", "3", "--json"}));
    EXPECT_EQ(last["pages"].toInt(), 3);
    EXPECT_EQ(last["total"].toInt(), 57);
    EXPECT_EQ(last["rows"].toArray().size(), 17);
    EXPECT_EQ(last["rows"].toArray()[0].toObject()["position"].toInt(), 41);
}

TEST_F(CliLeaderboard, AroundMarksThePlayersRowOnHisPage) {
    // The nickname and the PID belong to the same player. He is at position 35, which lies between
    // 21 and 40 and so on page 2.
    for (const QString& who : {QStringLiteral("Foo Bar"), QStringLiteral("45481266")}) {
        const LookupOutcome r = Run({"risingstar", "--around", who, "--json"});
        ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
        const QJsonObject doc = Json(r);
        EXPECT_EQ(doc["page"].toInt(), 2);
        int marked = 0;
        for (const QJsonValue& row : doc["rows"].toArray()) {
            // Unmarked rows leave the key out instead of carrying false, so its presence is what
            // gets counted.
            if (!row.toObject().contains("highlight")) continue;
            ++marked;
            EXPECT_TRUE(row.toObject()["highlight"].toBool());
            EXPECT_EQ(row.toObject()["nick"].toString(), "Foo Bar");
        }
        EXPECT_EQ(marked, 1);
    }
    const LookupOutcome text = Run({"risingstar", "--around", "Foo Bar"});
    ASSERT_EQ(text.exitCode, kExitOk);
    EXPECT_TRUE(text.output.startsWith("Leaderboard (risingstar), page 2 of 3, 57 players\n")) << text.output.toStdString();
    // In the text form the marked row begins with a > sign. The pattern accepts one or more spaces
    // between the columns, so their padding is not fixed here.
    EXPECT_TRUE(text.output.contains(QRegularExpression("\n> 35 +Foo Bar +45481266 ")));
}

TEST_F(CliLeaderboard, EmptyListsSucceedMissingPlayersFail) {
    const LookupOutcome empty = Run({"vehicle", "5", "--json"});
    ASSERT_EQ(empty.exitCode, kExitOk);
    EXPECT_TRUE(Json(empty)["rows"].toArray().isEmpty());
    EXPECT_EQ(Json(empty)["total"].toInt(), 0);
    const LookupOutcome emptyText = Run({"vehicle", "5"});
    EXPECT_EQ(emptyText.exitCode, kExitOk);
    EXPECT_EQ(emptyText.output.count(u'\n'), 2);  // the title and the column captions

    struct Case {
        QStringList args;
        const char* error;
    };
    // The first player is known to the service but has no row in that list; the other two are not
    // found at all and get a different message. In each case the error stands alone, without a
    // list in the output.
    const Case cases[] = {
        {{"vehicle", "5", "--around", "Foo Bar"}, "Foo Bar is not in the leaderboard vehicle 5"},
        {{"kit", "1", "--around", "45999999"}, "no player 45999999 found"},
        {{"kit", "1", "--around", "Nobody Here"}, "no player Nobody Here found"},
    };
    for (const Case& c : cases) {
        const LookupOutcome r = Run(c.args);
        EXPECT_EQ(r.exitCode, kExitLookupFailed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.output.isEmpty());
    }
    // Through the dispatcher a script asking for JSON gets the failure object.
    const CliRun run = RunCli(inHome({"leaderboard", "vehicle", "5", "--around", "Foo Bar", "--json"}), clock_);
    EXPECT_EQ(run.exitCode, kExitLookupFailed);
    // This is the first case from the table above, so the service did answer; the kind is rejected
    // and not the request failure tested next.
    EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).object()["error"].toObject()["kind"].toString(), "rejected");

    service_.setFault("/ASP/getleaderboard.aspx", "status:503");
    const LookupOutcome failed = Run({"overall"});
    EXPECT_EQ(failed.exitCode, kExitLookupFailed);
    // A list that cannot be fetched counts as a failed request, kept apart from a player who is
    // missing from it.
    EXPECT_EQ(failed.kind, FailureKind::Request);
}

TEST(CliLeaderboardOptions, CategoriesIdsAndPages) {
    struct Case {
        QStringList args;
        const char* error;  // nullptr: accepted
    };
    // The ID is checked against the range of its category: weapon 8 is accepted and weapon 9
    // refused, because weapon IDs run from 0 to 8. A category without IDs refuses one, and pages
    // count from 1. --around chooses the page itself, so it cannot be combined with --page.
    const Case cases[] = {
        {{"leaderboard", "overall"}, nullptr},
        {{"leaderboard", "weapon", "8", "--page", "2"}, nullptr},
        {{"leaderboard", "risingstar", "--around", "Foo Bar"}, nullptr},
        {{"leaderboard"}, "leaderboard needs a category and, for kit, vehicle and weapon, an ID"},
        {{"leaderboard", "weapon"}, "weapon needs an ID"},
        {{"leaderboard", "weapon", "9"}, "no weapon with ID 9 (kit 0-6, vehicle 0-6, weapon 0-8)"},
        {{"leaderboard", "kit", "x"}, "no kit with ID x (kit 0-6, vehicle 0-6, weapon 0-8)"},
        {{"leaderboard", "team", "1"}, "team takes no ID"},
        {{"leaderboard", "medics"},
         "unknown leaderboard medics (overall, commander, team, combat, risingstar, kit, vehicle or weapon)"},
        {{"leaderboard", "overall", "--page", "0"}, "option --page needs a positive whole number"},
        {{"leaderboard", "overall", "--page", "2", "--around", "Foo"}, "--page and --around cannot go together"},
        {{"topten", "--page", "2"}, "--page and --around go with leaderboard only"},
    };
    for (const Case& c : cases) {
        QString error;
        const auto o = ParseCliOptions(c.args, error);
        EXPECT_EQ(o.has_value(), c.error == nullptr) << c.args.join(u' ').toStdString();
        if (c.error) {
            EXPECT_EQ(error, QString::fromUtf8(c.error));
        }
    }
    QString error;
    const auto o = ParseCliOptions({"leaderboard", "weapon", "8", "--page", "2"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->subject, "weapon");
    EXPECT_EQ(o->listId, 8);
    EXPECT_EQ(o->page, 2);
}

}  // namespace
