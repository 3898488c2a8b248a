#include "devserver/FaultInjector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/Answers.h"
#include "devserver/RequestLog.h"

namespace devserver {

using nlohmann::json;

namespace {

constexpr std::size_t kDefaultDeepLevels = 50000;

// The fault decided for the request this thread is serving. cpp-httplib serves a request on one
// thread from its head to its answer, so the decision can wait here for the route wrapper.
struct Pending {
  const httplib::Request* request = nullptr;
  std::optional<FaultRule> rule;
  bool answered = false;  // the fault's answer stands in the call's place
};
thread_local Pending pending;

const FaultRule* ruleFor(const httplib::Request& req) {
  return pending.request == &req && pending.rule && !pending.answered ? &*pending.rule : nullptr;
}

int portOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// cpp-httplib does not hand its socket to a handler; the request's two ports find it among the
// process's descriptors.
int socketOf(const httplib::Request& req) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (...) {
      continue;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    if (portOf(local) == req.local_port && portOf(peer) == req.remote_port) return fd;
  }
  return -1;
}

// Both directions shut: the client reads the end of the stream, and cpp-httplib's own answer
// fails to go out, which ends the connection.
void hangUp(const httplib::Request& req) {
  const int fd = socketOf(req);
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
}

json answerOf(const httplib::Response& res) {
  if (res.content_provider_) return nullptr;  // a file
  json answer = json::parse(res.body, nullptr, false);
  return answer.is_discarded() ? json(nullptr) : answer;
}

json wrongShape(ShapeForm form, const json& answer) {
  switch (form) {
    case ShapeForm::Array:
      return json::array({answer});
    case ShapeForm::Null:
      return nullptr;
    case ShapeForm::Hollow: {
      if (!answer.is_object()) return json::object();
      json hollow = json::object();
      for (const auto& [key, value] : answer.items()) {
        if (!value.is_object() && !value.is_array()) hollow[key] = value;
      }
      return hollow;
    }
  }
  return nullptr;
}

// Written by hand: building the value as JSON and dumping it would recurse once per level.
std::string deepText(const json& answer, std::size_t levels) {
  static const std::string kMark =
      "\x01"
      "deep"
      "\x01";
  json marked = answer;
  std::vector<json*> todo{&marked};
  while (!todo.empty()) {
    json* value = todo.back();
    todo.pop_back();
    if (value->is_structured()) {
      for (auto& child : *value) todo.push_back(&child);
    } else {
      *value = kMark;
    }
  }
  const std::string nested = std::string(levels, '[') + std::string(levels, ']');
  const std::string quotedMark = json(kMark).dump();
  std::string text = marked.dump();
  std::string out;
  for (std::size_t from = 0;;) {
    const auto at = text.find(quotedMark, from);
    out.append(text, from, at == std::string::npos ? std::string::npos : at - from);
    if (at == std::string::npos) break;
    out += nested;
    from = at + quotedMark.size();
  }
  return out;
}

void truncate(httplib::Response& res, std::optional<std::size_t> amount) {
  const std::string type = res.get_header_value("Content-Type");
  httplib::ContentProvider whole;
  std::size_t length = 0;
  if (res.content_provider_) {
    whole = res.content_provider_;
    length = res.content_length_;
  } else {
    auto body = std::make_shared<std::string>(std::move(res.body));
    length = body->size();
    whole = [body](std::size_t offset, std::size_t size, httplib::DataSink& sink) {
      return sink.write(body->data() + offset, std::min(size, body->size() - offset));
    };
  }
  const std::size_t sent = std::min(amount.value_or(length / 2), length == 0 ? 0 : length - 1);
  // The part goes out through the call's own provider; at `sent` bytes the provider gives up,
  // and cpp-httplib closes the connection short of the stated length.
  res.body.clear();
  res.headers.erase("Content-Type");
  res.set_content_provider(
      length, type.empty() ? "application/octet-stream" : type,
      [whole, sent](std::size_t offset, std::size_t size, httplib::DataSink& sink) {
        if (offset >= sent) return false;
        httplib::DataSink part;
        std::size_t room = sent - offset;
        part.write = [&](const char* data, std::size_t n) {
          const std::size_t take = std::min(n, room);
          room -= take;
          return sink.write(data, take);
        };
        part.is_writable = sink.is_writable;
        part.done = [] {};
        return whole(offset, std::min(size, sent - offset), part);
      },
      res.content_provider_resource_releaser_);
}

}  // namespace

httplib::Server::HandlerResponse FaultInjector::preRouting(const httplib::Request& req, httplib::Response&) {
  pending = Pending{&req, plan_.decide(req.path)};
  if (!pending.rule) return httplib::Server::HandlerResponse::Unhandled;
  log_.note("fault " + pending.rule->text + " on " + req.method + " " + req.path);
  if (pending.rule->kind != FaultKind::CloseUnread) return httplib::Server::HandlerResponse::Unhandled;
  hangUp(req);
  pending = Pending{};
  return httplib::Server::HandlerResponse::Handled;
}

bool FaultInjector::replacesCall(const httplib::Request& req, httplib::Response& res) {
  const FaultRule* rule = ruleFor(req);
  if (rule == nullptr || handlesCall(rule->kind)) return false;
  if (rule->kind == FaultKind::Error500) {
    sendJson(res, 500, errorBody(500, "fault injected"));
  } else {
    res.status = 500;
    res.set_content("", "application/json; charset=utf-8");
  }
  pending.answered = true;
  return true;
}

bool FaultInjector::isFaultAnswer(const httplib::Request& req) { return pending.request == &req && pending.answered; }

void FaultInjector::spoilAnswer(const httplib::Request& req, httplib::Response& res) {
  const FaultRule* found = ruleFor(req);
  if (found == nullptr) return;
  const FaultRule rule = *found;
  pending = Pending{};
  const auto plain = [&](const std::string& body, const char* type) {
    res.content_provider_ = nullptr;
    res.content_length_ = 0;
    res.status = 200;
    res.set_content(body, type);
  };
  switch (rule.kind) {
    case FaultKind::Close:
      hangUp(req);
      break;
    case FaultKind::Empty:
      plain("", "application/json; charset=utf-8");
      break;
    case FaultKind::NotJson:
      plain("<html><body>502 Bad Gateway</body></html>", "text/html");
      break;
    case FaultKind::Shape:
      plain(wrongShape(rule.shape, answerOf(res)).dump(), "application/json; charset=utf-8");
      break;
    case FaultKind::Deep:
      plain(deepText(answerOf(res), rule.amount.value_or(kDefaultDeepLevels)), "application/json; charset=utf-8");
      break;
    case FaultKind::Truncate:
      truncate(res, rule.amount);
      break;
    case FaultKind::Delay:
      std::this_thread::sleep_for(std::chrono::milliseconds(rule.amount.value_or(0)));
      break;
    case FaultKind::Error500:
    case FaultKind::Error500Empty:
    case FaultKind::CloseUnread:
      break;
  }
}

}  // namespace devserver
