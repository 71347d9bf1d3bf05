// The Top Ten: reading answers into the ten fixed rows, and the request and answer through
// the dispatcher against the sample service.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <mutex>

#include "answers.h"
#include "common/conversion.h"
#include "common/helpers.h"
#include "common/list_sort.h"
#include "common/messages.h"
#include "community/top_ten.h"
#include "service/debug_log.h"
#include "service/progress.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/test_http_server.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

// Checks how leaderboard answers end up in the ten list rows, first by handing answer text
// straight to ReadTopTen, then by letting a session fetch it from a local test server. The direct
// tests share a view that InitTopTen fills with placeholders, so a cell that was not written can
// be told from one that was. The service tests select a category, send the request, let the
// session settle and then compare the recorded requests, the emitted results and the view.
// Expected cells are mostly taken from the answer text itself, found by header name.
const QString kList = QString::fromLatin1(kListTopTen);

// The range starts at rank 1 and runs on for `after` more ranks, so 9 gives ten rows, 3 gives four
// and 0 gives rank 1 alone.
QString Leaderboard(const char* id, int after = 9) {
    const std::string target =
        std::string("/ASP/getleaderboard.aspx?type=score&id=") + id + "&pos=1&before=0&after=" + std::to_string(after);
    return QString::fromStdString(sample::AnswerFor(target, {1700000000, "", ""}).body);
}

// Expected times go through the conversion helpers, so the tests check which field is read and
// leave the formatting of seconds aside.
QString SecondsToHmsText(const QString& seconds) {
    return SecondsToHms(static_cast<std::uint32_t>(StrictToInt(seconds)));
}

// The cells are caption, nickname, PID, score, time and country. n is the rank counted from 1, so
// row index r is compared with InitialRow(r + 1).
QStringList InitialRow(int n) { return {QString::number(n), "N/A", "0", "0", "00:00:00", "N/A"}; }

class ReadTopTenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions depend on three of these slots: 15 is the status of a rejected answer, 44
        // the score caption of category 3 and 49 that of the other categories.
        language_.arlanguage[15] = QStringLiteral("Request failed");
        language_.arlanguage[17] = QStringLiteral("Reading data...");
        language_.arlanguage[44] = QStringLiteral("Kills");
        language_.arlanguage[49] = QStringLiteral("Score");
        InitTopTen(view_);
    }
    ViewModel view_;
    LanguageTables language_;
};

TEST_F(ReadTopTenTest, StartsWithTenPlaceholderRows) {
    // Fatal on a mismatch, because the loop below indexes the rows up to kTopTenRows.
    ASSERT_EQ(view_.rowCount(kList), kTopTenRows);
    for (int r = 0; r < kTopTenRows; ++r) EXPECT_EQ(view_.rows(kList)[r], InitialRow(r + 1));
    EXPECT_TRUE(TopTenLookupName(view_, 0).isEmpty());  // nothing loaded: a double click does nothing
}

TEST_F(ReadTopTenTest, EachCategoryReadsItsOwnFields) {
    struct Case {
        int category;
        const char* id;
        QStringList first;  // nickname, PID, score, time, country of rank 1
        const char* caption;
    };
    const Case cases[] = {
        {0, "overall", {"GeneralHavoc", "45377120"}, "Score"},
        {1, "commander", {}, "Score"},
        {2, "team", {}, "Score"},
        {3, "combat", {}, "Kills"},
    };
    // The rows are not reset between categories, so each pass must overwrite the cells of the one
    // before. A cell left alone would still show the previous category's value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString answer = Leaderboard(c.id);
        const TopTenResult result = ReadTopTen(answer, c.category, view_, language_);
        EXPECT_EQ(result.outcome, TopTenResult::Outcome::Shown);
        EXPECT_EQ(result.rowsWritten, 10);
        EXPECT_EQ(view_.text(kTopTenScoreCaption), c.caption);
        EXPECT_EQ(view_.color(progress::kStatus), StatusColor::Lime);
        // Every row carries the answer's data line of its rank, fields by header position.
        const QList<QStringList> records = [&] {
            QList<QStringList> lines;
            for (const QString& line : answer.split(u'\n'))
                if (line.startsWith(QLatin1String("D\t"))) lines.append(line.split(u'\t'));
            return lines.mid(1);  // the first data line is the size/asof pair
        }();
        // Stops here on a wrong count, since records[r] below would otherwise run past the end.
        ASSERT_EQ(records.size(), 10);
        const QStringList header = answer.split(u'\n')[3].split(u'\t');
        // The category names its own score and time fields. Looking them up in the header yields
        // the column, so a category that read another one's field would give wrong cells here.
        const TopTenCategory& cat = TopTenCategories()[c.category];
        for (int r = 0; r < 10; ++r) {
            const QStringList& d = records[r];
            const QStringList& row = view_.rows(kList)[r];
            EXPECT_EQ(row[0], QString::number(r + 1));  // the caption column is never rewritten
            EXPECT_EQ(row[1], d[header.indexOf("nick")]);
            EXPECT_EQ(row[2], d[header.indexOf("pid")]);
            EXPECT_EQ(row[3], d[header.indexOf(QLatin1String(cat.scoreField))]);
            EXPECT_EQ(row[4], SecondsToHmsText(d[header.indexOf(QLatin1String(cat.timeField))]));
            EXPECT_EQ(row[5], d[header.indexOf("countrycode")]);
        }
        if (!c.first.isEmpty()) {
            // mid(1, 2) takes the nickname and PID cells, so a non-empty `first` must hold exactly
            // these two. An empty one skips the comparison.
            EXPECT_EQ(view_.rows(kList)[0].mid(1, 2), c.first);
        }
    }
}

TEST_F(ReadTopTenTest, ShortOrBrokenAnswersWriteOnlyTheRowsTheyHave) {
    struct Case {
        const char* name;
        QString answer;
        int rows;
    };
    // Ranks 1 to 4, the base for the cases that damage a good answer.
    const QString four = Leaderboard("overall", 3);
    // The cut case finds the line break before the closing "$", goes back to the last tab and
    // drops the rest. Rank 4 loses its last field and the answer its closing line, which leaves
    // three complete rows. Renaming a header field gives no rows at all, although four data lines
    // are still there.
    const Case cases[] = {
        {"four rows", four, 4},
        {"no row at all", Leaderboard("overall", 0).replace(QRegularExpression("\nD\t1\t[^\n]*"), QString()), 0},
        {"no second header", QStringLiteral("O\nH\tsize\tasof\nD\t10\t1700000000\n$\t10\t$"), 0},
        {"no data marker after the header", QStringLiteral("O\nH\tsize\nD\t1\nH\tn\tpid\tnick\tscore\ttotaltime\tcountrycode\n$\t3\t$"), 0},
        {"last row cut short", four.left(four.lastIndexOf(u'\t', four.indexOf(QLatin1String("\n$")) - 1)), 3},
        {"a field missing from the header", QString(four).replace(QLatin1String("countrycode"), QLatin1String("country")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the placeholders back, so that rows filled by the previous case do not count for
        // this one.
        InitTopTen(view_);
        const TopTenResult result = ReadTopTen(c.answer, 0, view_, language_);
        EXPECT_EQ(result.outcome, TopTenResult::Outcome::Shown);
        EXPECT_EQ(result.rowsWritten, c.rows);
        for (int r = 0; r < 10; ++r) {
            if (r < c.rows) EXPECT_NE(view_.rows(kList)[r][1], "N/A") << r;
            else EXPECT_EQ(view_.rows(kList)[r], InitialRow(r + 1)) << r;
            // A double click on a row the answer did not fill looks nobody up, not "N/A".
            EXPECT_EQ(TopTenLookupName(view_, r), r < c.rows ? view_.rows(kList)[r][1] : QString()) << r;
        }
    }
}

TEST_F(ReadTopTenTest, BadTimeFieldStopsAndKeepsTheCellsWrittenBefore) {
    QStringList lines = Leaderboard("overall").split(u'\n');
    QStringList third = lines[6].split(u'\t');  // rank 3
    // In this answer's data line, index 1 is the rank, 2 the PID, 3 the nickname, 4 the score and
    // 5 the time. "12h" is not a whole number, so the conversion fails.
    third[5] = QStringLiteral("12h");
    lines[6] = third.join(u'\t');
    // Starts the debug log empty, so the check at the end shows that the failure is reported
    // through the outcome and leaves no log text.
    view_.setText(kDebugLog, QString());
    const TopTenResult result = ReadTopTen(lines.join(u'\n'), 0, view_, language_);
    EXPECT_EQ(result.outcome, TopTenResult::Outcome::ConversionError);
    // Only completed rows count: ranks 1 and 2 are whole, and the partly written rank 3 is not
    // included.
    EXPECT_EQ(result.rowsWritten, 2);
    EXPECT_NE(view_.rows(kList)[1][4], "00:00:00");
    // Rank 3's nickname, PID and score come before its time and are written; the rest is not.
    EXPECT_EQ(view_.rows(kList)[2].mid(1, 3), third.mid(3, 1) + third.mid(2, 1) + third.mid(4, 1));
    EXPECT_EQ(view_.rows(kList)[2][4], "00:00:00");
    EXPECT_EQ(view_.rows(kList)[2][5], "N/A");
    for (int r = 3; r < 10; ++r) EXPECT_EQ(view_.rows(kList)[r], InitialRow(r + 1));
    EXPECT_TRUE(view_.text(kDebugLog).isEmpty());
}

TEST_F(ReadTopTenTest, RejectedAnswersChangeOnlyTheStatus) {
    for (const char* body : {"<html>error</html>", "$\t0\t$", "x$y"}) {
        SCOPED_TRACE(body);
        InitTopTen(view_);
        // Category 3 would set the "Kills" caption if the answer were accepted. That no caption
        // exists afterwards shows the answer was turned down before that step.
        const TopTenResult result = ReadTopTen(QString::fromLatin1(body), 3, view_, language_);
        EXPECT_EQ(result.outcome, TopTenResult::Outcome::Rejected);
        EXPECT_EQ(view_.color(progress::kStatus), StatusColor::Red);
        EXPECT_EQ(view_.text(progress::kStatus), "Request failed");
        for (int r = 0; r < 10; ++r) EXPECT_EQ(view_.rows(kList)[r], InitialRow(r + 1));
        EXPECT_FALSE(view_.hasText(kTopTenScoreCaption));
    }
}

TEST_F(ReadTopTenTest, WritesInTheListsCurrentOrderAndLooksUpWholeNicknames) {
    // Sorting first makes caption and position differ: row 0 now carries "10", so filling rows by
    // caption would put rank 1 into the last row.
    SortRows(view_, kList, 0, 1, ListSortKinds(kList));  // "#" descending: 10 .. 1
    ReadTopTen(Leaderboard("overall"), 0, view_, language_);
    EXPECT_EQ(view_.rows(kList)[0][0], "10");  // the caption stays where the sort put it ...
    EXPECT_EQ(view_.rows(kList)[0][1], "GeneralHavoc");  // ... and rank 1 goes into the first row
    for (int r = 0; r < 10; ++r) {
        // A nickname with a space must come back whole; a lookup that stopped at the space would
        // return "Foo".
        if (view_.rows(kList)[r][1] == QLatin1String("Foo Bar")) {
            EXPECT_EQ(TopTenLookupName(view_, r), "Foo Bar");
        }
    }
    EXPECT_EQ(TopTenLookupName(view_, 0), "GeneralHavoc");
    // Index 10 is one past the last row and must give an empty name.
    EXPECT_TRUE(TopTenLookupName(view_, 10).isEmpty());
}

// ---- Through the dispatcher ----

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override { messages.append({type, text}); }
    QList<QPair<MessageType, QString>> messages;
};

class TopTenService : public test::SessionTest<RecordingSink> {
protected:
    void SetUp() override {
        // The handler and answerWith share body_, so both take the mutex. An empty body_ selects
        // the sample answer for the requested address.
        server_.on("/ASP/getleaderboard.aspx", [this](const test::RecordedRequest& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!body_.empty()) return test::Reply::text(body_);
            return test::Reply::text(sample::AnswerFor(r.target, {1700000000, "", ""}).body);
        });
        for (const char* path : {"/ASP/getplayerinfo.aspx", "/ASP/getawardsinfo.aspx", "/ASP/getunlocksinfo.aspx"})
            server_.on(path, [](const test::RecordedRequest& r) {
                return test::Reply::text(sample::AnswerFor(r.target, {1700000000, "", ""}).body);
            });
        // The server has to be running before its base URL is handed to the session below.
        ASSERT_GT(server_.start(), 0);
        startSession();
        session_->addresses.stats = server_.baseUrl();
        // Fills slots 0 to 52 with their own index, so an expected text such as "m44" tells which
        // slot was used.
        for (int i = 0; i < 53; ++i) session_->language.arlanguage[i] = QStringLiteral("m%1").arg(i);
        QObject::connect(&session_->topTen, &TopTenController::answered,
                         [this](const TopTenResult& r) { results_.push_back(r); });
    }
    void TearDown() override {
        // The session goes first, while the server it talks to and the results_ list its signal
        // writes to still exist.
        session_.reset();
        server_.stop();
    }
    void answerWith(std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = std::move(body);
    }
    // Returns the category ids in the order they were requested. Requests with a pid are for a
    // single player and are skipped, as a player lookup uses the same page.
    std::vector<std::string> topTenIds() const {
        std::vector<std::string> ids;
        for (const auto& r : server_.requests()) {
            if (r.path != "/ASP/getleaderboard.aspx" || !r.param("pid").empty()) continue;
            EXPECT_EQ(r.header("User-Agent"), "GameSpyHTTP/1.0");
            // Joins pos 1, before 0 and after 9 into "109", the range for ranks 1 to 10.
            EXPECT_EQ(r.param("pos") + r.param("before") + r.param("after"), "109");
            ids.push_back(r.param("id"));
        }
        return ids;
    }

    test::TestHttpServer server_;
    std::mutex mutex_;
    std::string body_;
    std::vector<TopTenResult> results_;
};

TEST_F(TopTenService, TheSelectedCategoryIsRequestedAndShown) {
    // No category has been set yet, so this request shows the starting selection, "overall".
    session_->topTen.RequestTopTen();
    settle();
    session_->topTen.setCategory(3);
    session_->topTen.RequestTopTen();
    settle();
    session_->topTen.setCategory(7);  // not a category: the selection stays
    EXPECT_EQ(session_->topTen.category(), 3);
    // Two ids for two requests: choosing a category sends nothing by itself.
    EXPECT_EQ(topTenIds(), (std::vector<std::string>{"overall", "combat"}));
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1].rowsWritten, 10);
    EXPECT_EQ(session_->view.text(kTopTenScoreCaption), "m44");
    EXPECT_FALSE(session_->view.isVisible(progress::kWindow));  // the progress window stays hidden
    EXPECT_TRUE(sink_.messages.isEmpty());
}

TEST_F(TopTenService, EveryLookupRefreshesTheSelectedList) {
    session_->topTen.setCategory(2);
    session_->lookup.writeHistory = false;
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    // One list request is expected, for the category chosen above, although RequestTopTen is never
    // called here.
    EXPECT_EQ(topTenIds(), std::vector<std::string>{"team"});
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, TopTenResult::Outcome::Shown);
}

TEST_F(TopTenService, BadTimeFieldShowsTheConversionError) {
    // The header places pid 2, nick X, score 3 and the time "long", which cannot be converted.
    answerWith("O\nH\tsize\tasof\nD\t10\t1\nH\tn\tpid\tnick\tscore\ttotaltime\tcountrycode\n"
               "D\t1\t2\tX\t3\tlong\tDE\n$\t9\t$");
    session_->topTen.RequestTopTen();
    settle();
    ASSERT_EQ(sink_.messages.size(), 1);
    EXPECT_EQ(sink_.messages[0].first, MessageType::Error);
    // The text is put together from language slots 36, 32 and 52.
    EXPECT_EQ(sink_.messages[0].second, "[m36 m32] m52");
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, TopTenResult::Outcome::ConversionError);
    // The cells before the time keep their new values, while time and country stay at their
    // placeholders. mid(1) leaves out the caption.
    EXPECT_EQ(session_->view.rows(kList)[0].mid(1), (QStringList{"X", "2", "3", "00:00:00", "N/A"}));
}

}  // namespace
}  // namespace kelmora
