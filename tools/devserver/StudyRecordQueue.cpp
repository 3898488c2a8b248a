#include "devserver/StudyRecordQueue.h"

namespace devserver {

std::optional<std::int64_t> StudyRecordQueue::add(const StudyRecord& record) {
  auto pending = std::make_shared<Pending>();
  pending->record = record;
  std::unique_lock lock(mutex_);
  waiting_.push_back(pending);
  while (!pending->done) {
    if (writing_) {
      written_.wait(lock);
    } else {
      writeBatch(lock);
    }
  }
  if (pending->error) std::rethrow_exception(pending->error);
  return pending->id;
}

// Called with the lock held and no batch in progress; takes every waiting record, writes them
// without the lock, and wakes the waiters. Records that arrive meanwhile form the next batch.
void StudyRecordQueue::writeBatch(std::unique_lock<std::mutex>& lock) {
  writing_ = true;
  std::vector<std::shared_ptr<Pending>> batch;
  batch.swap(waiting_);
  lock.unlock();

  std::vector<std::optional<std::int64_t>> ids;
  std::exception_ptr error;
  try {
    std::vector<StudyRecord> records;
    records.reserve(batch.size());
    for (const auto& p : batch) records.push_back(p->record);
    ids = db_.addStudyRecords(records);
  } catch (...) {
    error = std::current_exception();
  }

  lock.lock();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    batch[i]->done = true;
    if (error) {
      batch[i]->error = error;
    } else {
      batch[i]->id = ids[i];
    }
  }
  writing_ = false;
  written_.notify_all();
}

}  // namespace devserver
