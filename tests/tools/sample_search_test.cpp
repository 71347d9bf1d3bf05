// The sample service's player search behaviours: match order and ASCII-only searching.
#include <gtest/gtest.h>

#include <sstream>

#include "answers.h"
#include "sample_service.h"

namespace kelmora::sample {
namespace {

std::vector<std::string> Nicks(const std::string& nick, SearchBehaviour behaviour) {
    const std::string body =
        AnswerFor("/ASP/searchforplayers.aspx?where=a&nick=" + nick, AnswerContext{1, "", "", behaviour}).body;
    // Match lines: "D", number, PID, nickname, score.
    std::vector<std::string> nicks;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        if (fields.size() == 5 && fields[0] == "D") nicks.push_back(fields[3]);
    }
    return nicks;
}

TEST(SampleSearch, OrdersTheMatchesAsAsked) {
    using Order = SearchBehaviour::Order;
    struct Case {
        Order order;
        std::vector<std::string> nicks;
    };
    const Case cases[] = {
        {Order::ExactFirst, {"Foo", "Foo Bar"}},
        {Order::Score, {"Foo Bar", "Foo"}},
        {Order::Nickname, {"Foo", "Foo Bar"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Nicks("foo", {c.order, false}), c.nicks);
    EXPECT_EQ(Nicks("ranger", {Order::Nickname, false}),
              (std::vector<std::string>{"Havoc_Ranger", "Ranger_Tampa", "RangerDanger", "Rookie_Ranger"}));
}

TEST(SampleSearch, AsciiOnlyServiceFindsFoldedNicknames) {
    const SearchBehaviour ascii{SearchBehaviour::Order::Nickname, true};
    EXPECT_TRUE(Nicks("J%C3%A4ger", ascii).empty());  // searched as "Jger"
    EXPECT_EQ(Nicks("Jager", ascii), (std::vector<std::string>{"J\u00e4ger", "J\u00c4GERMEISTER"}));
    EXPECT_TRUE(Nicks("Jager", {}).empty());
    EXPECT_EQ(Nicks("J%C3%A4ger", {}).size(), 2u);
    EXPECT_EQ(FoldedToAscii("\u00dcbergr\u00f6\u00dfe"), "Ubergrosse");
}

TEST(SampleSearch, CommandLineOptions) {
    CommandLine ok = ParseCommandLine({"--search-order", "score", "--ascii-search"});
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.search, (SearchBehaviour{SearchBehaviour::Order::Score, true}));
    EXPECT_EQ(ParseCommandLine({}).options.search, SearchBehaviour{});
    EXPECT_FALSE(ParseCommandLine({"--search-order", "rank"}).error.empty());
}

}  // namespace
}  // namespace kelmora::sample
