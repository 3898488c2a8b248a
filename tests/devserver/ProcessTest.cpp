// The program as a process: its start-up checks, its one listening line, its clean stop on
// SIGINT and SIGTERM, its request log, and study records that survive SIGKILL.
#include <signal.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "TestServer.h"

namespace devserver::test {
namespace {

// Runs the real server program as a child process and judges it from outside, by its exit status,
// its error output, its log file and the rows left in its database. Tests of a running server go
// through the inherited startServer and server_, while the start-up refusals are run through the
// shell so that stderr lands in a file. Files are read after the process that writes them has
// ended. The folder, database and log belong to one test, but several starts within a test share
// them.
class ProcessTest : public TestServer {};

TEST_F(ProcessTest, StopsCleanlyOnSigtermAndSigint) {
  // Both rounds use the same database, so the second start also shows that the first stop left it
  // fit to open again.
  for (int sig : {SIGTERM, SIGINT}) {
    startServer();
    ASSERT_EQ(login("u1").status, 200);
    ASSERT_TRUE(server_.signal(sig));
    EXPECT_EQ(server_.wait(), 0) << "signal " << sig;
  }
}

TEST_F(ProcessTest, RefusesToStartOnABadCourseNamingTheField) {
  // One way to spoil a good course: change edits the JSON in place, and message is the part of the
  // error output that must name the spoilt field.
  struct Broken {
    const char* what;
    std::function<void(json&)> change;
    std::string message;
  };
  const std::vector<Broken> cases = {
      {"23 lessons", [](json& c) { c["lessons"].erase(23); }, "lessons: expected an array of 24 lessons"},
      {"key in capitals", [](json& c) { c["lessons"][6]["key"] = "487A63AB0D984F90B6906C7C2B3391FB"; },
       "lessons[6].key"},
      {"duplicate key", [](json& c) { c["lessons"][3]["key"] = courseKey(1); }, "lessons[3].key"},
      {"duplicate id", [](json& c) { c["lessons"][9]["id"] = courseId(2); }, "lessons[9].id"},
      {"name with another number", [](json& c) { c["lessons"][6]["name"] = "第8课"; }, "lessons[6].name"},
      {"lesson out of order", [](json& c) { c["lessons"][2]["lesson"] = 4; }, "lessons[2].lesson"},
      {"missing game", [](json& c) { c["lessons"][0].erase("game2"); }, "lessons[0].game2: missing"},
      {"misspelt field", [](json& c) { c["lessons"][0]["reveiw"] = 1; }, "unknown field \"reveiw\""},
      {"two stories", [](json& c) { c["lessons"][1]["stories"].erase(2); }, "lessons[1].stories"},
      {"file not there", [](json& c) { c["lessons"][4]["letter"] = "lesson5/none.zip"; }, "lessons[4].letter"},
      {"file above the folder", [](json& c) { c["lessons"][4]["game1"] = "../devserver.sqlite"; }, "lessons[4].game1"},
      {"absolute file", [](json& c) { c["lessons"][4]["game1"] = "/etc/passwd"; }, "lessons[4].game1"},
      {"writing in lesson 16", [](json& c) { c["lessons"][15]["writing"] = c["lessons"][0]["writing"]; },
       "lessons[15].writing"},
      {"no writing in lesson 15", [](json& c) { c["lessons"][14]["writing"] = json::array(); }, "lessons[14].writing"},
      {"review in lesson 24", [](json& c) { c["lessons"][23]["review"] = c["lessons"][0]["review"]; },
       "lessons[23].review"},
      {"format 2", [](json& c) { c["format"] = 2; }, "format"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so one case's damage does not reach the next. Only course.json is
    // rewritten; the package files from SetUp stay as they were.
    json course = fixtureCourse();
    c.change(course);
    writeFile(content_ / "course.json", course.dump());
    const std::string errors = (temp_.path() / "stderr.txt").string();
    const std::string command = ChildServer::findProgram() + " --port 0 --db " + db_.string() + " --content " +
                                content_.string() + " > /dev/null 2> " + errors;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked with the
    // macros. Here the code may be anything but 0, while the option errors in the next test must
    // give exactly 2.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.what;
    const std::string said = readFile(errors);
    EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
  }
}

TEST_F(ProcessTest, RefusesUnknownOptionsAndWeChatWithoutSecret) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--port 0 --db x --content y --bogus", "unknown option"},
      {"--db x --content y", "--port is required"},
      {"--port 70000 --db x --content y", "--port"},
      {"--port 0 --db x --content y --wechat --wechat-appid a --wechat-code c", "--wechat-secret"},
      {"--port 0 --db x --content y --wechat-code c", "need --wechat"},
      {"--port 0 --db x --content y --receive-limit 0", "--receive-limit: expected 1 to 3600 seconds"},
      {"--port 0 --db x --content y --receive-limit 1.5", "--receive-limit: expected 1 to 3600 seconds"},
  };
  const std::string errors = (temp_.path() / "stderr.txt").string();
  for (const auto& [args, message] : cases) {
    const int status = std::system((ChildServer::findProgram() + " " + args + " > /dev/null 2> " + errors).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
    EXPECT_NE(readFile(errors).find(message), std::string::npos) << args << ": " << readFile(errors);
  }
}

TEST_F(ProcessTest, LogsOneLinePerRequestWithItsFields) {
  startServer();
  ASSERT_EQ(login("u1").status, 200);
  // %0A decodes to a line feed inside courseId. Written raw it would split the entry and make the
  // line count below 4 instead of 3; the log must show it as \x0a.
  ASSERT_EQ(post("/api/system/studyRecord/add", "unionid=u1&courseId=x%0Aforged line&type=0&num=1&mode=1").status, 400);
  ASSERT_EQ(server_.stop(), 0);
  const std::string log = readFile(log_);
  // One line of the server's own at the start (where packages point), then one per request.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  EXPECT_NE(log.find(" devserver: packages are named as " + server_.address() + "/content/..."), std::string::npos)
      << log;
  EXPECT_NE(log.find("POST /api/system/appUser/add 200 openId=12345678 head="), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/system/studyRecord/add 400 unionid=u1 courseId=x\\x0aforged line"), std::string::npos)
      << log;
}

// Records stream in over several connections; the server is killed in the middle. After a
// restart, every record that was acknowledged is there.
TEST_F(ProcessTest, AcknowledgedRecordsSurviveSigkill) {
  startServer();
  ASSERT_EQ(login("u1").status, 200);
  // Guards acknowledged, which the four senders fill while the main thread reads its size. The two
  // atomics are used without it.
  std::mutex mutex;
  std::set<std::int64_t> acknowledged;
  std::atomic<bool> killed{false};
  // Counts the senders still at work, so that the wait below also ends if all of them finish
  // before 300 records are acknowledged.
  std::atomic<int> running{4};
  const int port = server_.port();

  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t) {
    senders.emplace_back([&, t] {
      // Each sender has its own client, so the requests arrive over separate connections and do
      // not queue behind one another in client_.
      httplib::Client client("127.0.0.1", port);
      for (int i = 0; i < 5000 && !killed; ++i) {
        const std::string body = formEncode({{"unionid", "u1"},
                                             {"courseId", courseKey(1 + (i + t) % 24)},
                                             {"type", "0"},
                                             {"num", std::to_string(i % 4)},
                                             {"mode", "1"}});
        auto res = client.Post("/api/system/studyRecord/add", body, "application/x-www-form-urlencoded");
        // A request cut off here may or may not have been stored. Its id is unknown, so it is not
        // counted, and the check at the end goes one way only: acknowledged records must be
        // stored, and extra rows are allowed.
        if (!res) break;  // the server is gone
        if (res->status != 200) continue;
        const auto answer = json::parse(res->body, nullptr, false);
        std::lock_guard lock(mutex);
        acknowledged.insert(answer["data"]["id"].get<std::int64_t>());
      }
      --running;
    });
  }
  // The lock lasts for one pass and is released by the break, so the senders can still record
  // their last answers and finish before they are joined.
  while (true) {
    std::this_thread::yield();
    std::lock_guard lock(mutex);
    if (acknowledged.size() >= 300 || running == 0) break;
  }
  // The result is kept and asserted only after the joins. A failing ASSERT returns at once, and
  // destroying a thread that has not been joined would terminate the whole test program.
  const bool signalled = server_.signal(SIGKILL);
  // Set after the signal, so that the senders are still sending when the kill comes.
  killed = true;
  const int status = server_.wait();
  for (auto& s : senders) s.join();
  ASSERT_TRUE(signalled);
  // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137.
  EXPECT_EQ(status, 128 + SIGKILL);
  ASSERT_GE(acknowledged.size(), 300u) << "the stream ended before the kill";

  startServer();  // the same database
  // Stopped before the file is read, so the rows are those a restarted server leaves behind and no
  // server has the database open.
  ASSERT_EQ(server_.stop(), 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id FROM study_records", -1, &stmt, nullptr), SQLITE_OK);
  std::set<std::int64_t> stored;
  while (sqlite3_step(stmt) == SQLITE_ROW) stored.insert(sqlite3_column_int64(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  std::size_t missing = 0;
  // count is 0 or 1 in a set, so each acknowledged id that is not in the table adds one.
  for (auto id : acknowledged) missing += stored.count(id) == 0;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged records";
}

}  // namespace
}  // namespace devserver::test

namespace devserver::test {
namespace {

// A stop sent right after the listening line, before the server's loop has started, must
// still end the server (it used to be lost, and the server then ran on for ever).
TEST_F(ProcessTest, StopRightAfterStartEndsTheServer) {
  // Repeated because the outcome depends on timing, and a single round could miss the short gap
  // between listening and serving.
  for (int i = 0; i < 20; ++i) {
    startServer();
    ASSERT_EQ(server_.stop(), 0) << "round " << i;
  }
}

}  // namespace
}  // namespace devserver::test
