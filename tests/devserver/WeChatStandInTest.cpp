// The WeChat stand-in: the code exchange and the profile call for the codes it accepts, WeChat's
// error answers for everything else, and no credential in the request log.
#include "TestServer.h"

namespace devserver::test {
namespace {

constexpr const char* kAppId = "wx1234567890abcdef";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

class WeChatStandInTest : public TestServer {
 protected:
  void SetUp() override {
    TestServer::SetUp();
    startServer({"--wechat",
                 "--wechat-appid",
                 kAppId,
                 "--wechat-secret",
                 kSecret,
                 "--wechat-code",
                 "CODE-ONE",
                 "--wechat-code",
                 "CODE-TWO",
                 "--wechat-unionid",
                 "oUnion42",
                 "--wechat-openid",
                 "oOpen42",
                 "--wechat-nickname",
                 "小红",
                 "--wechat-headimgurl",
                 "http://127.0.0.1/h.png",
                 "--wechat-city",
                 "",
                 "--wechat-province",
                 ""});
  }

  // As the app calls it: a POST with the parameters in the query and sessionTime in the body.
  Answer call(const std::string& path, const Fields& query) {
    return post(path + "?" + formEncode(query), Fields{{"sessionTime", "1700000000000"}});
  }
  // The defaults are the accepted values, so a test overrides just the part it wants refused. A
  // wrong app id needs the secret passed as well, because it comes last.
  Answer exchange(const std::string& code, const std::string& secret = kSecret, const std::string& appid = kAppId) {
    return call("/sns/oauth2/access_token",
                {{"appid", appid}, {"secret", secret}, {"code", code}, {"grant_type", "authorization_code"}});
  }
};

TEST_F(WeChatStandInTest, AcceptedCodeLeadsToTheProfile) {
  for (const char* code : {"CODE-ONE", "CODE-TWO", "CODE-ONE"}) {
    const auto tokens = exchange(code);
    ASSERT_EQ(tokens.status, 200) << tokens.text;
    ASSERT_TRUE(tokens.body["refresh_token"].is_string());
    ASSERT_TRUE(tokens.body["access_token"].is_string());
    EXPECT_EQ(tokens.body["openid"], "oOpen42");

    const auto profile = call("/sns/userinfo", {{"access_token", tokens.body["access_token"].get<std::string>()},
                                                {"openid", tokens.body["openid"].get<std::string>()}});
    ASSERT_EQ(profile.status, 200) << profile.text;
    EXPECT_EQ(profile.body["nickname"], "小红");
    EXPECT_EQ(profile.body["openid"], "oOpen42");
    EXPECT_EQ(profile.body["unionid"], "oUnion42");
    EXPECT_EQ(profile.body["headimgurl"], "http://127.0.0.1/h.png");
    // An option given as empty text must come back as empty text; a null here would not compare
    // equal.
    EXPECT_EQ(profile.body["city"], "");
    EXPECT_EQ(profile.body["province"], "");
  }
}

TEST_F(WeChatStandInTest, EverythingElseGetsAnErrorWithoutTokens) {
  // The requests are sent while this list is built. Each entry departs from an accepted call in
  // one point; the missing code goes through call() because exchange() puts a code in every
  // request.
  const std::vector<std::pair<const char*, Answer>> refused = {
      {"unknown code", exchange("CODE-THREE")},
      {"wrong secret", exchange("CODE-ONE", "ffffffffffffffffffffffffffffffff")},
      {"wrong app id", exchange("CODE-ONE", kSecret, "wx0000000000000000")},
      {"no code", call("/sns/oauth2/access_token",
                       {{"appid", kAppId}, {"secret", kSecret}, {"grant_type", "authorization_code"}})},
      {"unknown token", call("/sns/userinfo", {{"access_token", "0123"}, {"openid", "oOpen42"}})},
  };
  for (const auto& [what, a] : refused) {
    EXPECT_GE(a.status, 400) << what;
    EXPECT_LT(a.status, 500) << what;
    EXPECT_TRUE(a.body["errcode"].is_number_integer()) << what << ": " << a.text;
    // The app goes on only with a refresh_token or a nickname.
    EXPECT_FALSE(a.body.contains("refresh_token") || a.body.contains("nickname")) << what;
  }
  // A real token for another openid is no good either.
  const auto tokens = exchange("CODE-ONE");
  // Both the token and the openid format are fine here, only the pairing is wrong, and the status
  // must be exactly 401 rather than any 4xx.
  const auto mismatch = call("/sns/userinfo",
                             {{"access_token", tokens.body["access_token"].get<std::string>()}, {"openid", "other"}});
  EXPECT_EQ(mismatch.status, 401);
}

TEST_F(WeChatStandInTest, TheLogNamesFieldsButNoCredential) {
  const auto tokens = exchange("CODE-ONE");
  ASSERT_EQ(tokens.status, 200);
  const std::string access = tokens.body["access_token"];
  const std::string refresh = tokens.body["refresh_token"];
  // The accepted profile call and the refused exchange put a live token and a wrong secret into
  // requests, so the log has had its chance to show them.
  ASSERT_EQ(call("/sns/userinfo", {{"access_token", access}, {"openid", "oOpen42"}}).status, 200);
  ASSERT_EQ(exchange("CODE-TWO", "a-wrong-secret").status, 401);
  server_.stop();

  const std::string log = readFile(log_);
  // Finding the field names proves that the requests were logged; on an empty log the search for
  // credentials below would prove nothing. sessionTime comes from the body, the others from the
  // query.
  for (const char* field : {"appid=", "secret=", "code=", "grant_type=", "access_token=", "sessionTime="}) {
    EXPECT_NE(log.find(field), std::string::npos) << field << " in\n" << log;
  }
  // The refresh token is never sent back in this test, so it could reach the log only from an
  // answer.
  for (const std::string& hidden : {std::string(kSecret), std::string("CODE-ONE"), std::string("CODE-TWO"),
                                    std::string("a-wrong-secret"), access, refresh}) {
    EXPECT_EQ(log.find(hidden), std::string::npos) << hidden << " in\n" << log;
  }
}

TEST_F(TestServer, WithoutTheOptionThereIsNoStandIn) {
  startServer();
  EXPECT_EQ(post("/sns/oauth2/access_token?appid=a&secret=b&code=c&grant_type=authorization_code", "").status, 404);
}

}  // namespace
}  // namespace devserver::test
