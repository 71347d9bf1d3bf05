// kelmora-cli and the lookup history: lookup keeps what it found (unless --no-store), history
// prints what was kept.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/cli_history.h"
#include "cli/cli_lookup.h"
#include "cli/cli_options.h"
#include "common/home_folder.h"
#include "history/history_store.h"
#include "cli/cli_home.h"

using namespace kelmora::cli;

namespace {

// Follows a looked-up player from the lookup into the history store and back out through the
// history command. options() turns a command line into options for the fixture's folder and
// service, RunLookup() fills history.sqlite in that folder, and RunHistory() reads it; stored()
// opens the same file directly to count what was kept. The order inside the first test matters:
// the cases without a store file have to run before the first lookup that is allowed to store. The
// last test checks the parser alone and needs neither folder nor service.
class CliHistory : public kelmora::test::CliHome {
protected:
    CliOptions options(const QStringList& args) {
        QString error;
        auto o = ParseCliOptions(inHome(args), error);
        EXPECT_TRUE(o.has_value()) << error.toStdString();
        // EXPECT_TRUE does not end the test, so a failed parse hands back default options instead
        // of reading an empty optional.
        return o ? *o : CliOptions();
    }

    // Counts what the store in home_ keeps for PID 45012873, the player Havoc_Ranger. A store that
    // does not open counts as 0, the same as one without lookups of that PID.
    size_t stored() {
        kelmora::HistoryStore store(home_.filePath(QStringLiteral("history.sqlite")), clock_);
        return store.open().ok ? store.lookups(QStringLiteral("45012873")).size() : 0;
    }
};

TEST_F(CliHistory, LookupKeepsWhatItFoundAndHistoryPrintsIt) {
    EXPECT_EQ(RunLookup(options({"lookup", "--no-store", "Havoc_Ranger"}), clock_).exitCode, kExitOk);
    EXPECT_FALSE(QFile::exists(home_.filePath(QStringLiteral("history.sqlite"))));
    const LookupOutcome none = RunHistory(options({"history", "Havoc_Ranger"}), clock_);
    EXPECT_EQ(none.exitCode, kExitLookupFailed);
    EXPECT_TRUE(none.error.startsWith(QStringLiteral("no history in "))) << none.error.toStdString();
    EXPECT_FALSE(QFile::exists(home_.filePath(QStringLiteral("history.sqlite")))) << "reading made a file";

    for (int i = 0; i < 2; ++i) {
        const LookupOutcome r = RunLookup(options({"lookup", "Havoc_Ranger"}), clock_);
        ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
        EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
    }
    EXPECT_EQ(stored(), 1u) << "the same state is kept once";

    // The nickname was stored as Havoc_Ranger; asking in lower case must still find it.
    const LookupOutcome text = RunHistory(options({"history", "havoc_ranger"}), clock_);
    ASSERT_EQ(text.exitCode, kExitOk) << text.error.toStdString();
    const QStringList lines = text.output.split(u'\n', Qt::SkipEmptyParts);
    // The title, the column captions and one row: the second lookup found nothing changed and
    // added no row.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Havoc_Ranger (45012873): 1 stored lookups"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Date"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("186420"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Brigadier General"))) << lines[2].toStdString();

    const LookupOutcome json = RunHistory(options({"history", "45012873", "--json"}), clock_);
    ASSERT_EQ(json.exitCode, kExitOk);
    const QJsonObject doc = QJsonDocument::fromJson(json.output.toUtf8()).object();
    EXPECT_EQ(doc["pid"].toString(), "45012873");
    EXPECT_EQ(doc["nick"].toString(), "Havoc_Ranger");
    const QJsonArray list = doc["lookups"].toArray();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject l = list[0].toObject();
    EXPECT_EQ(l["score"].toInteger(), 186420);
    EXPECT_EQ(l["rankTitle"].toString(), "Brigadier General");
    EXPECT_EQ(l["service"].toString(), QString::fromStdString(service_.baseUrl()));
    // Hours run on past 24 instead of turning into days: 19 days and 3 hours are 19 * 24 + 3 = 459
    // hours.
    EXPECT_EQ(l["timePlayed"].toString(), "459:00:00");
    EXPECT_GT(l["awards"].toInt(), 0);

    // The lookups above were stored under the test clock's date, so starting from the following
    // day leaves none of them. The command still answers with a JSON document, whose list is
    // empty.
    const QString tomorrow = clock_.now().date().addDays(1).toString(Qt::ISODate);
    const LookupOutcome later = RunHistory(options({"history", "45012873", "--json", "--since", tomorrow}), clock_);
    EXPECT_TRUE(QJsonDocument::fromJson(later.output.toUtf8()).object()["lookups"].toArray().isEmpty());

    const LookupOutcome unknown = RunHistory(options({"history", "Nobody"}), clock_);
    EXPECT_EQ(unknown.exitCode, kExitLookupFailed);
    EXPECT_EQ(unknown.error, "no stored lookups of Nobody");
    EXPECT_TRUE(unknown.output.isEmpty());
}

TEST_F(CliHistory, AFailedLookupKeepsNothing) {
    // One of the requests a lookup depends on answers with status 500. A player fetched only in
    // part must not reach the store.
    service_.setFault("/ASP/getunlocksinfo.aspx", "status:500");
    EXPECT_EQ(RunLookup(options({"lookup", "Havoc_Ranger"}), clock_).exitCode, kExitLookupFailed);
    EXPECT_EQ(stored(), 0u);
}

TEST(CliHistoryOptions, HistoryAndItsOptionsAreChecked) {
    // 30 February has the right shape but is no date, so checking the YYYY-MM-DD pattern alone
    // would not be enough to refuse it.
    const struct {
        QStringList args;
        const char* error;  // nullptr: accepted
    } cases[] = {
        {{"history", "Foo", "--since", "2026-02-30"}, "option --since needs a date YYYY-MM-DD"},
        {{"history", "Foo", "--since"}, "option --since needs a value"},
        {{"history"}, "history needs exactly one nickname or PID"},
        {{"history", "Foo", "--since", "2026-02-01", "--json"}, nullptr},
        {{"lookup", "Foo", "--no-store"}, nullptr},
    };
    for (const auto& c : cases) {
        QString error;
        const auto o = ParseCliOptions(c.args, error);
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        if (c.error) {
            EXPECT_FALSE(o.has_value());
            EXPECT_EQ(error, QString::fromLatin1(c.error));
        } else {
            ASSERT_TRUE(o.has_value()) << error.toStdString();
        }
    }
    QString error;
    const auto o = ParseCliOptions({"history", "Foo", "--since", "2026-02-01"}, error);
    EXPECT_EQ(o->since, QDate(2026, 2, 1));
    EXPECT_TRUE(ParseCliOptions({"lookup", "Foo", "--no-store"}, error)->noStore);
}

}  // namespace
