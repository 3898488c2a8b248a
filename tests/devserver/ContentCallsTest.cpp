// The content calls answer the list and item shapes the app reads, with package addresses that
// lead back to this server and to the right file of the right lesson.
#include "TestServer.h"

namespace devserver::test {
namespace {

class ContentCallsTest : public TestServer {
 protected:
  void SetUp() override {
    TestServer::SetUp();
    startServer();
  }

  // The address must point at this server's /content/ and serve the named package.
  void expectPackage(const json& url, int lesson, const std::string& step) {
    ASSERT_TRUE(url.is_string()) << url;
    const std::string prefix = server_.address() + "/content/";
    const std::string text = url.get<std::string>();
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    auto res = client_->Get(text.substr(server_.address().size()).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, packageBytes(lesson, step)) << text;
  }
};

TEST_F(ContentCallsTest, CourseListNamesEveryLessonWithItsIdAndNumber) {
  const auto a = content("/api/system/yinCourse/list");
  ASSERT_EQ(a.status, 200) << a.text;
  EXPECT_EQ(a.body["total"], 24);
  ASSERT_EQ(a.body["rows"].size(), 24u);
  for (int n = 1; n <= 24; ++n) {
    const json& row = a.body["rows"][static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(row["id"], courseId(n));
    EXPECT_EQ(row["name"], "第" + std::to_string(n) + "课");
    // Nothing that would make the row read as a letter or writing row as well.
    EXPECT_FALSE(row.contains("letterVideo") || row.contains("writeVideo")) << row;
  }
}

TEST_F(ContentCallsTest, StoryOfEachTypeIsAnItemWithVideoAndNoFile) {
  for (int type = 1; type <= 3; ++type) {
    const auto a = content("/api/system/story/list/" + courseId(7) + "/" + std::to_string(type));
    ASSERT_EQ(a.status, 200) << a.text;
    EXPECT_TRUE(a.body["msg"].is_string() && !a.body["msg"].get<std::string>().empty());
    const json& data = a.body["data"];
    EXPECT_EQ(data["courseName"], "第7课");
    EXPECT_FALSE(data.contains("file")) << "a file would turn the story into a package item";
    expectPackage(data["video"], 7, "story" + std::to_string(type));
  }
}

TEST_F(ContentCallsTest, LetterListHasOneLetterRowWithoutName) {
  const auto a = content("/api/system/letter/list/" + courseId(12));
  ASSERT_EQ(a.status, 200) << a.text;
  EXPECT_EQ(a.body["total"], 1);
  ASSERT_EQ(a.body["rows"].size(), 1u);
  const json& row = a.body["rows"][0];
  EXPECT_FALSE(row.contains("name")) << "a name would add a course row";
  EXPECT_TRUE(row["letterName"].is_string());
  expectPackage(row["letterVideo"], 12, "letter");
}

TEST_F(ContentCallsTest, WritingListGivesEveryPackageInOrder) {
  for (int lesson : {1, 2, 3, 15}) {
    const auto a = content("/api/system/write/list/" + courseId(lesson));
    ASSERT_EQ(a.status, 200) << a.text;
    ASSERT_EQ(a.body["total"], writingCount(lesson));
    ASSERT_EQ(a.body["rows"].size(), static_cast<std::size_t>(writingCount(lesson)));
    for (int w = 1; w <= writingCount(lesson); ++w) {
      const json& row = a.body["rows"][static_cast<std::size_t>(w - 1)];
      EXPECT_FALSE(row.contains("name"));
      EXPECT_TRUE(row["courseName"].is_string());
      expectPackage(row["writeVideo"], lesson, "write" + std::to_string(w));
    }
  }
  // From lesson 16 on there is no writing: an empty list, which the app takes as nothing.
  const auto none = content("/api/system/write/list/" + courseId(16));
  ASSERT_EQ(none.status, 200);
  EXPECT_EQ(none.body["total"], 0);
  EXPECT_TRUE(none.body["rows"].empty());
}

TEST_F(ContentCallsTest, EachContentKindGivesItsPackageAsFile) {
  const std::vector<std::pair<int, std::string>> kinds = {{2, "review"}, {3, "game1"}, {4, "game2"}};
  for (int lesson : {1, 15, 24}) {
    for (const auto& [kind, step] : kinds) {
      const auto a = content("/api/system/vokt/list/" + courseId(lesson) + "/" + std::to_string(kind));
      if (kind == 2 && lesson > 15) {
        EXPECT_EQ(a.status, 404) << "lesson " << lesson << " has no review";
        continue;
      }
      ASSERT_EQ(a.status, 200) << a.text;
      EXPECT_TRUE(a.body["msg"].is_string());
      expectPackage(a.body["data"]["file"], lesson, step);
    }
  }
}

TEST_F(ContentCallsTest, PackagesComeWithTheirLengthForGetAndHead) {
  const std::string path = "/content/" + packageFile(5, "game2");
  const std::string bytes = packageBytes(5, "game2");
  auto get = client_->Get(path.c_str());
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 200);
  EXPECT_EQ(get->get_header_value("Content-Length"), std::to_string(bytes.size()));
  EXPECT_EQ(get->get_header_value("Content-Type"), "application/zip");
  auto head = client_->Head(path.c_str());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bytes.size()));
  EXPECT_TRUE(head->body.empty());
}

TEST_F(ContentCallsTest, PathsOutsideTheContentFolderAreRefused) {
  writeFile(temp_.path() / "secret.txt", "outside");
  writeFile(temp_.path() / "elsewhere" / "secret.txt", "outside");
  std::filesystem::create_directory_symlink(temp_.path() / "elsewhere", content_ / "linkdir");
  std::filesystem::create_symlink(temp_.path() / "secret.txt", content_ / "link.zip");
  // A link that stays inside the folder is an ordinary file of it.
  std::filesystem::create_symlink(content_ / packageFile(1, "letter"), content_ / "inside.zip");

  const std::vector<std::string> refused = {
      "/content/../secret.txt",
      "/content/%2e%2e/secret.txt",
      "/content/%2E%2E%2Fsecret.txt",
      "/content/lesson1/..%2f..%2fsecret.txt",
      "/content/lesson1/%2e%2e/%2e%2e/secret.txt",
      "/content/%2fetc%2fpasswd",
      "/content//etc/passwd",
      "/content/linkdir/secret.txt",
      "/content/link.zip",
      "/content/lesson1%5c..%5c..%5csecret.txt",
      "/content/lesson1/letter.zip%00.png",
      "/content/.",
      "/content/",
  };
  for (const auto& path : refused) {
    auto res = client_->Get(path.c_str());
    ASSERT_TRUE(res) << path;
    EXPECT_GE(res->status, 400) << path;
    EXPECT_LT(res->status, 500) << path;
    EXPECT_EQ(res->body.find("outside"), std::string::npos) << path;
  }
  auto inside = client_->Get("/content/inside.zip");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->status, 200);
  EXPECT_EQ(inside->body, packageBytes(1, "letter"));
}

}  // namespace
}  // namespace devserver::test
