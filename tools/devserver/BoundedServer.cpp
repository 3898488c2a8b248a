/*
 * Serves each connection under a receive deadline that starts at its accept. StampingPool takes
 * the time when a connection is queued and hands it to the worker through the thread-local
 * acceptedAt. process_and_close_socket() reads it there, sets the deadline on the stream before
 * each request and closes the socket at the end.
 */
#include "devserver/BoundedServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "devserver/ConnectionStream.h"

namespace devserver {

namespace {

using Clock = ConnectionStream::Clock;

// When the connection a worker is about to serve was accepted; set by the pool on the worker.
thread_local Clock::time_point acceptedAt;

// The library's thread pool, stamping each accepted connection with the time it was queued.
// The listening thread queues a connection right after accepting it.
class StampingPool : public httplib::TaskQueue {
 public:
  explicit StampingPool(std::size_t workers) : pool_(workers) {}

  void enqueue(std::function<void()> fn) override {
    // The capture runs Clock::now() on the queueing thread; taken inside the job, the time would
    // leave out the wait for a worker.
    pool_.enqueue([fn = std::move(fn), accepted = Clock::now()] {
      acceptedAt = accepted;
      fn();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

constexpr int kListenQueue = 256;

Clock::duration timeout(time_t seconds, time_t micros) {
  return std::chrono::seconds(seconds) + std::chrono::microseconds(micros);
}

}  // namespace

BoundedServer::BoundedServer(std::chrono::seconds receiveLimit, std::size_t workers, RequestLog& log)
    : receiveLimit_(receiveLimit), log_(log) {
  new_task_queue = [workers] { return new StampingPool(workers); };
}

void BoundedServer::widenListenQueue() {
  const socket_t listening = svr_sock_;
  // Calling listen() again on a listening socket changes just its queue length.
  if (listening != INVALID_SOCKET) ::listen(listening, kListenQueue);
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  ConnectionStream stream(sock, timeout(read_timeout_sec_, read_timeout_usec_),
                          timeout(write_timeout_sec_, write_timeout_usec_));
  const auto stopped = [this] { return svr_sock_ == INVALID_SOCKET; };
  auto begun = acceptedAt;
  bool served = false;
  for (std::size_t left = keep_alive_max_count_; left > 0 && !stopped(); --left) {
    // The first request keeps the accept time: with a 10 s limit and 4 s in the queue, 6 s remain.
    // Later ones start afresh once awaitRequest() sees them.
    if (left != keep_alive_max_count_) {
      if (!stream.awaitRequest(std::chrono::seconds(keep_alive_timeout_sec_), stopped)) break;
      begun = Clock::now();
    }
    stream.setDeadline(begun + receiveLimit_);
    bool closed = false;
    // The third argument tells the library that this is the last request allowed on the
    // connection.
    served = process_request(stream, left == 1, closed, nullptr);
    if (stream.deadlineHit()) {
      std::string ip;
      int port = 0;
      stream.get_remote_ip_and_port(ip, port);
      log_.note("no whole request from " + ip + " within the receive limit (" + std::to_string(receiveLimit_.count()) +
                " s); connection closed");
      break;
    }
    if (!served || closed) break;
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return served;
}

}  // namespace devserver
