#pragma once
// What the raw-socket test servers share: a listener on a free loopback port, a port that refuses,
// a short wait for a socket to become readable, and the accept loop that serves each connection
// on a thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace testsupport {

inline sockaddr_in loopbackAddress(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return addr;
}

// A listener on a free loopback port, or -1 (and port 0) when none could be had.
inline int listenOnLoopback(int backlog, int& port)
{
    port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = loopbackAddress(0);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// A loopback port that refuses every connection while this lives: bound but never listening, so
// a connection is answered with a reset, and nothing else on the machine can take the port
// meanwhile (as it could one that was closed and given back). Port 0 when none could be had.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in addr = loopbackAddress(0);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Whether the socket has something to read within a short wait (so loops notice a stop).
inline bool readable(int fd, int ms = 20)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Accepts until `stop`, serving each connection on a thread of its own, kept in `threads` (which
// only this loop touches until it has ended).
inline void acceptEach(int listener, const std::atomic<bool>& stop, std::vector<std::thread>& threads,
                       const std::function<void(int)>& serve)
{
    while (!stop) {
        if (!readable(listener))
            continue;
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd >= 0)
            threads.emplace_back([serve, fd] { serve(fd); });
    }
}

} // namespace testsupport
