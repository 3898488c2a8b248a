// The development server as a whole: loads the course, opens the database and the log, installs
// the routes on one cpp-httplib server and serves until stop(). Construction throws with a
// message naming what is wrong (a field of course.json, the database file, the log file).
#pragma once

#include <memory>
#include <string>

#include <httplib.h>

#include "devserver/AccountRoutes.h"
#include "devserver/BoundedServer.h"
#include "devserver/ContentRoutes.h"
#include "devserver/FaultInjector.h"
#include "devserver/FaultPlan.h"
#include "devserver/Options.h"
#include "devserver/ServerContext.h"
#include "devserver/WeChatStandIn.h"

namespace devserver {

class DevServer {
 public:
  explicit DevServer(Options options);

  // Binds the listening socket; answers the port (the real one for --port 0). Throws
  // std::runtime_error when the address cannot be taken.
  int bind();
  // The address the server names itself by: http://HOST:PORT, known after bind().
  std::string address() const;
  // Serves until stop(); requests queued since bind() are answered.
  void run();
  // From any thread.
  void stop();

 private:
  void installCommon();

  ServerContext context_;
  FaultPlan faults_;
  FaultInjector injector_;
  BoundedServer server_;
  ContentRoutes content_;
  AccountRoutes accounts_;
  std::unique_ptr<WeChatStandIn> wechat_;
  int port_ = -1;
};

}  // namespace devserver
