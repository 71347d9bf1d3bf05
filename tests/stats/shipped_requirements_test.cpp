// The requirement files we ship: they load without a message, every row measures something
// the statistics service really returns, and each row stands beside its requirement text.
#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

#include <span>

#include <set>

#include "answers.h"
#include "common/language_file.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "service/request.h"
#include "service/stats_table.h"
#include "stats/reference_tables.h"
#include "stats/requirements.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Keeps the texts alone: the tests want none, and the texts explain a failure.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

// The columns of a real player-data and map answer of the sample service.
TStats SampleAnswer(const std::string& target) {
    sample::AnswerContext context;
    context.now = 1700000000;
    const sample::SampleAnswer answer = sample::AnswerFor(target, context);
    EXPECT_EQ(answer.status, 200) << target;
    return TStats(QString::fromStdString(answer.body));
}

TEST(ShippedRequirements, LoadAndMeasureColumnsTheServiceReturns) {
    RequirementTables tables;
    LanguageTables language;
    RecordingSink sink;
    // The source tree serves as the home folder, so the shipped files are read from its data
    // folder in place.
    LoadRequirements(QStringLiteral(KELMORA_SOURCE_DIR), tables, language, sink);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(" | ").toStdString();

    // Codes p, k, w, d and t read the main answer, mt and m the map answer; each is fetched once
    // and checked against many rows.
    const TStats main = SampleAnswer("/ASP/getplayerinfo.aspx?pid=45012873&info=" + std::string(PlayerInfoKeys));
    const TStats maps = SampleAnswer("/ASP/getplayerinfo.aspx?pid=45012873&info=mtm-,mwn-,mls-");
    // Without these two columns the answers are unusable, and nearly all rows would fail for the
    // same reason.
    ASSERT_TRUE(main.has("scor"));
    ASSERT_TRUE(maps.has("mtm-0"));
    std::set<QString> theatres;
    for (const auto& t : ref::kTheatreTimes) theatres.insert(QLatin1String(t.name));

    const struct {
        const char* file;
        // A span lets the three tables share one loop whatever their lengths.
        std::span<const RequirementRow> rows;
    } files[] = {{"bareqs", tables.badgeRequirements},
                 {"rireqs", tables.ribbonRequirements},
                 {"mereqs", tables.medalRequirements}};
    int measured = 0;
    for (const auto& f : files) {
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const RequirementRow& row = f.rows[i];
            SCOPED_TRACE(std::string(f.file) + " row " + std::to_string(i) + ": " +
                         (row.Code + ";" + row.Needed + ";" + row.Key).toStdString());
            // An empty key marks an unused slot; a code left in such a row would ask for a
            // measurement of nothing.
            if (row.Key.isEmpty()) {
                EXPECT_TRUE(row.Code.isEmpty());
                continue;
            }
            ++measured;
            bool ok = false;
            // Just the success flag matters here, not the number.
            row.Needed.toInt(&ok);
            EXPECT_TRUE(ok);
            const QString& c = row.Code;
            if (c == "p" || c == "k" || c == "w" || c == "d" || c == "t") {
                EXPECT_TRUE(main.has(row.Key));
            } else if (c == "mt") {
                EXPECT_TRUE(maps.has(row.Key));
            } else if (c == "m") {
                // The key may name several columns, and one that is absent would make the whole
                // criterion raise.
                for (const QString& column : row.Key.split(u',')) EXPECT_TRUE(maps.has(column)) << column.toStdString();
            } else if (c == "st") {
                EXPECT_TRUE(theatres.count(row.Key));
            } else if (c == "b") {
                EXPECT_TRUE(row.Key == "basic" || row.Key == "veteran" || row.Key == "expert");
            } else {
                // A new criterion code needs its own branch above, or its rows end here.
                ADD_FAILURE() << "unknown criterion";
            }
        }
    }
    // Guards against a pass in which nearly every row was skipped as empty.
    EXPECT_GT(measured, 100);
}

// Rows and texts are tied by position alone, so a row inserted or lost in a file would pair the
// following requirements with the wrong texts.
TEST(ShippedRequirements, EveryRowStandsBesideItsTextInBothLanguages) {
    RequirementTables tables;
    LanguageTables ignored;
    RecordingSink sink;
    // Loaded once, as the requirements do not depend on the language; both language files have to
    // fit the same rows.
    LoadRequirements(QStringLiteral(KELMORA_SOURCE_DIR), tables, ignored, sink);
    for (const char* file : {"english.xml", "deutsch.xml"}) {
        SCOPED_TRACE(file);
        LanguageTables language;
        // The bindings connect variable names with the fields of `language`, so they must exist
        // before the file's values are applied.
        LanguageBindings bindings = BindLanguageVariables(language);
        const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(file));
        // Stops here if the file can't be read, because the next line dereferences the result.
        ASSERT_TRUE(root);
        ApplyLanguageVariables(*root, bindings);
        // A measured row needs a text that says what it measures; an empty slot has no row.
        for (int i = 0; i < awards::kBadgeImages; ++i) {
            for (int s = 0; s < 3; ++s) {
                // Three slots per badge picture: picture 2, slot 1 is row 7.
                const RequirementRow& row = tables.badgeRequirements[3 * i + s];
                if (!row.Key.isEmpty()) {
                    EXPECT_FALSE(language.arbadesc[i][s].isEmpty()) << i << "/" << s;
                }
                // Badges are checked in both directions. A text without a measured row stays
                // allowed, since such a slot simply shows no gauge.
                if (language.arbadesc[i][s].isEmpty()) {
                    EXPECT_TRUE(row.Code.isEmpty() && row.Key.isEmpty());
                }
            }
        }
        for (int r = 0; r < awards::kRibbonCount; ++r) {
            for (int s = 0; s < 4; ++s) {
                // Ribbons and medals have four slots each, so ribbon 2, slot 1 is row 9.
                const RequirementRow& row = tables.ribbonRequirements[4 * r + s];
                if (!row.Key.isEmpty()) {
                    EXPECT_FALSE(language.arribdesc[r][s].isEmpty()) << r << "/" << s;
                }
            }
        }
        for (int m = 0; m < awards::kMedalCount; ++m) {
            for (int s = 0; s < 4; ++s) {
                const RequirementRow& row = tables.medalRequirements[4 * m + s];
                if (!row.Key.isEmpty()) {
                    EXPECT_FALSE(language.armeddesc[m][s].isEmpty()) << m << "/" << s;
                }
            }
        }
        // Spot checks that text and row say the same.
        EXPECT_EQ(tables.badgeRequirements[3 * 2 + 0].Key, "ktm-2");  // veteran engineer: kit time
        // Medal 7 starts at row 28, and its first requirement counts expert kit badges.
        EXPECT_EQ(tables.medalRequirements[4 * 7 + 0].Key, "expert");
    }
    // And the date line closes each file.
    for (const char* name : {"bareqs.csv", "rireqs.csv", "mereqs.csv"}) {
        QFile f(QStringLiteral(KELMORA_SOURCE_DIR "/data/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The date has to be the very last line: a line break after it would make the last piece
        // empty and the check fail.
        const QList<QByteArray> lines = f.readAll().split('\n');
        EXPECT_TRUE(QDate::fromString(QString::fromLatin1(lines.last()), QStringLiteral("dd.MM.yy")).isValid())
            << name;
    }
}

}  // namespace
}  // namespace kelmora
