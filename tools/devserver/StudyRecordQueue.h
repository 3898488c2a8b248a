// Group commit of study records. Every request thread hands in its record and waits; one of the
// waiting threads writes all records that have gathered in a single transaction, so many
// records share one disk flush. A record is acknowledged only after the transaction that holds
// it has committed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

class StudyRecordQueue {
 public:
  explicit StudyRecordQueue(Database& db) : db_(db) {}

  // Blocks until the record is on the disk. Answers the record's id, or none when its user is
  // unknown; rethrows the database's error when the batch could not be written.
  std::optional<std::int64_t> add(const StudyRecord& record);

 private:
  struct Pending {
    StudyRecord record;
    bool done = false;
    std::optional<std::int64_t> id;
    std::exception_ptr error;
  };

  void writeBatch(std::unique_lock<std::mutex>& lock);

  Database& db_;
  std::mutex mutex_;
  std::condition_variable written_;
  std::vector<std::shared_ptr<Pending>> waiting_;
  bool writing_ = false;
};

}  // namespace devserver
