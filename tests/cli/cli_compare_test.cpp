// kelmora-cli compare against the sample service: the aligned table, the JSON document, the
// stored states, and how it fails.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "cli/cli_home.h"

using namespace kelmora::cli;

namespace {

class CliCompare : public kelmora::test::CliHome {
protected:
    // Goes through the whole tool in this process, with the clock of the fixture, and ends every
    // command line with a deadline of 20 seconds.
    CliRun run(QStringList args) {
        return RunCli(inHome(args) << QStringLiteral("--deadline") << QStringLiteral("20"), clock_);
    }
};

TEST_F(CliCompare, TextTableAndJsonOfTwoLivePlayers) {
    const CliRun text = run({"compare", "Havoc_Ranger", "Rookie_Ranger"});
    ASSERT_EQ(text.exitCode, kExitOk) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n');
    EXPECT_EQ(lines[0], "A: Havoc_Ranger (45012873)");
    EXPECT_EQ(lines[1], "B: Rookie_Ranger (45619004)");
    ASSERT_GT(lines.size(), 6);
    EXPECT_TRUE(lines[3].startsWith("Figure")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("A - B  Better")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("Scores & Times")) << lines[4].toStdString();
    // Every row of the table has its columns at the same places.
    const qsizetype width = lines[3].size();
    // The header sets the full width. Rows may be shorter, and the empty part after the last line
    // break passes with length 0.
    for (int i = 4; i < lines.size(); ++i)
        EXPECT_LE(lines[i].size(), width) << lines[i].toStdString();
    const QString rank = lines[5];
    EXPECT_TRUE(rank.startsWith("  Rank")) << rank.toStdString();
    EXPECT_TRUE(rank.contains("Brigadier General")) << rank.toStdString();
    // Collapsing the padding first makes the check independent of the column widths. A positive
    // difference and the letter A mean that the first player is ahead by 18 ranks.
    EXPECT_TRUE(rank.simplified().endsWith("+18 A")) << rank.toStdString();

    // The first player is given by PID this time: typed must keep the text as entered while nick
    // holds the name found for it.
    const CliRun json = run({"compare", "45012873", "Rookie_Ranger", "--json", "--no-store"});
    ASSERT_EQ(json.exitCode, kExitOk) << json.err.toStdString();
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(doc["a"].toObject()["nick"].toString(), "Havoc_Ranger");
    EXPECT_EQ(doc["a"].toObject()["typed"].toString(), "45012873");
    // Null marks a player who was looked up live; a comparison with --stored puts a text here.
    EXPECT_TRUE(doc["a"].toObject()["stored"].isNull());
    EXPECT_EQ(doc["b"].toObject()["pid"].toString(), "45619004");
    const QJsonArray sections = doc["sections"].toArray();
    // Asserted because the sections below are read by their position.
    ASSERT_EQ(sections.size(), 7);
    // The second row of the first section; rank comes before it, as in the text table. Figures are
    // passed on as text, so the score is compared with a string.
    const QJsonObject score = sections[0].toObject()["rows"].toArray()[1].toObject();
    EXPECT_EQ(score["key"].toString(), "globalScore");
    EXPECT_EQ(score["caption"].toString(), "Global");
    EXPECT_EQ(score["a"].toString(), "186420");
    EXPECT_EQ(score["better"].toString(), "a");
    EXPECT_TRUE(score["difference"].toString().startsWith("+")) << score["difference"].toString().toStdString();
    EXPECT_EQ(sections[5].toObject()["key"].toString(), "weapons");

    // Rookie_Ranger never played the first kit: the zero deaths there win nothing. The kit
    // both of them played is judged.
    const QJsonObject kits = sections[4].toObject();
    ASSERT_EQ(kits["key"].toString(), "kits");
    // Finds a row by its key, so the order of rows inside the section does not matter. An unknown
    // key gives an empty object, whose fields read as empty text and fail the comparisons with
    // expected values.
    auto kitRow = [&](const QString& key) {
        for (const QJsonValue& row : kits["rows"].toArray())
            if (row.toObject()["key"].toString() == key) return row.toObject();
        return QJsonObject();
    };
    // Fewer deaths would normally count as better, which is why the playing time is checked too:
    // 00:00:00 shows that the zero comes from not playing, and better must be none.
    const QJsonObject neverPlayed = kitRow("kits.0.death");
    EXPECT_EQ(neverPlayed["b"].toString(), "0");
    EXPECT_NE(neverPlayed["a"].toString(), "0");
    EXPECT_EQ(neverPlayed["better"].toString(), "none");
    EXPECT_EQ(kitRow("kits.0.time")["b"].toString(), "00:00:00");
    EXPECT_EQ(kitRow("kits.1.kills")["better"].toString(), "a");
}

// Lookup failures and wrong usage have different exit codes, and with --json a failed lookup still
// prints a document with the kind of error.
TEST_F(CliCompare, FailuresAreReportedOnceWithTheirKind) {
    // Nothing stored yet: --stored reads no history and makes none.
    const CliRun stored = run({"compare", "Havoc_Ranger", "Foo Bar", "--stored", "--json"});
    EXPECT_EQ(stored.exitCode, kExitLookupFailed);
    // The kind tells the causes apart: input here, where no stored state can be found, and
    // rejected below, where the service answers but refuses the name.
    EXPECT_EQ(QJsonDocument::fromJson(stored.out.toUtf8()).object()["error"].toObject()["kind"].toString(), "input");
    EXPECT_FALSE(QFile::exists(home_.filePath("history.sqlite")));

    const CliRun notFound = run({"compare", "Havoc_Ranger", "Nobody_Here", "--json"});
    EXPECT_EQ(notFound.exitCode, kExitLookupFailed);
    const QJsonObject error = QJsonDocument::fromJson(notFound.out.toUtf8()).object()["error"].toObject();
    EXPECT_EQ(error["kind"].toString(), "rejected");
    // With two players in one command the message has to say which of them failed, so it begins
    // with the name.
    EXPECT_TRUE(error["message"].toString().startsWith("Nobody_Here: answer rejected: "))
        << error["message"].toString().toStdString();
    EXPECT_TRUE(notFound.err.contains("Nobody_Here")) << notFound.err.toStdString();

    // compare takes exactly two players, and --stored does not go with lookup. These lines are
    // passed to RunCli as they stand, without the additions of run().
    for (const QStringList& args : {QStringList{"compare", "Havoc_Ranger"}, QStringList{"compare", "a", "b", "c"},
                                    QStringList{"lookup", "Havoc_Ranger", "--stored"}}) {
        const CliRun usage = RunCli(args, clock_);
        EXPECT_EQ(usage.exitCode, kExitUsage) << args.join(' ').toStdString();
    }
}

TEST_F(CliCompare, StoredStatesAfterLiveOnesAndTheFallback) {
    // This live run stores both players, and everything below depends on it: --stored and the
    // fallback read what it leaves in the history.
    ASSERT_EQ(run({"compare", "Havoc_Ranger", "Foo Bar"}).exitCode, kExitOk);
    // Clears away the requests of the live run, so that the count of zero below speaks for the
    // stored run alone.
    service_.clearRequestLog();
    const CliRun stored = run({"compare", "Havoc_Ranger", "Foo Bar", "--stored", "--json"});
    ASSERT_EQ(stored.exitCode, kExitOk) << stored.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(stored.out.toUtf8()).object();
    EXPECT_FALSE(doc["a"].toObject()["stored"].toString().isEmpty());
    EXPECT_EQ(service_.requestLog().size(), 0u) << "stored players are not asked for";

    // The service fails: both players are compared as stored, and the user is told.
    service_.stop();
    // No --stored this time: the tool tries the service first and turns to the history only when
    // that fails. The run still counts as a success.
    const CliRun fallback = run({"compare", "Havoc_Ranger", "Foo Bar"});
    ASSERT_EQ(fallback.exitCode, kExitOk) << fallback.err.toStdString();
    EXPECT_TRUE(fallback.out.startsWith("A: Havoc_Ranger (45012873), stored ")) << fallback.out.toStdString();
    // One notice for each of the two players. The table itself marks a stored player as well,
    // after the PID.
    EXPECT_EQ(fallback.err.count("compared with stored "), 2) << fallback.err.toStdString();
}

}  // namespace
