// kelmora-cli lookup --html / --csv: the window's export files for a looked-up player.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/cli_lookup.h"
#include "cli/cli_options.h"
#include "common/home_folder.h"
#include "sample_service.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

using namespace kelmora::cli;

namespace {

// Runs player lookups with export options against a sample service and checks the exact bytes that
// come out. The fixture fills a temporary program folder with the language file and the settings,
// then starts the service; parse() builds a command line that points at both, and RunLookup()
// takes the parsed options. Exports to a file are read back from disk, while a page sent to
// standard output is read from rawOutput. Errors are checked at both stages, when the options are
// parsed and when the lookup runs.
class CliExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // QFile::copy() does not create missing folders, so lng has to exist first.
        QDir(home_.path()).mkpath(QStringLiteral("lng"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"),
                                home_.filePath(QStringLiteral("lng/english.xml"))));
        // The page's settings come from Settings.ini, as for the window.
        kelmora::test::writeAll(home_.filePath("Settings.ini"),
                                "[General]\nHttpTimeOut=3000\n[Export Settings]\nHTMLimages=0\nDateasfilename=1\n");
        ASSERT_GT(service_.start(), 0);
    }
    // The program folder is a process-wide setting. It is cleared so that a later test does not
    // start with this test's temporary folder, which is deleted together with home_.
    void TearDown() override { kelmora::SetProgramFolder(QString()); }

    std::optional<CliOptions> parse(const QStringList& extra, QString& error) {
        QStringList args{"lookup", "J\u00e4ger", "--home", home_.path(), "--stats-url",
                         QString::fromStdString(service_.baseUrl()), "--deadline", "20"};
        return ParseCliOptions(args + extra, error);
    }

    kelmora::test::TestClock clock_;
    QTemporaryDir home_;
    kelmora::sample::SampleService service_;
};

TEST_F(CliExport, WritesThePageAndTheCsvFileItIsGiven) {
    QString error;
    // SetUp() creates lng but no out folder, so the run itself has to create it before it can
    // write the two files.
    const auto options = parse({"--html", home_.filePath("out/page.html"), "--csv", home_.filePath("out/stats.csv")}, error);
    ASSERT_TRUE(options) << error.toStdString();
    const LookupOutcome r = RunLookup(*options, clock_);
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    EXPECT_TRUE(r.output.contains("J\u00e4ger"));  // the report is printed as well

    // The named files, not dated ones; the settings' "no images" applies to the page.
    EXPECT_EQ(QDir(home_.filePath("out")).entryList(QDir::Files), QStringList({"page.html", "stats.csv"}));
    const QByteArray page = kelmora::test::readAll(home_.filePath("out/page.html"));
    // The page is in Latin-1 and the CSV file in UTF-8: the same letter is the single byte E4 here
    // and the pair C3 A4 below.
    EXPECT_TRUE(page.contains("<title>Kelmora 0.96 - J\xe4ger</title>\r\n"));
    EXPECT_FALSE(page.contains("images/awards/"));
    const QByteArray csv = kelmora::test::readAll(home_.filePath("out/stats.csv"));
    EXPECT_TRUE(csv.startsWith("Description (Mainstats);Data (Mainstats);\r\n"));
    EXPECT_TRUE(csv.contains("\r\nnick;J\xc3\xa4ger\r\n"));
    EXPECT_TRUE(csv.contains("\r\nDescription (Rankstats);Data (Rankstats);\r\n"));
}

TEST_F(CliExport, PageToStandardOutputAndErrors) {
    QString error;
    const auto toStdout = parse({"--html", "-"}, error);
    ASSERT_TRUE(toStdout) << error.toStdString();
    const LookupOutcome r = RunLookup(*toStdout, clock_);
    ASSERT_EQ(r.exitCode, kExitOk) << r.error.toStdString();
    EXPECT_TRUE(r.rawOutput.startsWith("<?xml"));
    EXPECT_TRUE(r.rawOutput.endsWith("</html>\r\n"));

    // A file that cannot be written fails the run with its path.
    kelmora::test::writeAll(home_.filePath("plain"), "x");
    // plain is a regular file, so no folder can be made beneath it. Parsing still succeeds,
    // because the path is tried when the lookup runs.
    const auto blocked = parse({"--html", home_.filePath("plain/sub/page.html")}, error);
    ASSERT_TRUE(blocked);
    const LookupOutcome failed = RunLookup(*blocked, clock_);
    EXPECT_EQ(failed.exitCode, kExitLookupFailed);
    EXPECT_TRUE(failed.error.contains(home_.filePath("plain/sub/page.html"))) << failed.error.toStdString();
    EXPECT_TRUE(failed.output.isEmpty());
    EXPECT_TRUE(failed.rawOutput.isEmpty());

    // Usage errors.
    EXPECT_FALSE(ParseCliOptions({"search", "foo", "--html", "x.html"}, error));
    // A dash for standard output is taken by --html but refused by --csv.
    EXPECT_FALSE(parse({"--csv", "-"}, error));
    EXPECT_FALSE(parse({"--html"}, error));
}

}  // namespace
