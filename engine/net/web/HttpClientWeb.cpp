// HTTP GET in the browser, through Emscripten's fetch (XMLHttpRequest underneath). Everything
// runs on the main thread: the browser calls back between frames, and the reply is handed on
// through MainThreadQueue like the desktop's, so it never runs inside get().
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

// Aborts the XMLHttpRequest behind a fetch (see abortRequest).
// clang-format off
EM_JS(void, tombvale_abort_fetch, (unsigned id), {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
});
// clang-format on

namespace engine {
namespace {

// Emscripten 3.1.6's emscripten_fetch_close() frees a running request's record but leaves its
// XMLHttpRequest running, whose handlers would later write into the freed memory: it is
// aborted first.
void abortRequest(emscripten_fetch_t* fetch) { tombvale_abort_fetch(fetch->id); }

}  // namespace

struct HttpClient::Impl {
    struct Request {
        Impl* owner = nullptr;
        Callback onDone;
        std::size_t limit = 0;
        emscripten_fetch_t* fetch = nullptr;
        std::vector<std::string> headerStrings;   // name, value, name, value ...
        std::vector<const char*> headerPointers;  // the same, null-terminated, for the fetch
        bool finished = false;                    // reported (or dropped): close, never deliver
    };
    std::vector<std::unique_ptr<Request>> running;

    static Request* of(emscripten_fetch_t* fetch) { return static_cast<Request*>(fetch->userData); }

    // Reports once, closes the fetch and forgets the request.
    void finish(Request* request, HttpResponse response) {
        if (request->finished) return;
        request->finished = true;
        emscripten_fetch_t* fetch = request->fetch;
        request->fetch = nullptr;
        Callback onDone = std::move(request->onDone);
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& r) { return r.get() == request; });
        std::unique_ptr<Request> keep;
        if (it != running.end()) {
            keep = std::move(*it);
            running.erase(it);
        }
        if (fetch) emscripten_fetch_close(fetch);  // the request is done: no error callback comes
        deliver(std::move(onDone), std::move(response));
    }

    static void succeeded(emscripten_fetch_t* fetch) {
        Request* request = of(fetch);
        if (!request || request->finished) return;
        HttpResponse response;
        response.statusCode = fetch->status;
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (request->limit != 0 && bytes > request->limit) {
            response.error = "reply larger than " + std::to_string(request->limit) + " bytes";
        } else {
            response.body.assign(fetch->data ? fetch->data : "", fetch->data ? bytes : 0);
            response.succeeded = fetch->status >= 200 && fetch->status <= 299;
            if (!response.succeeded) response.error = "HTTP status " + std::to_string(fetch->status);
        }
        request->owner->finish(request, std::move(response));
    }

    static void failed(emscripten_fetch_t* fetch) {
        Request* request = of(fetch);
        if (!request || request->finished) return;
        HttpResponse response;
        // Status 0: no HTTP reply (network down, refused by CORS, timed out).
        const unsigned short status = fetch->status;
        response.statusCode = status == static_cast<unsigned short>(-1) ? 0 : status;
        if (response.statusCode != 0) {
            response.error = "HTTP status " + std::to_string(response.statusCode);
        } else {
            response.error = fetch->statusText[0] ? std::string(fetch->statusText)
                                                  : "no reply (network, timeout or refused)";
        }
        request->owner->finish(request, std::move(response));
    }

    static void progressed(emscripten_fetch_t* fetch) {
        Request* request = of(fetch);
        if (!request || request->finished || request->limit == 0) return;
        // A declared length over the limit fails before the body is read; so does a body that grows past it.
        const auto declared = static_cast<std::size_t>(fetch->totalBytes);
        const auto received = static_cast<std::size_t>(fetch->dataOffset);
        if (declared <= request->limit && received <= request->limit) return;
        abortRequest(fetch);
        HttpResponse response;
        response.error = "reply larger than " + std::to_string(request->limit) + " bytes";
        request->owner->finish(request, std::move(response));
    }
};

bool HttpClient::canWaitIdle() { return false; }

void HttpClient::get(const std::string& url, Callback onDone, const HttpRequestOptions& options) {
    if (refusedAsNotWeb(url, onDone)) return;
    if (!impl_) impl_ = new Impl;
    auto request = std::make_unique<Impl::Request>();
    request->owner = impl_;
    request->onDone = std::move(onDone);
    request->limit = options.maxBodyBytes;
    for (const auto& header : options.headers) {
        const auto colon = header.find(':');
        if (colon == std::string::npos || colon == 0) continue;  // not "Name: value"
        std::string value = header.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        request->headerStrings.push_back(header.substr(0, colon));
        request->headerStrings.push_back(std::move(value));
    }
    for (const auto& s : request->headerStrings) request->headerPointers.push_back(s.c_str());
    request->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1L, options.timeoutSeconds)) * 1000u;
    attr.requestHeaders = request->headerPointers.size() > 1 ? request->headerPointers.data() : nullptr;
    attr.userData = request.get();
    attr.onsuccess = &Impl::succeeded;
    attr.onerror = &Impl::failed;
    attr.onprogress = &Impl::progressed;
    // Held here while the fetch starts: a request the browser refuses at once has failed (and
    // been reported) before emscripten_fetch returns.
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (request->finished) {
        if (fetch) emscripten_fetch_close(fetch);
        return;
    }
    if (!fetch) {
        HttpResponse response;
        response.error = "the browser would not start the request";
        request->finished = true;
        deliver(std::move(request->onDone), std::move(response));
        return;
    }
    request->fetch = fetch;
    impl_->running.push_back(std::move(request));
}

// A browser's main thread cannot wait for a reply (it would never arrive): the caller runs
// frames until isBusy() is false instead.
void HttpClient::waitIdle() {}

bool HttpClient::isBusy() { return impl_ && !impl_->running.empty(); }

void HttpClient::cancelAll() {
    if (!impl_) return;
    auto running = std::move(impl_->running);
    impl_->running.clear();
    for (auto& request : running) {
        request->finished = true;  // its callback never runs
        if (emscripten_fetch_t* fetch = request->fetch) {
            request->fetch = nullptr;
            abortRequest(fetch);
            emscripten_fetch_close(fetch);
        }
    }
}

HttpClient::~HttpClient() {
    cancelAll();
    delete impl_;
    impl_ = nullptr;
}

}  // namespace engine
