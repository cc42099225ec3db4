#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {

struct Request {
    std::string url;
    HttpClient::Callback onDone;
    long timeoutSeconds;
};

bool isWebUrl(const std::string& url) {
    std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

void deliver(HttpClient::Callback onDone, HttpResponse response) {
    if (!onDone) return;
    MainThreadQueue::instance().post(
        [onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
}

// The largest reply kept: the catalogue is kilobytes and its pictures well under this. A
// larger body ends the transfer (returning less than was handed over aborts it).
constexpr std::size_t kBodyLimit = 16u << 20;

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (bytes > kBodyLimit - body->size()) return 0;
    body->append(data, bytes);
    return bytes;
}

}  // namespace

// One worker thread takes requests in order; shutdown aborts the transfer in progress.
struct HttpClient::Impl {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Request> queue;
    bool busy = false;
    std::atomic<bool> stopping{false};
    std::thread worker;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        worker = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            queue.clear();
        }
        changed.notify_all();
        worker.join();
        curl_global_cleanup();
    }

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                request = std::move(queue.front());
                queue.pop_front();
                busy = true;
            }
            HttpResponse response = fetch(request);
            if (!stopping) deliver(std::move(request.onDone), std::move(response));
            {
                std::lock_guard<std::mutex> lock(mutex);
                busy = false;
            }
            changed.notify_all();
        }
    }

    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Impl*>(user)->stopping ? 1 : 0;  // non-zero aborts the transfer
    }

    HttpResponse fetch(const Request& request) {
        HttpResponse response;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "curl_easy_init failed";
            return response;
        }
        char errorBuffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        // Only the web: neither the URL nor a redirect may reach file://, ftp:// and the like.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        const long timeout = std::max(1L, request.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeout, 10L));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kBodyLimit));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        curl_easy_cleanup(curl);

        if (code != CURLE_OK) {
            response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        } else if (response.statusCode < 200 || response.statusCode > 299) {
            response.error = "HTTP status " + std::to_string(response.statusCode);
        } else {
            response.succeeded = true;
        }
        return response;
    }
};

HttpClient& HttpClient::instance() {
    // The queue is made first so that it outlives the client and its worker at exit.
    MainThreadQueue::instance();
    static HttpClient client;
    return client;
}

void HttpClient::get(const std::string& url, Callback onDone, long timeoutSeconds) {
    if (!isWebUrl(url)) {
        HttpResponse refused;
        refused.error = "not an http or https URL";
        log("http: refused %s", url.c_str());
        deliver(std::move(onDone), std::move(refused));
        return;
    }
    if (!impl_) impl_ = new Impl;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->queue.push_back(Request{url, std::move(onDone), timeoutSeconds});
    }
    impl_->changed.notify_all();
}

void HttpClient::waitIdle() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
}

HttpClient::~HttpClient() {
    delete impl_;
    impl_ = nullptr;
}

}  // namespace engine
