#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {
namespace {

// The soname of libcurl 7.16 and later, which every function used here has had since.
constexpr const char* kSoname = "libcurl.so.4";

template <typename Function>
bool resolve(void* handle, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string(kSoname) + " has no " + name;
    return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static std::once_flag once;
    static CurlLibrary library;
    static std::string failure;
    static bool loaded = false;
    std::call_once(once, [] {
        void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure = std::string("cannot open ") + kSoname + ": " + (why ? why : "unknown error");
            return;
        }
        CurlLibrary& l = library;
        bool all = resolve(handle, "curl_global_init", l.global_init, failure);
        all &= resolve(handle, "curl_global_cleanup", l.global_cleanup, failure);
        all &= resolve(handle, "curl_easy_init", l.easy_init, failure);
        all &= resolve(handle, "curl_easy_setopt", l.easy_setopt, failure);
        all &= resolve(handle, "curl_easy_perform", l.easy_perform, failure);
        all &= resolve(handle, "curl_easy_getinfo", l.easy_getinfo, failure);
        all &= resolve(handle, "curl_easy_cleanup", l.easy_cleanup, failure);
        all &= resolve(handle, "curl_easy_strerror", l.easy_strerror, failure);
        all &= resolve(handle, "curl_slist_append", l.slist_append, failure);
        all &= resolve(handle, "curl_slist_free_all", l.slist_free_all, failure);
        // Kept open: the process may fetch again, and curl's threads and TLS state outlive calls.
        loaded = all;
    });
    if (!loaded) {
        error = failure;
        return nullptr;
    }
    return &library;
}

}  // namespace engine
