#include "devserver/Database.h"

#include <algorithm>

#include <sqlite3.h>

namespace devserver {

namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  unionid     TEXT PRIMARY KEY,
  open_id     TEXT NOT NULL,
  nickname    TEXT NOT NULL,
  head        TEXT NOT NULL,
  area        TEXT NOT NULL,
  name        TEXT NOT NULL,
  name_edited INTEGER NOT NULL DEFAULT 0,
  sex         INTEGER CHECK (sex IN (0, 1)),
  grade       INTEGER CHECK (grade BETWEEN 0 AND 3),
  created_at  TEXT NOT NULL,
  updated_at  TEXT NOT NULL
) STRICT;
CREATE TABLE IF NOT EXISTS study_records (
  id         INTEGER PRIMARY KEY,
  unionid    TEXT NOT NULL REFERENCES users (unionid),
  course_key TEXT NOT NULL,
  lesson     INTEGER NOT NULL CHECK (lesson BETWEEN 1 AND 24),
  type       INTEGER NOT NULL,
  stars      INTEGER NOT NULL CHECK (stars BETWEEN 0 AND 3),
  mode       INTEGER NOT NULL CHECK (mode IN (1, 2)),
  created_at TEXT NOT NULL
) STRICT;
CREATE INDEX IF NOT EXISTS study_records_by_user ON study_records (unionid, mode, lesson);
)sql";

constexpr const char* kNow = "strftime('%Y-%m-%dT%H:%M:%fZ', 'now')";

}  // namespace

// BEGIN IMMEDIATE ... COMMIT, rolled back when left without commit().
class Database::Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void commit() {
    db_.exec("COMMIT");
    done_ = true;
  }

 private:
  Database& db_;
  bool done_ = false;
};

Database::Database(const std::string& path) {
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("cannot open database \"" + path + "\": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    {
      Statement wal(db_, "PRAGMA journal_mode = WAL");
      if (!wal.step() || wal.text(0) != "wal") {
        throw DatabaseError("database \"" + path + "\" cannot use a write-ahead log");
      }
    }
    exec("PRAGMA synchronous = FULL");
    exec("PRAGMA foreign_keys = ON");
    createSchema();
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Database::~Database() { sqlite3_close(db_); }

void Database::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw DatabaseError("database: " + why);
  }
}

void Database::createSchema() {
  Statement version(db_, "PRAGMA user_version");
  version.step();
  const auto found = version.integer(0);
  if (found != 0 && found != kSchemaVersion) {
    throw DatabaseError("database schema version " + std::to_string(found) + " is not known to this server");
  }
  Transaction tx(*this);
  exec(kSchema);
  exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  tx.commit();
}

Database::Landing Database::registerUser(const Registration& facts) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Landing landing;
  Statement find(db_, "SELECT 1 FROM users WHERE unionid = ?1");
  find.bind(1, facts.unionid);
  landing.created = !find.step();
  if (landing.created) {
    Statement insert(db_, std::string("INSERT INTO users (unionid, open_id, nickname, head, area, name, "
                                      "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?3, ") +
                              kNow + ", " + kNow + ")");
    insert.bind(1, facts.unionid).bind(2, facts.openId).bind(3, facts.name).bind(4, facts.head).bind(5, facts.area);
    insert.run();
  } else {
    Statement update(db_, std::string("UPDATE users SET open_id = ?2, nickname = ?3, head = ?4, area = ?5, "
                                      "name = CASE WHEN name_edited THEN name ELSE ?3 END, updated_at = ") +
                              kNow + " WHERE unionid = ?1");
    update.bind(1, facts.unionid).bind(2, facts.openId).bind(3, facts.name).bind(4, facts.head).bind(5, facts.area);
    update.run();
  }
  landing.lessonReached = lessonReachedLocked(facts.unionid);
  tx.commit();
  return landing;
}

std::optional<Profile> Database::profile(std::string_view unionid) {
  std::lock_guard lock(mutex_);
  Statement user(db_, "SELECT name, head, sex, grade FROM users WHERE unionid = ?1");
  user.bind(1, unionid);
  if (!user.step()) return std::nullopt;
  Profile profile;
  profile.name = user.text(0);
  profile.head = user.text(1);
  profile.sex = user.optionalInteger(2);
  profile.grade = user.optionalInteger(3);
  Statement gold(db_,
                 "SELECT COALESCE(SUM(best), 0) FROM (SELECT MAX(stars) AS best FROM study_records "
                 "WHERE unionid = ?1 GROUP BY lesson, mode)");
  gold.bind(1, unionid);
  gold.step();
  profile.gold = gold.integer(0);
  return profile;
}

bool Database::saveProfile(std::string_view unionid, std::string_view name, int sex, int grade) {
  std::lock_guard lock(mutex_);
  Transaction tx(*this);
  Statement update(db_, std::string("UPDATE users SET name = ?2, name_edited = 1, sex = ?3, grade = ?4, "
                                    "updated_at = ") +
                            kNow + " WHERE unionid = ?1");
  update.bind(1, unionid).bind(2, name).bind(3, std::int64_t{sex}).bind(4, std::int64_t{grade});
  update.run();
  const bool found = sqlite3_changes(db_) == 1;
  tx.commit();
  return found;
}

std::vector<std::optional<std::int64_t>> Database::addStudyRecords(const std::vector<StudyRecord>& records) {
  std::lock_guard lock(mutex_);
  std::vector<std::optional<std::int64_t>> ids;
  ids.reserve(records.size());
  Transaction tx(*this);
  Statement insert(db_, std::string("INSERT INTO study_records (unionid, course_key, lesson, type, stars, mode, "
                                    "created_at) SELECT ?1, ?2, ?3, ?4, ?5, ?6, ") +
                            kNow + " WHERE EXISTS (SELECT 1 FROM users WHERE unionid = ?1)");
  for (const auto& r : records) {
    insert.reset();
    insert.bind(1, r.unionid)
        .bind(2, r.courseKey)
        .bind(3, std::int64_t{r.lesson})
        .bind(4, std::int64_t{r.type})
        .bind(5, std::int64_t{r.stars})
        .bind(6, std::int64_t{r.mode});
    insert.run();
    if (sqlite3_changes(db_) == 1) {
      ids.emplace_back(sqlite3_last_insert_rowid(db_));
    } else {
      ids.emplace_back(std::nullopt);
    }
  }
  tx.commit();
  return ids;
}

int Database::lessonReachedLocked(std::string_view unionid) {
  Statement highest(db_, "SELECT MAX(lesson) FROM study_records WHERE unionid = ?1 AND mode = 2");
  highest.bind(1, unionid);
  highest.step();
  const auto lesson = highest.optionalInteger(0);
  if (!lesson) return 1;
  return static_cast<int>(std::min<std::int64_t>(*lesson + 1, kAllDone));
}

}  // namespace devserver
