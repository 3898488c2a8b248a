#include "devserver/DevServer.h"

#include <chrono>
#include <stdexcept>

#include "devserver/Answers.h"

namespace devserver {

namespace {

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

// How long a slow or silent client can hold a worker. Each read and each write of a socket is
// bounded, and the idle wait between two requests of a kept-alive connection; a request's
// arrival is bounded as a whole by --receive-limit (BoundedServer), the sending of a content
// file by --send-limit. More workers than the library's default (one per processor) keep the
// calls answered while downloads run.
constexpr int kReadTimeoutSeconds = 5;
constexpr int kWriteTimeoutSeconds = 5;
constexpr int kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 1000;
constexpr std::size_t kWorkers = 32;

std::string hostInUrl(const std::string& host) { return host.find(':') != std::string::npos ? "[" + host + "]" : host; }

}  // namespace

DevServer::DevServer(Options options)
    : context_(std::move(options)),
      faults_(context_.options.faults),
      injector_(faults_, context_.log),
      server_(std::chrono::seconds(context_.options.receiveLimitSeconds), kWorkers, context_.log),
      content_(context_),
      accounts_(context_) {
  installCommon();
  content_.install(server_);
  accounts_.install(server_);
  if (context_.options.wechat) {
    wechat_ = std::make_unique<WeChatStandIn>(context_);
    wechat_->install(server_);
  }
  // Everything else under the API is a call the app does not make by GET.
  server_.Get(R"(/+api/.*)", guarded(context_.log, [](const httplib::Request&, httplib::Response& res) {
                sendJson(res, 405, errorBody(405, "the calls of the app are POST requests"));
              }));
}

void DevServer::installCommon() {
  server_.set_payload_max_length(kMaxBodyBytes);
  server_.set_keep_alive_max_count(kKeepAliveRequests);
  server_.set_keep_alive_timeout(kKeepAliveSeconds);
  server_.set_read_timeout(kReadTimeoutSeconds);
  server_.set_write_timeout(kWriteTimeoutSeconds);
  server_.set_tcp_nodelay(true);
  if (!faults_.empty()) {
    server_.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return injector_.preRouting(req, res); });
  }
  // Answers of the library itself (no route, a body too large, a broken request) in JSON too.
  server_.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty() || FaultInjector::isFaultAnswer(req)) return httplib::Server::HandlerResponse::Unhandled;
        const std::string message = res.status == 404   ? "no such call: " + req.method + " " + req.path
                                    : res.status == 413 ? "request body too large"
                                                        : "request refused";
        sendJson(res, res.status, errorBody(res.status, message));
        return httplib::Server::HandlerResponse::Handled;
      }));
  server_.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    context_.log.note("internal error outside a route");
    sendJson(res, 500, errorBody(500, "internal error"));
  });
  server_.set_logger(
      [this](const httplib::Request& req, const httplib::Response& res) { context_.log.request(req, res); });
}

int DevServer::bind() {
  const std::string& host = context_.options.host;
  const int wanted = context_.options.port;
  if (wanted == 0) {
    port_ = server_.bind_to_any_port(host);
  } else {
    port_ = server_.bind_to_port(host, wanted) ? wanted : -1;
  }
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(wanted));
  }
  server_.widenListenQueue();
  context_.setPublicUrl(context_.options.publicUrl.empty() ? address() : context_.options.publicUrl);
  context_.log.note("packages are named as " + context_.contentUrl("..."));
  return port_;
}

std::string DevServer::address() const {
  return "http://" + hostInUrl(context_.options.host) + ":" + std::to_string(port_);
}

void DevServer::run() { server_.listen_after_bind(); }

void DevServer::stop() { server_.stop(); }

}  // namespace devserver
