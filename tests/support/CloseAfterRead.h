#pragma once
// A loopback HTTP server on raw sockets that answers only the first request it reads, keeping
// that connection open, and reads every later one whole and closes its connection without a
// word: what a server does when it drops a kept-alive connection just as a request comes in.
// It counts every request that arrives, on any connection.

#include "support/LoopbackSocket.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class CloseAfterRead {
public:
    CloseAfterRead()
    {
        listener_ = listenOnLoopback(16, port_);
        acceptor_ = std::thread([this] { acceptEach(listener_, stop_, connections_, [this](int fd) { serve(fd); }); });
    }
    ~CloseAfterRead()
    {
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_)
            t.join();
        if (listener_ >= 0)
            ::close(listener_);
    }
    CloseAfterRead(const CloseAfterRead&) = delete;
    CloseAfterRead& operator=(const CloseAfterRead&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // "POST /path" per request read, in order of arrival.
    std::vector<std::string> arrivals() const
    {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    // One request read whole (head and a Content-Length body); empty when the peer went first.
    std::string readRequest(int fd, std::string& pending)
    {
        while (!stop_) {
            const auto end = pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                const auto at = pending.find("Content-Length:");
                if (at != std::string::npos && at < end)
                    length = std::strtoul(pending.c_str() + at + 15, nullptr, 10);
                if (pending.size() >= end + 4 + length) {
                    std::string head = pending.substr(0, pending.find(' ', pending.find(' ') + 1));
                    pending.erase(0, end + 4 + length);
                    return head;
                }
            }
            if (!readable(fd))
                continue;
            char buf[4096];
            const auto n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return {};
            pending.append(buf, static_cast<std::size_t>(n));
        }
        return {};
    }

    void serve(int fd)
    {
        std::string pending;
        for (;;) {
            const std::string request = readRequest(fd, pending);
            if (request.empty())
                break;
            bool first = false;
            {
                std::lock_guard lock(mutex_);
                arrivals_.push_back(request);
                first = arrivals_.size() == 1;
            }
            if (!first)
                break;
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok";
            ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_; // touched by the acceptor alone until it has ended
    mutable std::mutex mutex_;
    std::vector<std::string> arrivals_;
};

} // namespace testsupport
