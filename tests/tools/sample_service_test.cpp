// The sample statistics service, tested over real loopback connections: the exact line format
// of every statistics answer, what the answers carry, the search, unknown players, the
// leaderboards, awards and unlocks, and faults.
#include "sample_service_fixture.h"

namespace kelmora::sample {
namespace {

TEST_F(SampleServiceTest, EveryPathAnswersInTheExactLineFormat) {
    struct Case {
        std::string target;
        // The expected first line: "O" for a good answer, or "E", a tab and a number for an error.
        std::string first;
        // Counts the header lines, each with its data rows. An error has one block, the unlocks
        // answer three, the other answers two, even when the last block has no rows.
        std::size_t blocks;
    };
    const std::string pid = "45481266";  // Foo Bar: a blank inside a value
    const std::vector<Case> cases = {
        {"/ASP/getplayerinfo.aspx?pid=" + pid + "&info=" + kPlayerInfoKeys, "O", 2},
        {"/ASP/getplayerinfo.aspx?pid=45502349&info=mtm-,mwn-,mls-", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pid=" + pid + "&info=" + kPlayerInfoKeys, "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=commander&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=team&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getleaderboard.aspx?type=score&id=combat&pos=1&before=0&after=9", "O", 2},
        {"/ASP/getawardsinfo.aspx?pid=" + pid, "O", 2},
        {"/ASP/getawardsinfo.aspx?pid=45619004", "O", 2},  // no award: header only
        {"/ASP/getunlocksinfo.aspx?pid=" + pid, "O", 3},
        {"/ASP/searchforplayers.aspx?where=a&nick=ranger", "O", 2},
        {"/ASP/searchforplayers.aspx?where=a&nick=nobody", "O", 2},
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=per*", "E\t998", 1},
        {"/ASP/getplayerinfo.aspx?pid=abc&info=per*", "E\t107", 1},
    };
    for (const auto& c : cases) {
        const Reply reply = Fetch(c.target);
        // Errors such as 998 and 107 also come with HTTP status 200; only the body tells that the
        // request failed.
        EXPECT_EQ(reply.status, 200) << c.target;
        const Answer answer = ParseAnswer(reply.body);
        // ParseAnswer reports a breach of the line format in error, so an empty text means that
        // the format was kept. The body is printed because the target alone would not show what
        // was wrong.
        EXPECT_EQ(answer.error, "") << c.target << "\n" << reply.body;
        EXPECT_EQ(answer.first, c.first) << c.target;
        EXPECT_EQ(answer.blocks.size(), c.blocks) << c.target;
        // A wrong number of blocks does not stop the loop, so the first block may be missing here.
        // The leaderboard cases of the table go through this check as well.
        if (!answer.blocks.empty() && c.first == "O") {
            // Every answer but the leaderboard opens with the time of its data.
            const auto& h = answer.blocks[0].header;
            EXPECT_TRUE(std::find(h.begin(), h.end(), "asof") != h.end()) << c.target;
        }
    }
}

TEST_F(SampleServiceTest, PlayerAnswerCarriesEveryContractColumnAndNumberedKey) {
    // A copy, because the numbered keys are appended to it.
    std::vector<std::string> expected = kContractColumns;
    const auto numbered = NumberedKeys();
    expected.insert(expected.end(), numbered.begin(), numbered.end());
    // Decimal rates; every other column but the nicknames is a whole number.
    const std::set<std::string> decimals = {"klpm", "klpr", "dtpm", "dtpr", "ospm"};
    // Nicknames may hold any text, so for these columns it is enough that they are present.
    const std::set<std::string> texts = {"nick", "mvns", "vmns"};
    for (const auto& player : SamplePlayers()) {
        const auto values = PlayerValues(player.pid);
        for (const auto& column : expected) {
            const auto it = values.find(column);
            // Asserted, not just expected, because the iterator is used right below.
            ASSERT_NE(it, values.end()) << player.nick << " lacks " << column;
            if (texts.count(column)) continue;
            if (decimals.count(column)) {
                // A rate must be written with a decimal point even when its value is whole.
                EXPECT_NE(it->second.find('.'), std::string::npos)
                    << player.nick << " " << column << "=" << it->second;
            } else {
                EXPECT_TRUE(IsInteger(it->second)) << player.nick << " " << column << "=" << it->second;
            }
        }
        EXPECT_EQ(values.at("pid"), std::to_string(player.pid));
        EXPECT_EQ(values.at("nick"), player.nick);
    }
}

TEST_F(SampleServiceTest, PlayerAnswerCarriesOnlyTheRequestedKeys) {
    // Built in the order of the answer: all maps of the first stem, then of the second, then of
    // the third.
    std::vector<std::string> maps;
    for (const char* stem : {"mtm-", "mwn-", "mls-"}) {
        for (int n : kMapNumbers) maps.push_back(stem + std::to_string(n));
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"pid,nick", {"pid", "nick"}},
        {"nosuchkey,scor", {"scor"}},
        {"de-", {"de-6", "de-7", "de-8"}},
        {"ktm-", {"ktm-0", "ktm-1", "ktm-2", "ktm-3", "ktm-4", "ktm-5", "ktm-6"}},
        {"vmr*,mvn*", {"vmns", "vmrs", "mvns", "mvrs"}},
        {"rank,rank,pid", {"rank", "pid"}},
        {"mtm-,mwn-,mls-", maps},
    };
    // Whole vectors are compared, so the order of the columns counts too. Unknown keys are left
    // out without an error, a key asked for twice appears once, and a stem such as "de-" opens
    // into all its numbered keys.
    for (const auto& [info, names] : cases) {
        const Answer a = FetchAnswer("/ASP/getplayerinfo.aspx?pid=45012873&info=" + info);
        ASSERT_EQ(a.blocks.size(), 2u) << info;
        // The time stands in a block of its own, so it does not mix with the requested columns.
        EXPECT_EQ(a.blocks[0].header, std::vector<std::string>{"asof"});
        EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
        EXPECT_EQ(a.blocks[1].header, names) << info;
    }
}

TEST_F(SampleServiceTest, SamplePlayersCoverTheCasesTheProgramMeets) {
    std::set<int> ranks;
    std::set<int> pids;
    bool blank = false, nonAscii = false;
    for (const auto& p : SamplePlayers()) {
        ranks.insert(p.rank);
        pids.insert(p.pid);
        const std::string nick = p.nick;
        blank = blank || nick.find(' ') != std::string::npos;
        // In UTF-8 every byte of a non-ASCII letter is 0x80 or more. The cast is needed because a
        // signed char could never reach that value.
        nonAscii = nonAscii || std::any_of(nick.begin(), nick.end(),
                                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        // All these players have PIDs of 8 digits that start with 45. The leaderboard test also
        // meets 46004141, which therefore belongs to none of them.
        EXPECT_EQ(std::to_string(p.pid).substr(0, 2), "45") << nick;
        EXPECT_EQ(std::to_string(p.pid).size(), 8u) << nick;
        EXPECT_EQ(std::string(p.country).size(), 2u) << nick;
    }
    // A set drops repeats, so equal sizes mean that no PID occurs twice.
    EXPECT_EQ(pids.size(), SamplePlayers().size()) << "PIDs repeat";
    // Other tests have checks that run only for certain ranks: no awards at 0, all ribbons and
    // medals at 21, all unlocks from 18 up. Without such players those checks would be passed over
    // unnoticed.
    for (int rank : {0, 18, 20, 21}) EXPECT_TRUE(ranks.count(rank)) << "no player of rank " << rank;
    EXPECT_TRUE(blank);
    EXPECT_TRUE(nonAscii);
    // The Top Ten lists need ten players.
    EXPECT_GE(SamplePlayers().size(), 10u);
}

TEST_F(SampleServiceTest, PlayerFiguresAddUpWithTheirTotals) {
    // The index is the rank, the value the lowest score a player of that rank may have.
    // Neighbouring ranks can share a value, such as 7 and 8 with 20000, so the score alone does
    // not give the rank.
    const std::array<int, 22> rankPoints = {0,      150,    500,    800,    2500,   5000,  8000,  20000,
                                            20000,  50000,  50000,  50000,  60000,  75000, 90000, 115000,
                                            125000, 150000, 180000, 180000, 200000, 200000};
    // Adds the values of numbered keys: "ktm-" with ids 0 to 6 reads "ktm-0" to "ktm-6". A missing
    // key makes at() throw, so a gap fails the test and is not counted as 0.
    auto sum = [](const std::map<std::string, std::string>& v, const char* stem,
                  const std::vector<int>& ids) {
        long long total = 0;
        for (int id : ids) total += std::stoll(v.at(stem + std::to_string(id)));
        return total;
    };
    // Filled below with 0 to 9, 0 to 6 and 0 to 13, the ids appended to the stems.
    std::vector<int> armies(10), kits(7), weapons(14);
    std::iota(armies.begin(), armies.end(), 0);
    std::iota(kits.begin(), kits.end(), 0);
    std::iota(weapons.begin(), weapons.end(), 0);
    int negativeRemainders = 0;
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        const auto v = PlayerValues(p.pid);
        // The map figures are fetched with a request of their own and kept apart from the other
        // values.
        const auto m = PlayerValues(p.pid, "mtm-,mwn-,mls-");
        const long long time = std::stoll(v.at("time")), kill = std::stoll(v.at("kill")),
                        deth = std::stoll(v.at("deth"));
        const int rank = std::stoi(v.at("rank"));
        // The rank is used as an index into the 22 entries of rankPoints, so a value outside 0 to
        // 21 must stop the test first.
        ASSERT_GE(rank, 0);
        ASSERT_LE(rank, 21);
        EXPECT_GE(std::stoll(v.at("scor")), rankPoints[rank]);
        // These four times split the whole playing time between them, without overlap or
        // remainder. The armies and the kits below each split the same total in another way.
        EXPECT_EQ(std::stoll(v.at("tcdr")) + std::stoll(v.at("tsql")) + std::stoll(v.at("tsqm")) +
                      std::stoll(v.at("tlwf")),
                  time);
        EXPECT_EQ(sum(v, "atm-", armies), time);
        EXPECT_EQ(sum(v, "awn-", armies), std::stoll(v.at("wins")));
        EXPECT_EQ(sum(v, "ktm-", kits), time);
        EXPECT_EQ(sum(v, "kkl-", kits), kill);
        EXPECT_EQ(sum(v, "kdt-", kits), deth);
        // Every kill was made either with a weapon or with a vehicle, so neither sum alone has to
        // reach the total.
        EXPECT_EQ(sum(v, "wkl-", weapons) + sum(v, "vkl-", {0, 1, 2, 3, 4, 5, 6}), kill);
        // Maps are held to an upper limit only, since the listed maps need not account for all of
        // the playing time.
        EXPECT_LE(sum(m, "mtm-", kMapNumbers), time);
        EXPECT_LE(sum(m, "mls-", kMapNumbers), std::stoll(v.at("loss")));
        // A player whose map wins exceed his wins is counted here and not failed at once; after
        // the loop there has to be exactly one.
        if (sum(m, "mwn-", kMapNumbers) > std::stoll(v.at("wins"))) ++negativeRemainders;
        // A favourite is the item played longest, or -1 when nothing was played.
        const long long vehicleTime = sum(v, "vtm-", {0, 1, 2, 3, 4, 6});
        // Comparing two truth values checks both directions: -1 without vehicle time, and no -1
        // with it. Vehicle 5 is left out of this sum although its kills are counted above.
        EXPECT_EQ(v.at("fveh") == "-1", vehicleTime == 0);
        EXPECT_EQ(v.at("fmap") == "-1", sum(m, "mtm-", kMapNumbers) == 0);
        EXPECT_GE(std::stoll(v.at("mvks")), 1);
    }
    EXPECT_EQ(negativeRemainders, 1) << "one player's map wins should exceed his wins";
    // This player has a favourite kit but neither vehicle nor map time, so the -1 cases are really
    // met.
    const auto rookie = PlayerValues(PlayerNamed("Rookie_Ranger").pid);
    EXPECT_EQ(rookie.at("fveh"), "-1");
    EXPECT_EQ(rookie.at("fmap"), "-1");
    EXPECT_NE(rookie.at("fkit"), "-1");
}

TEST_F(SampleServiceTest, SearchFindsSubstringsWhateverTheCase) {
    // The first part goes into the address as it stands, so some queries are percent-encoded and
    // one has raw bytes. Case has to be ignored outside ASCII too: either form of the letter in
    // the "j%C3%A4ger" and "J%C3%84GER" queries finds both players.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ranger", {"RangerDanger", "Havoc_Ranger", "Ranger_Tampa", "Rookie_Ranger"}},
        {"RANGER", {"RangerDanger", "Havoc_Ranger", "Ranger_Tampa", "Rookie_Ranger"}},
        {"havoc", {"GeneralHavoc", "Havoc_Ranger", "HavocHunter"}},
        {"foo", {"Foo", "Foo Bar"}},  // the exact match first, then by score
        {"o%20b", {"Foo Bar"}},
        {"j%C3%A4ger", {"J\u00e4ger", "J\u00c4GERMEISTER"}},
        {"J%C3%84GER", {"J\u00e4ger", "J\u00c4GERMEISTER"}},
        {"J\xc3\xa4germeister", {"J\u00c4GERMEISTER"}},  // raw UTF-8 in the query
        {"zzz", {}},
    };
    for (const auto& [query, nicks] : cases) {
        const std::string target = "/ASP/searchforplayers.aspx?where=a&nick=" + query;
        const Reply reply = Fetch(target);
        const Answer a = ParseAnswer(reply.body);
        ASSERT_EQ(a.error, "") << target;
        ASSERT_EQ(a.blocks.size(), 2u) << target;
        EXPECT_EQ(a.blocks[0].header, std::vector<std::string>{"asof"});
        EXPECT_EQ(a.blocks[1].header, (std::vector<std::string>{"n", "pid", "nick", "score"}));
        std::vector<std::string> found;
        for (std::size_t r = 0; r < a.blocks[1].rows.size(); ++r) {
            const Block& b = a.blocks[1];
            found.push_back(b.at("nick", r));
            // Rows are numbered from 1, not from 0.
            EXPECT_EQ(b.at("n", r), std::to_string(r + 1));
            // The sample player is looked up by the nickname found, so the PID and score of a row
            // are checked against the right person even where the order is left open.
            const auto& p = PlayerNamed(b.at("nick", r));
            EXPECT_EQ(b.at("pid", r), std::to_string(p.pid));
            EXPECT_EQ(b.at("score", r), std::to_string(p.scor));
        }
        // Only for "foo" is the order part of the check: an exact match goes before better scores.
        // For the other queries both lists are sorted first, so that only the set of players
        // counts.
        if (query == "foo") {
            EXPECT_EQ(found, nicks);
        } else {
            std::vector<std::string> sortedFound = found, sortedNicks = nicks;
            std::sort(sortedFound.begin(), sortedFound.end());
            std::sort(sortedNicks.begin(), sortedNicks.end());
            EXPECT_EQ(sortedFound, sortedNicks) << target;
        }
        if (nicks.empty()) {
            // The trailer follows the header at once: its "$" is the 42nd character.
            ASSERT_GE(reply.body.size(), 42u);
            // With no rows the lines before the trailer take 2 characters for "O", 7 for the first
            // header, 13 for the time and 19 for the second header, line ends included. That is
            // 41, so the "$" is at index 41.
            EXPECT_EQ(reply.body[41], '$');
            // The search starts at the last column name, because the data line with the time comes
            // before it.
            EXPECT_EQ(reply.body.find("\nD\t", reply.body.find("\tscore")), std::string::npos);
        } else {
            // The 12th character begins the asof time: a digit, never the trailer's "$".
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(reply.body[11]))) << target;
        }
    }
}

TEST_F(SampleServiceTest, UnknownPlayerOrBadRequestGetsAnErrorAnswer) {
    // Two errors are told apart: 998 for a well-formed request about a player who does not exist,
    // and 107 for a request with a missing part or an unknown list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=per*", "E\t998"},
        {"/ASP/getplayerinfo.aspx?pid=45999999&info=mtm-,mwn-,mls-", "E\t998"},
        {"/ASP/getleaderboard.aspx?type=score&id=overall&pid=45999999&info=per*", "E\t998"},
        {"/ASP/getawardsinfo.aspx?pid=45999999", "E\t998"},
        {"/ASP/getunlocksinfo.aspx?pid=45999999", "E\t998"},
        {"/ASP/getawardsinfo.aspx", "E\t107"},
        {"/ASP/getplayerinfo.aspx?pid=45012873", "E\t107"},  // no key list
        {"/ASP/getleaderboard.aspx?type=score&id=nosuchlist&pos=1", "E\t107"},
        {"/ASP/searchforplayers.aspx?where=a", "E\t107"},
    };
    for (const auto& [target, first] : cases) {
        const Answer a = FetchAnswer(target);
        EXPECT_EQ(a.first, first) << target;
        // Asserted because the checks below read the first block.
        ASSERT_EQ(a.blocks.size(), 1u) << target;
        EXPECT_EQ(a.blocks[0].header, (std::vector<std::string>{"asof", "err"}));
        EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
        EXPECT_EQ(a.blocks[0].at("err"), first == "E\t998" ? "Player Not Found!" : "Invalid Syntax!");
    }
    // The trailer counts the characters before it without tabs and line ends: 4 for "E998", 8 for
    // the header and 28 for the data line with its 10-digit time and 17-character message, 40 in
    // all. No line end follows the last "$".
    EXPECT_EQ(Fetch("/ASP/getplayerinfo.aspx?pid=45999999&info=per*").body,
              "E\t998\nH\tasof\terr\nD\t1262304000\tPlayer Not Found!\n$\t40\t$");
}

TEST_F(SampleServiceTest, LeaderboardRowOfAPlayerCarriesRankAndCountry) {
    // Holds pointers into the list of sample players, so sorting moves no player.
    std::vector<const SamplePlayer*> byScore;
    for (const auto& p : SamplePlayers()) byScore.push_back(&p);
    // Best score first. Two equal scores would have no fixed order here, so the positions expected
    // below rely on the scores being different.
    std::sort(byScore.begin(), byScore.end(), [](auto a, auto b) { return a->scor > b->scor; });
    for (std::size_t i = 0; i < byScore.size(); ++i) {
        const SamplePlayer& p = *byScore[i];
        const Answer a =
            FetchAnswer("/ASP/getleaderboard.aspx?type=score&id=overall&pid=" + std::to_string(p.pid) +
                        "&info=" + kPlayerInfoKeys);
        ASSERT_EQ(a.blocks.size(), 2u);
        ASSERT_EQ(a.blocks[1].rows.size(), 1u) << p.nick;
        const Block& row = a.blocks[1];
        // The position is the one in the whole list, although the answer has a single row: the
        // third best player gets "3", not "1".
        EXPECT_EQ(row.at("n"), std::to_string(i + 1)) << p.nick;
        EXPECT_EQ(row.at("pid"), std::to_string(p.pid));
        EXPECT_EQ(row.at("nick"), p.nick);
        EXPECT_EQ(row.at("playerrank"), std::to_string(p.rank));
        EXPECT_EQ(row.at("countrycode"), p.country);
    }
}

TEST_F(SampleServiceTest, TopTenListsHoldTenRowsAsWideAsTheirHeader) {
    struct Case {
        const char* id;
        const char* score;
        const char* time;
    };
    // Each list has its own names for the score and time columns; in the combat list the kills
    // take the place of the score.
    const std::vector<Case> cases = {{"overall", "score", "totaltime"},
                                     {"commander", "coscore", "cotime"},
                                     {"team", "teamscore", "totaltime"},
                                     {"combat", "totalkills", "totaltime"}};
    for (const auto& c : cases) {
        const Answer a = FetchAnswer(std::string("/ASP/getleaderboard.aspx?type=score&id=") + c.id +
                                     "&pos=1&before=0&after=9");
        ASSERT_EQ(a.blocks.size(), 2u) << c.id;
        EXPECT_EQ(a.blocks[0].rows.size(), 1u) << "a first header-and-data pair";
        const Block& list = a.blocks[1];
        for (const char* column : {"n", "nick", "pid", c.score, c.time, "countrycode"}) {
            EXPECT_NE(std::find(list.header.begin(), list.header.end(), column), list.header.end())
                << c.id << " " << column;
        }
        // Position 1 with none before and 9 after makes ten rows. This is asserted because the
        // loop reads all ten by index.
        ASSERT_EQ(list.rows.size(), 10u) << c.id;
        for (std::size_t r = 0; r < 10; ++r) {
            EXPECT_EQ(list.at("n", r), std::to_string(r + 1));
            EXPECT_TRUE(IsInteger(list.at(c.time, r)));
            if (r > 0) {
                // Equal scores in neighbouring rows are allowed; only a rise down the list is an
                // error.
                EXPECT_GE(std::stoll(list.at(c.score, r - 1)), std::stoll(list.at(c.score, r))) << c.id;
            }
        }
    }
}

TEST_F(SampleServiceTest, EveryLeaderboardListPagesThroughItsPlayers) {
    struct Case {
        std::string list;  // type and id parameters
        // The columns between the nickname and the rank. The first one is also the column the list
        // is sorted by.
        std::vector<std::string> figures;
    };
    std::vector<Case> cases = {{"type=risingstar", {"weeklyscore", "totaltime", "date"}}};
    // Ids 0 to 6 include vehicle 5, whose list is empty: it passes with a size of 0 and four pages
    // without rows.
    for (int id = 0; id < 7; ++id) {
        cases.push_back({"type=kit&id=" + std::to_string(id), {"killswith", "deathsby", "timeplayed"}});
        cases.push_back({"type=vehicle&id=" + std::to_string(id), {"killswith", "deathsby", "timeused"}});
    }
    // The weapon lists carry the misspelled deaths column one real service sends.
    for (int id = 0; id < 9; ++id)
        cases.push_back({"type=weapon&id=" + std::to_string(id), {"killswith", "detahsby", "timeused", "accuracy"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // All lists share the columns at both ends; only the figures in the middle differ.
        std::vector<std::string> header = {"n", "pid", "nick"};
        header.insert(header.end(), c.figures.begin(), c.figures.end());
        header.insert(header.end(), {"playerrank", "countrycode"});
        // seen counts the rows over all pages of a list, so it has to start outside the page loop.
        long long size = -1, seen = 0;
        // Pages start at positions 1, 21, 41 and 61, which covers up to 80 players. A longer list
        // would fail the comparison of seen and size at the end.
        for (int page = 0; page < 4; ++page) {
            const Answer a = FetchAnswer("/ASP/getleaderboard.aspx?" + c.list + "&pos=" + std::to_string(1 + 20 * page) +
                                         "&before=0&after=19");
            ASSERT_EQ(a.blocks.size(), 2u);
            EXPECT_EQ(a.blocks[0].at("asof"), std::to_string(kAsof));
            size = std::stoll(a.blocks[0].at("size"));
            const Block& rows = a.blocks[1];
            EXPECT_EQ(rows.header, header);
            // A page is full, partly filled or empty. For 57 players the four pages hold 20, 20,
            // 17 and 0 rows; on the last, 57 - 60 gives -3, which the clamp raises to 0.
            EXPECT_EQ(static_cast<long long>(rows.rows.size()), std::clamp(size - 20 * page, 0LL, 20LL));
            for (std::size_t r = 0; r < rows.rows.size(); ++r) {
                // The number goes on from page to page, so the second page begins with 21. A
                // repeated or skipped row at a page edge would show here.
                EXPECT_EQ(rows.at("n", r), std::to_string(++seen));
                if (r > 0) {
                    EXPECT_GE(std::stoll(rows.at(c.figures[0], r - 1)), std::stoll(rows.at(c.figures[0], r)));
                }
                // A player's own row has the same position and figures as the page shows.
                if (r == 0) {
                    const Answer own =
                        FetchAnswer("/ASP/getleaderboard.aspx?" + c.list + "&pid=" + rows.at("pid", r));
                    ASSERT_EQ(own.blocks.size(), 2u);
                    ASSERT_EQ(own.blocks[1].rows.size(), 1u);
                    // The whole row is compared, its position included, so a lookup by PID has to
                    // find the same place in the list as paging does. This is done for the first
                    // row of each page.
                    EXPECT_EQ(own.blocks[1].rows[0], rows.rows[r]);
                }
            }
        }
        // Shows that the pages together gave every player the size promised.
        EXPECT_EQ(seen, size);
    }
    // Three pages of rising stars; vehicle 5 is no vehicle class: a header and no rows, and a
    // known player's own row is missing too.
    EXPECT_EQ(FetchAnswer("/ASP/getleaderboard.aspx?type=risingstar&pos=1").blocks[0].at("size"), "57");
    // A player's row with its neighbours: Reserve_41 is 51st of 57.
    const Answer around = FetchAnswer("/ASP/getleaderboard.aspx?type=risingstar&pid=46004141&before=2&after=9");
    ASSERT_EQ(around.blocks.size(), 2u);
    // Two before position 51 is 49. Nine after would be 60, but the list ends at 57, so the rows
    // run from 49 to 57: 9 rows, not 12. The player himself is at index 2.
    ASSERT_EQ(around.blocks[1].rows.size(), 9u);
    EXPECT_EQ(around.blocks[1].at("n", 0), "49");
    EXPECT_EQ(around.blocks[1].at("nick", 2), "Reserve_41");
    EXPECT_EQ(around.blocks[1].at("n", 8), "57");
    // An empty list is a good answer, not an error, even when a known player is asked for in it.
    for (const std::string target : {"/ASP/getleaderboard.aspx?type=vehicle&id=5&pos=1&before=0&after=19",
                                     "/ASP/getleaderboard.aspx?type=vehicle&id=5&pid=45481266"}) {
        const Answer empty = FetchAnswer(target);
        ASSERT_EQ(empty.blocks.size(), 2u) << target;
        EXPECT_EQ(empty.blocks[0].at("size"), "0");
        EXPECT_TRUE(empty.blocks[1].rows.empty());
    }
    // A kit id one past the last, a missing id and a PID that is no number are all bad syntax. A
    // well-formed PID that nobody has gives 998 instead, as checked after this loop.
    for (const std::string target : {"/ASP/getleaderboard.aspx?type=kit&id=7&pos=1", "/ASP/getleaderboard.aspx?type=weapon",
                                     "/ASP/getleaderboard.aspx?type=kit&id=1&pid=abc"})
        EXPECT_EQ(FetchAnswer(target).first, "E\t107") << target;
    EXPECT_EQ(FetchAnswer("/ASP/getleaderboard.aspx?type=kit&id=1&pid=45999999").first, "E\t998");
}

TEST_F(SampleServiceTest, AwardsAnswerRowsAreCodeLevelAndDate) {
    const auto& badges = BadgeCodes();
    const auto& ribbons = RibbonCodes();
    const auto& medals = MedalCodes();
    // Fixed here because the checks for rank 21 below compare with 28 and 25 and mean "all of
    // them" only if the code lists have these sizes.
    ASSERT_EQ(badges.size(), 30u);
    ASSERT_EQ(ribbons.size(), 28u);
    ASSERT_EQ(medals.size(), 25u);
    auto in = [](const std::vector<std::string>& list, const std::string& code) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    for (const auto& p : SamplePlayers()) {
        SCOPED_TRACE(p.nick);
        const Answer a = FetchAnswer("/ASP/getawardsinfo.aspx?pid=" + std::to_string(p.pid));
        ASSERT_EQ(a.blocks.size(), 2u);
        EXPECT_EQ(a.blocks[0].at("pid"), std::to_string(p.pid));
        const Block& rows = a.blocks[1];
        EXPECT_EQ(rows.header, (std::vector<std::string>{"award", "level", "when", "first"}));
        // A badge not met before reads as 0, so its first row has to be level 1. Rows with levels
        // 1, 2, 3 pass; 1 followed by 3 fails, because 2 was due.
        std::map<std::string, int> lastBadgeLevel;
        std::set<std::string> ribbonsHeld, medalsHeld;
        for (std::size_t r = 0; r < rows.rows.size(); ++r) {
            const std::string code = rows.at("award", r);
            const int level = std::stoi(rows.at("level", r));
            const long long when = std::stoll(rows.at("when", r)), first = std::stoll(rows.at("first", r));
            // An award can be dated neither before the player's jond value nor after his lbtl
            // value.
            EXPECT_GE(when, p.jond) << code;
            EXPECT_LE(when, p.lbtl) << code;
            // The two dates are equal when an award was given once.
            EXPECT_LE(first, when) << code;
            if (in(badges, code)) {
                // Each level of a badge has its own row, the levels in ascending order.
                EXPECT_EQ(level, lastBadgeLevel[code] + 1) << code;
                lastBadgeLevel[code] = level;
            } else if (in(ribbons, code)) {
                EXPECT_EQ(level, 1) << code;
                // Only "Foo" was given a ribbon twice (3240301).
                if (!ribbonsHeld.insert(code).second) {
                    // insert reports false when the code was there already. The comparison then
                    // lets through exactly one player with one code and names any other repeat in
                    // its message.
                    EXPECT_EQ(std::string(p.nick) + " " + code, "Foo 3240301") << " twice";
                }
            } else if (code == "1099999") {
                EXPECT_STREQ(p.nick, "Foo");  // the one code no award has
            } else {
                // What is neither badge, ribbon nor the special code has to be a medal. A medal
                // has one row whatever its level, unlike a badge with a row for each level.
                ASSERT_TRUE(in(medals, code)) << "unknown award " << code;
                EXPECT_GE(level, 1) << code;
                EXPECT_TRUE(medalsHeld.insert(code).second) << code << " twice";
            }
        }
        if (p.rank == 0) {
            EXPECT_TRUE(rows.rows.empty());
        }
        if (p.rank == 21) {
            // Each code was found in the ribbon or medal list before it entered its set, so a full
            // count means that this player holds all of them.
            EXPECT_EQ(ribbonsHeld.size(), 28u);
            EXPECT_EQ(medalsHeld.size(), 25u);
        }
    }
}

TEST_F(SampleServiceTest, UnlocksAnswerGivesEveryCodeItsState) {
    // The answer has to list these 14 codes for every player and in this order, the ones not
    // unlocked included.
    const std::vector<std::string> codes = {"11", "22", "33",  "44",  "55",  "66",  "77",
                                            "88", "99", "111", "222", "333", "444", "555"};
    for (const auto& p : SamplePlayers()) {
        const Answer a = FetchAnswer("/ASP/getunlocksinfo.aspx?pid=" + std::to_string(p.pid));
        // The codes are in the third block; the two before it are not examined here.
        ASSERT_EQ(a.blocks.size(), 3u);
        const Block& list = a.blocks[2];
        ASSERT_EQ(list.header, (std::vector<std::string>{"id", "state"}));
        ASSERT_EQ(list.rows.size(), codes.size());
        int open = 0;
        for (std::size_t r = 0; r < codes.size(); ++r) {
            EXPECT_EQ(list.at("id", r), codes[r]);
            const std::string state = list.at("state", r);
            EXPECT_TRUE(state == "s" || state == "n") << state;
            // The comparison adds 1 for a code in state "s" and 0 for one in state "n".
            open += state == "s";
        }
        if (p.rank == 0) {
            EXPECT_EQ(open, 0) << p.nick;
        }
        // From rank 18 up all 14 codes are open. For the ranks between 0 and 18 the number is left
        // unchecked.
        if (p.rank >= 18) {
            EXPECT_EQ(open, 14) << p.nick;
        }
    }
}

TEST_F(SampleServiceTest, FaultsBreakTheAnswersOfTheirPathOnly) {
    const std::string path = "/ASP/getawardsinfo.aspx";
    const std::string target = path + "?pid=45481266";
    // Asked while the fault is set on the first path, to show that a fault stays with its own
    // path.
    const std::string other = "/ASP/getunlocksinfo.aspx?pid=45481266";
    struct Case {
        std::string faultText;
        // Gets the answer and the time it took; most checks ignore the time, which matters for the
        // delay.
        std::function<void(const Reply&, milliseconds)> check;
    };
    const std::vector<Case> cases = {
        {"status:500", [](const Reply& r, milliseconds) { EXPECT_EQ(r.status, 500); }},
        {"status:404", [](const Reply& r, milliseconds) { EXPECT_EQ(r.status, 404); }},
        {"redirect",
         [&](const Reply& r, milliseconds) {
             EXPECT_EQ(r.status, 302);
             // A missing header would make at() throw, so its presence is tested first. The name
             // is looked up in small letters.
             const std::string location = r.headers.count("location") ? r.headers.at("location") : "";
             // The new address keeps the whole target with its query, so the player asked for is
             // not lost on the way.
             EXPECT_EQ(location, service_->baseUrl() + "/moved" + target);
             // The new place answers normally, although the fault is still set.
             const Reply moved = Fetch(location.substr(service_->baseUrl().size()));
             EXPECT_EQ(moved.status, 200);
             EXPECT_EQ(ParseAnswer(moved.body).error, "");
         }},
        {"delay:300",
         [](const Reply& r, milliseconds elapsed) {
             // A delay only holds the answer back; status and content have to be those of a normal
             // answer.
             EXPECT_GE(elapsed.count(), 300);
             EXPECT_EQ(r.status, 200);
             EXPECT_EQ(ParseAnswer(r.body).error, "");
         }},
        {"drop", [](const Reply& r, milliseconds) { EXPECT_FALSE(r.received) << "bytes arrived"; }},
        {"garbage",
         [](const Reply& r, milliseconds) {
             // Status and length look normal, so a client can notice the fault only by reading the
             // content.
             EXPECT_EQ(r.status, 200);
             EXPECT_GE(r.body.size(), 1000u);
             EXPECT_NE(r.body.rfind("O\n", 0), 0u);
             EXPECT_NE(ParseAnswer(r.body).error, "");
         }},
        {"oversize:3000000",
         [](const Reply& r, milliseconds) {
             EXPECT_EQ(r.status, 200);
             // The size asked for is met to the byte and the length header states it truthfully,
             // so a client can refuse by the header or while reading.
             EXPECT_EQ(r.body.size(), 3000000u);
             EXPECT_EQ(r.headers.count("content-length") ? r.headers.at("content-length") : "", "3000000");
             // The body begins with the "O" line of a good answer, so the first line alone gives
             // no reason to refuse it.
             EXPECT_EQ(r.body.rfind("O\nD\t", 0), 0u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultText);
        // The order matters: the check runs while the fault is still set, since the redirect case
        // makes a request of its own in it, and the fault is removed only after the other path was
        // tried.
        ASSERT_TRUE(service_->setFault(path, c.faultText));
        const auto start = Clock::now();
        const Reply reply = Fetch(target);
        c.check(reply, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
        EXPECT_EQ(ParseAnswer(Fetch(other).body).error, "") << "another path is broken too";
        service_->clearFault(path);
        // The same target has to answer normally straight after clearFault, without a restart of
        // the service.
        EXPECT_EQ(ParseAnswer(Fetch(target).body).error, "") << "the fault outlived clearFault";
    }
    // "*" breaks every path.
    ASSERT_TRUE(service_->setFault("*", "status:503"));
    EXPECT_EQ(Fetch(target).status, 503);
    EXPECT_EQ(Fetch("/kelmora/version.xml").status, 503);
    // Has to remove the fault for all paths too; the request after it would still get 503
    // otherwise.
    service_->clearFaults();
    EXPECT_EQ(Fetch("/kelmora/version.xml").status, 200);
}

}  // namespace
}  // namespace kelmora::sample
