// kelmora-cli against the sample service: what it prints, and how it fails.
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>

#include "cli/cli_lookup.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "common/home_folder.h"
#include "cli/cli_home.h"

using namespace kelmora::cli;

namespace {

// Covers what lookup and awards print, how they fail, and how the command line is parsed. The
// fixture's tests fill a CliOptions by hand and call RunLookup(), which returns exit code, output
// and error together; the JSON failure test goes through RunCli(), where these are spread over
// standard output and standard error. Tests without the fixture bring their own folder and have to
// reset the process-wide folders themselves. The parser tests call ParseCliOptions() alone and
// contact no service.
class CliLookup : public kelmora::test::CliHome {
protected:
    // Fills in the options directly instead of parsing a command line, so the tests of lookups do
    // not depend on ParseCliOptions(). json chooses between the JSON document and the text report.
    CliOptions options(const QString& subject, bool json) {
        CliOptions o;
        o.command = QStringLiteral("lookup");
        o.subject = subject;
        o.json = json;
        o.home = home_.path();
        o.addresses.stats = QString::fromStdString(service_.baseUrl());
        o.deadlineSeconds = 20;
        return o;
    }
};

TEST_F(CliLookup, JsonCarriesTheFiguresTheWindowsShow) {
    const LookupOutcome r = RunLookup(options(QStringLiteral("Havoc_Ranger"), true), clock_);
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    // fromJson() gives an empty object for bad text. Checking the parse error separately tells a
    // broken document from one that merely lacks some fields.
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.output.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);

    const QJsonObject player = doc["player"].toObject();
    EXPECT_EQ(player["nick"].toString(), "Havoc_Ranger");
    EXPECT_EQ(player["pid"].toString(), "45012873");
    EXPECT_EQ(player["country"].toString(), "DE");
    EXPECT_EQ(player["heading"].toString(), "Havoc_Ranger, Brigadier General (45012873)");

    // Shown texts agree with the raw answer they came from.
    const QJsonObject raw = doc["raw"].toObject()["main"].toObject();
    EXPECT_EQ(doc["scores"].toObject()["globalScore"].toString(), raw["scor"].toString());
    // The shown text joins two raw figures and adds their ratio, which is 1.21 for this player.
    EXPECT_EQ(doc["teamwork"].toObject()["winsLosses"].toString(),
              raw["wins"].toString() + " / " + raw["loss"].toString() + " (1.21)");
    EXPECT_EQ(doc["combat"].toObject()["accuracy"].toString(), raw["osaa"].toString() + "%");

    const QJsonObject rank = doc["rank"].toObject();
    EXPECT_EQ(rank["index"].toInt(), 18);
    EXPECT_EQ(rank["title"].toString(), "Brigadier General");
    EXPECT_EQ(rank["next"].toObject()["title"].toString(), "Major General");
    EXPECT_FALSE(rank["highestReached"].toBool());

    const QJsonObject tables = doc["tables"].toObject();
    for (const char* list : {"LV_Maps", "LV_Army", "LV_Theatres", "LV_Times", "LV_misc", "Lv_weapons",
                             "LV_usage", "Lv_kits", "LV_Vehicle"})
        EXPECT_TRUE(tables.contains(list)) << list;
    EXPECT_FALSE(tables.contains("LV_Topten"));
    const QJsonArray maps = tables["LV_Maps"].toObject()["rows"].toArray();
    ASSERT_EQ(maps.size(), 29);
    EXPECT_EQ(maps[14].toArray()[0].toString(), "Highway Tampa");
    EXPECT_EQ(tables["LV_Maps"].toObject()["columns"].toArray()[0].toString(), "Mapname");
}

TEST_F(CliLookup, TextNamesTheRankAndAlignsTheTables) {
    const LookupOutcome r = RunLookup(options(QStringLiteral("45377120"), false), clock_);
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    EXPECT_TRUE(r.output.startsWith("GeneralHavoc, General (45377120)\n")) << r.output.left(80).toStdString();
    EXPECT_TRUE(r.output.contains("You've already reached the highest rank."));
    // Every row of a table is as wide as its header line.
    const QStringList lines = r.output.split(u'\n');
    // The pattern fits the whole caption line, from the two leading spaces and Mapname to Ratio at
    // its end. indexOf() returns -1 if no line matches, so the ASSERT_GE has to come before header
    // is used as an index.
    const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("^  Mapname\\s.*Ratio$")));
    ASSERT_GE(header, 0);
    // The first row stands directly below the captions. Equal lengths mean that its last column
    // ends at the same place as the caption above it.
    EXPECT_EQ(lines[header + 1].size(), lines[header].size());
}

TEST_F(CliLookup, FailuresPrintOneLineAndNothingElse) {
    struct Case {
        const char* name;
        const char* subject;
        const char* faultPath;
        const char* fault;
        const char* expected;  // start of the error line
    };
    // The cases break a lookup at different points: the player request, a request that follows it,
    // and the nickname search. In the last case nothing is broken, and the service itself refuses
    // a PID it does not have; null fault fields stand for that.
    const Case cases[] = {
        {"server error", "45012873", "/ASP/getplayerinfo.aspx", "status:500", "HTTP-Error: 500"},
        {"follow-up fails", "45012873", "/ASP/getawardsinfo.aspx", "status:503", "HTTP-Error: 503"},
        {"dropped connection", "Havoc_Ranger", "/ASP/searchforplayers.aspx", "drop", "Connection error"},
        {"unknown player", "99999999", nullptr, nullptr, "answer rejected: Player Not Found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fault stays set until it is cleared, so without this one case would carry over into
        // the next.
        service_.clearFaults();
        if (c.faultPath) {
            ASSERT_TRUE(service_.setFault(c.faultPath, c.fault));
        }
        const LookupOutcome r = RunLookup(options(QString::fromUtf8(c.subject), true), clock_);
        EXPECT_EQ(r.exitCode, kExitLookupFailed);
        EXPECT_TRUE(r.output.isEmpty());
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.expected))) << r.error.toStdString();
        EXPECT_FALSE(r.error.contains(u'\n'));
    }
    // The service's reason is said once, not once more in brackets after the same words.
    const LookupOutcome unknown = RunLookup(options(QStringLiteral("99999999"), false), clock_);
    EXPECT_EQ(unknown.error, QStringLiteral("answer rejected: Player Not Found!"));
}

// A player looked up before is asked for together with the nickname search; what is printed is
// what the first lookup printed. The search is answered a second late: only the lookup with
// the shortcut has sent its five statistics requests well before then.
TEST_F(CliLookup, AKnownPlayerPrintsWhatTheFirstLookupPrinted) {
    // The delay and the fixed time are handed over when a service is constructed, so this test
    // starts its own and leaves service_ unused.
    kelmora::sample::SampleServiceOptions slow;
    slow.fixedTime = 1700000000;  // the same answers both times
    slow.faults["/ASP/searchforplayers.aspx"] = {kelmora::sample::Fault::Kind::Delay, 1000};
    kelmora::sample::SampleService service(slow);
    ASSERT_GT(service.start(), 0);
    CliOptions o = options(QStringLiteral("Havoc_Ranger"), true);
    o.addresses.stats = QString::fromStdString(service.baseUrl());
    // Runs one lookup and reports through askedAhead whether six requests came in within 500 ms.
    // The search is answered after 1000 ms, so a lookup that has to wait for it has sent just that
    // one request by then, while a lookup that already knows the player has sent 1 + 5 = 6.
    const auto run = [&](bool& askedAhead) {
        // The log still holds the requests of the run before, which would count towards the six.
        service.clearRequestLog();
        // The search and the five statistics requests, half a second before the search answers.
        auto ahead = std::async(std::launch::async,
                                [&service] { return service.waitForRequests(6, std::chrono::milliseconds(500)); });
        // RunLookup() keeps this thread busy until the answer is complete, so the waiting is done
        // on another thread that is started beforehand. get() then collects its result, whether
        // the six requests came or the time ran out.
        const LookupOutcome r = RunLookup(o, clock_);
        askedAhead = ahead.get();
        return r;
    };
    bool firstAhead = false, secondAhead = false;
    const LookupOutcome first = run(firstAhead);
    ASSERT_EQ(first.exitCode, kExitOk) << first.error.toStdString();
    EXPECT_FALSE(firstAhead) << "nothing known before the first lookup";
    const LookupOutcome second = run(secondAhead);
    ASSERT_EQ(second.exitCode, kExitOk) << second.error.toStdString();
    EXPECT_TRUE(secondAhead);
    // The whole text is compared, not single figures. This needs the service's fixed time, since a
    // time that moved on between the two answers could make them differ.
    EXPECT_EQ(second.output, first.output);
    EXPECT_EQ(second.warning, first.warning);
}

TEST_F(CliLookup, JsonFailuresAreOneObjectOnStandardOutput) {
    const QString stats = QString::fromStdString(service_.baseUrl());
    const QStringList common = {QStringLiteral("--home"), home_.path(), QStringLiteral("--stats-url"), stats};
    struct Case {
        const char* name;
        QStringList args;
        const char* fault;  // on /ASP/getplayerinfo.aspx
        int exitCode;
        const char* kind;
        const char* message;  // start of the message
    };
    // The failures come from different stages: an answer the service rejects, a failed request, a
    // blank subject, and a command line that does not parse. The last case fails before a folder
    // or an address is needed, so it has neither, yet its --json still has to be honoured. An
    // empty message means that the wording is not compared.
    const Case cases[] = {
        {"unknown player", QStringList{"lookup", "99999999", "--json"} + common, nullptr, kExitLookupFailed,
         "rejected", "answer rejected: Player Not Found!"},
        {"server error", QStringList{"lookup", "45012873", "--json"} + common, "status:500", kExitLookupFailed,
         "request", "HTTP-Error: 500"},
        {"empty subject", QStringList{"lookup", " ", "--json"} + common, nullptr, kExitLookupFailed, "input", ""},
        {"usage", QStringList{"lookup", "--json", "--no-such-option"}, nullptr, kExitUsage, "usage", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service_.clearFaults();
        if (c.fault) {
            ASSERT_TRUE(service_.setFault("/ASP/getplayerinfo.aspx", c.fault));
        }
        const CliRun run = RunCli(c.args, clock_);
        // The folder given with --home is process-wide and outlives the run. The last case names
        // no folder and would otherwise be run with the one left over from the case before.
        kelmora::SetProgramFolder(QString());
        EXPECT_EQ(run.exitCode, c.exitCode);
        ASSERT_TRUE(run.out.endsWith(u'\n'));
        // One line break, and that at the end, means the object is printed on a single line, so a
        // script can read it as one record.
        EXPECT_EQ(run.out.count(u'\n'), 1) << run.out.toStdString();
        QJsonParseError error;
        const QJsonObject doc = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_EQ(doc.keys(), QStringList{"error"});
        const QJsonObject failure = doc["error"].toObject();
        EXPECT_EQ(failure["kind"].toString(), QString::fromUtf8(c.kind));
        EXPECT_TRUE(failure["message"].toString().startsWith(QString::fromUtf8(c.message)))
            << failure["message"].toString().toStdString();
        // Two cases expect an empty start, which every text has. This check is what makes an empty
        // message fail for them.
        EXPECT_FALSE(failure["message"].toString().isEmpty());
        // The line for a person still goes to standard error.
        EXPECT_TRUE(run.err.startsWith("kelmora-cli: ")) << run.err.toStdString();
    }
    // Without --json a failure leaves standard output empty.
    const CliRun plain = RunCli(QStringList{"lookup", "99999999"} + common, clock_);
    kelmora::SetProgramFolder(QString());
    EXPECT_EQ(plain.exitCode, kExitLookupFailed);
    EXPECT_TRUE(plain.out.isEmpty());
}

TEST(CliLookupUnreachable, ServiceThatIsNotThereFails) {
    kelmora::test::TestClock clock_;
    QTemporaryDir home;
    CliOptions o;
    o.command = QStringLiteral("lookup");
    o.subject = QStringLiteral("45012873");
    o.home = home.path();
    // Normally nothing listens on port 1 of the local machine, so the connection fails without any
    // outside network being involved.
    o.addresses.stats = QStringLiteral("http://127.0.0.1:1");
    o.deadlineSeconds = 20;
    const LookupOutcome r = RunLookup(o, clock_);
    // There is no fixture whose TearDown() would do this, so the test clears the folder itself
    // before home is deleted.
    kelmora::SetProgramFolder(QString());
    EXPECT_EQ(r.exitCode, kExitLookupFailed);
    EXPECT_TRUE(r.error.startsWith("Connection error")) << r.error.toStdString();
    EXPECT_TRUE(r.output.isEmpty());
}

TEST(CliLookupWithoutLanguage, FallsBackToTheShippedEnglishTexts) {
    kelmora::test::TestClock clock_;
    // The source tree takes the part of the installed files here. Its lng/english.xml is what a
    // program folder without a usable language file has to fall back on.
    kelmora::SetShippedFolder(QStringLiteral(KELMORA_SOURCE_DIR));
    const struct {
        const char* name;
        const char* language;  // content of lng/english.xml; nullptr: no language folder
    } cases[] = {{"no language folder", nullptr}, {"unreadable language file", "<Kelmora><unclosed>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        if (c.language) {
            QDir(home.path()).mkpath(QStringLiteral("lng"));
            QFile file(home.filePath(QStringLiteral("lng/english.xml")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.language);
            file.close();
            // Opening the file for writing creates it, and nothing is written to it, so this case
            // has a Settings.ini without any keys.
            QFile ini(home.filePath(QStringLiteral("Settings.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        }
        CliOptions o;
        o.command = QStringLiteral("lookup");
        // A subject of blanks is refused before any request is sent; a request to port 1 would
        // have ended in a connection error instead. The error is thus a text from the language
        // file, and reading it in full shows that the fallback was loaded in both cases.
        o.subject = QStringLiteral("   ");
        o.home = home.path();
        o.addresses.stats = QStringLiteral("http://127.0.0.1:1");
        const LookupOutcome r = RunLookup(o, clock_);
        EXPECT_EQ(r.exitCode, kExitLookupFailed);
        EXPECT_EQ(r.error, QStringLiteral("Please enter a nickname or PID."));
    }
    // Both folders are process-wide, so they are cleared for the tests that run after this one in
    // the same process.
    kelmora::SetShippedFolder(QString());
    kelmora::SetProgramFolder(QString());
}

TEST_F(CliLookup, AwardsListsHeldAwardsRequirementsAndTheNearestOnes) {
    // The shipped requirement files measure the progress.
    QDir(home_.path()).mkpath(QStringLiteral("data"));
    for (const char* name : {"bareqs.csv", "rireqs.csv", "mereqs.csv"}) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/data/") + QLatin1String(name),
                                home_.filePath(QStringLiteral("data/") + QLatin1String(name))));
    }
    CliOptions o = options(QStringLiteral("Havoc_Ranger"), true);
    // awards also runs through RunLookup(); the command field decides which report is made from
    // the fetched player.
    o.command = QStringLiteral("awards");
    const LookupOutcome r = RunLookup(o, clock_);
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.output.toUtf8()).object();
    const QJsonArray all = doc["awards"].toArray();
    // The awards come in three blocks of 30, 28 and 25 entries, 83 altogether. The indexes used
    // below depend on that order: the third block starts at 30 + 28 = 58, so the medal read
    // further down, at index 61, is its fourth entry.
    ASSERT_EQ(all.size(), 30 + 28 + 25);

    const QJsonObject engineer = all[0].toObject();
    EXPECT_EQ(engineer["code"].toString(), "1031105");
    // For a badge, held is the level reached: 2 is veteran and 3 is expert. The name is that of
    // the level held and target that of the level above, which is why target is null at 3.
    EXPECT_EQ(engineer["held"].toInt(), 3);
    EXPECT_EQ(engineer["name"].toString(), "Expert Engineer Combat Badge");
    EXPECT_FALSE(engineer["date"].isNull());
    EXPECT_TRUE(engineer["target"].isNull());  // nothing above expert

    const QJsonObject sniper = all[1].toObject();  // veteran: the expert level is next
    EXPECT_EQ(sniper["held"].toInt(), 2);
    EXPECT_EQ(sniper["target"].toString(), "Expert Sniper Combat Badge");
    const QJsonArray reqs = sniper["requirements"].toArray();
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].toObject()["key"].toString(), "ktm-6");
    // The text gives the figure reached and then the one required. The hours played are left open
    // here, while the required 100 hours are fixed.
    EXPECT_TRUE(reqs[0].toObject()["figures"].toString().endsWith("h / 100h"));
    EXPECT_TRUE(reqs[1].toObject()["percent"].isNull());  // a single round is not recorded

    const QJsonObject purpleHeart = all[30 + 28 + 3].toObject();
    EXPECT_EQ(purpleHeart["code"].toString(), "2191608");
    // For this medal held says how often it was awarded and not which level was reached, so it can
    // go beyond 3.
    EXPECT_EQ(purpleHeart["held"].toInt(), 12);

    const QJsonArray closest = doc["closest"].toArray();
    ASSERT_FALSE(closest.isEmpty());
    EXPECT_LE(closest.size(), 10);
    // Starting above 100 lets the first entry pass with any progress up to 100 percent. From then
    // on an entry may equal the one before it but not exceed it, so the list runs from the nearest
    // award downwards.
    double previous = 101;
    for (const QJsonValue& v : closest) {
        const QJsonObject e = v.toObject();
        // A badge stays open until level 3, so a veteran badge may be listed with its expert level
        // to come. Any other award is open only while held is 0. The engineer badge at 3 and the
        // medal held 12 times must therefore not appear.
        const bool open = e["kind"] == "badge" ? e["held"].toInt() < 3 : e["held"].toInt() == 0;
        EXPECT_TRUE(open) << e["code"].toString().toStdString();
        EXPECT_LE(e["progress"].toDouble(), previous);
        previous = e["progress"].toDouble();
    }

    o.json = false;
    const LookupOutcome text = RunLookup(o, clock_);
    ASSERT_EQ(text.exitCode, kExitOk);
    // The text form spells the level out: the 3 that the JSON carries in held reads Expert here,
    // between the code and the name.
    EXPECT_TRUE(text.output.contains("1031105  Expert    Expert Engineer Combat Badge"));
    EXPECT_TRUE(text.output.contains("Nearest awards not yet held\n   1. "));
}

TEST(CliOptionsParsing, UsageErrors) {
    // A missing subject and a second one are refused with the same message, so a nickname with a
    // space has to arrive as one argument, as Foo Bar does below. For the number options both a
    // word and 0 are refused, since the value has to be positive.
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{}, "no command given"},
        {{"find", "x"}, "unknown command find"},
        {{"lookup"}, "lookup needs exactly one nickname or PID"},
        {{"lookup", "a", "b"}, "lookup needs exactly one nickname or PID"},
        {{"awards"}, "awards needs exactly one nickname or PID"},
        {{"lookup", "a", "--colour"}, "unknown option --colour"},
        {{"lookup", "a", "--home"}, "option --home needs a value"},
        {{"lookup", "a", "--timeout", "abc"}, "option --timeout needs a positive whole number"},
        {{"lookup", "a", "--deadline", "0"}, "option --deadline needs a positive whole number"},
        {{"lookup", "a", "--service", "gamespy"}, "unknown service gamespy (bf2hub, playbf2)"},
        {{"lookup", "a", "--service"}, "option --service needs a value"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseCliOptions(c.args, error).has_value()) << c.args.join(' ').toStdString();
        EXPECT_EQ(error, QString::fromUtf8(c.error));
    }
    QString error;
    const auto o = ParseCliOptions({"lookup", "Foo Bar", "--json", "--timeout", "2500"}, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->subject, "Foo Bar");
    EXPECT_TRUE(o->json);
    // value_or(0) turns a time-out that was not stored into a failed comparison of 0 with 2500,
    // where reading an empty optional directly would be undefined.
    EXPECT_EQ(o->timeoutMs.value_or(0), 2500);
}

// --service names a known statistics service; the later of --service and --stats-url counts.
TEST(CliOptionsParsing, ServiceNamesAKnownStatisticsService) {
    // BF2Hub in mixed case has to find the service that the error message above lists as bf2hub,
    // so names are compared without regard to case.
    const struct {
        QStringList args;
        const char* stats;
    } cases[] = {
        {{"lookup", "a", "--service", "playbf2"}, "http://bf2web.playbf2.ru"},
        {{"lookup", "a", "--service", "BF2Hub"}, "http://bf2web.bf2hub.com"},
        {{"lookup", "a", "--stats-url", "http://127.0.0.1:9", "--service", "playbf2"}, "http://bf2web.playbf2.ru"},
        {{"lookup", "a", "--service", "playbf2", "--stats-url", "http://127.0.0.1:9"}, "http://127.0.0.1:9"},
    };
    for (const auto& c : cases) {
        QString error;
        const auto o = ParseCliOptions(c.args, error);
        ASSERT_TRUE(o.has_value()) << error.toStdString();
        // The parsed options are laid over the default addresses by applyTo(). The comparison is
        // therefore made on the address that results, and not on what the parser stored.
        kelmora::ServiceAddresses addresses = kelmora::ServiceAddresses::Defaults();
        o->addresses.applyTo(addresses);
        EXPECT_EQ(addresses.stats, QString::fromUtf8(c.stats)) << c.args.join(' ').toStdString();
    }
}

}  // namespace
