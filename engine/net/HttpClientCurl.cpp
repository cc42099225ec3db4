/*
 * Fetches URLs with libcurl on one worker thread, so the thread that asks never waits for the
 * network. A request is queued under a mutex, taken by the worker, fetched with the mutex
 * released, and its reply handed to the main thread. Cancelling works by a generation number: each
 * request carries the one current when it was queued, and a request whose number is out of date is
 * aborted or its reply dropped. The worker and the library are set up by the first request that
 * passes the URL check; until then the client counts as idle.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

struct Request {
    std::string url;
    HttpClient::Callback onDone;
    HttpRequestOptions options;
    unsigned generation = 0;  // requests older than the last cancelAll() are dropped
};

struct BodySink {
    std::string* body;
    std::size_t limit;  // 0 = none
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    bool overflowed = false;
};

// Called by curl on the worker for each piece of the body. The limit is checked before appending,
// so the body never exceeds it: with a limit of 10 and 8 bytes held, 2 more fit, while 3 more set
// the flag and stop the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->limit != 0 && sink->body->size() + bytes > sink->limit) {
        sink->overflowed = true;
        return 0;  // anything else than `bytes` makes curl stop with a write error
    }
    if (sink->body->empty() && sink->curl) {
        // A declared length is taken at its word (within the limit): the body is held once, at
        // its size, rather than grown by doubling to up to twice that (a 4 MB picture).
        curl_off_t declared = -1;
        sink->curl->easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (declared > 0 && (sink->limit == 0 || static_cast<std::size_t>(declared) <= sink->limit))
            sink->body->reserve(static_cast<std::size_t>(declared));
    }
    sink->body->append(data, bytes);
    return bytes;
}

}  // namespace

// One worker thread takes requests in order; shutdown aborts the transfer in progress.
struct HttpClient::Impl {
    std::mutex mutex;
    // Shared by the worker waiting for requests and waitIdle() waiting for the end, hence
    // notify_all everywhere: notify_one could wake the wrong waiter.
    std::condition_variable changed;
    std::deque<Request> queue;
    bool busy = false;
    std::atomic<bool> stopping{false};
    std::atomic<unsigned> generation{0};
    std::thread worker;
    // Needs no atomic: it is written and read on the worker alone, since curl calls progress()
    // from inside easy_perform.
    unsigned runningGeneration = 0;  // of the request being fetched
    std::string missing;             // why libcurl could not be opened
    // Must stay declared after `missing`, which get() fills while this member is being
    // initialised.
    const CurlLibrary* curl = CurlLibrary::get(missing);

    Impl() {
        if (curl) {
            curl->global_init(CURL_GLOBAL_DEFAULT);
        } else {
            log("HTTP requests will fail: %s", missing.c_str());
        }
        // Started last, once the members are built and global_init has run, because run() uses
        // them at once.
        worker = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            // Set under the mutex so that the worker cannot check its condition, miss the change
            // and then sleep through the notification.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            queue.clear();
        }
        changed.notify_all();
        // The join comes before global_cleanup, as the worker may still be inside a curl call;
        // progress() cuts a running transfer short.
        worker.join();
        if (curl) curl->global_cleanup();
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
                // Set under the same lock as the pop, so isBusy() and waitIdle() never see an
                // empty queue and an idle worker while a request is in hand.
                busy = true;
                runningGeneration = request.generation;
            }
            HttpResponse response = fetch(request);
            // Delivered before `busy` is cleared: when waitIdle() returns, the reply is already
            // posted, though its callback has yet to run on the main thread. The generation is
            // compared again because a cancel can come after the last progress() call.
            if (!stopping && request.generation == generation) deliver(std::move(request.onDone), std::move(response));
            {
                std::lock_guard<std::mutex> lock(mutex);
                busy = false;
            }
            changed.notify_all();
        }
    }

    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<Impl*>(user);
        // Non-zero aborts the transfer: at shutdown, or when the request was cancelled.
        return self->stopping || self->runningGeneration != self->generation ? 1 : 0;
    }

    HttpResponse fetch(const Request& request) {
        HttpResponse response;
        if (!curl) {
            response.error = missing;
            return response;
        }
        CURL* easy = curl->easy_init();
        if (!easy) {
            response.error = "curl_easy_init failed";
            return response;
        }
        // Curl writes here during the transfer, so it must outlive the handle. It starts empty,
        // which later tells whether curl left a message.
        char errorBuffer[CURL_ERROR_SIZE] = {};
        curl->easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        // Only the web: neither the URL nor a redirect may reach file://, ftp:// and the like.
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // At least 1 second, because curl takes 0 as no timeout at all. Connecting gets at most 10
        // seconds of it: a timeout of 15 gives 10, one of 3 gives 3.
        const long timeout = std::max(1L, request.options.timeoutSeconds);
        curl->easy_setopt(easy, CURLOPT_TIMEOUT, timeout);
        curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::min(timeout, 10L));
        // Keeps curl from using signals for its timeouts, which is not sound off the main thread.
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        BodySink sink{&response.body, request.options.maxBodyBytes, curl, easy};
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        if (sink.limit != 0) {
            // A declared length over the limit fails before any of the body is read.
            curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
        }
        curl_slist* headers = nullptr;
        // Append returns the head of the list, so the result is kept each time. Curl does not copy
        // the list: it is freed only after the transfer.
        for (const auto& header : request.options.headers) headers = curl->slist_append(headers, header.c_str());
        if (headers) curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // Curl leaves progress callbacks off by default; without this progress() would not be
        // called and a cancel could not stop a transfer.
        curl->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
        curl->easy_setopt(easy, CURLOPT_XFERINFODATA, this);

        const CURLcode code = curl->easy_perform(easy);
        // Read before the cleanup, which destroys the handle. It stays 0 when no reply arrived.
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        curl->easy_cleanup(easy);
        curl->slist_free_all(headers);

        // Tested first, since a sink that overflowed otherwise shows up only as curl's general
        // write error. The partial body is dropped here.
        if (sink.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
            response.body.clear();
            response.error = "reply larger than " + std::to_string(sink.limit) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = errorBuffer[0] ? errorBuffer : curl->easy_strerror(code);
        } else if (response.statusCode < 200 || response.statusCode > 299) {
            // To curl a 404 is a completed transfer, so the status is judged here; the body that
            // came with it is kept.
            response.error = "HTTP status " + std::to_string(response.statusCode);
        } else {
            response.succeeded = true;
        }
        return response;
    }
};

void HttpClient::get(const std::string& url, Callback onDone, const HttpRequestOptions& options) {
    if (refusedAsNotWeb(url, onDone)) return;
    if (!impl_) impl_ = new Impl;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // Stamped under the mutex that cancelAll() holds while it raises the number, so a request
        // is either cleared with the queue or belongs to the new generation.
        impl_->queue.push_back(Request{url, std::move(onDone), options, impl_->generation});
    }
    impl_->changed.notify_all();
}

bool HttpClient::canWaitIdle() { return true; }

void HttpClient::waitIdle() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
}

bool HttpClient::isBusy() {
    if (!impl_) return false;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return !impl_->queue.empty() || impl_->busy;
}

void HttpClient::cancelAll() {
    if (!impl_) return;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->queue.clear();
    // Makes the running request stale: if it carries 0 and this becomes 1, progress() aborts it,
    // while a get() made afterwards carries 1 and goes through.
    ++impl_->generation;
}

HttpClient::~HttpClient() {
    // Blocks until the worker has ended; queued requests are discarded without a callback.
    delete impl_;
    impl_ = nullptr;
}

}  // namespace engine
