// Leaderboards page by page: reading answers by column name, the lists and their requests, and
// the browser against the sample service (paging, the player's own place, failures and answers
// of replaced requests).
#include "community/leaderboard_browser.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/settings.h"
#include "answers.h"
#include "sample_service.h"
#include "service/request.h"
#include "support/qstring_printer.h"
#include "support/test_http_server.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using F = LeaderboardFigure;

// Stands for the lists in general in most tests below. Against the sample service it holds 57
// players, which makes two full pages of 20 and a last page of 17.
const LeaderboardCategory kRisingStars{LeaderboardType::RisingStar, 0};
// The one list the sample service answers without rows, used to tell an empty list from a failure.
const LeaderboardCategory kEmptyVehicles{LeaderboardType::Vehicle, 5};
// The same player as the nickname "Foo Bar" in the sample data, so that one player can be looked
// for by PID and by nickname and must come out in the same row.
const QString kFooBar = QStringLiteral("45481266");

// Puts the opening line and the closing line around the given header and data lines. Both are the
// same whatever lines come between them, so a case built here can only differ in its lists.
QString Answer(const QStringList& lines) { return QStringLiteral("O\n") + lines.join(u'\n') + QStringLiteral("\n$\t0\t$"); }

// The category and page are set before reading because the answer names neither: the category
// decides which columns are taken as score and time, and the page is what the caller asked for.
// The page is returned after a failure too, so callers can check what it left behind. The check is
// an EXPECT since a fatal assertion can't be used in a function that returns a value.
LeaderboardPage Read(const QString& answer, LeaderboardCategory category, LeaderboardError expected, int page = 1) {
    LeaderboardPage out;
    out.category = category;
    out.page = page;
    QString detail;
    EXPECT_EQ(ReadLeaderboardAnswer(answer, out, detail), expected) << detail.toStdString();
    return out;
}

TEST(LeaderboardAnswer, ValuesAreReadByColumnNameWhateverTheOrder) {
    // A weapon list with its columns shuffled, the misspelled deaths header and an accuracy
    // with decimals.
    const QString answer = Answer({"H\tasof\tsize", "D\t1262304000\t45",
                                   "H\tcountrycode\tdetahsby\tnick\taccuracy\tn\ttimeused\tpid\tkillswith\tplayerrank",
                                   "D\tDE\t310\tFoo Bar\t23.5\t21\t7265\t45481266\t402\t7",
                                   "D\tUS\t290\tJäger\t19\t22\t3600\t45502349\t380\t12"});
    // Positions 21 and 22 lie on page 2, which is why page 2 is passed. The size of 45 makes pages
    // of 20, 20 and 5, so 3 pages.
    const LeaderboardPage page = Read(answer, {LeaderboardType::Weapon, 2}, LeaderboardError::None, 2);
    EXPECT_EQ(page.total, 45);
    EXPECT_EQ(page.pages, 3);
    EXPECT_EQ(page.asof, 1262304000);
    ASSERT_EQ(page.rows.size(), 2);
    const LeaderboardRow& r = page.rows[0];
    EXPECT_EQ(r.position, 21);
    EXPECT_EQ(r.pid, kFooBar);
    EXPECT_EQ(r.nick, "Foo Bar");
    EXPECT_EQ(r.rank, 7);
    EXPECT_EQ(r.country, "DE");
    EXPECT_EQ(r.kills, 402);
    EXPECT_EQ(r.deaths, 310);
    EXPECT_EQ(r.time, 7265);
    EXPECT_EQ(r.accuracy, 23.5);
    // A weapon list has no score column. The figure must stay unset and not turn into 0, which
    // would be shown as a real score.
    EXPECT_FALSE(r.score.has_value());
    EXPECT_EQ(page.rows[1].nick, QString::fromUtf8("Jäger"));

    // The correctly spelled header reads the same column; every score list reads its own score
    // and time columns.
    const LeaderboardPage kit = Read(Answer({"H\tsize\tasof", "D\t1\t0", "H\tn\tpid\tnick\tkillswith\tdeathsby\ttimeplayed\tplayerrank\tcountrycode",
                                             "D\t1\t7\tA\t5\t6\t70\t3\tPL"}),
                                     {LeaderboardType::Kit, 0}, LeaderboardError::None);
    // This header spells the deaths column correctly and names the time "timeplayed" instead of
    // "timeused"; the deaths must come out as the 6 of the row.
    ASSERT_EQ(kit.rows.size(), 1);
    EXPECT_EQ(kit.rows[0].deaths, 6);
    // The three figures stand in the order score, kills, time. An empty value means the list has
    // no such column and the figure must be unset.
    struct Case {
        LeaderboardCategory category;
        QString header;
        std::optional<qint64> score, kills, time;
    };
    // One row serves all the headers below. Its fourth to sixth values are 100, 200 and 300, so
    // the number that comes out tells which of the three columns was read.
    const QString row = QStringLiteral("D\t1\t7\tA\t100\t200\t300\t3\tPL");
    // For the list with id 2 the header is score, teamscore, totaltime: a score of 200 proves that
    // teamscore was taken although a plain score column stands before it. Likewise the list with
    // id 1 takes its time from cotime (300) and passes over totaltime (200).
    const std::vector<Case> cases = {
        {{LeaderboardType::Score, 0}, "score\ttotaltime\tcotime", 100, {}, 200},
        {{LeaderboardType::Score, 1}, "score\ttotaltime\tcotime", 100, {}, 300},  // no coscore: score
        {{LeaderboardType::Score, 1}, "coscore\tscore\tcotime", 100, {}, 300},
        {{LeaderboardType::Score, 2}, "score\tteamscore\ttotaltime", 200, {}, 300},
        {{LeaderboardType::Score, 3}, "score\ttotalkills\ttotaltime", 100, 200, 300},
        {{LeaderboardType::RisingStar, 0}, "weeklyscore\ttotaltime\tdate", 100, {}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        // The three names of the case go between nick and playerrank, which gives a header of
        // eight columns to match the eight values of the row.
        const LeaderboardPage p = Read(Answer({"H\tsize\tasof", "D\t1\t0",
                                               "H\tn\tpid\tnick\t" + c.header + "\tplayerrank\tcountrycode", row}),
                                       c.category, LeaderboardError::None);
        ASSERT_EQ(p.rows.size(), 1);
        // These compare optionals, so an expected empty value is met only by a figure that was not
        // set, not by a zero.
        EXPECT_EQ(p.rows[0].score, c.score);
        EXPECT_EQ(p.rows[0].kills, c.kills);
        EXPECT_EQ(p.rows[0].time, c.time);
    }
}

TEST(LeaderboardAnswer, EmptyListsAndBrokenAnswers) {
    // A list without players: a header and no rows is one empty page.
    const LeaderboardPage empty = Read(Answer({"H\tsize\tasof", "D\t0\t1262304000", "H\tn\tpid\tnick\tkillswith\tdeathsby\ttimeused\tplayerrank\tcountrycode"}),
                                       kEmptyVehicles, LeaderboardError::None);
    // No players still makes one page, so a view can say "page 1 of 1" without a special case for
    // zero pages.
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(empty.pages, 1);
    // Without a size the total is the last position seen.
    const LeaderboardPage unsized = Read(Answer({"H\tn\tpid\tnick", "D\t41\t7\tA"}), kRisingStars, LeaderboardError::None, 3);
    // The only row sits at position 41, so the total becomes 41 and the pages 3: two full pages
    // hold 40 players and the last one a single player.
    EXPECT_EQ(unsized.total, 41);
    EXPECT_EQ(unsized.pages, 3);

    struct Case {
        const char* what;
        QString answer;
        LeaderboardError error;
    };
    // The header of the rising star list with six columns; the cases below vary the lines around
    // it or the row under it.
    const QString list = QStringLiteral("H\tn\tpid\tnick\tweeklyscore\tplayerrank\tcountrycode");
    // Only the answer marked as an error by the service itself counts as Rejected. Anything that
    // can't be read in full is Unreadable, down to a single bad number or a row with too few
    // values: nothing is skipped or guessed to save the rest.
    const std::vector<Case> cases = {
        {"service error", QStringLiteral("E\t998\nH\tasof\terr\nD\t1\tPlayer Not Found!\n$\t1\t$"), LeaderboardError::Rejected},
        {"nothing", QString(), LeaderboardError::Unreadable},
        {"not the line format", QStringLiteral("<html>busy</html>"), LeaderboardError::Unreadable},
        {"size not a number", Answer({"H\tsize\tasof", "D\tmany\t0", list}), LeaderboardError::Unreadable},
        {"score not a number", Answer({"H\tsize\tasof", "D\t1\t0", list, "D\t1\t7\tA\tlots\t3\tPL"}), LeaderboardError::Unreadable},
        {"row shorter than its header", Answer({"H\tsize\tasof", "D\t1\t0", list, "D\t1\t7\tA"}), LeaderboardError::Unreadable},
        {"data before a header", Answer({"D\t1\t7\tA"}), LeaderboardError::Unreadable},
        {"players counted but no list", Answer({"H\tsize\tasof", "D\t5\t0"}), LeaderboardError::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LeaderboardPage p = Read(c.answer, kRisingStars, c.error);
        // A failed read must hand out no rows at all, so a caller that shows the page anyway can't
        // show half a list.
        EXPECT_TRUE(p.rows.isEmpty());
    }
    // Read() keeps the detail text to itself, so the reader is called directly here. The case is
    // taken by its index: the service error has to stay first in the list above.
    LeaderboardPage p;
    QString detail;
    ReadLeaderboardAnswer(cases[0].answer, p, detail);
    EXPECT_EQ(detail, "Player Not Found!");
}

TEST(LeaderboardCategories, NamesRangesAndRequests) {
    const QList<LeaderboardCategory> all = AllLeaderboardCategories();
    // Four score lists, the rising stars, seven lists each for kits and vehicles, and nine for
    // weapons: 28 in all. The ids start at 0, so 8 is the last weapon and 9 is refused below.
    EXPECT_EQ(all.size(), 4 + 1 + 7 + 7 + 9);
    for (const LeaderboardCategory& c : all) {
        EXPECT_TRUE(c.valid());
        // A name and id must lead back to the list they came from, for every list; otherwise a
        // stored or passed-on category would open another one.
        EXPECT_EQ(LeaderboardCategory::FromName(c.name(), c.id), c) << c.name().toStdString() << c.id;
    }
    EXPECT_FALSE(LeaderboardCategory::FromName("weapon", 9));
    EXPECT_FALSE(LeaderboardCategory::FromName("kit", -1));
    // The score lists go by names of their own, as the round trip above needs, although the
    // request for them says type=score. The bare word "score" would leave open which of them is
    // meant.
    EXPECT_FALSE(LeaderboardCategory::FromName("score", 0));
    // There is just one rising star list, so its id is ignored: 5 gives the same category as 0.
    EXPECT_EQ(LeaderboardCategory::FromName("risingstar", 5), kRisingStars);

    ServiceAddresses a;
    a.stats = QStringLiteral("http://stats.test");
    // Page 3 starts at (3 - 1) * 20 + 1 = 41, and that row with the 19 after it makes the page of
    // 20. A score list sends its id as a word, here "team" for id 2, where a weapon list sends the
    // number.
    EXPECT_EQ(LeaderboardPageUrl(a, {LeaderboardType::Score, 2}, 3),
              "http://stats.test/ASP/getleaderboard.aspx?type=score&id=team&pos=41&before=0&after=19");
    // Page 0 is raised to page 1, so the position never falls below 1. The rising stars send no
    // id.
    EXPECT_EQ(LeaderboardPageUrl(a, kRisingStars, 0), "http://stats.test/ASP/getleaderboard.aspx?type=risingstar&pos=1&before=0&after=19");
    // Nobody knows beforehand where on his page the player stands, so 19 rows are asked for on
    // either side. A player at position 40 needs the 19 before him back to 21, one at 21 the 19
    // after him up to 40; any other place needs fewer of each.
    EXPECT_EQ(LeaderboardPlaceUrl(a, {LeaderboardType::Weapon, 8}, kFooBar),
              "http://stats.test/ASP/getleaderboard.aspx?type=weapon&id=8&pid=45481266&before=19&after=19");
    // The edges of a page: 20 is the last position of page 1 and 21 the first of page 2, since the
    // page is (position - 1) / 20 + 1 in whole numbers.
    EXPECT_EQ(PageOfPosition(1), 1);
    EXPECT_EQ(PageOfPosition(20), 1);
    EXPECT_EQ(PageOfPosition(21), 2);
    EXPECT_EQ(PageOfPosition(57), 3);
}

TEST(LeaderboardPlace, ThePageIsCutFromTheRowsAroundThePlayer) {
    // Rows `from` to `to` of a list of `total` players; player 700 + n sits at position n.
    auto place = [](qint64 from, qint64 to, qint64 total) {
        // The page number and the highlight are left at their defaults, because working them out
        // is the job of the function under test.
        LeaderboardPage p;
        p.category = kRisingStars;
        p.total = total;
        p.pages = PageOfPosition(total);
        for (qint64 n = from; n <= to; ++n) {
            LeaderboardRow row;
            row.position = n;
            // The PID differs from the position, so finding the player by his position instead of
            // his PID would fail.
            row.pid = QString::number(700 + n);
            p.rows.append(row);
        }
        return p;
    };
    // A case gives the rows received, the player looked for and the page expected from them, with
    // its first and last position.
    struct Case {
        const char* what;
        LeaderboardPage place;
        qint64 player;
        int page;  // 0: the page is not covered
        qint64 first, last;
    };
    // Position 35 is on page 2, which runs from 21 to 40. Rows 16 to 54 cover it, while rows 30 to
    // 38 lack both ends and give no page. On the last page the total ends the range: with 57
    // players page 3 is whole at 41 to 57.
    const std::vector<Case> cases = {
        {"middle of a page", place(16, 54, 100), 35, 2, 21, 40},
        {"first place", place(1, 20, 100), 1, 1, 1, 20},
        {"last place of a short last page", place(38, 57, 57), 57, 3, 41, 57},
        {"first place of a page", place(22, 60, 100), 41, 3, 41, 60},
        {"only the player's row", place(35, 35, 100), 35, 0, 0, 0},
        {"neighbours short of the page's end", place(30, 38, 100), 35, 0, 0, 0},
        {"player not in the answer", place(1, 20, 100), 99, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LeaderboardPage> page = PageAroundPlace(c.place, QString::number(700 + c.player));
        // No page means the rows do not hold the full page, and the caller has to ask for it
        // separately.
        ASSERT_EQ(page.has_value(), c.page > 0);
        if (!page) continue;
        EXPECT_EQ(page->page, c.page);
        // Both ends belong to the page: 40 - 21 + 1 = 20 rows.
        ASSERT_EQ(page->rows.size(), c.last - c.first + 1);
        EXPECT_EQ(page->rows.front().position, c.first);
        EXPECT_EQ(page->rows.back().position, c.last);
        ASSERT_GE(page->highlight, 0);
        // The highlight counts within the rows cut out, not within the rows received. For position
        // 35 on page 2 it is 14, while the same row had index 19 in the rows from 16.
        EXPECT_EQ(page->rows[page->highlight].position, c.player);
    }
}

// ---- Against the sample service

class LeaderboardBrowserTest : public ::testing::Test {
protected:
    // The service has to be running before its base URL is read, as the address comes from the
    // started service. A failed start ends the test here through the ASSERT.
    void SetUp() override {
        sample::SampleServiceOptions options;
        // A fixed clock makes the date of the lists a constant the tests can compare with.
        options.fixedTime = 1262304000;
        service_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(service_->start(), 0);
        addresses_.stats = QString::fromStdString(service_->baseUrl());
        // The browser goes by the current content of addresses_ and not by its content at this
        // moment: a later test points it to another server by changing the address alone.
        browser_ = std::make_unique<LeaderboardBrowser>(settings_, addresses_);
        // Results are collected and not just the last one kept, because some tests prove that a
        // result did not come.
        QObject::connect(browser_.get(), &LeaderboardBrowser::finished,
                         [this](const LeaderboardResult& r) { results_.push_back(r); });
    }

    // Waits for the next result.
    LeaderboardResult Next() {
        // The count is taken after the request was made, so Next() relies on results arriving
        // through the event loop, not inside showPage() or findPlayer(). That holds even for a
        // blank player name. If nothing comes in time, an EXPECT fails and a default result is
        // returned.
        const std::size_t before = results_.size();
        EXPECT_TRUE(test::WaitFor([&] { return results_.size() > before; }));
        return results_.size() > before ? results_.back() : LeaderboardResult{};
    }
    LeaderboardResult Page(const LeaderboardCategory& c, int page) {
        browser_->showPage(c, page);
        return Next();
    }
    LeaderboardResult Find(const LeaderboardCategory& c, const QString& player) {
        browser_->findPlayer(c, player);
        return Next();
    }

    // Members are destroyed in reverse order, so the browser goes before the service, the
    // addresses and the settings it was built with. Keep them declared ahead of it.
    Settings settings_;
    ServiceAddresses addresses_;
    std::unique_ptr<sample::SampleService> service_;
    std::unique_ptr<LeaderboardBrowser> browser_;
    std::vector<LeaderboardResult> results_;
};

TEST_F(LeaderboardBrowserTest, PagesFollowOneAnotherToTheEnd) {
    // Counts on across the pages, so a gap or a doubled row at a page border fails as well as a
    // wrong order within a page.
    qint64 position = 0;
    for (int page = 1; page <= 3; ++page) {
        const LeaderboardResult r = Page(kRisingStars, page);
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        EXPECT_EQ(r.page.page, page);
        EXPECT_EQ(r.page.pages, 3);
        EXPECT_EQ(r.page.total, 57);
        EXPECT_EQ(r.page.asof, 1262304000);
        // -1 means no row is marked; a page opened by its number has no player to point at.
        EXPECT_EQ(r.page.highlight, -1);
        ASSERT_EQ(r.page.rows.size(), page < 3 ? 20 : 17);
        for (const LeaderboardRow& row : r.page.rows) EXPECT_EQ(row.position, ++position);
    }
    // Every list answers, with each of its figures on every row; vehicle 5 is empty.
    for (const LeaderboardCategory& c : AllLeaderboardCategories()) {
        SCOPED_TRACE(c.name().toStdString() + " " + std::to_string(c.id));
        const LeaderboardResult r = Page(c, 1);
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        EXPECT_EQ(r.page.rows.isEmpty(), c == kEmptyVehicles);
        for (const LeaderboardRow& row : r.page.rows) {
            EXPECT_FALSE(row.pid.isEmpty());
            EXPECT_FALSE(row.country.isEmpty());
            // Each list names the figures it shows, and a row lacking one of them would leave a
            // hole in the table. For the empty vehicle list there is nothing to go through.
            for (const F f : c.figures()) EXPECT_TRUE(row.figure(f).has_value()) << LeaderboardFigureKey(f).toStdString();
        }
    }
}

TEST_F(LeaderboardBrowserTest, FindingAPlayerOpensThePageHoldingHisRow) {
    // By PID: the own row with its neighbours holds the page; by nickname one search more.
    const LeaderboardResult first = Page(kRisingStars, 1);
    struct Case {
        QString player;
        std::size_t requests;
    };
    // A PID can be asked for directly and costs one request. A nickname first needs a search for
    // its PID, so it costs two.
    for (const Case& c : {Case{kFooBar, 1}, Case{QStringLiteral("Foo Bar"), 2}, Case{QStringLiteral("46004141"), 1}}) {
        SCOPED_TRACE(c.player.toStdString());
        // Clears what earlier searches left in the log, so the count below belongs to this search
        // alone.
        service_->clearRequestLog();
        const LeaderboardResult r = Find(kRisingStars, c.player);
        ASSERT_TRUE(r.ok()) << r.detail.toStdString();
        EXPECT_EQ(service_->requestLog().size(), c.requests);
        ASSERT_GE(r.page.highlight, 0);
        const LeaderboardRow& row = r.page.rows[r.page.highlight];
        EXPECT_TRUE(row.pid == c.player || row.nick == c.player);
        EXPECT_EQ(r.page.page, PageOfPosition(row.position));
        // The result repeats the player as he was typed, not the PID he was resolved to.
        EXPECT_EQ(r.player, c.player);
    }
    // Reserve_41 is far down the list: the page is not the first.
    EXPECT_EQ(results_.back().page.page, 3);
    EXPECT_EQ(first.page.page, 1);

    struct Miss {
        LeaderboardCategory category;
        QString player;
        LeaderboardError error;
    };
    // A player who exists but has no row in the list gives NotInCategory, while a PID or nickname
    // unknown to the service gives PlayerNotFound. A name of nothing but blanks counts as unknown.
    const std::vector<Miss> misses = {
        {kEmptyVehicles, kFooBar, LeaderboardError::NotInCategory},
        {kEmptyVehicles, QStringLiteral("Foo Bar"), LeaderboardError::NotInCategory},
        {{LeaderboardType::Kit, 0}, QStringLiteral("45999999"), LeaderboardError::PlayerNotFound},
        {{LeaderboardType::Kit, 0}, QStringLiteral("Nobody Here"), LeaderboardError::PlayerNotFound},
        {{LeaderboardType::Kit, 0}, QStringLiteral("  "), LeaderboardError::PlayerNotFound},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.player.toStdString());
        const LeaderboardResult r = Find(m.category, m.player);
        EXPECT_EQ(r.error, m.error);
        EXPECT_TRUE(r.page.rows.isEmpty());
        // A failed search still names its list, so the receiver can tell what the failure belongs
        // to.
        EXPECT_EQ(r.page.category, m.category);
    }
}

TEST_F(LeaderboardBrowserTest, AServiceSendingTheOwnRowAloneIsAskedForThePage) {
    // Like some real services: the own row comes without the neighbours asked for.
    test::TestHttpServer server;
    // The target is cut at "&before=" only if it carries a PID, so the player's own row comes back
    // alone. The request for a page has no PID and keeps its range. This needs the PID to stand
    // before the range in the address.
    server.on("/ASP/getleaderboard.aspx", [](const test::RecordedRequest& r) {
        std::string target = r.target;
        if (!r.param("pid").empty()) target = target.substr(0, target.find("&before="));
        return test::Reply::text(sample::AnswerFor(target, {1262304000, "", ""}).body);
    });
    ASSERT_GT(server.start(), 0);
    addresses_.stats = server.baseUrl();
    const LeaderboardResult r = Find(kRisingStars, QStringLiteral("46004141"));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    // First the own row, which tells the position, then the page that position lies on. The
    // browser must not be content with a page of one row.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(r.page.page, 3);
    EXPECT_EQ(r.page.rows.size(), 17);
    ASSERT_GE(r.page.highlight, 0);
    EXPECT_EQ(r.page.rows[r.page.highlight].nick, "Reserve_41");
}

TEST_F(LeaderboardBrowserTest, FailuresOfTheServiceAreTyped) {
    const std::string path = "/ASP/getleaderboard.aspx";
    struct Case {
        const char* fault;
        LeaderboardError error;
        int status;
    };
    // A status is reported only where the HTTP answer itself was a failure, here 500. A dropped or
    // cut connection has none and gives 0, and so does an answer that arrived but makes no sense.
    const std::vector<Case> cases = {
        {"status:500", LeaderboardError::Request, 500},
        {"drop", LeaderboardError::Request, 0},
        {"cut", LeaderboardError::Request, 0},
        {"garbage", LeaderboardError::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(service_->setFault(path, c.fault));
        const LeaderboardResult r = Page(kRisingStars, 2);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.page.rows.isEmpty());
        // Page 2 is asked for, and not the first, to show that the failure keeps the page number
        // requested.
        EXPECT_EQ(r.page.page, 2);
        // A failed step of a search ends the search with the same failure.
        const LeaderboardResult f = Find(kRisingStars, kFooBar);
        EXPECT_EQ(f.error, c.error);
    }
    service_->clearFaults();
    // A failure leaves nothing behind in the browser: the next request works again once the
    // service does.
    EXPECT_TRUE(Page(kRisingStars, 2).ok());
}

TEST_F(LeaderboardBrowserTest, ANewRequestDropsTheAnswerOfTheOneItReplaced) {
    // The delay keeps an answer under way long enough for the next call to replace its request.
    service_->setLatencyMs(150);
    // Page 2 replaces page 1 before its answer came; a search replaces page 3; a page replaces
    // a search halfway (the nickname is found, the own row not yet); cancel drops everything.
    browser_->showPage(kRisingStars, 1);
    browser_->showPage(kRisingStars, 2);
    ASSERT_TRUE(test::WaitFor([&] { return !results_.empty(); }));
    // More than twice the delay, so an answer for page 1 that was not dropped would have been
    // delivered by now.
    test::RunEventsFor(400);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].page.page, 2);
    EXPECT_EQ(results_[0].page.rows.front().position, 21);

    browser_->showPage(kRisingStars, 3);
    // The page asked for just before is given up, and the second result must be the one of the
    // search.
    browser_->findPlayer({LeaderboardType::Kit, 1}, kFooBar);
    ASSERT_TRUE(test::WaitFor([&] { return results_.size() == 2; }));
    EXPECT_EQ(results_[1].page.category, (LeaderboardCategory{LeaderboardType::Kit, 1}));
    EXPECT_GE(results_[1].page.highlight, 0);

    browser_->findPlayer(kRisingStars, QStringLiteral("Foo Bar"));
    ASSERT_TRUE(service_->waitForRequests(service_->requestLog().size() + 1, std::chrono::seconds(5)));
    // The search takes about 150 ms and the request for the own row another 150, so after 250 ms
    // the browser stands between the two. A much longer or shorter pause would no longer test the
    // halfway state.
    test::RunEventsFor(250);  // the search has come back, the own row is on its way
    browser_->showPage({LeaderboardType::Weapon, 0}, 1);
    ASSERT_TRUE(test::WaitFor([&] { return results_.size() == 3; }));
    test::RunEventsFor(400);
    ASSERT_EQ(results_.size(), 3u);
    EXPECT_EQ(results_[2].page.category, (LeaderboardCategory{LeaderboardType::Weapon, 0}));
    // Had the search left its player behind, this page would come with a marked row.
    EXPECT_EQ(results_[2].page.highlight, -1);

    browser_->showPage(kRisingStars, 1);
    // The browser is busy as soon as showPage() returns and free as soon as cancel() returns,
    // without the event loop running in between. A cancelled request gives no result, not even a
    // failure.
    EXPECT_TRUE(browser_->busy());
    browser_->cancel();
    EXPECT_FALSE(browser_->busy());
    test::RunEventsFor(400);
    EXPECT_EQ(results_.size(), 3u);
}

}  // namespace
}  // namespace kelmora
