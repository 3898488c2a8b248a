// --fault: each kind spoils the chosen call or package file as it says, only the occurrence it
// names, and leaves the call done or undone as its kind says.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestServer.h"

namespace devserver::test {
namespace {

const std::string kCourseList = "/api/system/yinCourse/list";

// One GET over a plain socket, read to the end of the stream: what a client receives when the
// server stops short of what it stated.
std::string rawGet(int port, const std::string& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string received;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return received;
}

class FaultTest : public TestServer {
 protected:
  Answer courseList() { return content(kCourseList); }
  std::size_t recordCount() const {
    const std::string rows = snapshot();
    return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n')) - 1;  // one user row
  }
};

struct KindCase {
  std::string rule;
  int status;  // 0: no answer at all
  std::function<bool(const Answer&)> body;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.rule; }

const std::vector<KindCase> kKinds = {
    {"500", 500,
     [](const Answer& a) {
       return a.body == json{{"code", 500}, {"msg", "fault injected"}};
     }},
    {"500-empty", 500, [](const Answer& a) { return a.text.empty(); }},
    {"close-unread", 0, nullptr},
    {"close", 0, nullptr},
    {"empty", 200, [](const Answer& a) { return a.text.empty(); }},
    {"not-json", 200, [](const Answer& a) { return !a.text.empty() && a.body.is_discarded(); }},
    {"shape", 200, [](const Answer& a) { return a.body.is_array() && a.body[0]["rows"].size() == 24; }},
    {"shape=array", 200, [](const Answer& a) { return a.body.is_array() && a.body.size() == 1; }},
    {"shape=null", 200, [](const Answer& a) { return a.text == "null"; }},
    {"shape=hollow", 200,
     [](const Answer& a) {
       return a.body == json{{"code", 200}, {"total", 24}};
     }},
    {"deep=3", 200,
     [](const Answer& a) {
       return a.body["code"] == json::parse("[[[]]]") && a.body["rows"][23]["name"] == json::parse("[[[]]]");
     }},
    {"deep", 200, [](const Answer& a) { return a.text.rfind("{\"code\":" + std::string(50000, '['), 0) == 0; }},
    {"delay=50", 200, [](const Answer& a) { return a.body["rows"].size() == 24; }},
};

class FaultKindTest : public FaultTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FaultKindTest, SpoilsTheAnswerOfTheCall) {
  const KindCase& c = GetParam();
  startServer({"--fault", c.rule + ":" + kCourseList});
  const Answer a = courseList();
  EXPECT_EQ(a.status, c.status);
  if (c.body) {
    EXPECT_TRUE(c.body(a)) << a.text.substr(0, 200);
  }
  // The next request is served as usual: a fault without @N spoils every one, so this one too.
  EXPECT_EQ(courseList().status, c.status);
  ASSERT_EQ(server_.stop(), 0);
  EXPECT_NE(readFile(log_).find("devserver: fault " + c.rule + ":" + kCourseList + " on POST " + kCourseList),
            std::string::npos);
}

// Each case is named by its kind, "-" and "=" written as "_".
std::string kindName(const ::testing::TestParamInfo<KindCase>& param) {
  std::string name = param.param.rule;
  for (char& ch : name)
    if (ch == '-' || ch == '=') ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachKind, FaultKindTest, ::testing::ValuesIn(kKinds), kindName);

TEST_F(FaultTest, OnlyTheNamedOccurrenceOfAPathOrPrefixGoesWrong) {
  startServer({"--fault", "500:/api/system/story/list/*@2", "--fault=empty:" + kCourseList + "@3"});
  const std::string story = "/api/system/story/list/" + courseId(7) + "/";
  EXPECT_EQ(content(story + "1").status, 200);
  EXPECT_EQ(content(story + "2").status, 500);  // the prefix counts every story request
  EXPECT_EQ(content(story + "3").status, 200);
  EXPECT_EQ(content(story + "2").status, 200);
  for (int n = 1; n <= 4; ++n) {
    const Answer a = courseList();
    EXPECT_EQ(a.text.empty(), n == 3) << "course list " << n;
  }
}

TEST_F(FaultTest, RefusingKindsLeaveTheCallUndoneTheOthersDoItFirst) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"500", 0}, {"500-empty", 0}, {"close-unread", 0}, {"close", 1}, {"empty", 1}, {"truncate", 1}, {"shape=null", 1},
  };
  for (const auto& [kind, stored] : cases) {
    startServer({"--fault", kind + ":/api/system/studyRecord/add@1"});
    ASSERT_EQ(login("u1").status, 200);
    const std::size_t before = recordCount();
    record("u1", 3, 2, 1);
    EXPECT_EQ(recordCount() - before, stored) << kind;
    ASSERT_EQ(record("u1", 3, 2, 2).status, 200) << kind;  // the second one is not spoilt
    EXPECT_EQ(recordCount() - before, stored + 1) << kind;
    ASSERT_EQ(server_.stop(), 0);
  }
}

TEST_F(FaultTest, ATruncatedPackageStatesItsLengthAndStopsShort) {
  const std::string file = packageFile(4, "game1");
  const std::string bytes = packageBytes(4, "game1");
  startServer({"--fault", "truncate=7:/content/" + file + "@1", "--fault", "truncate:/content/" + file + "@2"});
  for (std::size_t sent : {std::size_t{7}, bytes.size() / 2}) {
    const std::string received = rawGet(server_.port(), "/content/" + file);
    const auto headEnd = received.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << received;
    EXPECT_NE(received.find("Content-Length: " + std::to_string(bytes.size())), std::string::npos) << received;
    EXPECT_EQ(received.substr(headEnd + 4), bytes.substr(0, sent));
  }
  const std::string whole = rawGet(server_.port(), "/content/" + file);
  EXPECT_EQ(whole.substr(whole.find("\r\n\r\n") + 4), bytes);
}

TEST_F(FaultTest, PackageFilesTakeTheAnswerFaultsToo) {
  const std::string path = "/content/" + packageFile(9, "story2");
  startServer(
      {"--fault", "500-empty:" + path + "@1", "--fault", "close:" + path + "@2", "--fault", "not-json:" + path + "@3"});
  auto first = client_->Get(path.c_str());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 500);
  EXPECT_TRUE(first->body.empty());
  EXPECT_FALSE(client_->Get(path.c_str()));
  auto third = client_->Get(path.c_str());
  ASSERT_TRUE(third);
  EXPECT_NE(third->body, packageBytes(9, "story2"));
  auto fourth = client_->Get(path.c_str());
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->body, packageBytes(9, "story2"));
}

TEST_F(FaultTest, ABadRuleStopsTheStartNamingWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"500", "expected KIND:PATH"},
      {"boom:/api/system/yinCourse/list", "unknown fault kind \"boom\""},
      {"500:api/system/yinCourse/list", "the path must start with '/'"},
      {"500:/api/system/yinCourse/list@0", "occurrence: counted from 1"},
      {"500:/api/system/yinCourse/list@x", "occurrence: expected a whole number"},
      {"delay:/api/system/yinCourse/list", "delay needs its milliseconds"},
      {"close=3:/api/system/yinCourse/list", "close takes no value"},
      {"shape=list:/api/system/yinCourse/list", "shape: expected array, null or hollow"},
      {"deep=0:/api/system/yinCourse/list", "deep: at least 1 level"},
  };
  const std::string errors = (temp_.path() / "stderr.txt").string();
  for (const auto& [rule, message] : cases) {
    const std::string command = ChildServer::findProgram() + " --port 0 --db x --content y --fault '" + rule +
                                "' > /dev/null 2> " + errors;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << rule;
    EXPECT_NE(readFile(errors).find("--fault: " + message), std::string::npos) << rule << ": " << readFile(errors);
  }
}

}  // namespace
}  // namespace devserver::test
