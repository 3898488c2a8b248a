/*
 * Wraps one connected socket so that no read, write or wait blocks without a time limit. Each
 * operation first polls the socket for the time it may take, then makes a non-blocking call, so a
 * false wake-up leads to another poll and not to a hang. Reads drain a small buffer that begin_
 * and end_ delimit, and go to the socket only once it is empty. The deadline shortens read waits
 * but not writes, and setDeadline must be called again for each new limit.
 */
#include "devserver/ConnectionStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace devserver {

namespace {

using Clock = ConnectionStream::Clock;

// How often awaitRequest looks whether the server is stopping.
constexpr auto kStopCheck = std::chrono::milliseconds(20);

// Leaves `ip` as it was when the address cannot be turned into text, and `port` 0 for other
// address families. The numeric form avoids a name lookup.
void addressOf(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
  port = 0;
  if (address.ss_family == AF_INET) {
    port = ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  } else if (address.ss_family == AF_INET6) {
    port = ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  }
  char host[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) ==
      0) {
    ip = host;
  }
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, Clock::duration readTimeout, Clock::duration writeTimeout)
    : socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

bool ConnectionStream::poll(short events, Clock::duration wait) const {
  const auto until = Clock::now() + wait;
  for (;;) {
    // The time left is worked out again after each interrupting signal, so signals cannot stretch
    // the wait. Rounding up keeps a rest of 0.4 ms from becoming a poll of 0 ms that gives up
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    pollfd entry{socket_, events, 0};
    const int n = ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
    // Also true when poll reports an error or a hang-up; the recv or send that follows finds out
    // which.
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

Clock::duration ConnectionStream::readWait(bool& byDeadline) const {
  byDeadline = false;
  if (!deadline_) return readTimeout_;
  // With a read timeout of 5 s, a deadline 2 s away gives 2 s and byDeadline, one 8 s away gives 5
  // s without it. A passed deadline gives zero, and a zero poll still finds bytes that have
  // already arrived.
  const auto left = std::max(Clock::duration::zero(), *deadline_ - Clock::now());
  if (left >= readTimeout_) return readTimeout_;
  byDeadline = true;
  return left;
}

bool ConnectionStream::waitReadable() {
  bool byDeadline = false;
  const auto wait = readWait(byDeadline);
  if (poll(POLLIN, wait)) return true;
  if (byDeadline) deadlineHit_ = true;
  return false;
}

bool ConnectionStream::awaitRequest(Clock::duration wait, const std::function<bool()>& stopped) {
  if (begin_ < end_) return true;
  const auto until = Clock::now() + wait;
  while (!stopped()) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    // Waits in slices of at most 20 ms, so that `stopped` is asked again even while the client
    // stays silent.
    if (!poll(POLLIN, std::min<Clock::duration>(left, kStopCheck))) continue;
    // Readable: a byte, or the client's close.
    char byte = 0;
    ssize_t n = 0;
    do {
      // Peeking leaves the byte in the socket for the read that parses the request.
      n = recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) return true;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
  }
  return false;
}

void ConnectionStream::setDeadline(std::optional<Clock::time_point> deadline) {
  deadline_ = deadline;
  deadlineHit_ = false;
}

bool ConnectionStream::is_readable() const {
  if (begin_ < end_) return true;
  bool byDeadline = false;
  return poll(POLLIN, readWait(byDeadline));
}

bool ConnectionStream::is_writable() const {
  if (!poll(POLLOUT, writeTimeout_)) return false;
  // A client that has closed is not worth writing to; bytes it sent still are readable.
  char byte = 0;
  ssize_t n = 0;
  do {
    n = recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  // Zero means that the client has closed; nothing to read on an open connection shows as EAGAIN.
  return n != 0 && (n > 0 || errno == EAGAIN || errno == EWOULDBLOCK);
}

ssize_t ConnectionStream::read(char* ptr, std::size_t size) {
  if (size == 0) return 0;
  if (begin_ == end_) {
    // A request of 4096 bytes or more skips the buffer and its copy. This happens only while the
    // buffer is empty, so bytes keep their order.
    const bool direct = size >= buffer_.size();
    for (;;) {
      if (!waitReadable()) return -1;
      const ssize_t n = recv(socket_, direct ? ptr : buffer_.data(), direct ? size : buffer_.size(), MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0 || direct) return n;
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
      break;
    }
  }
  // May return less than asked: with 30 bytes buffered, a read of 100 gives 30 and does not wait
  // for more.
  const std::size_t n = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_.data() + begin_, n);
  begin_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t ConnectionStream::write(const char* ptr, std::size_t size) {
  for (;;) {
    if (!poll(POLLOUT, writeTimeout_)) return -1;
    // May take only part of the data, so the caller has to send the rest. MSG_NOSIGNAL turns a
    // write to a closed connection into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = send(socket_, ptr, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) return n;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
  }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  port = 0;
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, length, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  port = 0;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, length, ip, port);
}

}  // namespace devserver
