// One line per request: time, client address, method, path, status, and the form fields of the
// query and of the body. The values of secrets, authorisation codes and tokens are masked, so
// are the user and password of any address in the path or in any field (before a long value is
// cut), and every text is made printable, so a request can neither leak a credential into the
// log nor break a line of it.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class RequestLog {
 public:
  // An empty path writes to standard error. Throws std::runtime_error when the file cannot be
  // opened.
  explicit RequestLog(const std::string& path);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void request(const httplib::Request& req, const httplib::Response& res);
  // A line of the server's own (start-up, an internal error).
  void note(std::string_view text);

  // The line for a request, without the time.
  static std::string describe(const httplib::Request& req, const httplib::Response& res);
  static bool isSensitive(std::string_view fieldName);

 private:
  void write(const std::string& line);

  std::mutex mutex_;
  std::FILE* out_ = nullptr;
  bool own_ = false;
};

}  // namespace devserver
