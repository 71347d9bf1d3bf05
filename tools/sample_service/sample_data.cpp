#include "sample_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace kelmora::sample {

namespace {

// Unix seconds of a calendar day (UTC) plus a time of day.
constexpr std::int64_t Day(int y, int m, int d, int hour = 0, int minute = 0) {
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60;
}

// All 28 ribbon codes in catalogue order: RibbonCodes() reads them from here, and the general
// holds every one of them.
constexpr const char* kAllRibbons =
    "3040109 3040718 3150914 3151920 3190105 3190118 3190318 3190409 3190605 3191305 3190803 "
    "3211305 3212201 3240102 3240301 3240703 3241213 3242303 3261919 3261901 3261819 3261319 "
    "3261805 3260914 3260318 3260118 3271401 3260803";

// clang-format off
const std::vector<SamplePlayer> kPlayers = {
    // A veteran of many years, brigadier general.
    {.nick = "Havoc_Ranger", .pid = 45012873, .rank = 18, .country = "DE",
     .scor = 186420, .twsc = 61880, .cmsc = 104520, .cdsc = 20020,
     .time = 1652400, .tcdr = 98200, .tsql = 412600, .tsqm = 820300,
     .wins = 642, .loss = 531,
     .kill = 23840, .deth = 15210, .suic = 212, .bksk = 41, .wdsk = 18,
     .cpcp = 1420, .cacp = 2310, .dfcp = 388, .kila = 3840, .heal = 4120, .rviv = 1320,
     .rsup = 2980, .rpar = 3410, .dsab = 2210,
     .osaa = 21, .kick = 2, .ban = 0,
     .jond = Day(2005, 7, 2, 19, 41), .lbtl = Day(2009, 11, 20, 22, 5),
     .mvns = "Foo Bar", .mvks = 48, .vmns = "GeneralHavoc", .vmks = 37,
     .bestRound = 182, .deployables = {112, 64, 41},
     .armyWeights = {40, 30, 12, 4, 3, 2, 3, 1, 1, 4},
     .kitWeights = {12, 22, 14, 26, 10, 9, 7},
     .weaponWeights = {30, 4, 10, 7, 6, 3, 9, 6, 5, 1, 3, 4, 2, 1},
     .vehicleWeights = {30, 15, 4, 25, 20, 0, 6}, .vehiclePercent = 32,
     .mapWeights = {6, 7, 6, 5, 14, 8, 9, 4, 5, 4, 3, 3, 6, 4,
                    1, 1, 1, 1, 1, 1, 1, 1,
                    2, 1, 1,
                    1, 1, 1},
     .mapPercent = 93, .extraMapWins = 0,
     .awards = "1031105:3 1031109:2 1031113:3 1031115:2 1031119:3 1031120:2 1031121:2 1031406:1 "
               "1031619:2 1190304:2 1190507:3 1190601:3 1191819:2 1220118:2 1220803:2 1222016:1 "
               "1261119:1 1260708:1 "
               "3040109 3150914 3151920 3190105 3190118 3190409 3191305 3190605 3211305 3212201 "
               "3240102 3240301 3240703 3241213 3261919 "
               "2051907x3 2051919x5 2051902x9 2191608x12 2020419x4 2020903x6 2020913x3 2020919x2 "
               "2190303x7 2190703x11 2191319x2 2261913x1",
     .unlocks = "11 22 33 44 55 66 77 88 99 111 222 333 444 555",
     .presence = {.server = 0, .lastSeenSeconds = 754}},

    // Lieutenant general: one rank below the highest.
    {.nick = "RangerDanger", .pid = 45230911, .rank = 20, .country = "US",
     .scor = 214870, .twsc = 70210, .cmsc = 118600, .cdsc = 26060,
     .time = 2010600, .tcdr = 215400, .tsql = 520300, .tsqm = 904100,
     .wins = 801, .loss = 690,
     .kill = 29120, .deth = 20480, .suic = 260, .bksk = 47, .wdsk = 21,
     .cpcp = 1810, .cacp = 2760, .dfcp = 512, .kila = 4610, .heal = 2240, .rviv = 640,
     .rsup = 4410, .rpar = 5230, .dsab = 3380,
     .osaa = 23, .kick = 1, .ban = 0,
     .jond = Day(2005, 6, 21, 17, 12), .lbtl = Day(2009, 12, 1, 20, 48),
     .mvns = "Havoc_Ranger", .mvks = 52, .vmns = "GeneralHavoc", .vmks = 44,
     .bestRound = 204, .deployables = {140, 92, 77},
     .armyWeights = {45, 28, 14, 3, 3, 2, 2, 1, 1, 1},
     .kitWeights = {18, 20, 24, 8, 8, 14, 8},
     .weaponWeights = {26, 5, 12, 9, 8, 2, 12, 5, 4, 1, 1, 9, 5, 1},
     .vehicleWeights = {38, 22, 6, 18, 12, 0, 4}, .vehiclePercent = 38,
     .mapWeights = {7, 8, 5, 6, 12, 9, 10, 5, 5, 5, 4, 3, 7, 5,
                    1, 1, 1, 1, 1, 1, 1, 1,
                    1, 1, 1,
                    2, 1, 1},
     .mapPercent = 92, .extraMapWins = 0,
     .awards = "1031105:3 1031109:3 1031113:3 1031115:3 1031119:3 1031120:3 1031121:3 1031406:2 "
               "1031619:3 1031923:2 1032415:2 1190304:3 1190507:3 1190601:2 1191819:3 1220104:2 "
               "1220118:3 1220122:2 1220803:3 1222016:2 1261105:2 1261120:1 1262612:1 "
               "3040109 3040718 3150914 3151920 3190105 3190118 3190318 3190409 3190605 3191305 "
               "3190803 3211305 3212201 3240102 3240301 3240703 3241213 3242303 3261919 3261901 "
               "2051907x6 2051919x9 2051902x14 2191608x18 2020419x7 2020903x9 2020913x6 "
               "2020919x4 2021403x2 2020719x2 2021613x1 2021322x1 2190303x9 2190308x4 2190309x3 "
               "2190318x6 2190703x15 2191319x3 2261913x2",
     .unlocks = "11 22 33 44 55 66 77 88 99 111 222 333 444 555",
     .presence = {.server = 1, .lastSeenSeconds = 120}},

    // General: the highest rank, every ribbon and medal.
    {.nick = "GeneralHavoc", .pid = 45377120, .rank = 21, .country = "GB",
     .scor = 268310, .twsc = 90120, .cmsc = 140900, .cdsc = 37290,
     .time = 2480100, .tcdr = 402300, .tsql = 610500, .tsqm = 1002700,
     .wins = 1012, .loss = 798,
     .kill = 36110, .deth = 22950, .suic = 301, .bksk = 58, .wdsk = 19,
     .cpcp = 2240, .cacp = 3390, .dfcp = 640, .kila = 5720, .heal = 5980, .rviv = 2110,
     .rsup = 3870, .rpar = 4020, .dsab = 2940,
     .osaa = 25, .kick = 3, .ban = 1,
     .jond = Day(2005, 6, 21, 9, 30), .lbtl = Day(2010, 1, 15, 23, 59),
     .mvns = "RangerDanger", .mvks = 61, .vmns = "Havoc_Ranger", .vmks = 33,
     .bestRound = 236, .deployables = {188, 120, 96},
     .armyWeights = {38, 30, 14, 4, 4, 3, 3, 1, 1, 2},
     .kitWeights = {14, 24, 12, 22, 12, 10, 6},
     .weaponWeights = {32, 5, 11, 8, 5, 3, 9, 6, 4, 1, 2, 6, 3, 1},
     .vehicleWeights = {28, 20, 5, 27, 15, 0, 5}, .vehiclePercent = 30,
     .mapWeights = {6, 7, 6, 6, 13, 8, 8, 5, 5, 4, 4, 3, 6, 5,
                    1, 2, 1, 1, 2, 1, 1, 1,
                    2, 1, 1,
                    1, 1, 1},
     .mapPercent = 94, .extraMapWins = 0,
     .awards = "1031105:3 1031109:3 1031113:3 1031115:3 1031119:3 1031120:3 1031121:3 1031406:3 "
               "1031619:3 1031923:3 1032415:3 1190304:3 1190507:3 1190601:3 1191819:3 1220104:3 "
               "1220118:3 1220122:3 1220803:3 1222016:3 1261105:2 1261109:2 1261113:2 1261115:1 "
               "1261119:2 1261120:2 1261121:1 1260602:1 1260708:2 1262612:2",
     .unlocks = "11 22 33 44 55 66 77 88 99 111 222 333 444 555",
     .presence = {.server = -1, .lastSeenSeconds = 5400}},

    // A nickname with a blank: splits into two tokens wherever the answer is tokenised.
    {.nick = "Foo Bar", .pid = 45481266, .rank = 7, .country = "NL",
     .scor = 23410, .twsc = 7010, .cmsc = 14900, .cdsc = 1500,
     .time = 302000, .tcdr = 4200, .tsql = 38100, .tsqm = 171900,
     .wins = 110, .loss = 101,
     .kill = 3920, .deth = 3410, .suic = 44, .bksk = 22, .wdsk = 14,
     .cpcp = 240, .cacp = 390, .dfcp = 61, .kila = 610, .heal = 880, .rviv = 310,
     .rsup = 420, .rpar = 260, .dsab = 190,
     .osaa = 18, .kick = 0, .ban = 0,
     .jond = Day(2006, 11, 3, 18, 2), .lbtl = Day(2009, 10, 30, 21, 17),
     .mvns = "Foo", .mvks = 12, .vmns = "Havoc_Ranger", .vmks = 26,
     .bestRound = 96, .deployables = {0, 0, 0},
     .armyWeights = {50, 38, 12, 0, 0, 0, 0, 0, 0, 0},
     .kitWeights = {8, 30, 6, 34, 8, 10, 4},
     .weaponWeights = {40, 6, 6, 5, 3, 6, 5, 4, 6, 2, 6, 3, 4, 0},
     .vehicleWeights = {20, 5, 3, 10, 50, 0, 12}, .vehiclePercent = 15,
     .mapWeights = {8, 9, 7, 6, 20, 9, 10, 4, 4, 3, 3, 3, 8, 6,
                    0, 0, 0, 0, 0, 0, 0, 0,
                    0, 0, 0,
                    0, 0, 0},
     .mapPercent = 95, .extraMapWins = 0,
     .awards = "1031119:1 1031113:1 1190601:1 1031619:1 3240301 3190409 2191608x2 2020903x1",
     .unlocks = "11 55 77",
     .presence = {.server = 0, .lastSeenSeconds = 300, .utimeUnknown = true}},

    // Non-ASCII letters in the nickname.
    {.nick = "J\u00e4ger", .pid = 45502349, .rank = 12, .country = "AT",
     .scor = 61250, .twsc = 19850, .cmsc = 36400, .cdsc = 5000,
     .time = 655000, .tcdr = 21400, .tsql = 112300, .tsqm = 356800,
     .wins = 262, .loss = 221,
     .kill = 9870, .deth = 7320, .suic = 81, .bksk = 33, .wdsk = 12,
     .cpcp = 620, .cacp = 940, .dfcp = 150, .kila = 1480, .heal = 690, .rviv = 210,
     .rsup = 1320, .rpar = 980, .dsab = 710,
     .osaa = 20, .kick = 1, .ban = 0,
     .jond = Day(2006, 3, 18, 16, 44), .lbtl = Day(2009, 12, 12, 19, 3),
     .mvns = "J\u00c4GERMEISTER", .mvks = 31, .vmns = "RangerDanger", .vmks = 29,
     .bestRound = 141, .deployables = {22, 15, 9},
     .armyWeights = {30, 35, 10, 5, 4, 4, 4, 2, 2, 4},
     .kitWeights = {20, 16, 28, 8, 10, 12, 6},
     .weaponWeights = {22, 3, 18, 6, 5, 3, 14, 6, 4, 1, 1, 11, 5, 1},
     .vehicleWeights = {44, 8, 4, 10, 26, 0, 8}, .vehiclePercent = 28,
     .mapWeights = {6, 7, 6, 6, 11, 8, 8, 4, 4, 4, 3, 3, 5, 5,
                    2, 2, 1, 1, 2, 1, 1, 1,
                    3, 2, 2,
                    1, 1, 1},
     .mapPercent = 92, .extraMapWins = 0,
     .awards = "1031105:2 1031119:2 1031120:1 1031121:2 1190507:2 1191819:1 1220118:1 "
               "3040718 3150914 3190118 3240301 3240703 3191305 "
               "2051902x2 2191608x4 2020903x2 2190303x1",
     .unlocks = "11 22 33 44 55 66 77 88 99",
     .presence = {.server = 2, .lastSeenSeconds = 45}},

    // A newcomer: four minutes, no finished round, no vehicle, no award.
    {.nick = "Rookie_Ranger", .pid = 45619004, .rank = 0, .country = "CA",
     .scor = 3, .twsc = 0, .cmsc = 3, .cdsc = 0,
     .time = 240, .tcdr = 0, .tsql = 0, .tsqm = 0,
     .wins = 0, .loss = 0,
     .kill = 1, .deth = 2, .suic = 0, .bksk = 1, .wdsk = 2,
     .cpcp = 0, .cacp = 0, .dfcp = 0, .kila = 0, .heal = 0, .rviv = 0,
     .rsup = 0, .rpar = 0, .dsab = 0,
     .osaa = 9, .kick = 0, .ban = 0,
     .jond = Day(2009, 12, 20, 20, 10), .lbtl = Day(2009, 12, 20, 20, 14),
     .mvns = "Foo", .mvks = 1, .vmns = "Havoc_Ranger", .vmks = 2,
     .bestRound = 3, .deployables = {0, 0, 0},
     .armyWeights = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .kitWeights = {0, 1, 0, 0, 0, 0, 0},
     .weaponWeights = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     .vehicleWeights = {0, 0, 0, 0, 0, 0, 0}, .vehiclePercent = 0,
     .mapWeights = {},
     .mapPercent = 0, .extraMapWins = 0,
     .awards = "",
     .unlocks = "",
     .presence = {.server = -1, .lastSeenSeconds = 2592000}},

    // Shares "Foo" with "Foo Bar": a search for foo finds both.
    {.nick = "Foo", .pid = 45720458, .rank = 4, .country = "FR",
     .scor = 2810, .twsc = 880, .cmsc = 1930, .cdsc = 0,
     .time = 41000, .tcdr = 0, .tsql = 3100, .tsqm = 24800,
     .wins = 16, .loss = 14,
     .kill = 520, .deth = 610, .suic = 9, .bksk = 7, .wdsk = 9,
     .cpcp = 31, .cacp = 44, .dfcp = 6, .kila = 72, .heal = 140, .rviv = 38,
     .rsup = 22, .rpar = 12, .dsab = 18,
     .osaa = 15, .kick = 0, .ban = 0,
     .jond = Day(2009, 5, 2, 14, 25), .lbtl = Day(2009, 12, 18, 18, 40),
     .mvns = "Foo Bar", .mvks = 9, .vmns = "Foo Bar", .vmks = 12,
     .bestRound = 48, .deployables = {0, 0, 0},
     .armyWeights = {55, 45, 0, 0, 0, 0, 0, 0, 0, 0},
     .kitWeights = {10, 40, 5, 30, 5, 5, 5},
     .weaponWeights = {45, 5, 5, 5, 3, 8, 4, 5, 5, 3, 6, 2, 4, 0},
     .vehicleWeights = {10, 0, 0, 0, 80, 0, 10}, .vehiclePercent = 8,
     .mapWeights = {10, 10, 8, 8, 25, 10, 10, 0, 0, 0, 0, 0, 10, 9,
                    0, 0, 0, 0, 0, 0, 0, 0,
                    0, 0, 0,
                    0, 0, 0},
     .mapPercent = 90, .extraMapWins = 0,
     // The Combat Action Ribbon was given twice (two rows, two dates), and one row carries
     // a code no award has, as a service that knows more awards than the program might.
     .awards = "1031119:1 3240301 2191608x1 3240301 1099999:1",
     .unlocks = "22",
     .presence = {.server = 1, .lastSeenSeconds = 1800}},

    // Capital non-ASCII letters: a case-insensitive search for "jäger" finds it too.
    {.nick = "J\u00c4GERMEISTER", .pid = 45833612, .rank = 9, .country = "CH",
     .scor = 52300, .twsc = 16900, .cmsc = 32100, .cdsc = 3300,
     .time = 540000, .tcdr = 15100, .tsql = 88400, .tsqm = 290300,
     .wins = 205, .loss = 198,
     .kill = 8410, .deth = 7020, .suic = 70, .bksk = 29, .wdsk = 13,
     .cpcp = 510, .cacp = 780, .dfcp = 120, .kila = 1220, .heal = 420, .rviv = 150,
     .rsup = 1040, .rpar = 1560, .dsab = 1380,
     .osaa = 19, .kick = 0, .ban = 0,
     .jond = Day(2006, 8, 9, 12, 55), .lbtl = Day(2009, 11, 28, 23, 31),
     .mvns = "J\u00e4ger", .mvks = 27, .vmns = "J\u00e4ger", .vmks = 31,
     .bestRound = 133, .deployables = {31, 12, 8},
     .armyWeights = {28, 36, 8, 6, 5, 5, 5, 2, 2, 3},
     .kitWeights = {10, 12, 32, 6, 14, 10, 16},
     .weaponWeights = {18, 3, 20, 5, 14, 3, 10, 8, 3, 1, 1, 8, 5, 1},
     .vehicleWeights = {40, 12, 6, 14, 20, 0, 8}, .vehiclePercent = 33,
     .mapWeights = {6, 6, 6, 5, 10, 8, 8, 4, 4, 4, 4, 3, 6, 4,
                    2, 2, 2, 2, 2, 1, 1, 1,
                    2, 2, 1,
                    1, 1, 1},
     .mapPercent = 91, .extraMapWins = 0,
     .awards = "1031109:2 1031105:1 1190507:2 1220118:2 3190118 3190318 3240301 3240703 "
               "2051902x1 2190318x3 2191608x3",
     .unlocks = "11 22 33 44 55 66 77",
     .presence = {.server = -1, .lastSeenSeconds = 600}},

    // More map wins than wins in total: the Highway Tampa rest of the wins is negative.
    {.nick = "Ranger_Tampa", .pid = 45904777, .rank = 10, .country = "AU",
     .scor = 56800, .twsc = 18200, .cmsc = 35600, .cdsc = 3000,
     .time = 590000, .tcdr = 18300, .tsql = 97400, .tsqm = 318000,
     .wins = 230, .loss = 201,
     .kill = 8960, .deth = 6940, .suic = 77, .bksk = 31, .wdsk = 11,
     .cpcp = 580, .cacp = 890, .dfcp = 140, .kila = 1350, .heal = 560, .rviv = 190,
     .rsup = 1180, .rpar = 1240, .dsab = 1460,
     .osaa = 20, .kick = 0, .ban = 0,
     .jond = Day(2006, 5, 27, 15, 8), .lbtl = Day(2009, 12, 5, 22, 46),
     .mvns = "RangerDanger", .mvks = 18, .vmns = "HavocHunter", .vmks = 22,
     .bestRound = 138, .deployables = {0, 0, 0},
     .armyWeights = {48, 40, 12, 0, 0, 0, 0, 0, 0, 0},
     .kitWeights = {12, 26, 10, 24, 10, 12, 6},
     .weaponWeights = {34, 5, 8, 8, 5, 4, 8, 5, 6, 1, 4, 5, 5, 0},
     .vehicleWeights = {30, 10, 5, 15, 30, 0, 10}, .vehiclePercent = 25,
     .mapWeights = {8, 8, 7, 7, 16, 9, 9, 4, 4, 3, 3, 3, 9, 6,
                    0, 0, 0, 0, 0, 0, 0, 0,
                    0, 0, 0,
                    2, 2, 2},
     .mapPercent = 97, .extraMapWins = 9,
     .awards = "1031119:2 1031113:2 1190601:2 1222016:1 3190605 3191305 3240301 3240703 3211305 "
               "2051902x2 2191608x5 2020903x2",
     .unlocks = "11 22 33 44 55 66",
     .presence = {.server = 2, .lastSeenSeconds = 30}},

    {.nick = "HavocHunter", .pid = 45966150, .rank = 15, .country = "SE",
     .scor = 118900, .twsc = 39700, .cmsc = 70800, .cdsc = 8400,
     .time = 1120000, .tcdr = 52100, .tsql = 210400, .tsqm = 560300,
     .wins = 452, .loss = 380,
     .kill = 17020, .deth = 11230, .suic = 150, .bksk = 39, .wdsk = 15,
     .cpcp = 1010, .cacp = 1620, .dfcp = 270, .kila = 2540, .heal = 1890, .rviv = 640,
     .rsup = 2110, .rpar = 2260, .dsab = 1710,
     .osaa = 22, .kick = 1, .ban = 0,
     .jond = Day(2005, 9, 14, 20, 20), .lbtl = Day(2009, 12, 10, 21, 12),
     .mvns = "Havoc_Ranger", .mvks = 35, .vmns = "GeneralHavoc", .vmks = 40,
     .bestRound = 171, .deployables = {60, 38, 22},
     .armyWeights = {36, 30, 12, 5, 5, 3, 4, 1, 1, 3},
     .kitWeights = {16, 20, 18, 18, 10, 10, 8},
     .weaponWeights = {28, 4, 13, 7, 7, 3, 10, 6, 5, 1, 2, 6, 3, 1},
     .vehicleWeights = {25, 25, 6, 24, 14, 0, 6}, .vehiclePercent = 35,
     .mapWeights = {6, 7, 6, 6, 12, 8, 8, 5, 5, 4, 4, 3, 7, 5,
                    1, 1, 1, 1, 1, 1, 1, 1,
                    2, 1, 1,
                    1, 1, 1},
     .mapPercent = 93, .extraMapWins = 0,
     .awards = "1031105:3 1031119:3 1031113:2 1031120:2 1031121:2 1031109:1 1190304:1 1190507:2 "
               "1190601:2 1220122:2 1220803:2 "
               "3040109 3190105 3190803 3191305 3190605 3240102 3240301 3240703 3261919 3261901 "
               "3271401 "
               "2051902x4 2051919x2 2191608x7 2020419x1 2190308x2 2190309x3 2261913x1 2270521x1",
     .unlocks = "11 22 33 44 55 66 77 88 99 111 222 333",
     .presence = {.server = -1, .lastSeenSeconds = 86400}},
};
// clang-format on

// The general's awards: his badges (in the table) plus every ribbon and medal.
std::string AwardsOf(const SamplePlayer& p) {
    std::string awards = p.awards;
    if (p.rank == 21) {
        awards += std::string(" ") + kAllRibbons +
                  " 2051907x9 2051919x13 2051902x21 2191608x25 2020419x10 2020903x12 2020913x8 "
                  "2020919x6 2021403x3 2020719x3 2021613x2 2021322x2 2190303x12 2190308x6 "
                  "2190309x5 2190318x8 2190703x19 2191319x5 2261913x3 2261919x2 2261613x2 "
                  "2261303x2 2261802x1 2260914x1 2270521x2";
    }
    return awards;
}

const std::vector<GameServer> kServers = {
    {"127.0.0.1", 16567, "Kelmora Sample Server #1", "Strike at Karkand"},
    {"127.0.0.1", 16569, "Kelmora Sample Server #2 [Conquest]", "Wake Island 2007"},
    {"127.0.0.1", 29900, "Kelmora Special Forces Night", "Warlord"},
};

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
    if (deaths == 0) return kills * 100;
    return std::llround(static_cast<double>(kills) * 100.0 / static_cast<double>(deaths));
}

// Index of the largest value (the first on ties), or -1 when every value is 0.
template <class Container>
int ArgMax(const Container& values) {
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

int RankOf(const std::string& nick) {
    for (const auto& p : kPlayers) {
        if (nick == p.nick) return p.rank;
    }
    return 0;
}

}  // namespace

const std::vector<SamplePlayer>& SamplePlayers() { return kPlayers; }

const SamplePlayer* FindPlayer(long long pid) {
    for (const auto& p : kPlayers) {
        if (p.pid == pid) return &p;
    }
    return nullptr;
}

const std::vector<GameServer>& GameServers() { return kServers; }

const std::array<int, 28>& MapNumbers() {
    static const std::array<int, 28> numbers = {0,   1,   2,   3,  4,   5,   6,   100, 101, 102,
                                                103, 105, 601, 12, 300, 301, 302, 303, 304, 305,
                                                306, 307, 10,  11, 110, 200, 201, 202};
    return numbers;
}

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
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        std::istringstream in(kAllRibbons);
        for (std::string code; in >> code;) list.push_back(code);
        return list;
    }();
    return codes;
}

const std::vector<std::string>& MedalCodes() {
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

std::vector<long long> SplitByWeights(long long total, const std::vector<int>& weights) {
    std::vector<long long> parts(weights.size(), 0);
    const long long weightSum = std::accumulate(weights.begin(), weights.end(), 0LL);
    if (weightSum <= 0) return parts;
    // Floor shares first, then hand the leftover units to the largest remainders.
    std::vector<std::pair<long long, std::size_t>> remainders;
    long long given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const long long product = total * weights[i];
        parts[i] = product / weightSum;
        given += parts[i];
        remainders.emplace_back(product % weightSum, i);
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < total && k < remainders.size(); ++k, ++given) {
        ++parts[remainders[k].second];
    }
    return parts;
}

Columns PlayerColumns(const SamplePlayer& p) {
    Columns c;
    auto add = [&c](std::string key, long long value) {
        c.emplace_back(std::move(key), std::to_string(value));
    };
    auto addText = [&c](std::string key, std::string value) {
        c.emplace_back(std::move(key), std::move(value));
    };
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
    add("tlwf", p.time - p.tcdr - p.tsql - p.tsqm);
    addText("mvns", p.mvns);
    add("mvrs", RankOf(p.mvns));
    add("mvks", p.mvks);
    addText("vmns", p.vmns);
    add("vmrs", RankOf(p.vmns));
    add("vmks", p.vmks);

    // Vehicles take their share of the time, kills and deaths; the rest is on foot.
    const bool anyVehicle = ArgMax(p.vehicleWeights) >= 0;
    const long long vehicleTime = anyVehicle ? static_cast<long long>(p.time) * p.vehiclePercent / 100 : 0;
    const long long vehicleKills = anyVehicle ? static_cast<long long>(p.kill) * p.vehiclePercent / 100 : 0;
    const long long vehicleDeaths = anyVehicle ? static_cast<long long>(p.deth) * p.vehiclePercent / 100 : 0;
    const auto vtm = Split(vehicleTime, p.vehicleWeights);
    const auto vkl = Split(vehicleKills, p.vehicleWeights);
    const auto vdt = Split(vehicleDeaths, p.vehicleWeights);
    std::vector<long long> vkr(7, 0);
    for (int v : {0, 4, 6}) vkr[v] = vkl[v] / 7;  // road kills: ground vehicles only

    const auto wtm = Split(p.time - vehicleTime, p.weaponWeights);
    auto wkl = Split(p.kill - vehicleKills, p.weaponWeights);
    auto wdt = Split(p.deth - vehicleDeaths, p.weaponWeights);
    // Nobody kills or dies with the zipline itself: those figures belong to the rifle.
    wkl[0] += wkl[13];
    wkl[13] = 0;
    wdt[0] += wdt[13];
    wdt[13] = 0;
    static const std::array<int, 14> accuracyOffset = {0, -8, 1, -6, 18, -3, 12, -2, 9, 25, 30, 20, -10, 0};

    const auto ktm = Split(p.time, p.kitWeights);
    const auto kkl = Split(p.kill, p.kitWeights);
    const auto kdt = Split(p.deth, p.kitWeights);

    const auto atm = Split(p.time, p.armyWeights);
    const auto awn = Split(p.wins, p.armyWeights);
    const auto alo = Split(p.loss, p.armyWeights);
    const int maxArmyWeight = *std::max_element(p.armyWeights.begin(), p.armyWeights.end());

    const auto mtm = Split(static_cast<long long>(p.time) * p.mapPercent / 100, p.mapWeights);

    const int favouriteVehicle = [&] {
        std::vector<long long> shown = vtm;
        shown[5] = 0;
        return ArgMax(shown);
    }();
    const int favouriteMap = ArgMax(mtm);
    add("vrk", std::accumulate(vkr.begin(), vkr.end(), 0LL));
    add("fkit", ArgMax(ktm));
    add("fmap", favouriteMap < 0 ? -1 : MapNumbers()[favouriteMap]);
    add("fveh", favouriteVehicle);
    add("fwea", ArgMax(wtm));

    for (int w = 0; w < 14; ++w) add("wtm-" + std::to_string(w), wtm[w]);
    for (int w = 0; w < 14; ++w) add("wkl-" + std::to_string(w), wkl[w]);
    for (int w = 0; w < 14; ++w) add("wdt-" + std::to_string(w), wdt[w]);
    for (int w = 0; w < 14; ++w) {
        const int accuracy = wtm[w] == 0 || w == 13 ? 0 : std::clamp(p.osaa + accuracyOffset[w], 0, 100);
        add("wac-" + std::to_string(w), accuracy);
    }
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
    const auto mwn =
        Split(static_cast<long long>(p.wins) * p.mapPercent / 100 + p.extraMapWins, p.mapWeights);
    const auto mls = Split(static_cast<long long>(p.loss) * p.mapPercent / 100, p.mapWeights);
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
        if (auto colon = token.find(':'); colon != std::string::npos) {
            e.code = token.substr(0, colon);
            e.count = std::stoi(token.substr(colon + 1));
        } else if (auto x = token.find('x'); x != std::string::npos) {
            e.code = token.substr(0, x);
            e.count = std::stoi(token.substr(x + 1));
        }
        events += e.count;
        entries.push_back(e);
    }
    const std::int64_t span = p.lbtl - p.jond;
    int event = 0;
    auto nextDate = [&] {
        ++event;
        return p.jond + span * event / (events + 1);
    };
    std::vector<AwardRow> rows;
    for (const auto& e : entries) {
        const char kind = e.code.empty() ? '?' : e.code[0];
        if (kind == '1') {  // one row per badge level, each with its own date
            const std::int64_t first = nextDate();
            rows.push_back({e.code, 1, first, first});
            for (int level = 2; level <= e.count; ++level) rows.push_back({e.code, level, nextDate(), first});
        } else if (kind == '2') {  // one row per medal: times awarded, last and first date
            const std::int64_t first = nextDate();
            std::int64_t last = first;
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
    for (const auto& code : UnlockCodes()) {
        const bool has = std::find(unlocked.begin(), unlocked.end(), code) != unlocked.end();
        result.emplace_back(code, has ? "s" : "n");
    }
    return result;
}

}  // namespace kelmora::sample
