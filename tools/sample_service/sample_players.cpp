/*
 * Supplies the fixed table of players from which the sample service makes its answers. Day turns
 * the calendar dates in the rows into Unix seconds, and SamplePlayers builds the table on its
 * first call and hands out the same one afterwards. A row stores career totals plus weights and
 * percentages, not figures per army or map, so changing a total or a weight changes what is
 * derived from it. The rows also refer to each other: the favourite victim and worst enemy are
 * nicknames of other rows, so a renamed player has to be renamed there too.
 */
#include "sample_data.h"

#include <cstdint>

namespace kelmora::sample {

namespace {

// Unix seconds of a calendar day (UTC) plus a time of day.
constexpr std::int64_t Day(int y, int m, int d, int hour = 0, int minute = 0) {
    // Years are counted from March here, so January and February belong to the year before: 15
    // January 2010 is handled as part of 2009. This puts the leap day at the very end of the
    // counted year, where it cannot shift the start of any month. The later lines rely on the
    // adjusted y, while m keeps its calendar value. Nothing checks the arguments, so callers must
    // pass a month from 1 to 12 and a day that exists in it.
    y -= m <= 2 ? 1 : 0;
    // The Gregorian calendar repeats every 400 years, and era numbers these blocks. Integer
    // division in C++ rounds towards zero, so a negative year is first lowered by 399 to get
    // rounding down: y = -1 gives -400 / 400 = -1, where a plain division would give 0. The
    // adjusted years of the table, 2005 to 2009, all fall into era 5.
    const int era = (y >= 0 ? y : y - 399) / 400;
    // Because era was rounded down, the year within the block lies between 0 and 399 for negative
    // years as well: 2005 - 5 * 400 = 5, and -1 + 400 = 399. The leap day count below needs this
    // range, since its divisions would round the wrong way for a negative value.
    const int yoe = y - era * 400;
    // Day of the March-based year, with 1 March as 0. The month becomes 0 for March up to 11 for
    // February, and (153 * month + 2) / 5 gives the days before it, following the pattern of 31
    // and 30 day months. For 2 July the month is 4, so 614 / 5 = 122, and adding 2 - 1 gives 123.
    // The division has to drop its fraction before the day is added. A 29 February comes out as
    // 337 + 28 = 365, the last possible value.
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    // Day within the 400-year block, from 0 to 146096. One day is added for every fourth year and
    // taken back for every hundredth. The 400-year rule needs no term of its own, because that
    // extra leap day is the last day of year 399, already reached through doy: 399 * 365 + 99 - 3
    // + 365 = 146096. For 2 July 2005 the sum is 1825 + 1 - 0 + 123 = 1949.
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A block of 400 years has 146097 days, and 719468 is the number of days from 1 March of year
    // 0 to 1 January 1970, so subtracting it moves the origin to the Unix epoch. For 2 July 2005
    // this gives 5 * 146097 + 1949 - 719468 = 12966. Dates before 1970 give a negative count,
    // which the signed type holds.
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    // The 64-bit type of days makes the multiplication 64-bit too; in a 32-bit int it would
    // overflow after 24855 days, in January 2038. Every day counts as 86400 seconds, as Unix time
    // does, without leap seconds. Day(2005, 7, 2, 19, 41) becomes 12966 * 86400 + 68400 + 2460 =
    // 1120333260. The hour and minute are taken as UTC, so the result does not depend on the time
    // zone of the machine.
    return days * 86400 + hour * 3600 + minute * 60;
}

}  // namespace

// The players the sample service knows, with every figure their answers are made from.
// clang-format off
const std::vector<SamplePlayer>& SamplePlayers() {
    // Designated initialisers must follow the field order of SamplePlayer, and fields left out get
    // their defaults. In each row scor equals twsc + cmsc + cdsc, and tcdr, tsql and tsqm together
    // stay within time. Weights are relative: 110 wins split by {50, 38, 12} give 55, 41.8 and
    // 13.2, so the spare win goes to the second part: 55, 42, 13. For Ranger_Tampa, 97 percent of
    // 230 wins is about 223, and 9 extra exceed the total. Award strings are joined from adjacent
    // literals, so each piece before the last must end with a blank, or two codes would merge.
    static const std::vector<SamplePlayer> players = {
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
    // Returns a reference to the one table, not a copy. The vector is const and does not grow, so
    // references to its rows and pointers into it stay valid until the program shuts down; the
    // texts are string literals and last as long. The language makes the first call thread-safe,
    // and later calls just read. Row order matters, because PlayerSet::Second is defined by even
    // places: a row inserted in the middle moves the players after it into the other half. Each
    // presence.server other than -1 must be a valid index into GameServers(), and the rows go up
    // to 2.
    return players;
}
// clang-format on

}  // namespace kelmora::sample
