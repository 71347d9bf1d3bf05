// The sample service's player search behaviours: match order and ASCII-only searching.
#include <gtest/gtest.h>

#include <sstream>

#include "answers.h"
#include "sample_service.h"

namespace kelmora::sample {
namespace {

// Returns the nicknames of the match lines in the order of the answer, so callers can check the
// sorting as well as the matches. The nick goes into the query unchanged, which is why callers
// percent-encode anything outside ASCII. An answer without match lines gives an empty list.
std::vector<std::string> Nicks(const std::string& nick, SearchBehaviour behaviour, PlayerSet players = PlayerSet::All) {
    const std::string body = AnswerFor("/ASP/searchforplayers.aspx?where=a&nick=" + nick,
                                       AnswerContext{1, "", "", behaviour, "", players})
                                 .body;
    // Match lines: "D", number, PID, nickname, score.
    std::vector<std::string> nicks;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        // Reading by getline yields no field after a trailing tab, so a match line with an empty
        // score has four fields and is skipped.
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
    // The same two players match each time. Only the score order puts "Foo Bar" ahead, so it is
    // the case that tells the orders apart.
    const Case cases[] = {
        {Order::ExactFirst, {"Foo", "Foo Bar"}},
        {Order::Score, {"Foo Bar", "Foo"}},
        {Order::Nickname, {"Foo", "Foo Bar"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Nicks("foo", {c.order, false}), c.nicks);
    // The search finds the text anywhere in a nickname. Ranger_Tampa before RangerDanger requires
    // comparing without case: '_' sorts before 'd' but after 'D'.
    EXPECT_EQ(Nicks("ranger", {Order::Nickname, false}),
              (std::vector<std::string>{"Havoc_Ranger", "Ranger_Tampa", "RangerDanger", "Rookie_Ranger"}));
}

TEST(SampleSearch, AsciiOnlyServiceFindsFoldedNicknames) {
    const SearchBehaviour ascii{SearchBehaviour::Order::Nickname, true};
    EXPECT_TRUE(Nicks("J%C3%A4ger", ascii).empty());  // searched as "Jger"
    // The stored nicknames are folded for the comparison but returned in their own spelling, so
    // the plain "Jager" finds both.
    EXPECT_EQ(Nicks("Jager", ascii), (std::vector<std::string>{"J\u00e4ger", "J\u00c4GERMEISTER"}));
    EXPECT_TRUE(Nicks("Jager", {}).empty());
    // Without folding, the encoded letter has to match in both its small and its capital form.
    EXPECT_EQ(Nicks("J%C3%A4ger", {}).size(), 2u);
    // The sharp s becomes two letters, so nine characters turn into ten.
    EXPECT_EQ(FoldedToAscii("\u00dcbergr\u00f6\u00dfe"), "Ubergrosse");
}

TEST(SampleSearch, CommandLineOptions) {
    CommandLine ok = ParseCommandLine({"--search-order", "score", "--ascii-search"});
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    // Both options must survive being given together, and an unknown order has to be reported as
    // an error, not replaced by the default.
    EXPECT_EQ(ok.options.search, (SearchBehaviour{SearchBehaviour::Order::Score, true}));
    EXPECT_EQ(ParseCommandLine({}).options.search, SearchBehaviour{});
    EXPECT_FALSE(ParseCommandLine({"--search-order", "rank"}).error.empty());
}

// Two services started side by side with different player sets answer differently: the
// second set knows half of the players in its search, player answers and score lists.
TEST(SampleSearch, SecondPlayerSetKnowsHalfOfThePlayers) {
    const SearchBehaviour byNick{SearchBehaviour::Order::Nickname, false};
    // Of the four matches in the full set, RangerDanger and Rookie_Ranger are gone.
    EXPECT_EQ(Nicks("ranger", byNick, PlayerSet::Second), (std::vector<std::string>{"Havoc_Ranger", "Ranger_Tampa"}));
    EXPECT_EQ(Nicks("ranger", byNick, PlayerSet::All).size(), 4u);

    const AnswerContext second{1, "", "", {}, "", PlayerSet::Second};
    struct Case {
        const char* target;
        bool known;
    };
    // The first and third places are known and the second is not, checked across three different
    // kinds of request.
    const Case cases[] = {
        {"/ASP/getplayerinfo.aspx?pid=45012873&info=nick", true},    // Havoc_Ranger, first place
        {"/ASP/getplayerinfo.aspx?pid=45230911&info=nick", false},   // RangerDanger, second place
        {"/ASP/getawardsinfo.aspx?pid=45230911", false},
        {"/ASP/getunlocksinfo.aspx?pid=45377120", true},             // GeneralHavoc, third place
    };
    for (const Case& c : cases) {
        const std::string body = AnswerFor(c.target, second).body;
        // rfind with position 0 tests only the start of the body. An error answer starts with "E",
        // so this must hold exactly for the players that are unknown.
        EXPECT_EQ(body.rfind("E", 0) == 0, !c.known) << c.target << "\n" << body;
    }
    const std::string overall = AnswerFor("/ASP/getleaderboard.aspx?type=score&id=overall", second).body;
    EXPECT_NE(overall.find("Havoc_Ranger"), std::string::npos);
    EXPECT_EQ(overall.find("RangerDanger"), std::string::npos);

    EXPECT_EQ(ParseCommandLine({"--players", "second"}).options.players, PlayerSet::Second);
    EXPECT_EQ(ParseCommandLine({}).options.players, PlayerSet::All);
    EXPECT_FALSE(ParseCommandLine({"--players", "half"}).error.empty());
}

}  // namespace
}  // namespace kelmora::sample
