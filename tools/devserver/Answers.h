// JSON answers and the wrapper every route handler runs in: a refusal (ApiError) becomes a JSON
// error answer with its 4xx status, anything else a 500 answer and a line in the log. No
// exception leaves a handler. The wrapper is also where a --fault takes the call's place or
// spoils its answer.
#pragma once

#include <functional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/Form.h"

namespace devserver {

class RequestLog;

void sendJson(httplib::Response& res, int status, const nlohmann::json& body);

// {"code": status, "msg": message}
nlohmann::json errorBody(int status, const std::string& message);

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Adds fields to an error answer of one route (the login's answer must stay a LandingAnswer).
using ErrorDecorator = std::function<void(nlohmann::json&)>;

httplib::Server::Handler guarded(RequestLog& log, RouteHandler handler, ErrorDecorator decorate = {});

// The body of a POST as a form; refuses another content type (415) or a malformed form (400).
Form readForm(const httplib::Request& req);

}  // namespace devserver
