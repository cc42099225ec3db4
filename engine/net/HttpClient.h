#pragma once
// HTTP GET over libcurl on a worker thread; the reply callback runs on the main thread
// (through MainThreadQueue, drained by the director every frame).
#include <functional>
#include <string>

namespace engine {

struct HttpResponse {
    bool succeeded = false;   // transfer done and status 200-299
    long statusCode = 0;      // 0 when no HTTP reply arrived
    std::string body;
    std::string error;        // why it failed, for the log
};

class HttpClient {
public:
    static HttpClient& instance();

    using Callback = std::function<void(const HttpResponse&)>;
    // Only http:// and https:// URLs are fetched; anything else fails at once (on the main thread).
    void get(const std::string& url, Callback onDone, long timeoutSeconds = 15);
    // Blocks until every request in flight has finished (tests, shutdown).
    void waitIdle();

    ~HttpClient();

private:
    HttpClient() = default;
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace engine
