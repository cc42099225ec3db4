#pragma once
// HTTP GET, over libcurl on a worker thread on the desktop and over the browser's fetch on
// the web; the reply callback runs on the main thread (through MainThreadQueue, drained by
// the director every frame), never inside get().
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;  // transfer done and status 200-299
    long statusCode = 0;     // 0 when no HTTP reply arrived
    std::string body;
    std::string error;  // why it failed, for the log
};

struct HttpRequestOptions {
    std::vector<std::string> headers;  // "Name: value", sent as they are
    long timeoutSeconds = 15;          // the whole transfer, connection included
    std::size_t maxBodyBytes = 0;      // a longer reply is cut off and fails; 0 = no limit
};

class HttpClient {
public:
    static HttpClient& instance();

    // The reply is the handler's: it may move the body out (a picture handed on to be saved
    // is then never held twice).
    using Callback = std::function<void(HttpResponse&)>;
    // Only http:// and https:// URLs are fetched; anything else fails at once (on the main thread).
    void get(const std::string& url, Callback onDone, long timeoutSeconds = 15);
    void get(const std::string& url, Callback onDone, const HttpRequestOptions& options);
    // Blocks until every request in flight has finished (tests). A browser cannot block its
    // main thread for a reply: on the web this returns at once (see canWaitIdle).
    void waitIdle();
    // Whether waitIdle() really waits (false on the web: run frames until !isBusy() instead).
    static bool canWaitIdle();
    // Whether `url` is one that get() fetches: http:// or https://, in any case.
    static bool isWebUrl(const std::string& url);
    // True while a request is queued or running.
    bool isBusy();
    // Drops the queued requests and aborts the one running; their callbacks never run unless
    // already handed to the main thread (shutdown: a server that never answers must not hold
    // the program open).
    void cancelAll();

    ~HttpClient();

private:
    HttpClient() = default;
    // Hands a reply to the main thread (shared by the desktop's and the web's halves).
    static void deliver(Callback onDone, HttpResponse response);
    // Fails a URL that is not http(s) at once, on the main thread; true when it did.
    static bool refusedAsNotWeb(const std::string& url, Callback& onDone);
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace engine
