#pragma once
// A loopback server on raw sockets that accepts and never answers: it reads each request (or, told
// so, reads nothing at all) and keeps the connection open without a word until the client goes
// (or, told so, with an answer that trickles on and never ends).
// A rule may let some requests through to a real server on another port instead, relayed byte for
// byte both ways. It counts every connection and every request head it reads.

#include "support/LoopbackSocket.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class HoldingServer {
public:
    struct Options {
        // Whether the nth request (from 1) with this head ("POST /path") is held; the others go
        // to the upstream port. No rule: every request is held.
        std::function<bool(const std::string& head, int nth)> hold;
        int upstreamPort = 0;
        bool reads = true;     // false: not even the request is read
        bool trickles = false; // a held request gets a status line, then a head line every 100 ms, never an end
    };

    HoldingServer() : HoldingServer(Options{}) {}
    explicit HoldingServer(Options options) : options_(std::move(options))
    {
        listener_ = listenOnLoopback(64, port_);
        if (listener_ < 0)
            return;
        acceptor_ = std::thread([this] {
            acceptEach(listener_, stop_, connections_, [this](int fd) {
                ++connections_made_;
                serve(fd);
            });
        });
    }
    ~HoldingServer()
    {
        stop_ = true;
        if (acceptor_.joinable())
            acceptor_.join();
        for (auto& t : connections_)
            t.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    HoldingServer(const HoldingServer&) = delete;
    HoldingServer& operator=(const HoldingServer&) = delete;

    bool ready() const { return port_ != 0; }
    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return address() + path; }

    int connections() const { return connections_made_; }
    // "POST /path" per request head read, in order of arrival.
    std::vector<std::string> arrivals() const
    {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    // Reads until the client goes (or the server stops), dropping what comes.
    void holdOpen(int fd)
    {
        auto say = [fd](const std::string& text) {
            return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
        };
        if (options_.trickles && !say("HTTP/1.1 200 OK\r\n"))
            return;
        auto next = std::chrono::steady_clock::now();
        while (!stop_) {
            if (options_.trickles && std::chrono::steady_clock::now() >= next) {
                next += std::chrono::milliseconds(100);
                if (!say("X-Wait: 1\r\n"))
                    return;
            }
            if (!options_.reads) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            if (!readable(fd))
                continue;
            char buf[4096];
            if (::recv(fd, buf, sizeof buf, 0) <= 0)
                return;
        }
    }

    // Both ways, until either side closes.
    void relay(int client, const std::string& already)
    {
        const int up = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in addr = loopbackAddress(options_.upstreamPort);
        if (up < 0 || ::connect(up, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
            ::send(up, already.data(), already.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(already.size())) {
            if (up >= 0)
                ::close(up);
            return;
        }
        pollfd both[2] = {{client, POLLIN, 0}, {up, POLLIN, 0}};
        while (!stop_) {
            if (::poll(both, 2, 20) <= 0)
                continue;
            for (int i = 0; i < 2; ++i) {
                if (!(both[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buf[65536];
                const auto n = ::recv(both[i].fd, buf, sizeof buf, 0);
                if (n <= 0 || ::send(both[1 - i].fd, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                    ::close(up);
                    return;
                }
            }
        }
        ::close(up);
    }

    void serve(int fd)
    {
        std::string pending;
        while (options_.reads && !stop_ && pending.find("\r\n\r\n") == std::string::npos) {
            if (!readable(fd))
                continue;
            char buf[4096];
            const auto n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            pending.append(buf, static_cast<std::size_t>(n));
        }
        bool held = true;
        if (pending.find("\r\n\r\n") != std::string::npos) {
            const std::string head = pending.substr(0, pending.find(' ', pending.find(' ') + 1));
            int nth = 0;
            {
                std::lock_guard lock(mutex_);
                arrivals_.push_back(head);
                nth = ++seen_[head];
            }
            held = !options_.hold || options_.hold(head, nth);
        }
        if (held)
            holdOpen(fd);
        else
            relay(fd, pending);
        ::close(fd);
    }

    Options options_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_made_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_; // touched by the acceptor alone until it has ended
    mutable std::mutex mutex_;
    std::vector<std::string> arrivals_;
    std::map<std::string, int> seen_;
};

} // namespace testsupport
