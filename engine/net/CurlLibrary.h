#pragma once
// libcurl, opened the first time the game fetches something. Most sessions never do (no
// house-ad server is set), and linked at start libcurl and its TLS, Kerberos and LDAP
// libraries cost the process megabytes of memory for nothing.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;

    // The library, opened once and kept for the process; nullptr (and why, in `error`) when
    // it cannot be opened or lacks a function.
    static const CurlLibrary* get(std::string& error);
    // Opens the library of that file name (never closed) and fills `out`; false, with the
    // reason in `error`, when it cannot be opened or lacks a function.
    static bool open(const char* soname, CurlLibrary& out, std::string& error);
};

}  // namespace engine
