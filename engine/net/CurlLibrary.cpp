/*
 * Looks up libcurl's functions at run time: get() runs open() once on first use, open() fills the
 * table through resolve(), and later calls reuse that result, success or failure.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The soname of libcurl 7.16 and later, which every function used here has had since.
constexpr const char* kSoname = "libcurl.so.4";

// Function is deduced from the table field passed as `out`, so each symbol is cast to the type
// curl's header declares.
template <typename Function>
bool resolve(void* handle, const char* soname, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    // Only the first missing name is kept, which relies on open() clearing `error` beforehand.
    if (!out && error.empty()) error = std::string(soname) + " has no " + name;
    return out != nullptr;
}

}  // namespace

bool CurlLibrary::open(const char* soname, CurlLibrary& l, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here instead of during a later call; RTLD_LOCAL keeps
    // curl's symbols out of global lookup.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot open ") + soname + ": " + (why ? why : "unknown error");
        return false;
    }
    error.clear();
    bool all = resolve(handle, soname, "curl_global_init", l.global_init, error);
    // `&=` does not short-circuit, so after a miss the remaining fields are still assigned.
    all &= resolve(handle, soname, "curl_global_cleanup", l.global_cleanup, error);
    all &= resolve(handle, soname, "curl_easy_init", l.easy_init, error);
    all &= resolve(handle, soname, "curl_easy_setopt", l.easy_setopt, error);
    all &= resolve(handle, soname, "curl_easy_perform", l.easy_perform, error);
    all &= resolve(handle, soname, "curl_easy_getinfo", l.easy_getinfo, error);
    all &= resolve(handle, soname, "curl_easy_cleanup", l.easy_cleanup, error);
    all &= resolve(handle, soname, "curl_easy_strerror", l.easy_strerror, error);
    all &= resolve(handle, soname, "curl_slist_append", l.slist_append, error);
    all &= resolve(handle, soname, "curl_slist_free_all", l.slist_free_all, error);
    // Kept open: the process may fetch again, and curl's threads and TLS state outlive calls.
    return all;
}

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static std::once_flag once;
    static CurlLibrary library;
    static std::string failure;
    static bool loaded = false;
    // Concurrent first callers wait here until loading ends; a failure is not retried.
    std::call_once(once, [] { loaded = open(kSoname, library, failure); });
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &library;
}

}  // namespace engine
