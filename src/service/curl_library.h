#pragma once
// libcurl, loaded the first time a transfer needs it rather than by the program loader at start:
// with it come its TLS, Kerberos and SSH libraries, several megabytes of mapped and initialised
// pages that a program which has asked nothing yet need not hold.
//
// When the library cannot be loaded, every function is a stand-in that fails: a transfer then
// ends with CURLE_FAILED_INIT and the text of `easy_strerror`, like any other failed transfer.
#include <curl/curl.h>

namespace kelmora {

struct CurlApi {
    bool loaded = false;
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    CURLcode (*easy_perform)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU* handle);
    CURLUcode (*url_set)(CURLU* handle, CURLUPart part, const char* content, unsigned int flags);
};

// The library's functions; loads it on the first call (thread-safe). Never fails: without the
// library the stand-ins are returned.
const CurlApi& CurlLibrary();

}  // namespace kelmora
