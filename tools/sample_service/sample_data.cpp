/*
 * Derives what the service says about a sample player from a compact record of totals and weights.
 * PlayerColumns divides the totals over kits, vehicles, weapons, armies and maps with
 * SplitByWeights, PlayerAwards spreads the award list over the career as dated rows, and
 * PlayerUnlocks marks the unlock catalogue. Nothing here is random or read from a clock, so an
 * unchanged record gives unchanged answers. The lookups and player sets all work on the one vector
 * that SamplePlayers() returns, and the code tables fix the order in which codes are listed.
 */
#include "sample_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace kelmora::sample {

namespace {


// All 28 ribbon codes in catalogue order: RibbonCodes() reads them from here, and the general
// holds every one of them.
constexpr const char* kAllRibbons =
    "3040109 3040718 3150914 3151920 3190105 3190118 3190318 3190409 3190605 3191305 3190803 "
    "3211305 3212201 3240102 3240301 3240703 3241213 3242303 3261919 3261901 3261819 3261319 "
    "3261805 3260914 3260318 3260118 3271401 3260803";


// The general's awards: his badges (in the table) plus every ribbon and medal.
std::string AwardsOf(const SamplePlayer& p) {
    // The list is a text of tokens parted by spaces: "code:levels" for a badge, "codexcount" for a
    // medal and the bare code for a ribbon. PlayerAwards takes it apart again.
    std::string awards = p.awards;
    if (p.rank == 21) {
        // The space in front keeps the first ribbon from running into the last badge, and the
        // medal text opens with a space for the same reason.
        awards += std::string(" ") + kAllRibbons +
                  " 2051907x9 2051919x13 2051902x21 2191608x25 2020419x10 2020903x12 2020913x8 "
                  "2020919x6 2021403x3 2020719x3 2021613x2 2021322x2 2190303x12 2190308x6 "
                  "2190309x5 2190318x8 2190703x19 2191319x5 2261913x3 2261919x2 2261613x2 "
                  "2261303x2 2261802x1 2260914x1 2270521x2";
    }
    return awards;
}

// A player's presence refers to a server by its place in this list, so add new servers at the end;
// inserting one earlier would move players to another server.
const std::vector<GameServer> kServers = {
    {"127.0.0.1", 16567, "Kelmora Sample Server #1", "Strike at Karkand"},
    {"127.0.0.1", 16569, "Kelmora Sample Server #2 [Conquest]", "Wake Island 2007"},
    {"127.0.0.1", 29900, "Kelmora Special Forces Night", "Warlord"},
};

// Lets the fixed arrays of a player record go through SplitByWeights, which takes a vector. Part i
// belongs to weight i.
template <std::size_t N>
std::vector<long long> Split(long long total, const std::array<int, N>& weights) {
    return SplitByWeights(total, std::vector<int>(weights.begin(), weights.end()));
}

std::string Decimal2(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Kills per hundred deaths, the figure sent for the per-item kill/death keys.
long long KillDeathPercent(long long kills, long long deaths) {
    // No deaths are treated like one: 7 kills give 700, and 0 kills give 0. Otherwise the result
    // is rounded, so 5 kills and 3 deaths give 167.
    if (deaths == 0) return kills * 100;
    return std::llround(static_cast<double>(kills) * 100.0 / static_cast<double>(deaths));
}

// Index of the largest value (the first on ties), or -1 when every value is 0.
template <class Container>
int ArgMax(const Container& values) {
    // Starting at 0 and asking for a strictly larger value gives both rules: zeros cannot win, and
    // a later equal value does not replace an earlier one.
    int best = -1;
    long long bestValue = 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (values[i] > bestValue) {
            bestValue = values[i];
            best = i;
        }
    }
    return best;
}

// The nickname must match exactly. A name that belongs to no sample player gets rank 0, which
// looks the same as a real player of rank 0.
int RankOf(const std::string& nick) {
    for (const auto& p : SamplePlayers()) {
        if (nick == p.nick) return p.rank;
    }
    return 0;
}

}  // namespace

// Returns a pointer into the vector of sample players, not a copy, and null for an unknown pid.
const SamplePlayer* FindPlayer(long long pid) {
    for (const auto& p : SamplePlayers()) {
        if (p.pid == pid) return &p;
    }
    return nullptr;
}

bool InPlayerSet(const SamplePlayer& player, PlayerSet set) {
    if (set == PlayerSet::All) return true;
    // The place is found by subtracting addresses, so the argument must be an element of
    // SamplePlayers() itself; with a copy the result would be meaningless. Places 0, 2, 4 and so
    // on belong to the smaller set.
    const auto place = &player - SamplePlayers().data();
    return place % 2 == 0;
}

// A player outside the set gives null just as an unknown pid does, so callers cannot tell the two
// apart.
const SamplePlayer* FindPlayer(long long pid, PlayerSet set) {
    const SamplePlayer* player = FindPlayer(pid);
    return player && InPlayerSet(*player, set) ? player : nullptr;
}

// On an unknown word it returns false and leaves the set as it was, so a default given by the
// caller survives.
bool ParsePlayerSet(std::string_view text, PlayerSet& set) {
    if (text == "all") set = PlayerSet::All;
    else if (text == "second") set = PlayerSet::Second;
    else return false;
    return true;
}

const std::vector<GameServer>& GameServers() { return kServers; }

// Map weights and map figures go by the place in this table, not by the map number: place 13 is
// map 12. Reordering it would give the figures to other maps.
const std::array<int, 28>& MapNumbers() {
    static const std::array<int, 28> numbers = {0,   1,   2,   3,  4,   5,   6,   100, 101, 102,
                                                103, 105, 601, 12, 300, 301, 302, 303, 304, 305,
                                                306, 307, 10,  11, 110, 200, 201, 202};
    return numbers;
}

// The index is the rank, 0 to 21. Some neighbours share a value, such as 20000 for ranks 7 and 8,
// so points alone do not settle the rank.
const std::array<int, 22>& RankPoints() {
    static const std::array<int, 22> points = {0,      150,    500,    800,    2500,   5000,  8000,  20000,
                                               20000,  50000,  50000,  50000,  60000,  75000, 90000, 115000,
                                               125000, 150000, 180000, 180000, 200000, 200000};
    return points;
}

const std::vector<std::string>& BadgeCodes() {
    static const std::vector<std::string> codes = {
        "1031105", "1031109", "1031113", "1031115", "1031119", "1031120", "1031121", "1031406",
        "1031619", "1031923", "1032415", "1190304", "1190507", "1190601", "1191819", "1220104",
        "1220118", "1220122", "1220803", "1222016", "1261105", "1261109", "1261113", "1261115",
        "1261119", "1261120", "1261121", "1260602", "1260708", "1262612"};
    return codes;
}

const std::vector<std::string>& RibbonCodes() {
    // Split up once, on the first call, from the same text that AwardsOf gives the general, so the
    // catalogue and his ribbons cannot drift apart.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        std::istringstream in(kAllRibbons);
        for (std::string code; in >> code;) list.push_back(code);
        return list;
    }();
    return codes;
}

const std::vector<std::string>& MedalCodes() {
    // The general's medals are written out separately in AwardsOf, so a medal added here must be
    // added there too if he is to hold every one.
    static const std::vector<std::string> codes = {
        "2051907", "2051919", "2051902", "2191608", "2020419", "2020903", "2020913", "2020919", "2021403",
        "2020719", "2021613", "2021322", "2190303", "2190308", "2190309", "2190318", "2190703", "2191319",
        "2261913", "2261919", "2261613", "2261303", "2261802", "2260914", "2270521"};
    return codes;
}

const std::vector<std::string>& UnlockCodes() {
    static const std::vector<std::string> codes = {"11", "22", "33",  "44",  "55",  "66",  "77",
                                                   "88", "99", "111", "222", "333", "444", "555"};
    return codes;
}

// Divides a total into whole parts that add up to it exactly, for totals and weights that are not
// negative. Splitting 100 by 3, 3 and 1 first gives 42, 42 and 14 with remainders 6, 6 and 2; the
// two units left go to the largest remainders, which makes 43, 43 and 14.
std::vector<long long> SplitByWeights(long long total, const std::vector<int>& weights) {
    std::vector<long long> parts(weights.size(), 0);
    const long long weightSum = std::accumulate(weights.begin(), weights.end(), 0LL);
    // Without any weight there is nobody to give the total to, so all parts stay 0 and do not add
    // up to it. This also avoids dividing by zero.
    if (weightSum <= 0) return parts;
    // Floor shares first, then hand the leftover units to the largest remainders.
    std::vector<std::pair<long long, std::size_t>> remainders;
    long long given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Multiplying before dividing keeps the exact remainder, which the second step needs.
        const long long product = total * weights[i];
        parts[i] = product / weightSum;
        given += parts[i];
        remainders.emplace_back(product % weightSum, i);
    }
    // The stable sort gives equal remainders to the lower index first: 10 split by 1, 1 and 1
    // becomes 4, 3 and 3.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each floor drops less than one unit, so fewer units are left than there are nonzero
    // remainders. One pass is enough, and a part of weight 0 gets nothing.
    for (std::size_t k = 0; given < total && k < remainders.size(); ++k, ++given) {
        ++parts[remainders[k].second];
    }
    return parts;
}

// Appends all figures as key and text in a fixed order; the leaderboard lists look them up by key.
// The splits are computed first and written further down, because the favourites and some
// corrections need them whole.
Columns PlayerColumns(const SamplePlayer& p) {
    Columns c;
    auto add = [&c](std::string key, long long value) {
        c.emplace_back(std::move(key), std::to_string(value));
    };
    auto addText = [&c](std::string key, std::string value) {
        c.emplace_back(std::move(key), std::move(value));
    };
    // The play time is in seconds, and the three rates per minute below need it in minutes.
    const double minutes = p.time / 60.0;
    const long long rounds = p.wins + p.loss;

    add("pid", p.pid);
    addText("nick", p.nick);
    add("scor", p.scor);
    add("jond", p.jond);
    add("wins", p.wins);
    add("loss", p.loss);
    add("time", p.time);
    add("cmsc", p.cmsc);
    add("osaa", p.osaa);
    add("kill", p.kill);
    add("kila", p.kila);
    add("deth", p.deth);
    add("suic", p.suic);
    add("bksk", p.bksk);
    add("wdsk", p.wdsk);
    // Rates are sent with two decimals, as the real service does.
    addText("klpm", Decimal2(minutes > 0 ? p.kill / minutes : 0.0));
    addText("dtpm", Decimal2(minutes > 0 ? p.deth / minutes : 0.0));
    addText("ospm", Decimal2(minutes > 0 ? p.scor / minutes : 0.0));
    // Without rounds the plain count is sent, as if there had been one round, whereas the rates
    // per minute fall to 0.00 without play time. The cast keeps the division from dropping its
    // fraction.
    addText("klpr", Decimal2(rounds > 0 ? static_cast<double>(p.kill) / rounds : p.kill));
    addText("dtpr", Decimal2(rounds > 0 ? static_cast<double>(p.deth) / rounds : p.deth));
    add("twsc", p.twsc);
    add("cpcp", p.cpcp);
    add("cacp", p.cacp);
    add("dfcp", p.dfcp);
    add("heal", p.heal);
    add("rviv", p.rviv);
    add("rsup", p.rsup);
    add("rpar", p.rpar);
    // Both figures are derived from dsab by whole division: 95 gives 9 for tgte and 31 for dkas.
    add("tgte", p.dsab / 10);
    add("dkas", p.dsab / 3);
    add("dsab", p.dsab);
    add("cdsc", p.cdsc);
    add("rank", p.rank);
    add("kick", p.kick);
    add("bbrs", p.bestRound);
    add("tcdr", p.tcdr);
    add("ban", p.ban);
    add("lbtl", p.lbtl);
    add("tsql", p.tsql);
    add("tsqm", p.tsqm);
    // What is left of the play time, so the four figures add up to it. The record must keep the
    // other three within the total, or this turns negative.
    add("tlwf", p.time - p.tcdr - p.tsql - p.tsqm);
    addText("mvns", p.mvns);
    add("mvrs", RankOf(p.mvns));
    add("mvks", p.mvks);
    addText("vmns", p.vmns);
    add("vmrs", RankOf(p.vmns));
    add("vmks", p.vmks);

    // Vehicles take their share of the time, kills and deaths; the rest is on foot.
    const bool anyVehicle = ArgMax(p.vehicleWeights) >= 0;
    // With no vehicle weight the share has to be 0: the split would hand out nothing, and that
    // time would be missing from the weapons as well. The cast makes the product 64 bits wide,
    // since 30000000 seconds times 80 no longer fits an int of 32 bits.
    const long long vehicleTime = anyVehicle ? static_cast<long long>(p.time) * p.vehiclePercent / 100 : 0;
    const long long vehicleKills = anyVehicle ? static_cast<long long>(p.kill) * p.vehiclePercent / 100 : 0;
    const long long vehicleDeaths = anyVehicle ? static_cast<long long>(p.deth) * p.vehiclePercent / 100 : 0;
    const auto vtm = Split(vehicleTime, p.vehicleWeights);
    const auto vkl = Split(vehicleKills, p.vehicleWeights);
    const auto vdt = Split(vehicleDeaths, p.vehicleWeights);
    std::vector<long long> vkr(7, 0);
    // A seventh of the kills, rounded down, so 50 kills give 7. The other entries keep the 0 they
    // were created with.
    for (int v : {0, 4, 6}) vkr[v] = vkl[v] / 7;  // road kills: ground vehicles only

    // Weapons get the total minus the vehicle share instead of a percentage of their own, so
    // rounding loses nothing: 101 kills at 50 percent give 50 to vehicles and 51 to weapons.
    const auto wtm = Split(p.time - vehicleTime, p.weaponWeights);
    auto wkl = Split(p.kill - vehicleKills, p.weaponWeights);
    auto wdt = Split(p.deth - vehicleDeaths, p.weaponWeights);
    // Nobody kills or dies with the zipline itself: those figures belong to the rifle.
    wkl[0] += wkl[13];
    // Cleared only after its figure has been added to entry 0, so the sum over all weapons is
    // unchanged. The time of entry 13 is not moved.
    wkl[13] = 0;
    wdt[0] += wdt[13];
    wdt[13] = 0;
    // Points added to the player's overall accuracy for each weapon, by weapon index.
    static const std::array<int, 14> accuracyOffset = {0, -8, 1, -6, 18, -3, 12, -2, 9, 25, 30, 20, -10, 0};

    const auto ktm = Split(p.time, p.kitWeights);
    const auto kkl = Split(p.kill, p.kitWeights);
    const auto kdt = Split(p.deth, p.kitWeights);

    const auto atm = Split(p.time, p.armyWeights);
    const auto awn = Split(p.wins, p.armyWeights);
    const auto alo = Split(p.loss, p.armyWeights);
    const int maxArmyWeight = *std::max_element(p.armyWeights.begin(), p.armyWeights.end());

    const auto mtm = Split(static_cast<long long>(p.time) * p.mapPercent / 100, p.mapWeights);

    // Entry 5 is set to 0 in a copy, so it cannot become the favourite while its time is still
    // sent with the others. If no other vehicle was used, the result is -1.
    const int favouriteVehicle = [&] {
        std::vector<long long> shown = vtm;
        shown[5] = 0;
        return ArgMax(shown);
    }();
    const int favouriteMap = ArgMax(mtm);
    add("vrk", std::accumulate(vkr.begin(), vkr.end(), 0LL));
    add("fkit", ArgMax(ktm));
    // Turns the place into the map number that the keys use. The test for -1 has to come first,
    // because that value cannot be used as an index.
    add("fmap", favouriteMap < 0 ? -1 : MapNumbers()[favouriteMap]);
    add("fveh", favouriteVehicle);
    add("fwea", ArgMax(wtm));

    for (int w = 0; w < 14; ++w) add("wtm-" + std::to_string(w), wtm[w]);
    for (int w = 0; w < 14; ++w) add("wkl-" + std::to_string(w), wkl[w]);
    for (int w = 0; w < 14; ++w) add("wdt-" + std::to_string(w), wdt[w]);
    for (int w = 0; w < 14; ++w) {
        // An unused weapon and entry 13 show 0. Otherwise the sum is held between 0 and 100: an
        // overall 25 gives 55 for weapon 10, and an overall 5 gives 0 for weapon 1 instead of -3.
        const int accuracy = wtm[w] == 0 || w == 13 ? 0 : std::clamp(p.osaa + accuracyOffset[w], 0, 100);
        add("wac-" + std::to_string(w), accuracy);
    }
    // Computed from the corrected kills and deaths, so it agrees with the two groups written
    // above.
    for (int w = 0; w < 14; ++w) add("wkd-" + std::to_string(w), KillDeathPercent(wkl[w], wdt[w]));
    for (int v = 0; v < 7; ++v) add("vtm-" + std::to_string(v), vtm[v]);
    for (int v = 0; v < 7; ++v) add("vkl-" + std::to_string(v), vkl[v]);
    for (int v = 0; v < 7; ++v) add("vdt-" + std::to_string(v), vdt[v]);
    for (int v = 0; v < 7; ++v) add("vkd-" + std::to_string(v), KillDeathPercent(vkl[v], vdt[v]));
    for (int v = 0; v < 7; ++v) add("vkr-" + std::to_string(v), vkr[v]);
    for (int a = 0; a < 10; ++a) add("atm-" + std::to_string(a), atm[a]);
    for (int a = 0; a < 10; ++a) add("awn-" + std::to_string(a), awn[a]);
    for (int a = 0; a < 10; ++a) add("alo-" + std::to_string(a), alo[a]);
    for (int a = 0; a < 10; ++a) {
        // The army with the largest weight gets the full best round and the others between 60 and
        // 100 percent of it. With a best round of 200, half the largest weight gives 60 + 20 = 80
        // percent, so 160. If all weights are 0, all times are 0 too, and the division by the
        // largest weight is not reached.
        const long long best = atm[a] == 0 ? 0
                                           : static_cast<long long>(p.bestRound) *
                                                 (60 + 40 * p.armyWeights[a] / maxArmyWeight) / 100;
        add("abr-" + std::to_string(a), best);
    }
    for (int k = 0; k < 7; ++k) add("ktm-" + std::to_string(k), ktm[k]);
    for (int k = 0; k < 7; ++k) add("kkl-" + std::to_string(k), kkl[k]);
    for (int k = 0; k < 7; ++k) add("kdt-" + std::to_string(k), kdt[k]);
    for (int k = 0; k < 7; ++k) add("kkd-" + std::to_string(k), KillDeathPercent(kkl[k], kdt[k]));
    add("de-6", p.deployables[0]);
    add("de-7", p.deployables[1]);
    add("de-8", p.deployables[2]);

    // Map figures: a share of the totals on the 28 numbered maps; whatever is left over is
    // what a reader attributes to Highway Tampa, which has no figures of its own.
    const auto& maps = MapNumbers();
    // The extra wins are added after the percentage is taken, so they reach the maps in full.
    // Losses have no such addition.
    const auto mwn =
        Split(static_cast<long long>(p.wins) * p.mapPercent / 100 + p.extraMapWins, p.mapWeights);
    const auto mls = Split(static_cast<long long>(p.loss) * p.mapPercent / 100, p.mapWeights);
    // The key carries the map number and the value comes from the place, so place 12 is written as
    // "mtm-601".
    for (std::size_t m = 0; m < maps.size(); ++m) add("mtm-" + std::to_string(maps[m]), mtm[m]);
    for (std::size_t m = 0; m < maps.size(); ++m) add("mwn-" + std::to_string(maps[m]), mwn[m]);
    for (std::size_t m = 0; m < maps.size(); ++m) add("mls-" + std::to_string(maps[m]), mls[m]);
    return c;
}

std::vector<AwardRow> PlayerAwards(const SamplePlayer& p) {
    // Parse the award list first, counting the single awards (each badge level and each
    // time a medal was given), so that their dates can be spread evenly over the career.
    struct Entry {
        std::string code;
        int count;  // badge levels, 1 for a ribbon, medal count
    };
    std::vector<Entry> entries;
    int events = 0;
    std::istringstream in(AwardsOf(p));
    for (std::string token; in >> token;) {
        Entry e{token, 1};
        // "2051907x9" becomes the code 2051907 with count 9, and a bare code keeps count 1. A
        // number must follow the mark, because std::stoi throws without one.
        if (auto colon = token.find(':'); colon != std::string::npos) {
            e.code = token.substr(0, colon);
            e.count = std::stoi(token.substr(colon + 1));
        } else if (auto x = token.find('x'); x != std::string::npos) {
            e.code = token.substr(0, x);
            e.count = std::stoi(token.substr(x + 1));
        }
        // The sum has to be complete before the first date is handed out, since nextDate divides
        // by it.
        events += e.count;
        entries.push_back(e);
    }
    const std::int64_t span = p.lbtl - p.jond;
    int event = 0;
    auto nextDate = [&] {
        ++event;
        // With n awards the career is cut into n + 1 steps, which keeps the dates off both ends: a
        // span of 1000 seconds and 4 awards give 200, 400, 600 and 800 after the start. Dates
        // therefore follow the order of the award list.
        return p.jond + span * event / (events + 1);
    };
    std::vector<AwardRow> rows;
    for (const auto& e : entries) {
        const char kind = e.code.empty() ? '?' : e.code[0];
        if (kind == '1') {  // one row per badge level, each with its own date
            const std::int64_t first = nextDate();
            rows.push_back({e.code, 1, first, first});
            // Every level repeats the date of level 1 as its first date. A count of 3 gives rows
            // for levels 1, 2 and 3.
            for (int level = 2; level <= e.count; ++level) rows.push_back({e.code, level, nextDate(), first});
        } else if (kind == '2') {  // one row per medal: times awarded, last and first date
            const std::int64_t first = nextDate();
            std::int64_t last = first;
            // The dates in between are drawn and dropped on purpose: each single award was
            // counted, so each must use up its step or later awards would come too early.
            for (int i = 1; i < e.count; ++i) last = nextDate();
            rows.push_back({e.code, e.count, last, first});
        } else {
            const std::int64_t when = nextDate();
            rows.push_back({e.code, 1, when, when});
        }
    }
    return rows;
}

std::vector<std::pair<std::string, std::string>> PlayerUnlocks(const SamplePlayer& p) {
    std::vector<std::string> unlocked;
    std::istringstream in(p.unlocks);
    for (std::string code; in >> code;) unlocked.push_back(code);
    std::vector<std::pair<std::string, std::string>> result;
    // Walks the catalogue rather than the player's own list, so each known code gets a row, and a
    // code in the record that the catalogue lacks is left out.
    for (const auto& code : UnlockCodes()) {
        // Whole codes are compared, not text within the record, so having 111 does not also unlock
        // 11.
        const bool has = std::find(unlocked.begin(), unlocked.end(), code) != unlocked.end();
        result.emplace_back(code, has ? "s" : "n");
    }
    return result;
}

}  // namespace kelmora::sample
