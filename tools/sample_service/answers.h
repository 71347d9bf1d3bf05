#pragma once
// What the sample service answers to a request, without any HTTP. The service stands in for
// three sites, each in its own files:
//   the statistics service   service_answers.h (player info, leaderboard, awards, unlocks)
//                            and search_answers.h (player search)
//   the monitor pages        monitor_pages.h (Game-Monitor, BF2Monitor) and server_list.h
//                            (the live server list)
//   the update site          update_site.h (version, lists, language and requirement files,
//                            installers and their signatures)
// This file holds what they share (the answer, the parsed request, a few pieces of answers)
// and AnswerFor, which routes a request to its site. The server (sample_service.cpp) adds
// latency, faults and the request log around these.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sample_data.h"
#include "search_answers.h"

namespace kelmora::sample {

struct SampleAnswer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};  // sent besides Content-Type
};

struct AnswerContext {
    std::int64_t now = 0;  // Unix seconds sent as "asof"
    std::string baseUrl;   // "http://127.0.0.1:<port>": addresses inside answers point here
    std::string siteRoot;  // folder of the update site files; empty: the built-in files
    SearchBehaviour search{};
    std::string signingSeedHex = {};  // signs installers without a .sig file (update_site.h)
    PlayerSet players = PlayerSet::All;  // the players the statistics answers know
};

// The answer to a GET of `target` (path and query as received, percent-encoded or raw UTF-8).
// Unknown paths get a 404 page.
SampleAnswer AnswerFor(const std::string& target, const AnswerContext& context);

// Splits a request target into its decoded path and query parameters (first value wins).
// "%XX" is decoded; "+" stays a plus sign (nicknames may contain it).
struct ParsedTarget {
    std::string path;
    std::map<std::string, std::string> params;
};
ParsedTarget ParseTarget(std::string_view target);
std::string PercentDecode(std::string_view text);

// ---- Pieces the sites build their answers from

inline constexpr const char* kHtmlType = "text/html; charset=utf-8";

// A 200 answer of plain UTF-8 text.
SampleAnswer PlainAnswer(std::string body);
// `&`, `<`, `>` and `"` as character references (also right for XML attribute values).
std::string HtmlEscape(const std::string& s);
// A whole HTML page with the escaped title and `content` as the body.
std::string HtmlPage(const std::string& title, const std::string& content);

// The query parameter's value; empty when it is missing.
std::string Param(const ParsedTarget& t, const std::string& name);
bool HasParam(const ParsedTarget& t, const std::string& name);
// One to `maxLength` decimal digits and nothing else.
bool IsDigits(const std::string& s, std::size_t maxLength = 18);
// The parameter as a number of at most six digits, else `fallback`.
int IntParam(const ParsedTarget& t, const std::string& name, int fallback);

}  // namespace kelmora::sample
