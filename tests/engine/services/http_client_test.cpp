#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"

using engine::HttpClient;
using engine::HttpResponse;
using engine::MainThreadQueue;

namespace {

int listeningSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0)
        return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// A tiny HTTP/1.0 server on 127.0.0.1: "/catalogue" answers a JSON body, "/moved" redirects to a
// file:// URL, anything else is 404. It serves until destroyed and never blocks longer than 100 ms.
class TinyServer {
public:
    TinyServer() {
        fd_ = listeningSocket(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

    static constexpr const char* kBody = R"({"apps":[{"name":"墓园"}]})";

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) return;
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<std::size_t>(n));
        }
        ++requests_;
        const bool catalogue = request.rfind("GET /catalogue ", 0) == 0;
        const bool moved = request.rfind("GET /moved ", 0) == 0;
        if (request.rfind("GET /endless ", 0) == 0) return endless(client);
        std::string body = catalogue ? kBody : "not here";
        std::string reply = catalogue ? "HTTP/1.0 200 OK\r\n"
                            : moved   ? "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n"
                                      : "HTTP/1.0 404 Not Found\r\n";
        reply += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    // A reply with no length that goes on for 64 MB, until the client hangs up.
    static void endless(int client) {
        const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string chunk(1 << 16, 'x');
        for (int i = 0; i < 1024; ++i) {
            if (::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0) return;
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// Sends one request and returns the reply, checking that it arrives only through drain() on this thread.
std::optional<HttpResponse> fetch(const std::string& url) {
    std::optional<HttpResponse> reply;
    std::thread::id calledOn;
    HttpClient::instance().get(url, [&](const HttpResponse& r) {
        reply = r;
        calledOn = std::this_thread::get_id();
    }, 5);
    HttpClient::instance().waitIdle();
    EXPECT_FALSE(reply) << "the callback must wait for the main thread";
    MainThreadQueue::instance().drain();
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    return reply;
}

TEST(HttpClient, GetsABodyOnTheMainThread) {
    TinyServer server;
    auto reply = fetch(server.url("/catalogue"));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->succeeded) << reply->error;
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->body, TinyServer::kBody);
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
    EXPECT_EQ(redirected->body.find("root:"), std::string::npos);

    int port = 0;
    int fd = listeningSocket(port);
    ::close(fd);  // nothing listens there any more
    auto refused = fetch("http://127.0.0.1:" + std::to_string(port) + "/catalogue");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->succeeded);
    EXPECT_EQ(refused->statusCode, 0);
    EXPECT_FALSE(refused->error.empty());
}

// A reply without end must not take the memory it likes: the transfer stops at the limit.
TEST(HttpClient, EndlessBodyIsCutOffAndReportedAsAFailure) {
    TinyServer server;
    auto reply = fetch(server.url("/endless"));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->succeeded);
    EXPECT_FALSE(reply->error.empty());
    EXPECT_LE(reply->body.size(), 16u << 20);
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

TEST(HttpClient, RequestsQueuedTogetherAllArriveInOrder) {
    TinyServer server;
    std::vector<long> statuses;
    for (const char* path : {"/catalogue", "/nothing", "/catalogue"})
        HttpClient::instance().get(server.url(path), [&](const HttpResponse& r) { statuses.push_back(r.statusCode); });
    HttpClient::instance().waitIdle();
    MainThreadQueue::instance().drain();
    EXPECT_EQ(statuses, (std::vector<long>{200, 404, 200}));
    EXPECT_EQ(server.requests(), 3);
}

}  // namespace
