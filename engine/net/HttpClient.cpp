// What the desktop's and the web's HTTP clients share.
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

HttpClient& HttpClient::instance() {
    // The queue is made first so that it outlives the client (and a worker) at exit.
    MainThreadQueue::instance();
    static HttpClient client;
    return client;
}

void HttpClient::get(const std::string& url, Callback onDone, long timeoutSeconds) {
    HttpRequestOptions options;
    options.timeoutSeconds = timeoutSeconds;
    get(url, std::move(onDone), options);
}

bool HttpClient::isWebUrl(const std::string& url) {
    std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

// Without a callback the response is dropped and nothing is posted.
void HttpClient::deliver(Callback onDone, HttpResponse response) {
    if (!onDone) return;
    // The lambda is mutable because the callback gets a non-const reference to the captured
    // response and may move the body out.
    MainThreadQueue::instance().post(
        [onDone = std::move(onDone), response = std::move(response)]() mutable { onDone(response); });
}

// The callback is moved from only when the URL is refused; after false the caller still holds it
// and can queue it.
bool HttpClient::refusedAsNotWeb(const std::string& url, Callback& onDone) {
    if (isWebUrl(url)) return false;
    HttpResponse refused;
    refused.error = "not an http or https URL";
    log("http: refused %s", url.c_str());
    deliver(std::move(onDone), std::move(refused));
    return true;
}

}  // namespace engine
