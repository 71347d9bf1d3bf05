#pragma once
// The sample update site below /kelmora/: the version text, the list of language and
// requirement files with their dates, the mirror list, the files themselves, the installers
// (below dl/) and their detached Ed25519 signatures. Also the "cut" fault that drops a
// connection halfway through an answer.
#include <string>
#include <vector>

#include "answers.h"

namespace httplib {
struct Response;
}

namespace kelmora::sample {

// The version text the built-in site publishes: the program's own, so nothing is new.
inline constexpr const char* kBuiltInVersion = "0.96";

// `rest` is the path below /kelmora/: version.xml, lng.xml, mirrors.xml, lng/ and req/ (the
// folder's file names, one a line), lng/<file>, req/<file> or dl/<file>; anything else is 404.
// Files come from the context's site root where it has them, else they are built in.
SampleAnswer UpdateSiteAnswer(const std::string& rest, const AnswerContext& context);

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

// The installer the built-in mirror list names.
inline constexpr const char* kBuiltInInstaller = "kelmora-0.97-linux-x86_64.tar.gz";

// "dl/<name>": an installer of the site root's dl/ folder (any file; else the built-in one),
// or "<name>.sig": the signature file beside it when dl/ holds one, else the 64-byte
// signature made with the context's signing seed, else 404. Names are looked up in the
// folder's listing, so no request reaches a file outside dl/.
SampleAnswer InstallerAnswer(const std::string& name, const AnswerContext& context);

// The 64-byte detached Ed25519 signature of `message` with the key of `seedHex` (64 hex
// digits); empty when the seed is not one.
std::string SignDetached(const std::string& message, const std::string& seedHex);

// The 64 hex digits at the start of the file (a seed), or empty.
std::string ReadSigningSeed(const std::string& path);

// Sends `answer` with its full length announced but only its first half, then closes.
void CutAnswer(const SampleAnswer& answer, httplib::Response& res);

}  // namespace kelmora::sample
