// The player search on every service from the search window's side: rows of each service with
// its name, one line per failing or garbage-answering service, the service of a row for its
// lookup, the search on the service in use alone without the choice or with one service; and
// the "also on" line after a lookup by nickname.
#include "community/all_services_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "answers.h"
#include "community/also_on.h"
#include "community/player_search.h"
#include "sample_service.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

const QString kList = QString::fromLatin1(kListPlayers);

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

class AllServicesTest : public test::SessionTest<RecordingSink> {
protected:
    // Sample services named `names`: "Full" knows every sample player, "Half" every second
    // one, "Garbage" answers a web page, "Failing" answers status 500. The first is in use.
    void start(const QStringList& names) {
        QList<StatsServiceEntry> list;
        for (const QString& name : names) {
            sample::SampleServiceOptions options;
            options.fixedTime = 1700000000;
            if (name == QLatin1String("Half")) options.players = sample::PlayerSet::Second;
            auto service = std::make_unique<sample::SampleService>(options);
            ASSERT_GT(service->start(), 0);
            if (name == QLatin1String("Garbage")) service->setFault("/ASP/searchforplayers.aspx", "garbage");
            if (name == QLatin1String("Failing")) service->setFault("/ASP/searchforplayers.aspx", "status:500");
            list.append({name, QString::fromStdString(service->baseUrl())});
            services_.push_back(std::move(service));
        }
        startSession();
        session_->config.changeUnsaved([&](Settings& s) {
            s.statsServicesListed = true;
            s.statsServices = list;
            s.httpTimeOut = 5000;
        });
        session_->addresses.stats = list.first().url;
        session_->lookup.writeHistory = false;
        list_ = list;
        QObject::connect(&session_->playerSearch, &PlayerSearchController::finished,
                         [this](const PlayerSearchResult& r) { results_.push_back(r); });
        QObject::connect(&session_->playerSearch, &PlayerSearchController::searchStarted,
                         [this](bool everywhere) { everywhere_.push_back(everywhere); });
    }
    void TearDown() override {
        session_.reset();
        for (auto& s : services_) s->stop();
    }
    void search(const QString& text) {
        const std::size_t before = results_.size();
        session_->playerSearch.Bu_PlayersearchClick(text);
        ASSERT_TRUE(test::WaitFor([&] { return results_.size() > before; }, 20000));
    }
    // The searches service `i` was sent.
    int searches(std::size_t i) const {
        int n = 0;
        for (const auto& r : services_[i]->requestLog())
            if (sample::ParseTarget(r.target).path == "/ASP/searchforplayers.aspx") ++n;
        return n;
    }
    QStringList column(int c) const {
        QStringList out;
        for (const QStringList& row : session_->view.rows(kList)) out.append(row.value(c));
        return out;
    }

    std::vector<std::unique_ptr<sample::SampleService>> services_;
    QList<StatsServiceEntry> list_;
    std::vector<PlayerSearchResult> results_;
    std::vector<bool> everywhere_;
};

TEST_F(AllServicesTest, AFailingAndAGarbageServiceEachShowOneLineAndHideNoRows) {
    start({"Full", "Half", "Garbage", "Failing"});
    session_->playerSearch.setAllServices(true);
    search("ranger");

    EXPECT_EQ(everywhere_, std::vector<bool>{true});
    ASSERT_EQ(results_.back().outcome, PlayerSearchResult::Outcome::Shown);
    const QStringList services = column(kSearchServiceColumn);
    EXPECT_EQ(services.count("Full"), 4);
    EXPECT_GE(services.count("Half"), 1);
    EXPECT_LT(services.count("Half"), 4);
    EXPECT_EQ(services.size(), results_.back().rows);
    EXPECT_FALSE(services.contains("Garbage") || services.contains("Failing"));
    EXPECT_TRUE(session_->view.isVisible(kPlayerSearchWindow, false));

    // One line each, naming the service and what went wrong.
    ASSERT_TRUE(session_->view.isVisible(kSearchFailures, false));
    QStringList lines = session_->view.text(kSearchFailures).split(u'\n');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"Failing failed: HTTP-Error: 500", "Garbage answered something that is no search answer."}));
    EXPECT_TRUE(sink_.messages.isEmpty());
    EXPECT_EQ(session_->view.text(kSearchServiceInUse), "Full");

    // Each row leads to its own service; a row beyond the list to none.
    for (int row = 0; row < services.size(); ++row)
        EXPECT_EQ(session_->playerSearch.rowServiceUrl(row), list_[services[row] == "Full" ? 0 : 1].url) << row;
    EXPECT_TRUE(session_->playerSearch.rowServiceUrl(services.size()).isEmpty());
    for (std::size_t i = 0; i < services_.size(); ++i) EXPECT_EQ(searches(i), 1) << i;

    // The next search starts from an empty list and no failure lines.
    services_[2]->clearFaults();
    services_[3]->clearFaults();
    search("RangerDanger");
    EXPECT_FALSE(session_->view.isVisible(kSearchFailures, true));
    EXPECT_EQ(column(1), (QStringList{"RangerDanger", "RangerDanger", "RangerDanger"}));
}

TEST_F(AllServicesTest, WithoutTheChoiceOrASecondServiceOnlyTheServiceInUseIsAsked) {
    struct Case {
        const char* name;
        QStringList services;
        bool chosen;
    };
    const Case cases[] = {{"choice off", {"Full", "Half"}, false}, {"one service", {"Full"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.services);
        session_->playerSearch.setAllServices(c.chosen);
        EXPECT_EQ(session_->playerSearch.allServicesOffered(), c.services.size() > 1);
        search("ranger");
        EXPECT_EQ(everywhere_, std::vector<bool>{false});
        EXPECT_EQ(results_.back().rows, 4);
        EXPECT_EQ(column(kSearchServiceColumn), (QStringList{"", "", "", ""}));
        EXPECT_TRUE(session_->playerSearch.rowServiceUrl(0).isEmpty());
        EXPECT_FALSE(session_->view.isVisible(kSearchFailures, false));
        EXPECT_EQ(searches(0), 1);
        if (services_.size() > 1) {
            EXPECT_EQ(searches(1), 0);
        }
        settle();
        TearDown();
        services_.clear();
        results_.clear();
        everywhere_.clear();
    }
}

TEST_F(AllServicesTest, NobodyAnywhereIsToldOnceAndEverythingFailingShowsTheLines) {
    start({"Full", "Half"});
    session_->playerSearch.setAllServices(true);
    search("nobody_by_that_name");
    EXPECT_EQ(results_.back().outcome, PlayerSearchResult::Outcome::Rejected);
    EXPECT_EQ(sink_.messages.size(), 1);

    for (auto& s : services_) s->setFault("/ASP/searchforplayers.aspx", "status:503");
    search("ranger");
    EXPECT_EQ(results_.back().outcome, PlayerSearchResult::Outcome::Shown);
    EXPECT_EQ(results_.back().rows, 0);
    EXPECT_EQ(session_->view.text(kSearchFailures).split(u'\n').size(), 2);
    EXPECT_TRUE(session_->view.isVisible(kPlayerSearchWindow, false));
    EXPECT_EQ(sink_.messages.size(), 1);  // the failure lines say it; no box besides
}

TEST(ServicesToSearch, TheServiceInUseOutsideTheListIsAskedToo) {
    Settings s;
    s.statsServicesListed = true;
    s.statsServices = {{"One", "http://one.example/"}, {"Two", "http://two.example"}};
    const QList<StatsService> listed = ServicesToSearch(s, "http://ONE.example");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].url, "http://one.example");
    const QList<StatsService> own = ServicesToSearch(s, "http://own.example/bf2");
    ASSERT_EQ(own.size(), 3);
    EXPECT_EQ(own[0].name, "http://own.example/bf2");
    EXPECT_EQ(ServiceNameOf(s, "http://two.example/"), "Two");
    EXPECT_EQ(ServiceNameOf(s, "http://own.example/bf2"), "http://own.example/bf2");
}

// ---- The other services with the nickname of a lookup ----

class AlsoOnTest : public AllServicesTest {
protected:
    LookupResult lookUp(const QString& typed, const QString& serviceUrl = QString()) {
        std::optional<LookupResult> result;
        const auto c = QObject::connect(&session_->lookup, &LookupController::finished,
                                        [&](const LookupResult& r) { result = r; });
        session_->lookup.StartLookup(typed, serviceUrl);
        EXPECT_TRUE(test::WaitFor([&] { return result.has_value(); }, 20000));
        QObject::disconnect(c);
        return result.value_or(LookupResult{});
    }
    // Records every end of the "also on" search.
    void watch() {
        QObject::connect(&session_->alsoOn, &AlsoOnSearch::found, [this](const QStringList& f) { found_.append(f); });
    }
    // Waits for the `n`-th end of the "also on" search; the services it found.
    QStringList foundAt(qsizetype n) {
        EXPECT_TRUE(test::WaitFor([&] { return found_.size() >= n; }, 20000));
        return found_.value(n - 1, QStringList{QStringLiteral("(none)")});
    }

    QList<QStringList> found_;
};

TEST_F(AlsoOnTest, NamesTheOtherServicesWithTheExactNicknameOnlyAfterTheLookup) {
    start({"Full", "Half", "Failing"});
    session_->alsoOn.setEnabled(true);
    watch();
    bool searchedDuringLookup = false;
    QObject::connect(&session_->lookup, &LookupController::answerRead,
                     [&] { searchedDuringLookup = searchedDuringLookup || session_->alsoOn.running(); });

    ASSERT_TRUE(lookUp("Ranger_Tampa").completed());
    EXPECT_EQ(foundAt(1), QStringList{"Half"});
    EXPECT_FALSE(searchedDuringLookup);
    EXPECT_TRUE(session_->view.isVisible(kAlsoOnLine, false));
    EXPECT_EQ(session_->view.text(kAlsoOnLine), "also on Half");

    // A new lookup hides the line at once; a nickname no other service knows shows none.
    session_->lookup.StartLookup("RangerDanger");
    EXPECT_FALSE(session_->view.isVisible(kAlsoOnLine, true));
    EXPECT_EQ(foundAt(2), QStringList{});
    EXPECT_FALSE(session_->view.isVisible(kAlsoOnLine, true));

    // A lookup by PID asks the others nothing.
    const int before = searches(1);
    ASSERT_TRUE(lookUp("45904777").completed());
    EXPECT_FALSE(session_->alsoOn.running());
    settle();
    EXPECT_EQ(searches(1), before);
    EXPECT_EQ(found_.size(), 2);
    EXPECT_FALSE(session_->view.isVisible(kAlsoOnLine, true));
}

TEST_F(AlsoOnTest, NothingIsAskedWithOneServiceOrWhenNotEnabled) {
    start({"Full"});
    session_->alsoOn.setEnabled(true);
    ASSERT_TRUE(lookUp("Ranger_Tampa").completed());
    EXPECT_FALSE(session_->alsoOn.running());
    EXPECT_FALSE(session_->view.isVisible(kAlsoOnLine, true));
    TearDown();
    services_.clear();

    start({"Full", "Half"});  // the command-line tool's session: not enabled
    ASSERT_TRUE(lookUp("Ranger_Tampa").completed());
    EXPECT_FALSE(session_->alsoOn.running());
    EXPECT_EQ(searches(1), 0);
}

}  // namespace
}  // namespace kelmora
