// Malformed or unknown input is refused with a JSON error and a 4xx status, and the database is
// exactly as it was.
#include "TestServer.h"

namespace devserver::test {
namespace {

struct BadCase {
  const char* what;
  std::string path;
  std::string body;  // already encoded
  int status;
  std::string message;  // part of the answer's msg
};

class BadInputTest : public TestServer {
 protected:
  void SetUp() override {
    TestServer::SetUp();
    startServer();
    ASSERT_EQ(login("u1").status, 200);
    ASSERT_EQ(record("u1", 3, 2, 2).status, 200);
  }
};

std::string recordBody(const std::string& unionid, const std::string& key, const std::string& type,
                       const std::string& num, const std::string& mode) {
  return formEncode({{"unionid", unionid}, {"courseId", key}, {"type", type}, {"num", num}, {"mode", mode}});
}

TEST_F(BadInputTest, RefusedRequestsChangeNothing) {
  const std::string key = courseKey(4);
  const std::string rec = "/api/system/studyRecord/add";
  const std::string edit = "//api/system/userInfo/edit";
  const std::string add = "/api/system/appUser/add";
  const std::string loginOk = "openId=1&head=&name=n&area=a&unionid=u1";
  const std::vector<BadCase> cases = {
      {"record without mode", rec, "unionid=u1&courseId=" + key + "&type=0&num=3", 400, "missing field mode"},
      {"record with an extra field", rec, recordBody("u1", key, "0", "3", "1") + "&sessionTime=1", 400,
       "unexpected field sessionTime"},
      {"record given twice a field", rec, recordBody("u1", key, "0", "3", "1") + "&num=2", 400, "given twice"},
      {"stars above 3", rec, recordBody("u1", key, "0", "4", "1"), 400, "num"},
      {"stars negative", rec, recordBody("u1", key, "0", "-1", "1"), 400, "num"},
      {"mode 3", rec, recordBody("u1", key, "0", "1", "3"), 400, "mode"},
      {"type not 0", rec, recordBody("u1", key, "1", "1", "1"), 400, "type"},
      {"course key in capitals", rec, recordBody("u1", "C0FFEE000000000000000000000000004", "0", "1", "1"), 400,
       "courseId"},
      {"course id instead of key", rec, recordBody("u1", courseId(4), "0", "1", "1"), 400, "courseId"},
      {"unknown course key", rec, recordBody("u1", std::string(32, 'f'), "0", "1", "1"), 404, "unknown course key"},
      {"unknown user", rec, recordBody("nobody", key, "0", "1", "2"), 404, "unknown unionid"},
      {"unionid with a quote", rec, recordBody("u1' OR '1'='1", key, "0", "1", "2"), 400, "unionid"},
      {"broken escape", rec, "unionid=u1&courseId=%zz", 400, "percent"},
      {"invalid UTF-8", edit, "unionid=u1&name=%ff%fe&sex=0&grade=0", 400, "UTF-8"},
      {"not a form", rec, "{\"unionid\":\"u1\"}", 400, "missing field"},
      {"empty name", edit, "unionid=u1&name=&sex=0&grade=0", 400, "name"},
      {"name with a newline", edit, "unionid=u1&name=a%0Ab&sex=0&grade=0", 400, "control"},
      {"sex 2", edit, "unionid=u1&name=n&sex=2&grade=0", 400, "sex"},
      {"grade 01", edit, "unionid=u1&name=n&sex=0&grade=01", 400, "grade"},
      {"save for unknown user", edit, "unionid=u9&name=n&sex=0&grade=0", 404, "unknown unionid"},
      {"profile of unknown user", "/api/system/userInfo/queryUserInfo", "unionid=u9", 404, "unknown unionid"},
      {"login without area", add, "openId=1&head=&name=n&unionid=u1", 400, "missing field area"},
      {"login with sessionTime", add, loginOk + "&sessionTime=1", 400, "unexpected field"},
      {"login with empty unionid", add, "openId=1&head=&name=n&area=a&unionid=", 400, "unionid"},
      {"login with a file avatar", add, "openId=1&head=file%3A%2F%2F%2Fetc%2Fpasswd&name=n&area=a&unionid=u1", 400,
       "head"},
      {"content without sessionTime", "/api/system/yinCourse/list", "", 400, "missing field sessionTime"},
      {"content with a word for time", "/api/system/yinCourse/list", "sessionTime=now", 400, "sessionTime"},
      {"unknown course id", "/api/system/letter/list/999", "sessionTime=1", 404, "unknown course id"},
      {"malformed course id", "/api/system/write/list/1%3B2", "sessionTime=1", 400, "course id"},
      {"story type 4", "/api/system/story/list/" + courseId(1) + "/4", "sessionTime=1", 400, "story type"},
      {"content kind 1", "/api/system/vokt/list/" + courseId(1) + "/1", "sessionTime=1", 400, "content kind"},
      {"review of lesson 20", "/api/system/vokt/list/" + courseId(20) + "/2", "sessionTime=1", 404, "no review"},
      {"unknown call", "/api/system/nothing", "sessionTime=1", 404, "no such call"},
  };

  const std::string before = snapshot();
  ASSERT_FALSE(before.empty());
  for (const auto& c : cases) {
    const auto a = post(c.path, c.body);
    EXPECT_EQ(a.status, c.status) << c.what << ": " << a.text;
    ASSERT_TRUE(a.body.is_object()) << c.what << ": not JSON: " << a.text;
    const std::string msg = a.body.value("msg", "");
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

TEST_F(BadInputTest, RefusedLoginStillAnswersTheLandingShape) {
  const auto a = post("/api/system/appUser/add", "openId=1&head=&name=&area=a&unionid=u1");
  EXPECT_EQ(a.status, 400);
  // Code 500 takes the app back to its login screen; the version check still has its object.
  EXPECT_EQ(a.body["code"], 500);
  EXPECT_EQ(a.body["version"]["version"], "1.4");
}

TEST_F(BadInputTest, OtherContentTypesAndMethodsAreRefused) {
  auto json = client_->Post("/api/system/studyRecord/add", "{}", "application/json");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->status, 415);
  auto get = client_->Get("/api/system/yinCourse/list");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);
  auto big = client_->Post("/api/system/studyRecord/add", std::string(100 * 1024, 'a'),
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
}

}  // namespace
}  // namespace devserver::test
