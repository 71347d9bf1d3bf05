/*
 * Answers requests for an update site: version, language and requirement lists, mirrors, and
 * installers with their signatures. UpdateSiteAnswer picks the content from the rest of the path.
 * For each kind, files below siteRoot take precedence and built-in content fills in when there are
 * none, so the site also works with an empty siteRoot. Folders are read again on each request and
 * nothing is cached between calls. The dates in the "lng.xml" list are cut out of the file
 * contents, so the built-in files must keep the layout that LanguageFileDate and
 * RequirementFileDate look for.
 */
#include "update_site.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "sample_data.h"

namespace kelmora::sample {

namespace fs = std::filesystem;

namespace {

const char* const kBuiltInInstallerContent =
    "Kelmora sample installer package: not a real program, only something to sign and fetch.\n";

// Binary mode keeps the bytes as they are on disk, which matters because installers are signed
// over exactly this content. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file `name` of the site root's dl/ folder, found in the folder's listing.
bool siteInstaller(const std::string& siteRoot, const std::string& name, std::string& content) {
    if (siteRoot.empty()) return false;
    std::error_code ec;
    const fs::path folder = fs::path(siteRoot) / "dl";
    if (!fs::is_directory(folder, ec)) return false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // The name is compared with the listed file names and never joined to the path, so one
        // containing a slash matches nothing. `content` is written only on a match.
        if (entry.is_regular_file(ec) && entry.path().filename().string() == name) {
            content = readAll(entry.path());
            return true;
        }
    }
    return false;
}

bool installer(const std::string& siteRoot, const std::string& name, std::string& content) {
    // A file in dl/ with the built-in installer's name replaces the built-in content, for the
    // download and for its signature alike.
    if (siteInstaller(siteRoot, name, content)) return true;
    if (name != kBuiltInInstaller) return false;
    content = kBuiltInInstallerContent;
    return true;
}

// Files of `folder` with `extension`, in ascending name order; none when the folder does not
// exist.
std::vector<SiteFile> FolderFiles(const fs::path& folder, const std::string& extension) {
    std::vector<SiteFile> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // The comparison is exact and includes the dot: ".xml" does not pick up "a.XML".
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        files.push_back({entry.path().filename().string(), readAll(entry.path())});
    }
    // Directory iteration has no defined order; sorting keeps the listings the same from run to
    // run.
    std::sort(files.begin(), files.end(),
              [](const SiteFile& a, const SiteFile& b) { return a.name < b.name; });
    return files;
}

// Has to be eight characters long, because LanguageFileDate cuts out exactly eight.
constexpr const char* kBuiltInDate = "20240301";

std::string XmlEscape(const std::string& s) { return HtmlEscape(s); }

// A small English language file: the updater's status texts, the rank tables and its date.
std::string BuiltInLanguageFile() {
    // The position in the array is the number in "arlanguage0" to "arlanguage12", so entries must
    // not be reordered. The texts at 10 and 11 carry their own spaces.
    static const char* const updaterTexts[] = {"Checking for a newer version...",
                                               "Download complete",
                                               "Nothing new found",
                                               "A newer version is available",
                                               "Version information received",
                                               "Fetching the list of mirrors...",
                                               "Request failed",
                                               "Ready",
                                               "List of mirrors received",
                                               "Choosing a mirror...",
                                               "Downloading version ",
                                               " from ",
                                               "The download of the installer failed"};
    // Runs parallel to RankPoints(): index r is the same rank in both, and the loop below needs 22
    // entries in each.
    static const char* const rankTitles[] = {"Private",
                                             "Private First Class",
                                             "Lance Corporal",
                                             "Corporal",
                                             "Sergeant",
                                             "Staff Sergeant",
                                             "Gunnery Sergeant",
                                             "Master Sergeant",
                                             "First Sergeant",
                                             "Master Gunnery Sergeant",
                                             "Sergeant Major",
                                             "Sergeant Major of the Corps",
                                             "2nd Lieutenant",
                                             "1st Lieutenant",
                                             "Captain",
                                             "Major",
                                             "Lieutenant Colonel",
                                             "Colonel",
                                             "Brigadier General",
                                             "Major General",
                                             "Lieutenant General",
                                             "General"};
    std::string vars;
    auto add = [&vars](const std::string& name, const std::string& value) {
        // Only the value is escaped; names go in as they are and must be valid inside an
        // attribute.
        vars += "      <Text Name=\"" + name + "\" Value=\"" + XmlEscape(value) + "\"/>\n";
    };
    for (int i = 0; i <= 12; ++i) add("arlanguage" + std::to_string(i), updaterTexts[i]);
    add("arlanguage25", "Updated files are available");
    add("arlanguage26", "All files are up to date");
    add("arlanguage27", "Downloading");
    add("arlanguage51", "Loading...");
    for (int r = 0; r < 22; ++r) {
        add("arrankpoints" + std::to_string(r), std::to_string(RankPoints()[r]));
        add("arranktitel" + std::to_string(r), rankTitles[r]);
        add("arrankreqs" + std::to_string(r), std::to_string(RankPoints()[r]) + " points");
    }
    // The La_langdate element must be spelled exactly like the marker in LanguageFileDate, or the
    // file is listed without a date.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelmora>\n  <Options>\n") +
           "    <La_langdate Caption=\"" + kBuiltInDate +
           "\"/>\n  </Options>\n  <MainForm>\n    <Variables>\n" + vars +
           "    </Variables>\n  </MainForm>\n</Kelmora>\n";
}

// Requirement rows "code;needed;key;", one per line, padded with empty rows to `rows`, and the
// file's date as the last line.
std::string RequirementFile(const std::vector<std::string>& known, std::size_t rows) {
    std::string text;
    // The position of a row carries its meaning, so gaps are written as ";;;" and not skipped.
    // Entries of `known` beyond `rows` are dropped.
    for (std::size_t i = 0; i < rows; ++i)
        text += (i < known.size() && !known[i].empty() ? known[i] : ";;;") + "\n";
    return text + kBuiltInDate + "\n";
}

std::string BuiltInBadgeRequirements() {
    // The nine kit combat badges count kills with their kit (knife and pistol: the weapon),
    // three rows per badge picture (base picture and levels 1..3).
    static const char* const killKeys[9] = {"kkl-2", "kkl-6", "kkl-3", "kkl-4", "kkl-1",
                                            "kkl-0", "kkl-5", "wkl-9", "wkl-5"};
    // Runs parallel to killKeys: index b is the same badge in both arrays.
    static const char* const timeKeys[9] = {"ktm-2", "ktm-6", "ktm-3", "ktm-4", "ktm-1",
                                            "ktm-0", "ktm-5", "wtm-9", "wtm-5"};
    static const int kills[4] = {50, 50, 500, 1500};
    static const int hours[4] = {0, 0, 20, 100};
    // Room for 120 pictures of three rows; the nine badges fill pictures 0 to 35 and the rest
    // becomes padding.
    std::vector<std::string> rows(360);
    for (int b = 0; b < 9; ++b) {
        for (int level = 0; level <= 3; ++level) {
            // Badge 1 at level 2 is picture 6, so its rows start at 18: "k;500;kkl-6;" there,
            // "t;20;ktm-6;" in row 19, and row 20 stays empty. The base picture and level 1 need
            // no hours and get no time row.
            const int image = 4 * b + level;
            rows[3 * image] = "k;" + std::to_string(kills[level]) + ";" + killKeys[b] + ";";
            if (hours[level] > 0)
                rows[3 * image + 1] = "t;" + std::to_string(hours[level]) + ";" + timeKeys[b] + ";";
        }
    }
    return RequirementFile(rows, 360);
}

std::string BuiltInRibbonRequirements() {
    // Four rows per ribbon, 28 ribbons. A ribbon's number times four is its first row, and further
    // conditions follow directly, as the second one of ribbon 15 does in row 61.
    std::vector<std::string> rows(112);
    rows[4 * 14] = "k;100;kill;";  // Combat Action Ribbon
    rows[4 * 15] = "t;20;time;";   // Good Conduct Ribbon
    rows[4 * 15 + 1] = "p;0;kick;";
    rows[4 * 8] = "m;0;mwn-100,mwn-101,mwn-102;";  // Far East Service Ribbon
    rows[4 * 18] = "st;50;Seals;";                 // U.S. Navy Seals Service Ribbon (SF)
    return RequirementFile(rows, 112);
}

std::string BuiltInMedalRequirements() {
    // The same four-row layout as the ribbons, for 25 medals; number 24 is the last that fits.
    std::vector<std::string> rows(100);
    rows[4 * 3] = "d;20;deth;";         // Purple Heart
    rows[4 * 5] = "k;500;kill;";        // Combat Infantry Medal
    rows[4 * 16] = "t;250;time;";       // Good Conduct Medal
    rows[4 * 24] = "mt;36000;mtm-10;";  // Euro Special Service Medal (EF)
    return RequirementFile(rows, 100);
}

std::string Lines(const std::vector<SiteFile>& files) {
    std::string text;
    for (const auto& f : files) text += f.name + "\n";
    return text;
}

}  // namespace

std::string SignDetached(const std::string& message, const std::string& seedHex) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure. An empty result stands for any failure here, which a real signature cannot be
    // confused with.
    if (sodium_init() < 0 || seedHex.size() != 2 * crypto_sign_SEEDBYTES) return {};
    unsigned char seed[crypto_sign_SEEDBYTES];
    // With no end pointer passed, sodium_hex2bin fails unless the whole string was hex digits, so
    // a seed of the right length with a stray character is refused as well.
    if (sodium_hex2bin(seed, sizeof seed, seedHex.data(), seedHex.size(), nullptr, nullptr, nullptr) != 0) return {};
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    // The key pair follows from the seed alone, and Ed25519 signing uses no random input, so the
    // same content and seed give the same signature each time.
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         secretKey);
    // sodium_memzero is used because a plain memset on buffers that are not read again may be
    // optimised away.
    sodium_memzero(secretKey, sizeof secretKey);
    sodium_memzero(seed, sizeof seed);
    // The result is the 64 raw signature bytes, not hex. It can contain zero bytes, hence the
    // explicit length.
    return std::string(reinterpret_cast<const char*>(signature), sizeof signature);
}

std::string ReadSigningSeed(const std::string& path) {
    std::string text = readAll(path);
    std::string hex;
    // Takes the first unbroken run of hex digits and ignores what follows, such as a line end. A
    // label in front can spoil this: "seed: ..." yields "eed", stops at the colon and fails the
    // length check.
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex += c;
        } else if (!hex.empty()) {
            break;
        }
    }
    // A missing file ends up here with no digits and gives an empty seed, which SignDetached
    // refuses.
    return hex.size() == 2 * crypto_sign_SEEDBYTES ? hex : std::string();
}

SampleAnswer InstallerAnswer(const std::string& name, const AnswerContext& context) {
    const SampleAnswer notFound{404, "text/html", "<html><body><p>No such file.</p></body></html>\n"};
    std::string content;
    // The exact name is tried first, so a ".sig" file lying in dl/ is served as it is in place of
    // a computed signature.
    if (installer(context.siteRoot, name, content)) return SampleAnswer{200, "application/octet-stream", content};
    const std::string sig = ".sig";
    // Asking for more than the suffix length rules out a bare ".sig", which names no package.
    if (name.size() > sig.size() && name.compare(name.size() - sig.size(), sig.size(), sig) == 0) {
        const std::string package = name.substr(0, name.size() - sig.size());
        if (!installer(context.siteRoot, package, content)) return notFound;
        // Signs the same bytes that a request for the package itself would return. Without a
        // usable seed the signature is empty and the answer is 404.
        const std::string signature = SignDetached(content, context.signingSeedHex);
        if (!signature.empty()) return SampleAnswer{200, "application/octet-stream", signature};
    }
    return notFound;
}

void CutAnswer(const SampleAnswer& answer, httplib::Response& res) {
    // The provider runs after this function has returned, so it shares ownership of its own copy
    // of the body.
    auto body = std::make_shared<std::string>(answer.body);
    res.status = answer.status;
    res.set_content_provider(body->size(), answer.contentType,
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The full size is announced but only the first half is sent. For
                                 // 101 bytes, the call at offset 0 writes 50 and the next, at
                                 // offset 50, returns false.
                                 const std::size_t half = body->size() / 2;
                                 if (offset >= half) return false;  // closes the connection
                                 return sink.write(body->data() + offset, half - offset);
                             });
}

SampleAnswer UpdateSiteAnswer(const std::string& rest, const AnswerContext& c) {
    const fs::path root = c.siteRoot;
    auto fromRoot = [&](const char* name, std::string& content) {
        // An empty siteRoot has to be refused here, since the path would otherwise be relative to
        // the working directory. `content` stays untouched on failure, so callers can append to
        // it.
        if (c.siteRoot.empty()) return false;
        std::error_code ec;
        if (!fs::is_regular_file(root / name, ec)) return false;
        content = readAll(root / name);
        return true;
    };
    const auto notFound = SampleAnswer{404, kHtmlType, HtmlPage("Not found", "<p>No such file.</p>\n")};
    std::string content;
    if (rest == "version.xml") {
        if (!fromRoot("version.xml", content)) content = kBuiltInVersion;
        return PlainAnswer(content);
    }
    if (rest == "lng.xml") {
        if (!fromRoot("lng.xml", content)) {
            // Without a file of its own, the list is made from the files that "lng/" and "req/"
            // serve, one "name date" line each, so names and dates match the downloads.
            for (const auto& f : LanguageFiles(c.siteRoot))
                content += f.name + " " + LanguageFileDate(f.content) + "\n";
            for (const auto& f : RequirementFiles(c.siteRoot))
                content += f.name + " " + RequirementFileDate(f.content) + "\n";
        }
        return PlainAnswer(content);
    }
    if (rest == "mirrors.xml") {
        if (!fromRoot("mirrors.xml", content)) {
            // Both mirrors point to the same dl/ folder and differ only in their quoted names.
            content = c.baseUrl + "/kelmora/dl/ " + kBuiltInInstaller + " \"Kelmora sample mirror A\"\n" +
                      c.baseUrl + "/kelmora/dl/ " + kBuiltInInstaller + " \"Kelmora sample mirror B\"\n";
        }
        return PlainAnswer(content);
    }
    // Files of the three folders are looked up by name in the folder's list, so no request
    // can reach a file outside it.
    auto serveFrom = [&](const std::vector<SiteFile>& files, const std::string& name, const char* type) {
        for (const auto& f : files) {
            if (f.name == name) return SampleAnswer{200, type, f.content};
        }
        return notFound;
    };
    // The bare folder names must be tested before the prefixes below; otherwise "lng/" would be
    // looked up as a file with an empty name and answered with 404.
    if (rest == "lng/") return PlainAnswer(Lines(LanguageFiles(c.siteRoot)));
    if (rest == "req/") return PlainAnswer(Lines(RequirementFiles(c.siteRoot)));
    if (rest.rfind("lng/", 0) == 0)
        return serveFrom(LanguageFiles(c.siteRoot), rest.substr(4), "text/xml; charset=utf-8");
    if (rest.rfind("req/", 0) == 0)
        return serveFrom(RequirementFiles(c.siteRoot), rest.substr(4), "text/csv");
    if (rest.rfind("dl/", 0) == 0) return InstallerAnswer(rest.substr(3), c);
    return notFound;
}

std::vector<SiteFile> LanguageFiles(const std::string& siteRoot) {
    std::vector<SiteFile> files;
    if (!siteRoot.empty()) files = FolderFiles(fs::path(siteRoot) / "lng", ".xml");
    // Also applies when the folder exists but holds no .xml file, so the result is never empty.
    if (files.empty()) files.push_back({"english.xml", BuiltInLanguageFile()});
    return files;
}

std::vector<SiteFile> RequirementFiles(const std::string& siteRoot) {
    std::vector<SiteFile> files;
    if (!siteRoot.empty()) {
        // A site folder keeps them in req/; a source tree in data/.
        files = FolderFiles(fs::path(siteRoot) / "req", ".csv");
        if (files.empty()) files = FolderFiles(fs::path(siteRoot) / "data", ".csv");
    }
    // The built-in files come as a set: a single .csv in either folder is enough to keep all three
    // out.
    if (files.empty()) {
        files = {{"bareqs.csv", BuiltInBadgeRequirements()},
                 {"mereqs.csv", BuiltInMedalRequirements()},
                 {"rireqs.csv", BuiltInRibbonRequirements()}};
    }
    return files;
}

std::string LanguageFileDate(const std::string& content) {
    static const std::string marker = "<La_langdate Caption=\"";
    const auto at = content.find(marker);
    // Takes eight characters after the marker without checking that they are digits; the result is
    // shorter if the text ends sooner.
    return at == std::string::npos ? std::string() : content.substr(at + marker.size(), 8);
}

std::string RequirementFileDate(const std::string& content) {
    std::string text = content;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // With the trailing line ends gone, the last line is the date: "k;50;kkl-2;\n20240301\n" gives
    // "20240301". Text without a line break is returned whole, and empty text stays empty.
    const auto lineStart = text.find_last_of("\r\n");
    return lineStart == std::string::npos ? text : text.substr(lineStart + 1);
}

}  // namespace kelmora::sample
