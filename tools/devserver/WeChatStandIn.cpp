#include "devserver/WeChatStandIn.h"

#include <random>

#include "devserver/Answers.h"
#include "devserver/ApiError.h"
#include "devserver/Text.h"

namespace devserver {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxTokens = 1000;

// WeChat answers its errors as {"errcode": n, "errmsg": text}.
class WeChatError : public std::runtime_error {
 public:
  WeChatError(int status, int code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(code) {}
  int status() const { return status_; }
  int code() const { return code_; }

 private:
  int status_;
  int code_;
};

Form queryOf(const httplib::Request& req) {
  const auto q = req.target.find('?');
  try {
    return Form::parse(q == std::string::npos ? std::string_view{} : std::string_view(req.target).substr(q + 1));
  } catch (const ApiError& e) {
    throw WeChatError(400, 40001, e.what());
  }
}

const std::string& param(const Form& query, std::string_view name, int code) {
  if (!query.has(name)) throw WeChatError(400, code, "missing " + std::string(name));
  return query.get(name);
}

std::string randomToken() {
  static constexpr char hex[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    unsigned value = device();
    for (int k = 0; k < 8; ++k) {
      token += hex[value & 0x0F];
      value >>= 4;
    }
  }
  return token;
}

template <typename Fn>
httplib::Server::Handler wechatHandler(RequestLog& log, Fn fn) {
  return guarded(log, [fn](const httplib::Request& req, httplib::Response& res) {
    try {
      fn(req, res);
    } catch (const WeChatError& e) {
      sendJson(res, e.status(), json{{"errcode", e.code()}, {"errmsg", e.what()}});
    }
  });
}

}  // namespace

void WeChatStandIn::install(httplib::Server& server) {
  auto exchange = wechatHandler(context_.log, [this](const auto& req, auto& res) { exchangeCode(req, res); });
  auto info = wechatHandler(context_.log, [this](const auto& req, auto& res) { userInfo(req, res); });
  // The app posts with the parameters in the query; WeChat itself also takes GET.
  server.Post("/sns/oauth2/access_token", exchange);
  server.Get("/sns/oauth2/access_token", exchange);
  server.Post("/sns/userinfo", info);
  server.Get("/sns/userinfo", info);
}

void WeChatStandIn::exchangeCode(const httplib::Request& req, httplib::Response& res) {
  const Options& o = context_.options;
  const Form query = queryOf(req);
  if (param(query, "appid", 41002) != o.wechatAppId) throw WeChatError(401, 40013, "invalid appid");
  if (!equalsConstantTime(param(query, "secret", 41004), o.wechatSecret)) {
    throw WeChatError(401, 40125, "invalid appsecret");
  }
  if (param(query, "grant_type", 40002) != "authorization_code") throw WeChatError(400, 40002, "invalid grant_type");
  const std::string& code = param(query, "code", 41008);
  bool accepted = false;
  for (const auto& known : o.wechatCodes) accepted = equalsConstantTime(code, known) || accepted;
  if (!accepted) throw WeChatError(403, 40029, "invalid code");

  const std::string access = randomToken();
  {
    std::lock_guard lock(mutex_);
    openidByToken_[access] = o.wechatUser.openid;
    tokenOrder_.push_back(access);
    if (tokenOrder_.size() > kMaxTokens) {
      openidByToken_.erase(tokenOrder_.front());
      tokenOrder_.pop_front();
    }
  }
  sendJson(res, 200,
           json{{"access_token", access},
                {"expires_in", 7200},
                {"refresh_token", randomToken()},
                {"openid", o.wechatUser.openid},
                {"scope", "snsapi_userinfo"},
                {"unionid", o.wechatUser.unionid}});
}

void WeChatStandIn::userInfo(const httplib::Request& req, httplib::Response& res) {
  const WeChatUser& user = context_.options.wechatUser;
  const Form query = queryOf(req);
  const std::string& token = param(query, "access_token", 41001);
  const std::string& openid = param(query, "openid", 41009);
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    const auto found = openidByToken_.find(token);
    known = found != openidByToken_.end() && found->second == openid;
  }
  if (!known) throw WeChatError(401, 40001, "invalid credential, access_token is invalid or not latest");
  sendJson(res, 200,
           json{{"openid", user.openid},
                {"nickname", user.nickname},
                {"sex", 0},
                {"province", user.province},
                {"city", user.city},
                {"country", "CN"},
                {"headimgurl", user.headimgurl},
                {"privilege", json::array()},
                {"unionid", user.unionid}});
}

}  // namespace devserver
