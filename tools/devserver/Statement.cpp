/*
 * Wraps the SQLite calls so that a failed prepare, bind or step becomes a DatabaseError carrying
 * SQLite's own message. The usual order is bind(), then step() until it is false, reading columns
 * after each true; reset() comes before another round. The connection is borrowed and must outlive
 * the statement.
 */
#include "devserver/Statement.h"

#include <sqlite3.h>

namespace devserver {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // On failure SQLite sets stmt_ to null, so nothing leaks although the destructor does not run
  // after a throwing constructor.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    fail("prepare");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::fail(const char* what) const {
  throw DatabaseError(std::string("database ") + what + ": " + sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before step().
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    fail("bind");
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail("bind");
  return *this;
}

Statement& Statement::bind(int index, std::optional<std::int64_t> value) {
  if (!value) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail("bind");
    return *this;
  }
  return bind(index, *value);
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail("step");
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() {
  // sqlite3_reset keeps the bound values; clearing them makes a forgotten bind() read as NULL, not
  // as the previous value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::int64_t> Statement::optionalInteger(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
  const auto* data = sqlite3_column_text(stmt_, column);
  // The size is asked for after the text, since sqlite3_column_text may convert the value first.
  // NULL comes back as an empty string.
  const int size = sqlite3_column_bytes(stmt_, column);
  if (data == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace devserver
