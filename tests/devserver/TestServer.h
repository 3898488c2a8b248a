// Test fixture of the development server: writes a small course into a fresh temporary folder,
// starts the real pinyin-devserver on a free loopback port with a fresh database, and talks to
// it over HTTP. Also reads the database file directly, to show what a request changed.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/ChildServer.h"

namespace devserver::test {

using nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Builds a course of 24 lessons on disk, runs the server on it as a child process, and lets tests
// post forms and read the stored rows. The same small functions give the ids, keys and file names
// to both the JSON and the files on disk, so the two agree as long as both go through them. SetUp
// only writes the content; a test must call startServer before it posts, since that call creates
// the client. A test may change the course or add options before starting.
inline std::string courseId(int lesson) { return std::to_string(100 + lesson); }
// Gives 32 lower-case hex digits: c0ffee, 24 zeros and the lesson in two digits, so lesson 7 ends
// in 07. The length holds for lessons up to 99.
inline std::string courseKey(int lesson) {
  char text[40];
  std::snprintf(text, sizeof text, "c0ffee%024d%02d", 0, lesson);
  return text;
}
// Each step has its own file whose bytes name it, so a test can see which one it got.
inline std::string packageFile(int lesson, const std::string& step) {
  return "lesson" + std::to_string(lesson) + "/" + step + ".zip";
}
inline std::string packageBytes(int lesson, const std::string& step) {
  return "package " + step + " of lesson " + std::to_string(lesson);
}
// Lessons 1, 2 and 3 have 2, 3 and 1 writing files, and the pattern repeats up to lesson 15. Both
// the JSON and the files on disk take their count from here.
inline int writingCount(int lesson) { return lesson <= 15 ? 1 + lesson % 3 : 0; }

inline std::string formEncode(const Fields& fields) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    // Compares addresses, not text, so the equals sign follows the name even when name and value
    // are the same.
    for (const std::string* part : {&name, &value}) {
      // Must be unsigned: bytes of UTF-8 text above 127 would otherwise be negative, which isalnum
      // does not allow and which would index hex out of range. Byte E5 gives hex[14] and hex[5],
      // so %E5.
      for (unsigned char c : *part) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
          out += static_cast<char>(c);
        } else {
          out += '%';
          out += hex[c >> 4];
          out += hex[c & 15];
        }
      }
      if (part == &name) out += '=';
    }
  }
  return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream is closed at the end of this statement, so the bytes are written out before
  // a server or a test reads the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The course.json of the fixture, as JSON, for tests to break on purpose.
inline json fixtureCourse() {
  json lessons = json::array();
  for (int n = 1; n <= 24; ++n) {
    json writing = json::array();
    for (int w = 1; w <= writingCount(n); ++w) writing.push_back(packageFile(n, "write" + std::to_string(w)));
    // The library turns a braced list of name and value pairs into an object, and the three plain
    // strings of stories into an array.
    lessons.push_back(json{{"lesson", n},
                           {"id", courseId(n)},
                           {"name", "第" + std::to_string(n) + "课"},
                           {"key", courseKey(n)},
                           {"stories", {packageFile(n, "story1"), packageFile(n, "story2"), packageFile(n, "story3")}},
                           {"letter", packageFile(n, "letter")},
                           {"writing", writing},
                           {"review", n <= 15 ? json(packageFile(n, "review")) : json(nullptr)},
                           {"game1", packageFile(n, "game1")},
                           {"game2", packageFile(n, "game2")}});
  }
  return json{{"format", 1}, {"lessons", lessons}};
}

// A fresh folder under the system's temporary directory, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // Taking the error code keeps remove_all from throwing on file system errors, which in a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes the package files of every lesson and the course.json given.
inline void writeContent(const std::filesystem::path& dir, const json& course) {
  // Must follow the same rules as fixtureCourse: a review up to lesson 15 and writingCount writing
  // files. The files do not depend on the course passed in, so a changed JSON can name one that is
  // not there.
  for (int n = 1; n <= 24; ++n) {
    std::vector<std::string> steps = {"story1", "story2", "story3", "letter", "game1", "game2"};
    if (n <= 15) steps.push_back("review");
    for (int w = 1; w <= writingCount(n); ++w) steps.push_back("write" + std::to_string(w));
    for (const auto& step : steps) writeFile(dir / packageFile(n, step), packageBytes(n, step));
  }
  writeFile(dir / "course.json", course.dump(1));
}

// status stays 0 when no HTTP answer came. body is a discarded JSON value when the answer was not
// JSON, and text still holds the raw bytes.
struct Answer {
  int status = 0;
  json body;
  std::string text;
};

class TestServer : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = temp_.path() / "content";
    db_ = temp_.path() / "devserver.sqlite";
    log_ = temp_.path() / "requests.log";
    writeContent(content_, fixtureCourse());
  }

  std::vector<std::string> baseArgs() const {
    return {"--port", "0", "--db", db_.string(), "--content", content_.string(), "--log", log_.string()};
  }

  void startServer(std::vector<std::string> extra = {}) {
    auto args = baseArgs();
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_TRUE(server_.start(args)) << server_.error();
    // Made anew at each start, because with port 0 a restarted server may listen on another port.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    // Paths go out exactly as the test wrote them, so a test can send its own percent escapes.
    client_->set_url_encode(false);
  }

  Answer post(const std::string& path, const std::string& body) {
    Answer a;
    auto res = client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!res) return a;
    a.status = res->status;
    a.text = res->body;
    // The false makes bad JSON give a discarded value instead of an exception, so tests can still
    // look at status and text.
    a.body = json::parse(res->body, nullptr, false);
    return a;
  }
  Answer post(const std::string& path, const Fields& fields) { return post(path, formEncode(fields)); }
  Answer content(const std::string& path) { return post(path, Fields{{"sessionTime", "1700000000000"}}); }

  Answer login(const std::string& unionid, const std::string& name = "游客") {
    return post("/api/system/appUser/add", Fields{{"openId", "12345678"},
                                                  {"head", "http://127.0.0.1/head.png"},
                                                  {"name", name},
                                                  {"area", "北京-海淀"},
                                                  {"unionid", unionid}});
  }
  // The form's courseId field carries the lesson's key, not its short id, and stars goes into num.
  Answer record(const std::string& unionid, int lesson, int stars, int mode) {
    return post("/api/system/studyRecord/add", Fields{{"unionid", unionid},
                                                      {"courseId", courseKey(lesson)},
                                                      {"type", "0"},
                                                      {"num", std::to_string(stars)},
                                                      {"mode", std::to_string(mode)}});
  }

  // Every row of the database, as text, to compare before and after a request.
  std::string snapshot() const {
    // Uses its own read-only connection, so taking a snapshot cannot change what it compares. The
    // fixed row order gives equal text for equal data. If the database cannot be opened the result
    // is empty.
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      for (const char* sql : {"SELECT * FROM users ORDER BY unionid", "SELECT * FROM study_records ORDER BY id"}) {
        sqlite3_exec(
            db, sql,
            [](void* acc, int n, char** values, char**) {
              // SQLite hands the address of out back as acc. A database null arrives as a null
              // pointer and is written as NULL; returning 0 asks for the next row.
              auto& s = *static_cast<std::string*>(acc);
              for (int i = 0; i < n; ++i) s += (values[i] ? values[i] : "NULL") + std::string("|");
              s += "\n";
              return 0;
            },
            &out, nullptr);
      }
    }
    // Also needed after a failed open, since SQLite may still have allocated a handle.
    sqlite3_close(db);
    return out;
  }

  // Declared first and so destroyed last: the folder is removed only after the client and server_
  // are gone.
  TempDir temp_;
  std::filesystem::path content_;
  std::filesystem::path db_;
  std::filesystem::path log_;
  ChildServer server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace devserver::test
