/*
 * Turns the command line into a checked Options, or throws UsageError with a message for the user.
 * parseOptions() works in two stages: a loop over the arguments stores each value, then checks
 * that need several options together run on the finished result. Because of that split, options
 * may come in any order. Numbers are checked while they are read, whereas required, empty and
 * conflicting values are found in the second stage. usageText() is the matching help and has to be
 * kept in step by hand.
 */
#include "devserver/Options.h"

#include <fstream>
#include <map>
#include <sstream>

#include "devserver/Text.h"

namespace devserver {

namespace {

// Reads the whole file in binary mode and strips the line ends at its end, since an editor or echo
// often adds one that is not part of the secret. Spaces and inner line breaks stay. A file with
// nothing else in it gives an empty secret, which parseOptions() refuses when --wechat is on.
std::string readSecretFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("--wechat-secret-file: cannot read \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  std::string secret = text.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
  return secret;
}

// decimalValue() takes digits only, so a sign, a space or an empty value is refused here too. 0 is
// allowed, and a negative result is impossible, which lets parseOptions() use -1 for "not given".
int parsePort(const std::string& value) {
  const auto port = decimalValue(value);
  if (!port || *port > 65535) throw UsageError("--port: expected 0 to 65535, got \"" + printable(value) + "\"");
  return static_cast<int>(*port);
}

// Both ends of the range 1 to most are allowed. The bound has to fit an int, or the cast at the
// end could change the value.
int parseSeconds(const std::string& option, const std::string& value, long long most) {
  const auto seconds = decimalValue(value);
  if (!seconds || *seconds < 1 || *seconds > most) {
    throw UsageError(option + ": expected 1 to " + std::to_string(most) + " seconds, got \"" + printable(value) + "\"");
  }
  return static_cast<int>(*seconds);
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  bool wechatDetail = false;
  std::string secretFile;
  // Maps an option to the string it fills, so a plain text option needs only an entry here. The
  // pointers lead to locals of this call and must not outlive it. An option given again overwrites
  // the earlier value, while --wechat-code and --fault add to a list.
  std::map<std::string, std::string*> texts = {
      {"--host", &o.host},
      {"--db", &o.dbPath},
      {"--content", &o.contentDir},
      {"--log", &o.logPath},
      {"--public-url", &o.publicUrl},
      {"--app-version", &o.appVersion},
      {"--version-url", &o.versionUrl},
  };
  // Kept apart from texts because using one of these also sets wechatDetail, which is refused
  // later when --wechat is absent.
  std::map<std::string, std::string*> wechatTexts = {
      {"--wechat-appid", &o.wechatAppId},
      {"--wechat-secret", &o.wechatSecret},
      {"--wechat-secret-file", &secretFile},
      {"--wechat-openid", &o.wechatUser.openid},
      {"--wechat-unionid", &o.wechatUser.unionid},
      {"--wechat-nickname", &o.wechatUser.nickname},
      {"--wechat-headimgurl", &o.wechatUser.headimgurl},
      {"--wechat-city", &o.wechatUser.city},
      {"--wechat-province", &o.wechatUser.province},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    // Call this at most once per option: without an '=' it moves i on to the next argument, so
    // that the loop does not read the value as an option. For "--port 8080" at i = 0 it returns
    // args[1] and leaves i at 1, and the loop goes on at 2.
    auto takeValue = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw UsageError(name + ": needs a value");
      return args[++i];
    };

    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--wechat") {
      if (hasValue) throw UsageError("--wechat takes no value");
      o.wechat = true;
    } else if (name == "--port") {
      o.port = parsePort(takeValue());
    } else if (name == "--wechat-code") {
      const std::string code = takeValue();
      if (code.empty()) throw UsageError("--wechat-code: the code is empty");
      o.wechatCodes.push_back(code);
      wechatDetail = true;
    } else if (name == "--send-limit") {
      o.sendLimitSeconds = parseSeconds(name, takeValue(), 86400);
    } else if (name == "--receive-limit") {
      o.receiveLimitSeconds = parseSeconds(name, takeValue(), 3600);
    } else if (name == "--fault") {
      // parseFaultRule() reports bad syntax as std::invalid_argument, which becomes a UsageError
      // here. A missing value already throws UsageError from takeValue(); that is a runtime_error,
      // so this catch lets it through unchanged.
      try {
        o.faults.push_back(parseFaultRule(takeValue()));
      } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("--fault: ") + e.what());
      }
    } else if (auto t = texts.find(name); t != texts.end()) {
      *t->second = takeValue();
    } else if (auto w = wechatTexts.find(name); w != wechatTexts.end()) {
      *w->second = takeValue();
      wechatDetail = true;
    } else {
      throw UsageError("unknown option \"" + printable(name, 40) + "\"");
    }
  }
  // Help skips the checks below, so "--help" alone works without the required options. An unknown
  // option or a bad number beside it has already thrown in the loop.
  if (o.help) return o;

  if (o.port < 0) throw UsageError("--port is required");
  if (o.dbPath.empty()) throw UsageError("--db is required");
  if (o.contentDir.empty()) throw UsageError("--content is required");
  if (o.host.empty()) throw UsageError("--host: empty");
  if (o.appVersion.empty()) throw UsageError("--app-version: empty");
  if (!o.publicUrl.empty()) {
    if (o.publicUrl.rfind("http://", 0) != 0 && o.publicUrl.rfind("https://", 0) != 0) {
      throw UsageError("--public-url: expected an http:// or https:// address");
    }
    while (o.publicUrl.back() == '/') o.publicUrl.pop_back();
  }

  // Runs after the loop so that the clash is found whichever of the two options came first.
  if (!secretFile.empty()) {
    if (!o.wechatSecret.empty()) throw UsageError("give --wechat-secret or --wechat-secret-file, not both");
    o.wechatSecret = readSecretFile(secretFile);
  }
  // Without this, WeChat settings given without the switch would be ignored silently.
  if (wechatDetail && !o.wechat) throw UsageError("the --wechat-... options need --wechat");
  // These fields are checked only when --wechat is on. The city, the province and the picture
  // address may be empty.
  if (o.wechat) {
    if (o.wechatAppId.empty()) throw UsageError("--wechat needs --wechat-appid");
    if (o.wechatSecret.empty()) throw UsageError("--wechat needs --wechat-secret or --wechat-secret-file");
    if (o.wechatCodes.empty()) throw UsageError("--wechat needs at least one --wechat-code");
    if (!isUserId(o.wechatUser.openid))
      throw UsageError("--wechat-openid: expected 1 to 64 letters, digits, '_' or '-'");
    if (!isUserId(o.wechatUser.unionid))
      throw UsageError("--wechat-unionid: expected 1 to 64 letters, digits, '_' or '-'");
    if (o.wechatUser.nickname.empty()) throw UsageError("--wechat-nickname: empty");
  }
  return o;
}

std::string usageText() {
  return std::string(R"(usage: pinyin-devserver --port PORT --db FILE --content DIR [options]

The development server of the pinyin course: the content and account calls of the app,
SQLite storage, content packages, and an optional stand-in for WeChat's web API.
Not the production server.

  --port PORT            port to listen on; 0 picks a free one
  --db FILE              SQLite database (created when missing)
  --content DIR          folder with course.json and the package files
  --host HOST            address to listen on (default 127.0.0.1)
  --public-url URL       address put in front of /content/... in answers
                         (default http://HOST:PORT)
  --log FILE             request log (default: standard error)
  --app-version TEXT     app version the login answer names (default 1.4)
  --version-url URL      download page the login answer names
                         (default <public url>/download)
  --send-limit SECONDS   longest time one content file may take to send; a
                         slower download is cut off (default 120)
  --receive-limit SECONDS
                         longest time a client may take to send one request,
                         head and body; a slower one is closed (default 5)
  --wechat               also answer /sns/oauth2/access_token and /sns/userinfo
  --wechat-appid ID      app id the code exchange must carry
  --wechat-secret S      app secret the code exchange must carry
  --wechat-secret-file F the same, read from a file
  --wechat-code CODE     an authorisation code to accept (repeatable)
  --wechat-openid, --wechat-unionid, --wechat-nickname, --wechat-headimgurl,
  --wechat-city, --wechat-province
                         the WeChat user the accepted codes stand for
)") + faultSyntaxHelp() +
         R"(
Prints "listening on http://HOST:PORT" when ready; stops on SIGINT or SIGTERM.
)";
}

}  // namespace devserver
