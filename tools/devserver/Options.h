// The command line of pinyin-devserver.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/FaultPlan.h"

namespace devserver {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The WeChat user that every accepted code stands for.
struct WeChatUser {
  std::string openid = "oDevServerOpenId0000000001";
  std::string unionid = "oDevServerUnionId000000001";
  std::string nickname = "小明";
  std::string headimgurl;
  std::string city = "海淀";
  std::string province = "北京";
};

struct Options {
  std::string host = "127.0.0.1";
  int port = -1;  // 0 picks a free port
  std::string dbPath;
  std::string contentDir;
  std::string logPath;    // empty: standard error
  std::string publicUrl;  // empty: http://HOST:PORT
  std::string appVersion = "1.4";
  std::string versionUrl;       // empty: <public url>/download
  int sendLimitSeconds = 120;   // longest time one content file may take to send
  int receiveLimitSeconds = 5;  // longest time a client may take to send one request

  bool wechat = false;
  std::string wechatAppId;
  std::string wechatSecret;
  std::vector<std::string> wechatCodes;
  WeChatUser wechatUser;

  std::vector<FaultRule> faults;

  bool help = false;
};

// Throws UsageError naming the option at fault.
Options parseOptions(const std::vector<std::string>& args);

std::string usageText();

}  // namespace devserver
