// The server's SQLite database: users with their profiles, and study records. One connection,
// used by one request thread at a time. The journal is a write-ahead log with synchronous=FULL:
// a transaction that has returned is on the disk, so an acknowledged record survives a killed
// process and a lost machine alike. Study records are written in batches (StudyRecordQueue) to
// share one disk flush among the requests that arrive together.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Statement.h"

namespace devserver {

// The facts a login sends: the WeChat profile or the fixed guest profile.
struct Registration {
  std::string openId;
  std::string head;
  std::string name;
  std::string area;
  std::string unionid;
};

struct Profile {
  std::string name;
  std::string head;
  std::int64_t gold = 0;            // best stars of every game played, added up
  std::optional<std::int64_t> sex;  // none until the child saves a profile
  std::optional<std::int64_t> grade;
};

struct StudyRecord {
  std::string unionid;
  std::string courseKey;
  int lesson = 0;  // mapped from the course key when the record arrived
  int type = 0;
  int stars = 0;
  int mode = 0;  // 1 first game, 2 second game
};

class Database {
 public:
  static constexpr int kAllDone = 25;

  // Opens or creates the file; throws DatabaseError.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  struct Landing {
    bool created = false;  // a new user
    int lessonReached = 1;
  };
  // Registers the user, or updates the login facts of a known one. A display name the child
  // saved in the profile editor is kept; until then the name follows the login's name.
  Landing registerUser(const Registration& facts);

  std::optional<Profile> profile(std::string_view unionid);

  // False when the user is unknown.
  bool saveProfile(std::string_view unionid, std::string_view name, int sex, int grade);

  // Stores every record of the batch in one transaction. Each answer is the new record's id,
  // or none when its user is unknown (that record alone is not stored).
  std::vector<std::optional<std::int64_t>> addStudyRecords(const std::vector<StudyRecord>& records);

 private:
  class Transaction;

  // The lesson after the highest lesson whose second game was recorded; 1 for none, 25 for all.
  int lessonReachedLocked(std::string_view unionid);
  void exec(const char* sql);
  void createSchema();

  std::mutex mutex_;
  struct sqlite3* db_ = nullptr;
};

}  // namespace devserver
