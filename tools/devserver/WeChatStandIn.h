// Stands in for WeChat's public web API, so the WeChat login can run end to end on one machine:
// /sns/oauth2/access_token exchanges an authorisation code for tokens, /sns/userinfo answers the
// profile for an access token. Only the app id, secret and codes it was started with are
// accepted; codes may be used again (the app's tests sign in more than once). Parameters are
// read from the query, as the app sends them; errors answer in WeChat's errcode/errmsg form.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include <httplib.h>

#include "devserver/ServerContext.h"

namespace devserver {

class WeChatStandIn {
 public:
  explicit WeChatStandIn(ServerContext& context) : context_(context) {}

  void install(httplib::Server& server);

 private:
  void exchangeCode(const httplib::Request& req, httplib::Response& res);
  void userInfo(const httplib::Request& req, httplib::Response& res);

  ServerContext& context_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::string> openidByToken_;  // access token -> openid
  std::deque<std::string> tokenOrder_;                          // oldest first, to bound the table
};

}  // namespace devserver
