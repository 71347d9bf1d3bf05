// kelmora-cli search --all-services and --service NAME against the list of statistics
// services in Settings.ini: sample services side by side, one of them broken.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/cli_home.h"

using namespace kelmora::cli;

namespace {

// Searches several statistics services in one run and checks how their results and failures are
// merged. The fixture adds three services to Settings.ini: Full is the base fixture's service_,
// Half has a second set of players, and Broken gives unusable answers to a search. run() passes a
// command line through RunCli(), so exit status, standard output and standard error are seen as a
// caller of the program gets them. Rows and failures are expected in the order of the list, which
// the indexes in the tests rely on.
class CliSearchAll : public kelmora::test::CliHome {
protected:
    void SetUp() override {
        // This has to come first: it writes Settings.ini from scratch, which would wipe out the
        // list added below, and it starts service_, whose address becomes Url1.
        CliHome::SetUp();
        kelmora::sample::SampleServiceOptions second;
        second.players = kelmora::sample::PlayerSet::Second;
        half_ = std::make_unique<kelmora::sample::SampleService>(second);
        broken_ = std::make_unique<kelmora::sample::SampleService>();
        ASSERT_GT(half_->start(), 0);
        ASSERT_GT(broken_->start(), 0);
        // The service is running and reachable, but its answer to a search cannot be used. The
        // fault stays in place for the whole test.
        broken_->setFault("/ASP/searchforplayers.aspx", "garbage");
        QFile ini(home_.filePath(QStringLiteral("Settings.ini")));
        // Append keeps the [General] section with the short time-out that the base fixture wrote.
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[Statistics Services]\nCount=3\nName1=Full\nUrl1=%1\nName2=Half\nUrl2=%2\n"
                                 "Name3=Broken\nUrl3=%3\n")
                      .arg(serviceUrl(), QString::fromStdString(half_->baseUrl()),
                           QString::fromStdString(broken_->baseUrl()))
                      .toUtf8());
    }
    // The command line run in this folder, with the services of its list.
    CliRun run(QStringList args) {
        // There is no --stats-url here, unlike in inHome(): the addresses have to come from the
        // list in Settings.ini.
        args << QStringLiteral("--home") << home_.path() << QStringLiteral("--deadline") << QStringLiteral("20");
        return RunCli(args, clock_);
    }
    static QJsonObject Json(const CliRun& r) { return QJsonDocument::fromJson(r.out.toUtf8()).object(); }

    std::unique_ptr<kelmora::sample::SampleService> half_, broken_;
};

TEST_F(CliSearchAll, RowsNameTheirServiceAndABrokenServiceIsListedAsFailed) {
    const CliRun json = run({"search", "ranger", "--all-services", "--json"});
    ASSERT_EQ(json.exitCode, kExitOk) << json.err.toStdString();
    const QJsonObject doc = Json(json);
    const QJsonArray rows = doc["rows"].toArray();
    ASSERT_EQ(rows.size(), 6);  // four on the full service, two on the half one, in list order
    EXPECT_EQ(rows[0].toObject()["service"].toString(), "Full");
    EXPECT_EQ(rows[0].toObject()["url"].toString(), serviceUrl());
    EXPECT_EQ(rows[5].toObject()["service"].toString(), "Half");
    EXPECT_EQ(rows[5].toObject()["url"].toString(), QString::fromStdString(half_->baseUrl()));
    // Four rows of Full come first, so index 4 is the first row of Half. Its fields show that rows
    // from a service further down the list are filled in too.
    for (const char* field : {"number", "nickname", "pid", "score"})
        EXPECT_FALSE(rows[4].toObject()[QLatin1String(field)].toString().isEmpty()) << field;
    const QJsonArray failed = doc["failed"].toArray();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].toObject()["service"].toString(), "Broken");
    EXPECT_TRUE(failed[0].toObject()["message"].toString().contains(QLatin1String("garbage")));

    const CliRun text = run({"search", "Havoc_Ranger", "--all-services"});
    ASSERT_EQ(text.exitCode, kExitOk);
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << text.out.toStdString();  // header, one row per service, the failure
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("Service")));
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("Full")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String("Half")));
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("Broken: failed: garbage")));
}

TEST_F(CliSearchAll, ExitStatusSaysWhetherAnyServiceFoundSomeoneOrAllFailed) {
    // Nobody found, one service failed: 1, the report still printed.
    const CliRun none = run({"search", "nobody", "--all-services", "--json"});
    // Services that answered without a match do not count as failed, so one failure among three
    // gives this status and not kExitAllServicesFailed.
    EXPECT_EQ(none.exitCode, kExitLookupFailed);
    EXPECT_EQ(Json(none)["rows"].toArray().size(), 0);
    EXPECT_EQ(Json(none)["failed"].toArray().size(), 1);
    EXPECT_TRUE(none.err.contains(QLatin1String("no player found"))) << none.err.toStdString();

    // Found only on the half service: still 0.
    EXPECT_EQ(run({"search", "Tampa", "--all-services"}).exitCode, kExitOk);

    // Every service failing: 3, and every one of them named.
    service_.setFault("/ASP/searchforplayers.aspx", "status:503");
    // broken_ still has its fault from SetUp(), so together with these two no service is left that
    // can answer the search.
    half_->setFault("*", "drop");
    const CliRun failed = run({"search", "ranger", "--all-services", "--json"});
    EXPECT_EQ(failed.exitCode, kExitAllServicesFailed);
    const QJsonArray entries = Json(failed)["failed"].toArray();
    // The failures follow the list order Full, Half, Broken: status 503 belongs to the first entry
    // and the dropped connection to the second.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].toObject()["message"].toString(), "HTTP-Error: 503");
    EXPECT_FALSE(entries[1].toObject()["message"].toString().isEmpty());
}

TEST_F(CliSearchAll, ServiceOptionTakesEveryNameOfTheList) {
    // The list calls the service Half; the lower-case name has to select it as well.
    const CliRun half = run({"search", "ranger", "--service", "half", "--json"});
    ASSERT_EQ(half.exitCode, kExitOk) << half.err.toStdString();
    EXPECT_EQ(Json(half)["rows"].toArray().size(), 2);
    // half_ was started for this test, so a log of one request shows that the search went to it
    // and was sent once.
    EXPECT_EQ(half_->requestLog().size(), 1u);

    const CliRun lookup = run({"lookup", "Ranger_Tampa", "--service", "Half", "--json", "--no-store"});
    EXPECT_EQ(lookup.exitCode, kExitOk) << lookup.err.toStdString();
    // RangerDanger plays on the full service only: the lookup went to the half one.
    EXPECT_EQ(run({"lookup", "RangerDanger", "--service", "Half", "--no-store"}).exitCode, kExitLookupFailed);
    EXPECT_EQ(run({"lookup", "RangerDanger", "--service", "full", "--no-store"}).exitCode, kExitOk);

    // bf2hub is accepted when Settings.ini has no list, as the parser tests in cli_test.cpp show.
    // With a list, its names take the place of the built-in ones, and the message offers them in
    // list order.
    const CliRun missing = run({"search", "ranger", "--service", "bf2hub"});
    EXPECT_EQ(missing.exitCode, kExitUsage);
    EXPECT_TRUE(missing.err.contains(QLatin1String("unknown service bf2hub (Full, Half, Broken)"))) << missing.err.toStdString();
}

TEST(CliSearchAllOptions, AllServicesGoesWithSearchOnly) {
    QString error;
    const auto search = ParseCliOptions({"search", "x", "--all-services"}, error);
    ASSERT_TRUE(search.has_value()) << error.toStdString();
    EXPECT_TRUE(search->allServices);
    EXPECT_FALSE(ParseCliOptions({"lookup", "x", "--all-services"}, error).has_value());
    EXPECT_EQ(error, "--all-services goes with search only");
}

}  // namespace
