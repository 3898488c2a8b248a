// The user and password of an address never reach the server's log, wherever the address comes
// from: a form field, the request path, or the server's own public address.
#include "TestServer.h"
#include "devserver/Text.h"

namespace devserver::test {
namespace {

TEST(CredentialMask, HidesUserAndPasswordOfEveryAddress) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://user:password@host:84/api", "http://***@host:84/api"},
      {"https://token@cdn.example/x.zip?a=b@c", "https://***@cdn.example/x.zip?a=b@c"},
      {"a http://u:p@h and ftp://x:y@z/", "a http://***@h and ftp://***@z/"},
      {"http://u:p@w@h/", "http://***@h/"},
      {"http://host/path@not-a-user", "http://host/path@not-a-user"},
      {"//api/system/userInfo/edit name=a@b", "//api/system/userInfo/edit name=a@b"},
      {"://u:p@h", "://u:p@h"},
      {"http://***@h", "http://***@h"},
      {"", ""},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(maskCredentials(text), masked) << text;
}

class CredentialLogTest : public TestServer {};

TEST_F(CredentialLogTest, NoLineOfTheLogHoldsThem) {
  startServer({"--public-url", "http://deploy:hunter2@127.0.0.1:9", "--fault", "500:/content/http://x:leak3@h/a.zip"});
  ASSERT_EQ(post("/api/system/appUser/add", Fields{{"openId", "1"},
                                                   {"head", "http://alice:leak1@127.0.0.1/head.png"},
                                                   {"name", "A"},
                                                   {"area", "-"},
                                                   {"unionid", "u1"}})
                .status,
            200);
  const Answer story = content("/api/system/story/list/" + courseId(1) + "/1");
  ASSERT_EQ(story.status, 200);
  // The answers carry the public address as it was given; only the log masks it.
  EXPECT_EQ(story.body["data"]["video"].get<std::string>().rfind("http://deploy:hunter2@", 0), 0u);
  auto res = client_->Get("/content/http:%2F%2Fbob:leak2@h/a.zip");
  ASSERT_TRUE(res);
  auto fault = client_->Get("/content/http://x:leak3@h/a.zip");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->status, 500);
  ASSERT_EQ(server_.stop(), 0);
  const std::string log = readFile(log_);
  for (const char* secret : {"hunter2", "leak1", "leak2", "leak3", "alice", "bob"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
  }
  EXPECT_NE(log.find("head=http://***@127.0.0.1/head.png"), std::string::npos) << log;
}

}  // namespace
}  // namespace devserver::test
