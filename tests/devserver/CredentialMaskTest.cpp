// The user and password of an address never reach the server's log, wherever the address comes
// from: any form field, the request path, or the server's own public address; also when the
// password holds a space or the value is longer than the log shows.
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

// A value is one address (a space can be part of a password typed by hand); a line of several
// fields ends an address at a space, so one field's address does not swallow the next field.
TEST(CredentialMask, ASpaceEndsAnAddressOnlyInALine) {
  struct Case {
    std::string text;
    std::string inValue;
    std::string inLine;
  };
  const std::vector<Case> cases = {
      {"http://user:pa ss@host/x", "http://***@host/x", "http://user:pa ss@host/x"},
      {"http://us er:pass@host", "http://***@host", "http://us er:pass@host"},
      {"head=http://h/a name=a@b", "head=http://h/a name=a@b", "head=http://h/a name=a@b"},
      {"head=http://h name=a@b", "head=http://***@b", "head=http://h name=a@b"},
      {"head=http://u:p@h name=a@b", "head=http://***@b", "head=http://***@h name=a@b"},
      {"\"http://u:p\"@h", "\"http://u:p\"@h", "\"http://u:p\"@h"},
      {"http://u:p\tq@h/", "http://***@h/", "http://u:p\tq@h/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(maskCredentials(c.text), c.inValue) << c.text;
    EXPECT_EQ(maskCredentials(c.text, AddressEnd::InLine), c.inLine) << c.text;
  }
}

// printable() masks before it cuts: a cut that drops the '@' keeps none of the password.
TEST(CredentialMask, PrintableMasksBeforeItCuts) {
  const std::string password(100, 'q');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://user:" + password + "@host/x", "http://***@host/x"},
      {"https://" + password + "@cdn.example/" + std::string(70, 'p'),
       "https://***@cdn.example/" + std::string(40, 'p') + "..."},
      {"http://user:pa ss@host/x", "http://***@host/x"},
      {"http://user:pa\tss@host/x", "http://***@host/x"},
      {"http://host\nname=a@b", "http://***@b"},
      {std::string(60, '.') + "http://u:" + password + "@h", std::string(60, '.') + "http..."},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(printable(text, 64), shown) << text;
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
  // Not a secret-named field, a password longer than the log shows, a space in a password.
  const std::string longPassword = "long" + std::string(90, 'Q');
  post("/api/system/appUser/add", Fields{{"openId", "1"},
                                         {"head", "http://user:pa ss6@127.0.0.1/x"},
                                         {"name", "http://carol:leak4@h/"},
                                         {"area", "https://dave:" + longPassword + "@cdn.example/a.png"},
                                         {"unionid", "u2"}});
  post("/api/system/appUser/add?note=http://zorro:le%20ak7@h/x", Fields{{"openId", "1"}});
  auto res = client_->Get("/content/http:%2F%2Fbob:leak2@h/a.zip");
  ASSERT_TRUE(res);
  auto fault = client_->Get("/content/http://x:leak3@h/a.zip");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->status, 500);
  ASSERT_EQ(server_.stop(), 0);
  const std::string log = readFile(log_);
  for (const char* secret : {"hunter2", "leak1", "leak2", "leak3", "leak4", "ss6", "ak7", "alice", "bob", "carol",
                             "dave", "zorro", "QQQQ"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
  }
  for (const char* shown : {"head=http://***@127.0.0.1/head.png", "head=http://***@127.0.0.1/x", "name=http://***@h/",
                            "area=https://***@cdn.example/a.png", "note=http://***@h/x"}) {
    EXPECT_NE(log.find(shown), std::string::npos) << shown << " not in\n" << log;
  }
}

}  // namespace
}  // namespace devserver::test
