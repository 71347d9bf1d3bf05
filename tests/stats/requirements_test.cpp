// Requirement files, the progress and tooltip of every criterion, and how a slot shows.
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/conversion.h"
#include "common/home_folder.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "service/stats_table.h"
#include "stats/award_state.h"
#include "stats/main_state.h"
#include "stats/requirements.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Keeps type and text in order of arrival, so a test can check both how many messages came and
// what they said.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override { messages.append({type, text}); }
    QList<QPair<MessageType, QString>> messages;
};

// Builds the token form of an answer: "H", the column names, "D", the values. Names and values
// belong together by position, so both lists need the same length and order.
TStats Table(const QStringList& names, const QStringList& values) {
    QStringList tokens{QStringLiteral("H")};
    tokens += names;
    tokens += QStringLiteral("D");
    tokens += values;
    return TStats::fromTokens(tokens);
}

// Gives each test a completed lookup with known statistics, no awards, and just the language
// entries that the tooltips need.
class Requirements : public ::testing::Test {
protected:
    void SetUp() override {
        state.LookupCompleted = true;
        // "bad" holds text that is no number and "zero" a real 0, so that a failed conversion can
        // be told apart from an empty score.
        state.mainStats = std::make_unique<TStats>(
            Table({"scor", "time", "kill", "wins", "de-6", "bad", "zero"},
                  {"15000", "36000", "25000", "9950", "10000", "12x", "0"}));
        state.mapStats = std::make_unique<TStats>(
            Table({"mtm-0", "mtm-1", "mwn-0", "mwn-1", "mwn-2", "mtm-2"}, {"5400", "125", "3", "0", "1", "27"}));
        // "Seals" is entered twice on purpose: the lookup by name has to end at the later entry,
        // 36000 seconds.
        state.theatreTimes = {{"AF", "7200"}, {"Seals", "1800"}, {"Seals", "36000"}};
        language.arlanguage[28] = "points";
        language.arlanguage[44] = "Kills";
        language.arlanguage[45] = "wins";
        language.arlanguage[46] = "deployments";
        language.arlanguage[42] = "Badges held";
        language.arlanguage[43] = "Badges missing";
        language.arlanguage[40] = "Too few entries";
    }
    // Called anew for each evaluation, after the test has set up state and awards.
    RequirementSources sources() const { return {state, awards}; }
    // Holds the kit badges (by their place in the kit list) at `level`.
    void holdKitBadges(int count, int level) {
        // Badges from `count` on keep the level they had, so a test that needs a clean start
        // assigns a fresh AwardState first.
        for (int k = 0; k < count; ++k) awards.shownLevels[awards::kKitBadges[k]] = level;
    }

    MainState state;
    AwardState awards;
    LanguageTables language;
};

// Progress is a percentage that may exceed 100 here; EvaluateSlot does the clamping. An unknown or
// empty code, or an unknown badge key, yields 0 and an empty text instead of an error.
TEST_F(Requirements, ProgressAndTooltipOfEachCriterion) {
    // The unit of `needed` depends on the code: "t" and "st" count hours, "mt" counts seconds. AF
    // has 7200 seconds, and 4 hours are 14400, hence 50. Rounding half to even would turn 99.5
    // into 100, so that case must be held at 99. For "m", every column in the comma list must be
    // above 0: 3 and 1 give 100, 3 and 0 give 0.
    const struct {
        const char* code;
        const char* key;
        int needed;
        int progress;
        const char* text;
    } cases[] = {
        {"p", "scor", 20000, 75, "15000 / 20000 points"},
        {"w", "wins", 10000, 99, "9950 / 10000 wins"},  // 99.5 must not claim the award
        {"p", "de-6", 10000, 100, "10000 / 10000 points"},
        {"k", "kill", 10000, 250, "25000 / 10000 Kills"},
        {"d", "de-6", 20000, 50, "10000 / 20000 deployments"},
        {"t", "time", 10, 100, "10:00:00h / 10h"},
        {"mt", "mtm-0", 3600, 150, "01:30:00h / 3600s"},
        {"mt", "mtm-1", 1000, 12, "00:02:05h / 1000s"},  // 12.5: halves go to the even side
        {"mt", "mtm-2", 200, 14, "00:00:27h / 200s"},    // 13.5
        {"st", "AF", 4, 50, "02:00:00h / 4h"},
        {"st", "Seals", 10, 100, "10:00:00h / 10h"},  // the last entry of the name
        {"m", "mwn-0,mwn-2", 0, 100, ""},
        {"m", "mwn-0,mwn-1", 0, 0, ""},
        {"p", "zero", 0, 0, "0 / 0 points"},  // nothing to divide by: anything at all is 100
        {"p", "scor", 0, 100, "15000 / 0 points"},
        {"st", "AF", 0, 100, "02:00:00h / 0h"},
        {"", "scor", 100, 0, ""},
        {"x", "scor", 100, 0, ""},
        {"b", "master", 9, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ";" + c.key + ";" + std::to_string(c.needed));
        EXPECT_EQ(RequirementProgress(sources(), c.code, c.key, c.needed), c.progress);
        EXPECT_EQ(RequirementText(sources(), language, c.code, c.key, c.needed), c.text);
    }
}

// Progress is worked out from the whole count, not by adding rounded shares: nine times 11 would
// stop at 99 and the award would never read as reached.
TEST_F(Requirements, KitBadgeCountsReachExactlyOneHundred) {
    // Index n is the number of badges held: 5 of 9 is 55.6 and rounds to 56.
    const int expected[] = {0, 11, 22, 33, 44, 56, 67, 78, 89, 100};
    for (int n = 0; n <= 9; ++n) {
        // Clears the levels of the previous round, so each count stands on its own.
        awards = AwardState{};
        // Level 2 is veteran. It satisfies "basic" as well but not "expert", which therefore stays
        // at 0.
        holdKitBadges(n, 2);
        EXPECT_EQ(RequirementProgress(sources(), "b", "veteran", 9), expected[n]) << n;
        EXPECT_EQ(RequirementProgress(sources(), "b", "expert", 9), 0) << n;
        EXPECT_EQ(RequirementProgress(sources(), "b", "basic", 9), expected[n]) << n;
    }
}

// The text has a held part and a missing part, each with its count, a blank line and bullets in
// kit list order. A part without badges is left out altogether.
TEST_F(Requirements, KitBadgeListsNameHeldAndMissing) {
    holdKitBadges(3, 2);
    awards.shownLevels[awards::kKitBadges[3]] = 3;  // expert counts as veteran too
    const QString bullet = QString(QChar(0x2022)) + u' ';
    // Badges are named after the level asked for, not the level held: Spec Ops stands at expert
    // but is listed as veteran.
    EXPECT_EQ(RequirementText(sources(), language, "b", "veteran", 9),
              "Badges held (4/9):\n" + ("\n" + bullet) + "Veteran Engineer Combat Badge\n" + bullet +
                  "Veteran Medic Combat Badge\n" + bullet + "Veteran Sniper Combat Badge\n" + bullet +
                  "Veteran Spec Ops Combat Badge\n\nBadges missing (5):\n" + ("\n" + bullet) +
                  "Veteran Assault Combat Badge\n" + bullet + "Veteran Anti-Tank Combat Badge\n" + bullet +
                  "Veteran Support Combat Badge\n" + bullet + "Veteran Knife Combat Badge\n" + bullet +
                  "Veteran Pistol Combat Badge");
    // 4 of 9 is 44.4, rounded down.
    EXPECT_EQ(RequirementProgress(sources(), "b", "veteran", 9), 44);

    // Sets all nine to basic, which also lowers the expert badge from above.
    holdKitBadges(9, 1);
    const QString all = RequirementText(sources(), language, "b", "basic", 9);
    EXPECT_TRUE(all.startsWith("Badges held (9/9):\n\n"));
    EXPECT_FALSE(all.contains("missing"));
    EXPECT_TRUE(all.endsWith("Basic Pistol Combat Badge"));

    awards = AwardState{};
    EXPECT_TRUE(RequirementText(sources(), language, "b", "expert", 9).startsWith("Badges missing (9):\n\n"));
}

// Missing data must raise and not read as 0, because EvaluateSlot tells the two apart: 0 shows an
// empty gauge, an error shows none.
TEST_F(Requirements, UnmeasurableValuesRaise) {
    EXPECT_THROW(RequirementProgress(sources(), "p", "bad", 10), ConversionError);
    EXPECT_THROW(RequirementProgress(sources(), "p", "nope", 10), ConversionError);
    EXPECT_THROW(RequirementText(sources(), language, "p", "nope", 10), ConversionError);
    EXPECT_THROW(RequirementProgress(sources(), "st", "Rebel", 10), ConversionError);
    // The first column is above 0, so the check has to go on to the unknown second one.
    EXPECT_THROW(RequirementProgress(sources(), "m", "mwn-0,mwn-99", 0), ConversionError);
}

TEST_F(Requirements, BeforeTheFirstLookupEverythingReadsZero) {
    state.LookupCompleted = false;
    // With no statistics object at all, the lookup flag has to be tested before anything is read
    // from mainStats.
    state.mainStats.reset();
    EXPECT_EQ(RequirementProgress(sources(), "p", "scor", 100), 0);
    EXPECT_EQ(RequirementText(sources(), language, "p", "scor", 100), "");
    // The gauge stays visible at 0 with the missing status, unlike a row that cannot be measured.
    const RequirementSlot slot = EvaluateSlot(sources(), language, {"p", "100", "scor"}, "Score 100");
    EXPECT_TRUE(slot.gaugeShown);
    EXPECT_EQ(slot.value, 0);
    EXPECT_EQ(slot.tooltip, "");
    EXPECT_EQ(slot.statusPicture, kStatusMissing);
}

// A row is given as Code, Needed, Key, the field order of the files. Without a code the text
// decides: some text gives kStatusNoGauge, no text gives -1. A needed value that is no number, an
// unknown column or an unknown theatre hides the gauge but does not throw.
TEST_F(Requirements, SlotShowsGaugeStatusOrArrow) {
    const struct {
        RequirementRow row;
        const char* text;
        bool gauge;
        int value;
        int status;
    } cases[] = {
        {{"p", "20000", "scor"}, "Score", true, 75, kStatusMissing},
        {{"p", "10000", "scor"}, "Score", true, 100, kStatusFulfilled},  // 150 clamps
        {{"", "5", ""}, "Kills in one round: 5", false, 0, kStatusNoGauge},
        {{"", "", ""}, "", false, 0, -1},
        {{"p", "", "scor"}, "Score", true, 100, kStatusFulfilled},  // empty needed reads as 0
        {{"p", "lots", "scor"}, "Score", false, 0, kStatusNoGauge},
        {{"p", "10", "nope"}, "Score", false, 0, kStatusNoGauge},
        {{"st", "10", "Rebel"}, "Time", false, 0, kStatusNoGauge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.Code.toStdString() + ";" + c.row.Needed.toStdString() + ";" + c.row.Key.toStdString());
        const RequirementSlot slot = EvaluateSlot(sources(), language, c.row, c.text);
        EXPECT_EQ(slot.gaugeShown, c.gauge);
        EXPECT_EQ(slot.value, c.value);
        EXPECT_EQ(slot.statusPicture, c.status);
    }
}

// n rows "p;<i>;scor;" on lines of their own.
QString Rows(int n, const char* lineEnd = "\r\n") {
    // The running number goes into the needed field, so a test can tell from a table row which
    // file row landed there.
    QString text;
    for (int i = 0; i < n; ++i) text += QStringLiteral("p;%1;scor;").arg(i) + QLatin1String(lineEnd);
    return text;
}

// The file is cut at ";" alone and line breaks are dropped, so rows come from counting fields in
// threes and not from lines.
TEST(RequirementFile, FieldCountDecidesAndRowsMaySpanLines) {
    RequirementTables tables;
    auto& badges = tables.badgeRequirements;
    // 359 fields: rejected, table untouched.
    QString short359 = Rows(119) + "p;1";
    // 119 rows make 357 fields, and "p;1" adds two more: one short of the 360 the badge table asks
    // for.
    EXPECT_FALSE(ReadRequirementText(short359, badges));
    EXPECT_TRUE(badges[0].Code.isEmpty());
    // 120 complete rows: 360 fields plus the empty one after the closing ";".
    ASSERT_TRUE(ReadRequirementText(Rows(120, "\n"), badges));
    EXPECT_EQ(badges[119].Needed, "119");
    // The empty field after the last ";" starts row 120, which therefore stays blank.
    EXPECT_EQ(badges[120].Code, "");
    EXPECT_TRUE(ReadRequirementText(Rows(120).chopped(3), badges));  // without the last ";"

    // A line without its closing ";" glues its last field to the next line's first.
    QString glued = "t;10;time\rp;5;scor;" + Rows(200);
    // The fields come out as t, 10, timep, then 5, scor, p: one lost separator shifts the rest of
    // the file by one field.
    ASSERT_TRUE(ReadRequirementText(glued, badges));
    EXPECT_EQ(badges[0].Key, "timep");
    EXPECT_EQ(badges[1].Code, "5");
}

// Loads into the same tables three times, since what an earlier load left behind is part of what
// is checked.
TEST(RequirementFile, LoadReportsShortFilesAndClearsRowsAShorterFileDoesNotReach) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    LanguageTables language;
    language.arlanguage[40] = "Too few entries";
    RecordingSink sink;
    RequirementTables tables;

    // A home without a data folder yields a single notice and gets the folder created, instead of
    // one complaint per file.
    LoadRequirements(home.path(), tables, language, sink);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].first, MessageType::Information);
    EXPECT_TRUE(QFileInfo(home.filePath("data")).isDir());

    // The file closes when the lambda returns, so its content is on disk before the next load.
    // Opening for writing also empties an existing file.
    const auto write = [&](const char* name, const QString& text) {
        QFile f(home.filePath(QStringLiteral("data/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    };
    // The date line adds one more field behind the last full row and must not count as a
    // requirement.
    write("bareqs.csv", Rows(360) + "15.12.26\r\n");
    write("rireqs.csv", Rows(112) + "15.12.26\r\n");
    // Ten rows are 30 fields, too few for the medal table. The other two files must still load.
    write("mereqs.csv", Rows(10));
    sink.messages.clear();
    LoadRequirements(home.path(), tables, language, sink);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].first, MessageType::Error);
    EXPECT_EQ(sink.messages[0].second, "Too few entries (mereqs.csv)");
    EXPECT_EQ(tables.ribbonRequirements[111].Needed, "111");
    EXPECT_EQ(tables.badgeRequirements[359].Needed, "359");

    // A ribbon file of 40 rows: rows 40.. are cleared, nothing of the badge file leaks in.
    write("rireqs.csv", Rows(40));
    // Drops the earlier error, so the count below belongs to this load alone.
    sink.messages.clear();
    // 40 rows give 120 fields and the empty last one, enough for the ribbon table although the
    // badge table turns 359 away.
    LoadRequirements(home.path(), tables, language, sink);
    EXPECT_EQ(sink.messages.size(), 1);  // still the short medal file
    EXPECT_EQ(tables.ribbonRequirements[39].Needed, "39");
    // Rows 40 to 111 still held values from the load before; reading a shorter file has to blank
    // them.
    EXPECT_EQ(tables.ribbonRequirements[40].Code, "");
    EXPECT_EQ(tables.ribbonRequirements[111].Needed, "");
}

// A program folder without requirement files gets the shipped ones back, as the language
// files are restored: every award gauge has its table from the first start on.
TEST(RequirementFile, ShippedFilesAreRestoredIntoAMissingOrEmptyDataFolder) {
    QTemporaryDir shipped;
    ASSERT_TRUE(shipped.isValid());
    ASSERT_TRUE(QDir(shipped.path()).mkpath("data"));
    ASSERT_TRUE(QDir(shipped.path()).mkpath("lng"));
    const char* const files[] = {"bareqs.csv", "rireqs.csv", "mereqs.csv"};
    for (const char* file : files)
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/data/") + QLatin1String(file),
                                shipped.filePath(QStringLiteral("data/") + QLatin1String(file))));
    SetShippedFolder(shipped.path());
    // The shipped folder is a setting that outlives the test. The destructor resets it even when
    // an ASSERT returns early, and as `reset` is declared after `shipped`, it runs before the
    // temporary folder is deleted.
    struct Reset {
        ~Reset() { SetShippedFolder(QString()); }
    } reset;
    LanguageTables language;

    const struct {
        const char* name;
        bool folderExists;
        int informationMessages;  // the "No data directory found." note for a missing folder only
    } cases[] = {{"no data folder", false, 1}, {"empty data folder", true, 0}};
    // Each case gets a new home folder, sink and tables, so nothing restored for the first can
    // help the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        if (c.folderExists) {
            ASSERT_TRUE(QDir(home.path()).mkpath("data"));
        }
        RecordingSink sink;
        RequirementTables tables;
        LoadRequirements(home.path(), tables, language, sink);
        ASSERT_EQ(sink.messages.size(), c.informationMessages);
        if (c.informationMessages > 0) {
            EXPECT_EQ(sink.messages[0].first, MessageType::Information);
            EXPECT_TRUE(sink.messages[0].second.startsWith("No data directory found.")) << sink.messages[0].second.toStdString();
        }
        for (const char* file : files)
            EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("data/") + QLatin1String(file))).isFile()) << file;
        // The tables have their rows even when nothing was read, so a non-empty code is the sign
        // that a file arrived.
        const auto filled = [](const auto& table) {
            return std::any_of(table.begin(), table.end(), [](const RequirementRow& r) { return !r.Code.isEmpty(); });
        };
        EXPECT_TRUE(filled(tables.badgeRequirements));
        EXPECT_TRUE(filled(tables.ribbonRequirements));
        EXPECT_TRUE(filled(tables.medalRequirements));

        // A file of the folder is never replaced by the shipped one; the next start is quiet.
        QFile changed(home.filePath("data/mereqs.csv"));
        // Replaces the restored medal file with a single row, which is valid in form but far too
        // short to load.
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
        changed.write("p;1;scor;");
        // Closed before the load, so that the reader sees the bytes.
        changed.close();
        sink.messages.clear();
        LoadRequirements(home.path(), tables, language, sink);
        // The data folder exists by now, so no notice about it may come back.
        EXPECT_EQ(sink.messages.size(), 1);  // only the short medal file
        QFile kept(home.filePath("data/mereqs.csv"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "p;1;scor;");
    }
}

}  // namespace
}  // namespace kelmora
