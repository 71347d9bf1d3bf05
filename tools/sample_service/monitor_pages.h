#pragma once
// The pages of the two server-monitor sites, which tell whether a sample player is on a game
// server now. (The live server list with its JSON interface is in server_list.h.)
#include <string>

#include "answers.h"

namespace kelmora::sample {

// Game-Monitor's player search (/search.php?player=<nick>[*]&num=N&game=bf2): players on a
// server now whose nickname matches, letter case ignored; a trailing "*" makes the text a
// prefix. An HTML table, one row per player numbered from 1.
SampleAnswer GameMonitorSearch(const ParsedTarget& t);

// Game-Monitor's page of one server, `key` "<ip>:<port>", with the players on it; 404 for an
// unknown server.
SampleAnswer GameMonitorServer(const std::string& key);

// BF2Monitor's status line (/index.php?page=status&pid=<pid>).
SampleAnswer Bf2MonitorStatus(const ParsedTarget& t);

}  // namespace kelmora::sample
