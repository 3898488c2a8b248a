// The refusal of a request: an HTTP status of the 4xx kind and a message for the client.
// Route handlers throw it; the handler wrapper turns it into a JSON error answer, so a refused
// request never reaches the database half done.
#pragma once

#include <stdexcept>
#include <string>

namespace devserver {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

inline ApiError badRequest(const std::string& message) { return ApiError(400, message); }
inline ApiError notFound(const std::string& message) { return ApiError(404, message); }

}  // namespace devserver
