#pragma once
// A small HTTP/1.0 server on 127.0.0.1 (an ephemeral port) for tests of code that fetches
// over the network. Each path answers as its route says: a body, a status, a stream of a
// given size without a declared length, or no answer at all until the server stops.
// Header-only so that any test folder can use it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::size_t streamBytes = 0;  // > 0: that many bytes (body repeated), no Content-Length
        bool silent = false;          // read the request, never answer
        std::string headers;          // more header lines, each ending in "\r\n"

        static Route reply(int status, std::string body, std::string headers = "") {
            Route r;
            r.status = status;
            r.body = std::move(body);
            r.headers = std::move(headers);
            return r;
        }
        // `bytes` bytes made of `chunk` over and over, with no declared length.
        static Route stream(std::string chunk, std::size_t bytes) {
            Route r;
            r.body = std::move(chunk);
            r.streamBytes = bytes;
            return r;
        }
        static Route silence() {
            Route r;
            r.silent = true;
            return r;
        }
    };

    LoopbackHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 16) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (auto& t : silentClients_) t.join();
        if (fd_ >= 0) ::close(fd_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    void route(const std::string& path, Route r) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(r);
    }
    void route(const std::string& path, const std::string& body) { route(path, Route::reply(200, body)); }

    // The paths asked for, in order, and the raw text of every request.
    std::vector<std::string> paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request = readRequest(client);
            Route r = routeFor(request);
            if (r.silent) {
                // Hold the connection open without a word until the server stops.
                silentClients_.emplace_back([this, client] {
                    while (!stop_) ::usleep(20 * 1000);
                    ::close(client);
                });
                continue;
            }
            answer(client, r);
            ::close(client);
        }
    }

    std::string readRequest(int client) {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        return request;
    }

    Route routeFor(const std::string& request) {
        std::string path;
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        std::lock_guard<std::mutex> lock(mutex_);
        paths_.push_back(path);
        requests_.push_back(request);
        auto found = routes_.find(path);
        return found != routes_.end() ? found->second : Route::reply(404, "not here");
    }

    static bool sendAll(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void answer(int client, const Route& r) {
        std::string head = "HTTP/1.0 " + std::to_string(r.status) + (r.status == 200 ? " OK" : " Not OK") + "\r\n" +
                           r.headers;
        if (r.streamBytes == 0) {
            head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
            sendAll(client, head + r.body);
            return;
        }
        if (!sendAll(client, head + "\r\n")) return;
        const std::string chunk = r.body.empty() ? std::string(64 * 1024, 'x') : r.body;
        for (std::size_t sent = 0; sent < r.streamBytes && !stop_; sent += chunk.size())
            if (!sendAll(client, chunk)) return;  // the client hung up: it had enough
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> paths_, requests_;
    std::vector<std::thread> silentClients_;
    std::thread thread_;
};

}  // namespace testsupport
