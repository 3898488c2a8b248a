// The cpp-httplib server with a time limit on receiving each request. The library bounds each
// read of a socket, not a request's head or body as a whole, so clients that send a byte now
// and then could hold every worker for good. Here a request must arrive whole (head and body)
// within the receive limit: a connection's first request counted from its accept, so time
// spent queued for a worker counts too, and a kept-alive connection's next one from its first
// byte. A connection that misses it is closed and noted in the log; one picked up late from
// the queue is still served if the client had sent its request whole.
#pragma once

#include <chrono>
#include <cstddef>

#include <httplib.h>

#include "devserver/RequestLog.h"

namespace devserver {

class BoundedServer : public httplib::Server {
 public:
  BoundedServer(std::chrono::seconds receiveLimit, std::size_t workers, RequestLog& log);

  // After binding: lets a burst of connections wait in the kernel for the listening thread. The
  // library listens with a queue of 5, and a connection the kernel drops tries again only after
  // a second.
  void widenListenQueue();

 private:
  // Serves one accepted connection on a worker, in place of the library's own loop.
  bool process_and_close_socket(socket_t sock) override;

  std::chrono::seconds receiveLimit_;
  RequestLog& log_;
};

}  // namespace devserver
