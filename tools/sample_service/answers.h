#pragma once
// What the sample service answers to a request, without any HTTP: the statistics answers in
// the service's line format, the two monitor sites' pages and the update site's files. The
// server (sample_service.cpp) adds latency, faults and the request log around these.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
};

// The answer to a GET of `target` (path and query as received, percent-encoded or raw UTF-8).
// Unknown paths get a 404 page.
SampleAnswer AnswerFor(const std::string& target, const AnswerContext& context);

// Appends the trailer "$", tab, N, tab, "$" where N counts the bytes of `text` that are
// neither tabs nor line feeds. `text` ends with a line feed; the trailer gets none.
std::string WithTrailer(const std::string& text);

// Splits a request target into its decoded path and query parameters (first value wins).
// "%XX" is decoded; "+" stays a plus sign (nicknames may contain it).
struct ParsedTarget {
    std::string path;
    std::map<std::string, std::string> params;
};
ParsedTarget ParseTarget(std::string_view target);
std::string PercentDecode(std::string_view text);

// The column names a key list asks for, in order and without repeats: "stem-" gives every
// numbered key of that stem, "per*", "cmb*", "mvn*" and "vmr*" name column groups, any other
// "stem*" every known column that starts with the stem, and a plain key itself.
std::vector<std::string> ExpandInfoKeys(const std::string& info);

// The files of the update site: language files, requirement files and the lists over them.
struct SiteFile {
    std::string name;
    std::string content;
};
std::vector<SiteFile> LanguageFiles(const std::string& siteRoot);
std::vector<SiteFile> RequirementFiles(const std::string& siteRoot);
// The date text the updater compares: for a language file the 8 characters after
// `<La_langdate Caption="`, for a requirement file its last line.
std::string LanguageFileDate(const std::string& content);
std::string RequirementFileDate(const std::string& content);

// The version text the built-in site publishes: the program's own, so nothing is new.
inline constexpr const char* kBuiltInVersion = "0.96";

}  // namespace kelmora::sample
