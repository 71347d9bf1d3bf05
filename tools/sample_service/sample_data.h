#pragma once
// The sample players of the local statistics service and everything derived from them: the
// columns of the player answers, awards, unlocks and where the monitors last saw each player.
//
// Each player is one row of a table (sample_data.cpp) holding the career totals and the shares
// by which the totals are spread over armies, kits, weapons, vehicles and maps. The per-item
// figures are derived from those shares, so they always add up to the totals.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelmora::sample {

// A game server that sample players play on (only shown on the monitor pages).
struct GameServer {
    const char* ip;
    int port;
    const char* name;  // no commas: the BF2Monitor status line is comma separated
    const char* map;
};

// Where the server monitors saw a player last.
struct Presence {
    int server = -1;            // index into GameServers(); -1: on no server
    int lastSeenSeconds = 0;    // seconds since the player was last seen
    bool utimeUnknown = false;  // Game-Monitor shows "n/a" instead of the seconds
};

struct SamplePlayer {
    const char* nick;  // UTF-8
    int pid;
    int rank;  // 0..21
    const char* country;
    // Scores: global, teamwork, combat, commander.
    int scor, twsc, cmsc, cdsc;
    // Seconds played in total, as commander, as squad leader, as squad member; the rest of
    // the total is the lone-wolf time.
    int time, tcdr, tsql, tsqm;
    int wins, loss;
    int kill, deth, suic, bksk, wdsk;
    int cpcp, cacp, dfcp, kila, heal, rviv, rsup, rpar, dsab;
    int osaa;  // overall accuracy in percent
    int kick, ban;
    std::int64_t jond, lbtl;  // enlisted and last battle, Unix seconds
    const char* mvns;         // favourite victim and how often he was killed
    int mvks;
    const char* vmns;  // worst enemy and how often he killed this player
    int vmks;
    int bestRound;
    std::array<int, 3> deployables;  // uses of flash & gas, grappling hook, zipline (de-6..de-8)
    // Weights by which the totals are split (any scale; all zero: nothing in that group).
    std::array<int, 10> armyWeights;    // army ids 0..9
    std::array<int, 7> kitWeights;      // kit ids 0..6
    std::array<int, 14> weaponWeights;  // weapon ids 0..13
    std::array<int, 7> vehicleWeights;  // vehicle ids 0..6 (5 is not a vehicle class)
    int vehiclePercent;                 // share of time, kills and deaths in vehicles
    std::array<int, 28> mapWeights;     // in the order of MapNumbers()
    int mapPercent;                     // share of time, wins and losses on the numbered maps
    int extraMapWins;                   // map wins beyond the share (makes the rest negative)
    // Awards: "code:level" a badge up to that level (one row per level), "code" a ribbon,
    // "codexN" a medal awarded N times; separated by blanks.
    const char* awards;
    const char* unlocks;  // unlocked weapon codes separated by blanks
    Presence presence;
};

const std::vector<SamplePlayer>& SamplePlayers();
const SamplePlayer* FindPlayer(long long pid);

// Which of the sample players a service knows, so that two services started side by side
// answer differently: every player, or the second set (the players at even places of the
// table: half of them, the first one among them).
enum class PlayerSet { All, Second };
bool InPlayerSet(const SamplePlayer& player, PlayerSet set);
// FindPlayer among the players of `set`.
const SamplePlayer* FindPlayer(long long pid, PlayerSet set);
// "all" or "second"; false for anything else.
bool ParsePlayerSet(std::string_view text, PlayerSet& set);
const std::vector<GameServer>& GameServers();

// The 28 map numbers of the map answer, in table order.
const std::array<int, 28>& MapNumbers();
// Points needed to hold each rank 0..21.
const std::array<int, 22>& RankPoints();

// Award catalogue: 30 badge, 28 ribbon and 25 medal codes; the 14 unlock codes.
const std::vector<std::string>& BadgeCodes();
const std::vector<std::string>& RibbonCodes();
const std::vector<std::string>& MedalCodes();
const std::vector<std::string>& UnlockCodes();

// Every column the service knows for a player, in a fixed order, values as sent.
using Columns = std::vector<std::pair<std::string, std::string>>;
Columns PlayerColumns(const SamplePlayer& player);

struct AwardRow {
    std::string code;
    int level;           // badge level, 1 for a ribbon, times awarded for a medal
    std::int64_t when;   // Unix time of this level or of the last award
    std::int64_t first;  // Unix time of the first award
};
std::vector<AwardRow> PlayerAwards(const SamplePlayer& player);

// Each of the 14 unlock codes with "s" (unlocked) or "n".
std::vector<std::pair<std::string, std::string>> PlayerUnlocks(const SamplePlayer& player);

// `total` split by `weights` so that the parts add up to `total` exactly (largest remainder);
// all parts 0 when the weights are all 0.
std::vector<long long> SplitByWeights(long long total, const std::vector<int>& weights);

}  // namespace kelmora::sample
