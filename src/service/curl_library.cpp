#include "service/curl_library.h"

#include <QLibrary>

namespace kelmora {

namespace {

// The library's major version: the one whose functions and options the program is built for.
constexpr int kCurlMajorVersion = 4;

CURLcode FailedInit(long) { return CURLE_FAILED_INIT; }
CURL* NoHandle() { return nullptr; }
CURLcode FailedOption(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }
CURLcode FailedInfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }
CURLcode FailedPerform(CURL*) { return CURLE_FAILED_INIT; }
void NoCleanup(CURL*) {}
const char* Missing(CURLcode) { return "the network library libcurl could not be loaded"; }
// Returns the list as it came, so one that starts as null stays null and leaves nothing to free.
curl_slist* NoList(curl_slist* list, const char*) { return list; }
void NoListCleanup(curl_slist*) {}
CURLU* NoUrl() { return nullptr; }
void NoUrlCleanup(CURLU*) {}
CURLUcode FailedUrlPart(CURLU*, CURLUPart, const char*, unsigned int) { return CURLUE_BAD_HANDLE; }

// `loaded` stays false here. The pointers in CurlApi have no default, so a new one must be set
// here and resolved in Load().
CurlApi StandIns() {
    CurlApi api;
    api.global_init = FailedInit;
    api.easy_init = NoHandle;
    api.easy_setopt = FailedOption;
    api.easy_getinfo = FailedInfo;
    api.easy_perform = FailedPerform;
    api.easy_cleanup = NoCleanup;
    api.easy_strerror = Missing;
    api.slist_append = NoList;
    api.slist_free_all = NoListCleanup;
    api.url = NoUrl;
    api.url_cleanup = NoUrlCleanup;
    api.url_set = FailedUrlPart;
    return api;
}

// The signature comes from the field `into`; the cast hides any mismatch with the library from the
// compiler.
template <typename F>
bool Resolve(QLibrary& library, const char* name, F& into) {
    into = reinterpret_cast<F>(library.resolve(name));
    return into != nullptr;
}

CurlApi Load() {
    // Kept loaded for the life of the process: transfers may still run on their threads
    // while static objects are destroyed.
    static QLibrary library(QStringLiteral("curl"), kCurlMajorVersion);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    CurlApi api;
    if (!library.load()) return StandIns();
    const bool all = Resolve(library, "curl_global_init", api.global_init) &&
                     Resolve(library, "curl_easy_init", api.easy_init) &&
                     Resolve(library, "curl_easy_setopt", api.easy_setopt) &&
                     Resolve(library, "curl_easy_getinfo", api.easy_getinfo) &&
                     Resolve(library, "curl_easy_perform", api.easy_perform) &&
                     Resolve(library, "curl_easy_cleanup", api.easy_cleanup) &&
                     Resolve(library, "curl_easy_strerror", api.easy_strerror) &&
                     Resolve(library, "curl_slist_append", api.slist_append) &&
                     Resolve(library, "curl_slist_free_all", api.slist_free_all) &&
                     Resolve(library, "curl_url", api.url) && Resolve(library, "curl_url_cleanup", api.url_cleanup) &&
                     Resolve(library, "curl_url_set", api.url_set);
    if (!all) return StandIns();
    api.loaded = true;
    return api;
}

}  // namespace

const CurlApi& CurlLibrary() {
    static const CurlApi api = Load();
    return api;
}

}  // namespace kelmora
