// The CSV file's sections and quoting, and the text a copied row becomes.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/messages.h"
#include "common/view_model.h"
#include "export/csv_export.h"
#include "export/row_copy.h"
#include "service/stats_table.h"
#include "stats/main_state.h"
#include "session/session.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

class NoMessages : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

TEST(CsvExport, WritesTheThreeAnswersAsNameValueLines) {
    MainState state;
    state.mainStats = std::make_unique<TStats>(QStringLiteral("O\nH\tpid\tnick\nD\t7\tSoldier\n$\t20\t$"));
    // The leaderboard answer has two header blocks: both blocks' names, no marker lines.
    state.rankStats = std::make_unique<TStats>(
        QStringLiteral("O\nH\tsize\tasof\nD\t1\t1700000000\nH\tn\tpid\tnick\nD\t3\t7\tSoldier\n$\t40\t$"));
    // The map answer never arrived: its section is the header line alone.
    EXPECT_EQ(BuildCsvLines(state), QStringList({"Description (Mainstats);Data (Mainstats);", "pid;7",
                                                 "nick;Soldier", "Description (Mapstats);Data (Mapstats);",
                                                 "Description (Rankstats);Data (Rankstats);", "size;1",
                                                 "asof;1700000000", "n;3", "pid;7", "nick;Soldier"}));
}

TEST(CsvExport, QuotesFieldsThatWouldShiftColumnsOrRunAsFormulas) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"Soldier", "Soldier"},
        {"", ""},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"@cmd", "'@cmd"},
        {"+x", "'+x"},
        {"-5", "-5"},
        {"+1.5", "+1.5"},
        {"-x;y", "\"'-x;y\""},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvField(QString::fromLatin1(c.text)), c.field) << c.text;

    // A nickname with ";" stays in its column.
    MainState state;
    state.mainStats = std::make_unique<TStats>(QStringLiteral("O\nH\tnick\tpid\nD\ta;b\t7\n$\t20\t$"));
    EXPECT_EQ(BuildCsvLines(state).mid(1, 2), QStringList({"nick;\"a;b\"", "pid;7"}));
}

TEST(CsvExport, WritesTheFileUnderTheGivenOrDatedName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    NoMessages sink;
    test::TestClock clock;
    Session session(sink, clock);
    session.state.mainStats = std::make_unique<TStats>(QStringLiteral("O\nH\tnick\nD\tJ\u00fcrgen\n$\t20\t$"));
    const ExportMoment at{QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32)), QStringLiteral("CET")};

    // The name given is the name written (the commands pass CsvExportName of the setting).
    const ExportOutcome plain = ExportCSV(ExportSources::Of(session), dir.filePath("out"), QStringLiteral("kelmora.html"), at);
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    EXPECT_EQ(plain.path, dir.filePath("out/kelmora.html"));
    EXPECT_EQ(test::readAll(plain.path),
              "Description (Mainstats);Data (Mainstats);\r\nnick;J\xc3\xbcrgen\r\n"
              "Description (Mapstats);Data (Mapstats);\r\nDescription (Rankstats);Data (Rankstats);\r\n");

    session.config.changeUnsaved([&](Settings& s) { s.dateasfilename = true; });
    session.state.record.identity.heading = "J\u00fcrgen, Private (7)";
    const ExportOutcome dated = ExportCSV(ExportSources::Of(session), dir.filePath("out"), QStringLiteral("kelmora.html"), at);
    ASSERT_TRUE(dated.ok()) << dated.error.toStdString();
    EXPECT_EQ(dated.fileName, "J\u00fcrgen_13_12_2026_18_45_32.csv");
    EXPECT_EQ(session.state.LastExportName, dated.fileName);
}

TEST(RowCopy, BuildsOneLineFromHeadingsAndCells) {
    ViewModel view;
    view.replaceRows("LV_Maps", {{"Kubra Dam", "01:02:03", "4", "2", "2.00"}, {"Wake Island 2007", "00:00:10"}});
    view.replaceRows("LV_misc", {{"PID", "7"}, {"Country", "DE"}});
    const QStringList headings{"Mapname", "Time", "Wins", "Losses", "Ratio"};

    EXPECT_EQ(RowCopyText(view, "LV_Maps", 0, headings), "Mapname: Kubra Dam Time: 01:02:03 Wins: 4 Losses: 2 Ratio: 2.00 ");
    // Cells a row lacks are copied empty.
    EXPECT_EQ(RowCopyText(view, "LV_Maps", 1, headings),
              "Mapname: Wake Island 2007 Time: 00:00:10 Wins:  Losses:  Ratio:  ");
    // The misc list: caption and value, nothing behind.
    EXPECT_EQ(RowCopyText(view, "LV_misc", 1, {"Type", "Para"}), "Country: DE");
    // No row selected, a row past the end, an empty list: nothing to copy.
    EXPECT_EQ(RowCopyText(view, "LV_Maps", -1, headings), std::nullopt);
    EXPECT_EQ(RowCopyText(view, "LV_Maps", 2, headings), std::nullopt);
    EXPECT_EQ(RowCopyText(view, "LV_Army", 0, {"Type"}), std::nullopt);
}

}  // namespace
}  // namespace kelmora
