/*
 * Builds JSON answers and wraps route handlers so that exceptions end as error answers. The
 * wrapper asks FaultInjector first, then runs the handler, then lets FaultInjector alter the
 * answer, whether it was a success or a refusal. readForm() runs inside a handler and relies on
 * the wrapper to catch what it throws.
 */
#include "devserver/Answers.h"

#include "devserver/ApiError.h"
#include "devserver/FaultInjector.h"
#include "devserver/RequestLog.h"
#include "devserver/Text.h"

namespace devserver {

using nlohmann::json;

void sendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // Texts that reach an answer were checked as UTF-8; replacing keeps a slip from throwing.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json; charset=utf-8");
}

json errorBody(int status, const std::string& message) { return json{{"code", status}, {"msg", message}}; }

httplib::Server::Handler guarded(RequestLog& log, RouteHandler handler, ErrorDecorator decorate) {
  return [&log, handler = std::move(handler), decorate = std::move(decorate)](const httplib::Request& req,
                                                                              httplib::Response& res) {
    auto refuse = [&](int status, const std::string& message) {
      json body = errorBody(status, message);
      if (decorate) decorate(body);
      sendJson(res, status, body);
    };
    if (FaultInjector::replacesCall(req, res)) return;
    try {
      handler(req, res);
    } catch (const ApiError& e) {
      // ApiError is itself a std::exception, so this catch must stand before the general one, or
      // refusals would become 500 answers.
      refuse(e.status(), e.what());
    } catch (const std::exception& e) {
      log.note(std::string("internal error on ") + req.path + ": " + e.what());
      // The client gets a fixed text; the exception's own message goes to the log.
      refuse(500, "internal error");
    } catch (...) {
      log.note("internal error on " + req.path);
      refuse(500, "internal error");
    }
    FaultInjector::spoilAnswer(req, res);
  };
}

Form readForm(const httplib::Request& req) {
  const std::string type = req.get_header_value("Content-Type");
  // A missing type is accepted, and the prefix test lets a suffix such as "; charset=UTF-8"
  // through.
  if (!type.empty() && type.rfind("application/x-www-form-urlencoded", 0) != 0) {
    throw ApiError(415, "expected a URL-encoded form, got " + printable(type, 60));
  }
  return Form::parse(req.body);
}

}  // namespace devserver
