// Login, the lesson reached, the profile and the study record, as the app sees them.
#include "TestServer.h"

namespace devserver::test {
namespace {

class AccountCallsTest : public TestServer {
 protected:
  void SetUp() override {
    TestServer::SetUp();
    startServer({"--app-version", "1.4", "--version-url", "https://example.org/app"});
  }

  json times(const std::string& unionid) { return login(unionid).body["lastRecord"]["times"]; }
};

TEST_F(AccountCallsTest, LoginAnswersTheLandingShape) {
  const auto first = login("12345678901");
  ASSERT_EQ(first.status, 200) << first.text;
  EXPECT_EQ(first.body["code"], 0) << "a new user is registered";
  EXPECT_EQ(first.body["version"]["version"], "1.4");
  EXPECT_EQ(first.body["version"]["versionUrl"], "https://example.org/app");
  EXPECT_EQ(first.body["lastRecord"]["unionid"], "12345678901");
  EXPECT_EQ(first.body["lastRecord"]["times"], 1);

  const auto again = login("12345678901");
  ASSERT_EQ(again.status, 200);
  EXPECT_EQ(again.body["code"], 1) << "a known user is signed in again";
  EXPECT_EQ(again.body["lastRecord"]["times"], 1);
}

TEST_F(AccountCallsTest, LessonReachedFollowsTheSecondGames) {
  ASSERT_EQ(login("u1").status, 200);
  struct Step {
    int lesson;
    int mode;
    int expected;
  };
  const std::vector<Step> steps = {
      {1, 1, 1},    // a first game opens nothing
      {1, 2, 2},    // the second game opens the next lesson
      {5, 2, 6},    // the highest lesson counts, not a chain of lessons
      {3, 2, 6},    // a lower lesson does not lower it
      {24, 1, 6},   //
      {24, 2, 25},  // everything done
  };
  for (const auto& s : steps) {
    const auto a = record("u1", s.lesson, 2, s.mode);
    ASSERT_EQ(a.status, 200) << a.text;
    EXPECT_EQ(a.body["data"]["lesson"], s.lesson);
    EXPECT_EQ(times("u1"), s.expected) << "after lesson " << s.lesson << " game " << s.mode;
  }
  // Another user's records are theirs alone.
  EXPECT_EQ(times("u2"), 1);
}

TEST_F(AccountCallsTest, StudyRecordIsAcknowledgedAndStored) {
  ASSERT_EQ(login("u1").status, 200);
  const auto a = record("u1", 7, 3, 1);
  ASSERT_EQ(a.status, 200) << a.text;
  EXPECT_EQ(a.body["code"], 200);
  EXPECT_TRUE(a.body["data"]["id"].is_number_integer());
  const std::string rows = snapshot();
  EXPECT_NE(rows.find("|u1|" + courseKey(7) + "|7|0|3|1|"), std::string::npos) << rows;
}

TEST_F(AccountCallsTest, ProfileSaveAndReadKeepAnAwkwardNameWhole) {
  ASSERT_EQ(login("u1", "游客").status, 200);
  const auto fresh = post("/api/system/userInfo/queryUserInfo", Fields{{"unionid", "u1"}});
  ASSERT_EQ(fresh.status, 200) << fresh.text;
  EXPECT_EQ(fresh.body["data"]["name"], "游客");
  EXPECT_EQ(fresh.body["data"]["head"], "http://127.0.0.1/head.png");
  EXPECT_EQ(fresh.body["data"]["gold"], 0);
  EXPECT_TRUE(fresh.body["data"]["sex"].is_null()) << "no sex chosen yet";
  EXPECT_TRUE(fresh.body["data"]["grade"].is_null());

  const std::string name = "小明 & 妹妹 = 🐼+1 %20";
  const auto saved = post("//api/system/userInfo/edit",
                          Fields{{"unionid", "u1"}, {"name", name}, {"sex", "1"}, {"grade", "2"}});
  ASSERT_EQ(saved.status, 200) << saved.text;

  const auto read = post("/api/system/userInfo/queryUserInfo", Fields{{"unionid", "u1"}});
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(read.body["data"]["name"], name);
  EXPECT_EQ(read.body["data"]["sex"], 1);
  EXPECT_EQ(read.body["data"]["grade"], 2);

  // Signing in again does not undo the name the child chose.
  ASSERT_EQ(login("u1", "游客").status, 200);
  EXPECT_EQ(post("/api/system/userInfo/queryUserInfo", Fields{{"unionid", "u1"}}).body["data"]["name"], name);
}

TEST_F(AccountCallsTest, NameFollowsTheLoginUntilTheChildSavesOne) {
  ASSERT_EQ(login("u1", "first").status, 200);
  ASSERT_EQ(login("u1", "second").status, 200);
  EXPECT_EQ(post("/api/system/userInfo/queryUserInfo", Fields{{"unionid", "u1"}}).body["data"]["name"], "second");
}

TEST_F(AccountCallsTest, GoldAddsUpTheBestStarsOfEachGame) {
  ASSERT_EQ(login("u1").status, 200);
  for (const auto& [lesson, stars, mode] :
       std::vector<std::tuple<int, int, int>>{{1, 1, 1},
                                              {1, 3, 1},
                                              {1, 2, 1},  // replays of one game: best is 3
                                              {1, 2, 2},  // the other game of the lesson
                                              {2, 0, 1}}) {
    ASSERT_EQ(record("u1", lesson, stars, mode).status, 200);
  }
  EXPECT_EQ(post("/api/system/userInfo/queryUserInfo", Fields{{"unionid", "u1"}}).body["data"]["gold"], 5);
}

TEST_F(AccountCallsTest, ProfileSaveIsRoutedOnlyWithItsTwoSlashes) {
  ASSERT_EQ(login("u1").status, 200);
  const Fields form = {{"unionid", "u1"}, {"name", "x"}, {"sex", "0"}, {"grade", "0"}};
  EXPECT_EQ(post("/api/system/userInfo/edit", form).status, 404);
  EXPECT_EQ(post("//api/system/userInfo/edit", form).status, 200);
}

}  // namespace
}  // namespace devserver::test
