// The calls that carry user data: the login registration with its landing answer, the profile
// read and save, and the study record of a finished game.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/ServerContext.h"

namespace devserver {

class AccountRoutes {
 public:
  explicit AccountRoutes(ServerContext& context) : context_(context) {}

  void install(httplib::Server& server);

 private:
  void registerUser(const httplib::Request& req, httplib::Response& res);
  void queryProfile(const httplib::Request& req, httplib::Response& res);
  void saveProfile(const httplib::Request& req, httplib::Response& res);
  void addStudyRecord(const httplib::Request& req, httplib::Response& res);

  nlohmann::json versionObject() const;

  ServerContext& context_;
};

}  // namespace devserver
