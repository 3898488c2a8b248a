// Makes the faults of a FaultPlan happen on the wire. A request is matched once, when its head
// has been read (before its body), and the decision rides with the request's thread to the
// route wrapper, which either answers in the call's place or spoils the call's own answer.
#pragma once

#include <httplib.h>

#include "devserver/FaultPlan.h"

namespace devserver {

class RequestLog;

class FaultInjector {
 public:
  FaultInjector(FaultPlan& plan, RequestLog& log) : plan_(plan), log_(log) {}

  // The server's pre-routing handler: decides the request's fault; closes the connection at
  // once for close-unread.
  httplib::Server::HandlerResponse preRouting(const httplib::Request& req, httplib::Response& res);

  // In the route wrapper, before the call: true when the fault answers in the call's place
  // (res is then the fault's answer).
  static bool replacesCall(const httplib::Request& req, httplib::Response& res);
  // Whether res is the answer a fault gave in the call's place (left as it is, empty or not).
  static bool isFaultAnswer(const httplib::Request& req);
  // After the call: spoils its answer as the request's fault says.
  static void spoilAnswer(const httplib::Request& req, httplib::Response& res);

 private:
  FaultPlan& plan_;
  RequestLog& log_;
};

}  // namespace devserver
