/*
 * Runs the HTTP client against small servers on the loopback interface and checks what reaches the
 * caller: body, status, error and the thread the callback runs on. A request is worked off away
 * from the test's thread, and its callback waits in MainThreadQueue until drain() is called. The
 * tests therefore go through the same steps: get(), waitIdle() until the client has finished, then
 * drain(). The last test looks at how libcurl itself is loaded, without sending a request.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpResponse;
using engine::MainThreadQueue;

namespace {

// Returns a listening socket that the caller must close, or -1 on failure, in which case port is
// left as it was. Nobody accepts on it.
int listeningSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so parallel runs do not collide. getsockname() then
    // tells which it was.
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

constexpr const char* kBody = R"({"apps":[{"name":"墓园"}]})";

// "/catalogue" answers a JSON body, "/big" 64 KiB, "/moved" redirects to a file:// URL,
// anything else is 404.
class TinyServer : public testsupport::LoopbackHttpServer {
public:
    TinyServer() {
        route("/catalogue", kBody);
        route("/big", std::string(64 * 1024, 'x'));
        route("/moved", Route::reply(302, "moved", "Location: file:///etc/passwd\r\n"));
    }
    std::string lastRequest() {
        // Works on a copy of the server's list, which is empty before the first request.
        auto all = requests();
        return all.empty() ? "" : all.back();
    }
};

// Sends one request and returns the reply, checking that it arrives only through drain() on this thread.
engine::HttpRequestOptions options(std::size_t maxBodyBytes = 0, std::vector<std::string> headers = {}) {
    engine::HttpRequestOptions o;
    // Short enough that a reply that never comes fails the test soon instead of holding up the
    // run.
    o.timeoutSeconds = 5;
    o.maxBodyBytes = maxBodyBytes;
    o.headers = std::move(headers);
    return o;
}

// The default argument needs the leading colons, because the parameter of the same name hides the
// function. The callback captures locals by reference, which holds only because the request is
// finished and drained before this returns.
std::optional<HttpResponse> fetch(const std::string& url, const engine::HttpRequestOptions& options = ::options()) {
    std::optional<HttpResponse> reply;
    std::thread::id calledOn;
    HttpClient::instance().get(
        url,
        [&](const HttpResponse& r) {
            reply = r;
            calledOn = std::this_thread::get_id();
        },
        options);
    HttpClient::instance().waitIdle();
    // The client is idle by now, so the reply exists but is still queued. Finding it here would
    // mean that the callback ran on the wrong thread.
    EXPECT_FALSE(reply) << "the callback must wait for the main thread";
    MainThreadQueue::instance().drain();
    // Also fails if the callback never ran: calledOn would still be the empty id, which equals no
    // running thread.
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    return reply;
}

TEST(HttpClient, GetsABodyOnTheMainThread) {
    TinyServer server;
    auto reply = fetch(server.url("/catalogue"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded) << reply->error;
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->body, kBody);
}

TEST(HttpClient, ReportsFailures) {
    TinyServer server;
    auto missing = fetch(server.url("/nothing"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->succeeded);
    EXPECT_EQ(missing->statusCode, 404);
    EXPECT_FALSE(missing->error.empty());

    auto redirected = fetch(server.url("/moved"));
    ASSERT_TRUE(redirected);
    EXPECT_FALSE(redirected->succeeded) << "a redirect to file:// is not followed";
    // The password file would begin with a "root:" entry, so this shows that its content did not
    // come through the redirect.
    EXPECT_EQ(redirected->body.find("root:"), std::string::npos);

    int port = 0;
    // Binding and closing a socket yields a port where a connection is refused at once.
    int fd = listeningSocket(port);
    ::close(fd);  // nothing listens there any more
    auto refused = fetch("http://127.0.0.1:" + std::to_string(port) + "/catalogue");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    // Status 0 means that no HTTP answer came at all, as opposed to the 404 above, where the
    // server did reply.
    EXPECT_EQ(refused->statusCode, 0);
    EXPECT_FALSE(refused->error.empty());
}

TEST(HttpClient, RefusesOtherSchemesWithoutFetching) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "httpx://a"}) {
        SCOPED_TRACE(url);
        auto reply = fetch(url);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->succeeded);
        EXPECT_TRUE(reply->body.empty());
    }
}

TEST(HttpClient, SendsTheGivenHeaders) {
    TinyServer server;
    auto reply = fetch(server.url("/catalogue"), options(0, {"Content-Type: application/json; charset=utf-8"}));
    ASSERT_TRUE(reply && reply->succeeded);
    // The line breaks on both sides make sure that the header was sent as a whole line with
    // nothing added.
    EXPECT_NE(server.lastRequest().find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos)
        << server.lastRequest();
}

TEST(HttpClient, AReplyOverTheSizeLimitFailsWithoutABody) {
    TinyServer server;
    // The body is 65536 bytes. Over the limit it is dropped entirely, not cut to 1000, and the
    // limit counts as allowed: exactly 65536 passes below.
    auto capped = fetch(server.url("/big"), options(1000));
    ASSERT_TRUE(capped);
    EXPECT_FALSE(capped->succeeded);
    EXPECT_TRUE(capped->body.empty());
    EXPECT_NE(capped->error.find("larger than 1000"), std::string::npos) << capped->error;

    auto fits = fetch(server.url("/big"), options(64 * 1024));
    ASSERT_TRUE(fits);
    EXPECT_TRUE(fits->succeeded) << fits->error;
    EXPECT_EQ(fits->body.size(), 64u * 1024);
}

TEST(HttpClient, CancelledRequestsNeverCallBack) {
    // A socket that listens but never answers: without the cancel each request would run
    // into its 30 s time limit.
    int port = 0;
    // The system completes connections to a listening socket even if nobody accepts them, so the
    // requests connect and then wait for an answer.
    const int silent = listeningSocket(port);
    ASSERT_GE(silent, 0);
    const std::string hanging = "http://127.0.0.1:" + std::to_string(port) + "/catalogue";
    int called = 0;
    for (int i = 0; i < 3; ++i)
        HttpClient::instance().get(
            hanging, [&](const HttpResponse&) { ++called; }, 30);
    HttpClient::instance().cancelAll();
    HttpClient::instance().waitIdle();
    EXPECT_FALSE(HttpClient::instance().isBusy());
    // Without this drain a callback that had been queued in spite of the cancel would go
    // unnoticed.
    MainThreadQueue::instance().drain();
    EXPECT_EQ(called, 0);
    ::close(silent);
    TinyServer server;
    auto later = fetch(server.url("/catalogue"));
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->succeeded) << "the client still works after a cancel";
}

TEST(HttpClient, RequestsQueuedTogetherAllArriveInOrder) {
    TinyServer server;
    std::vector<long> statuses;
    for (const char* path : {"/catalogue", "/nothing", "/catalogue"})
        HttpClient::instance().get(server.url(path), [&](const HttpResponse& r) { statuses.push_back(r.statusCode); });
    // All requests are handed over before the first wait, so they really are queued together. A
    // failure in the middle must not hold up the one after it.
    HttpClient::instance().waitIdle();
    MainThreadQueue::instance().drain();
    EXPECT_EQ(statuses, (std::vector<long>{200, 404, 200}));
    EXPECT_EQ(server.paths().size(), 3u);
}

}  // namespace

// libcurl is opened on the first request: a library that is missing, or that is some other
// library under the name, is refused with the reason, and the real one gives every function.
TEST(CurlLibrary, OpensOnlyALibraryWithEveryFunction) {
    struct Case {
        const char* soname;
        bool opens;
        const char* reason;
    };
    // The third case is a genuine library that loads well, so it is turned down only when the
    // first curl function is looked up in it.
    for (const Case& c : {Case{"libcurl.so.4", true, ""}, Case{"libtombvale-no-such-curl.so.9", false, "cannot open"},
                          Case{"libz.so.1", false, "has no curl_global_init"}}) {
        SCOPED_TRACE(c.soname);
        // Starting from null pointers, a function found set below was filled in by open().
        engine::CurlLibrary library{};
        std::string error;
        EXPECT_EQ(engine::CurlLibrary::open(c.soname, library, error), c.opens);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (c.opens) {
            EXPECT_TRUE(library.easy_init && library.easy_setopt && library.slist_free_all);
        }
    }
}
