// The player search on every statistics service at once, against sample services side by
// side: one good, one answering garbage, one failing, one never answering; the folded repeat
// on the service that needs it only; and how an answer is told apart from garbage.
#include "community/service_search.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "common/settings.h"
#include "sample_service.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using Outcome = ServiceSearchAnswer::Outcome;

// Each test starts the services it needs and may give some of them a fault. It then searches them
// all through run(), or through a ServiceSearch of its own when it has to watch the timing.
class ServiceSearchTest : public ::testing::Test {
protected:
    // A sample service started with `options`, named `name` in the list.
    StatsService startService(const QString& name, sample::SampleServiceOptions options = {}) {
        auto service = std::make_unique<sample::SampleService>(options);
        EXPECT_GT(service->start(), 0);
        // The URL is read only after the start. Moving the pointer into services_ below leaves the
        // service itself in place, so the returned entry stays valid until the fixture is
        // destroyed.
        const StatsService entry{name, QString::fromStdString(service->baseUrl())};
        services_.push_back(std::move(service));
        return entry;
    }
    // The index follows the order of the startService() calls, not the order of the list given to
    // a search.
    sample::SampleService& service(std::size_t i) { return *services_[i]; }

    // Runs the search and waits for its end; the answers as `answered` reported them.
    std::vector<ServiceSearchAnswer> run(const QString& text, const QList<StatsService>& list) {
        // The search takes settings_ at this point, so a test that needs another time-out must
        // change it before. Both signals are connected before start(), so that no early answer is
        // missed.
        ServiceSearch search(settings_);
        std::vector<ServiceSearchAnswer> answered;
        std::optional<ServiceSearchResult> finished;
        QObject::connect(&search, &ServiceSearch::answered, [&](const ServiceSearchAnswer& a) { answered.push_back(a); });
        QObject::connect(&search, &ServiceSearch::finished, [&](const ServiceSearchResult& r) { finished = r; });
        search.start(text, list);
        // The wait is much longer than the fixture's 3000 ms time-out, so a silent service ends by
        // itself well before this limit. If the limit is reached, the test fails here and the
        // condition below keeps the empty result from being read.
        EXPECT_TRUE(test::WaitFor([&] { return finished.has_value(); }, 20000));
        if (finished) {
            EXPECT_EQ(finished->text, text);
            EXPECT_EQ(finished->answers.size(), answered.size());
        }
        return answered;
    }

    // Looks answers up by name because their order depends on which service answers first. The
    // pointer leads into the caller's vector, so it is valid only as long as that vector is
    // unchanged; null means that the service did not answer.
    static const ServiceSearchAnswer* Of(const std::vector<ServiceSearchAnswer>& answers, const QString& name) {
        for (const ServiceSearchAnswer& a : answers)
            if (a.service.name == name) return &a;
        return nullptr;
    }

    Settings settings_ = [] {
        Settings s;
        s.httpTimeOut = 3000;
        return s;
    }();
    std::vector<std::unique_ptr<sample::SampleService>> services_;
};

TEST_F(ServiceSearchTest, AFailingAndAGarbageServiceHideNothingOfTheGoodOne) {
    const StatsService good = startService("Good");
    const StatsService garbage = startService("Garbage");
    const StatsService failing = startService("Failing");
    const StatsService huge = startService("Huge");
    // service(0) is the good one and keeps working. The faults affect only the search path and
    // must be set before run() sends the requests.
    service(1).setFault("/ASP/searchforplayers.aspx", "garbage");
    service(2).setFault("/ASP/searchforplayers.aspx", "status:500");
    // Megabytes of well-formed matches are no search answer: refused as too large, unread.
    service(3).setFault("/ASP/searchforplayers.aspx", "oversize:3000000");

    const auto answers = run("ranger", {good, garbage, failing, huge});
    ASSERT_EQ(answers.size(), 4u);
    // Ends the test if an answer is missing, since the checks below use the pointers without
    // testing them.
    ASSERT_TRUE(Of(answers, "Good") && Of(answers, "Garbage") && Of(answers, "Failing") && Of(answers, "Huge"));
    EXPECT_EQ(Of(answers, "Huge")->outcome, Outcome::Failed);
    EXPECT_TRUE(Of(answers, "Huge")->matches.empty());
    EXPECT_EQ(Of(answers, "Good")->outcome, Outcome::Found);
    EXPECT_EQ(Of(answers, "Good")->matches.size(), 4u);
    EXPECT_EQ(Of(answers, "Good")->service.url, good.url);
    EXPECT_EQ(Of(answers, "Garbage")->outcome, Outcome::Garbage);
    EXPECT_TRUE(Of(answers, "Garbage")->matches.empty());
    EXPECT_EQ(Of(answers, "Failing")->outcome, Outcome::Failed);
    EXPECT_EQ(Of(answers, "Failing")->failure, "HTTP-Error: 500");

    ServiceSearchResult result{"ranger", answers};
    EXPECT_TRUE(result.anyFound());
    EXPECT_FALSE(result.allFailed());
    // Of() points into `answers`, so subtracting its start gives the index of the good answer, for
    // example 2 if it came third. result.answers is a copy in the same order, so the same index
    // removes it there. What remains is one garbage answer and two failed ones, and allFailed()
    // counts the garbage as failed too.
    result.answers.erase(result.answers.begin() + (Of(answers, "Good") - answers.data()));
    EXPECT_TRUE(result.allFailed());
    EXPECT_FALSE(ServiceSearchResult{}.allFailed());  // no service asked: nothing failed
}

TEST_F(ServiceSearchTest, EachAnswerComesAsItArrivesAndASilentServiceEndsAtItsTimeOut) {
    // Must come before the search is created below, as the search receives the settings in its
    // constructor.
    settings_.httpTimeOut = 1200;
    const StatsService fast = startService("Fast");
    const StatsService silent = startService("Silent");
    service(1).setFault("/ASP/searchforplayers.aspx", "delay:60000");

    ServiceSearch search(settings_);
    QElapsedTimer clock;
    qint64 fastAt = -1, endAt = -1;
    QObject::connect(&search, &ServiceSearch::answered, [&](const ServiceSearchAnswer& a) {
        if (a.service.name == "Fast") fastAt = clock.elapsed();
    });
    std::optional<ServiceSearchResult> finished;
    QObject::connect(&search, &ServiceSearch::finished, [&](const ServiceSearchResult& r) {
        finished = r;
        endAt = clock.elapsed();
    });
    clock.start();
    // The silent service is listed first, so a search that worked through the list one by one
    // would hold up the fast answer until the time-out.
    search.start("foo", {silent, fast});
    ASSERT_TRUE(test::WaitFor([&] { return finished.has_value(); }, 15000));
    EXPECT_GE(fastAt, 0);
    // 800 ms lies well under the 1200 ms time-out, so the fast answer must have been reported
    // while the silent service was still pending.
    EXPECT_LT(fastAt, 800) << "the fast service's matches waited for the silent one";
    // The end must come from the time-out itself: not before about 1200 ms, with 100 ms of
    // tolerance, and at most 300 ms after it.
    EXPECT_GE(endAt, 1100);
    EXPECT_LT(endAt, 1200 + 300) << "the silent service held the search beyond its time-out";
    ASSERT_EQ(finished->answers.size(), 2u);
    // The answers stand in the order they arrived: Fast is first although it was second in the
    // list.
    EXPECT_EQ(finished->answers[0].service.name, "Fast");
    EXPECT_EQ(finished->answers[1].outcome, Outcome::Failed);
    EXPECT_FALSE(finished->answers[1].failure.isEmpty());

    // Cancelled, a search reports nothing more; a new one replaces it.
    int reported = 0;
    // Connected after the first search has ended, so it counts answers of the next one only.
    QObject::connect(&search, &ServiceSearch::answered, [&] { ++reported; });
    search.start("foo", {silent});
    EXPECT_TRUE(search.running());
    search.cancel();
    EXPECT_FALSE(search.running());
    // Lets pending events run, so that a report caused by the cancelled request would arrive and
    // be counted.
    test::RunEventsFor(200);
    EXPECT_EQ(reported, 0);
}

// The repeat is decided for each service by itself. Both end with the same two matches, but only
// the one that found nothing at first is marked as folded and receives a second request.
TEST_F(ServiceSearchTest, OnlyTheServiceThatFindsNothingIsAskedAgainFolded) {
    sample::SampleServiceOptions ascii;
    ascii.search.asciiOnly = true;
    const StatsService plain = startService("Plain");
    const StatsService folding = startService("Ascii", ascii);

    const auto answers = run(QStringLiteral("J\u00e4ger"), {plain, folding});
    ASSERT_EQ(answers.size(), 2u);
    for (const char* name : {"Plain", "Ascii"}) {
        ASSERT_TRUE(Of(answers, name));
        EXPECT_EQ(Of(answers, name)->outcome, Outcome::Found) << name;
        EXPECT_EQ(Of(answers, name)->matches.size(), 2u) << name;
    }
    EXPECT_FALSE(Of(answers, "Plain")->folded);
    EXPECT_TRUE(Of(answers, "Ascii")->folded);
    EXPECT_EQ(service(0).requestLog().size(), 1u);
    // Ends the test if there is no second request, because requestLog()[1] is read next.
    ASSERT_EQ(service(1).requestLog().size(), 2u);
    EXPECT_NE(service(1).requestLog()[1].target.find("nick=Jager"), std::string::npos) << service(1).requestLog()[1].target;
}

TEST_F(ServiceSearchTest, TwoPlayerSetsTellWhereANicknameExists) {
    sample::SampleServiceOptions second;
    second.players = sample::PlayerSet::Second;
    // A braced list is evaluated from left to right, so "All" is started first. The second service
    // has the smaller player set and knows two of the four matches.
    const auto answers = run("ranger", {startService("All"), startService("Half", second)});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(Of(answers, "All")->matches.size(), 4u);
    EXPECT_EQ(Of(answers, "Half")->matches.size(), 2u);
    // In the order the answers arrived, which is either.
    QStringList both = ServicesWithNickname(answers, "havoc_ranger");
    both.sort();
    EXPECT_EQ(both, (QStringList{"All", "Half"}));
    // This nickname exists in the full player set only, so the service with the second set must
    // not be named.
    EXPECT_EQ(ServicesWithNickname(answers, "RangerDanger"), QStringList{"All"});
    EXPECT_TRUE(ServicesWithNickname(answers, "Ranger").isEmpty());  // a part of a nickname is none
}

// Two kinds of answer mean "not found": a well-formed one whose headers have no data rows, and an
// error answer beginning with "E". Both show that the service works, which sets them apart from
// garbage. The last case has an "O" line, but not at the start, and that is not enough to pass as
// an answer.
TEST(ClassifySearchAnswer, AnswersNotFoundAndGarbage) {
    struct Case {
        const char* body;
        Outcome outcome;
        std::size_t matches;
    };
    const Case cases[] = {
        {"O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\nD\t1\t45012873\tHavoc_Ranger\t186420\n$\t80\t$", Outcome::Found, 1},
        {"O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\n$\t40\t$", Outcome::NotFound, 0},
        {"E\t998\nH\tasof\terr\nD\t1700000000\tPlayer Not Found!\n$\t50\t$", Outcome::NotFound, 0},
        {"<html><body>Service down</body></html>", Outcome::Garbage, 0},
        {"", Outcome::Garbage, 0},
        {"\x8b\x01garbage\nO\n", Outcome::Garbage, 0},
    };
    for (const Case& c : cases) {
        // A new vector for each case, so its size shows what this answer alone put in. It must
        // stay empty for both NotFound and Garbage.
        std::vector<PlayerMatch> matches;
        EXPECT_EQ(ClassifySearchAnswer(QString::fromLatin1(c.body), matches), c.outcome) << c.body;
        EXPECT_EQ(matches.size(), c.matches) << c.body;
    }
}

}  // namespace
}  // namespace kelmora
