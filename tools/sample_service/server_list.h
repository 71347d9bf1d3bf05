#pragma once
// A stand-in of the public live server list with a JSON interface: every sample game server
// with the sample players on it now, two servers a page, the page count in "x-total-pages".
#include "answers.h"

namespace kelmora::sample {

inline constexpr char kServerListPath[] = "/bf2/v1/servers/";

// GET /bf2/v1/servers/<page>?perPage=N: a JSON array of servers (name, ip, gamePort,
// mapName, numPlayers, maxPlayers, players with pid and name). Player names are cut to ten
// characters, as the real list does with long ones; a fourth server has no players. A page
// past the last is an empty array.
SampleAnswer ServerListPage(const ParsedTarget& target);

}  // namespace kelmora::sample
