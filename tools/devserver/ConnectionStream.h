// One accepted connection as cpp-httplib reads and writes it, with a deadline for receiving a
// request: each read waits at most the read timeout, and no longer than the deadline, so a
// client that sends its request a byte at a time cannot hold a worker past it. Reads are
// buffered (the library reads a request's head a byte at a time).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <httplib.h>

namespace devserver {

class ConnectionStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionStream(int socket, Clock::duration readTimeout, Clock::duration writeTimeout);

  // Waits up to `wait` for the first byte of a next request (one already read counts). False
  // when none comes, the client has closed, or `stopped` answers true (asked every few ms).
  bool awaitRequest(Clock::duration wait, const std::function<bool()>& stopped);

  // Reads from now on end at `deadline`; what the client has already sent is still read after
  // it. Nothing: reads wait only the read timeout.
  void setDeadline(std::optional<Clock::time_point> deadline);
  // A read failed because the deadline had passed, since the last setDeadline.
  bool deadlineHit() const { return deadlineHit_; }

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, std::size_t size) override;
  ssize_t write(const char* ptr, std::size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return socket_; }

 private:
  // Polls for `events` up to `wait`; false on a time-out or an error.
  bool poll(short events, Clock::duration wait) const;
  // The wait a read may take now, and whether the deadline (not the read timeout) sets it.
  Clock::duration readWait(bool& byDeadline) const;
  bool waitReadable();

  int socket_;
  Clock::duration readTimeout_;
  Clock::duration writeTimeout_;
  std::optional<Clock::time_point> deadline_;
  bool deadlineHit_ = false;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace devserver
