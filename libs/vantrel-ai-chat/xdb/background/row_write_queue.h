// Background writes of single rows, kept in issue order per row. The chat models change an entity
// at once and store the change afterwards on a worker; without ordering, two quick toggles of a
// flag or the deltas of a streamed reply could reach the database in either order and leave an
// older value behind. Jobs for different rows still run in parallel.
//
// The queue does not run anything itself: `spawn` hands the task that works through one row's
// jobs to an executor (the async runtime). A job is a task, so one waiting for a pooled
// connection holds no worker meanwhile. A job's error is logged at error level with the
// submitter's location.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::xdb {

// One row of one table; `table` is a table name such as "messages".
struct RowKey {
  std::string_view table;
  std::int64_t id = 0;
  bool operator==(const RowKey&) const = default;
};

class RowWriteQueue {
 public:
  using Job = std::function<scheduler::Task<vara::Result<void>>()>;
  using Spawn = std::function<void(scheduler::Task<void>)>;

  explicit RowWriteQueue(Spawn spawn);

  // Runs `job` once every job submitted earlier for the same row has finished.
  void submit(RowKey key, Job job, vara::SourceLocation at = vara::SourceLocation::current());

  // Blocks until no job is queued or running (quit, tests).
  void wait_idle();

 private:
  struct Hash {
    std::size_t operator()(const RowKey& key) const {
      return std::hash<std::string_view>{}(key.table) ^ (std::hash<std::int64_t>{}(key.id) * 31);
    }
  };
  struct Entry {
    Job job;
    vara::SourceLocation at;
  };
  struct State {
    std::mutex mutex;
    std::condition_variable idle;
    std::unordered_map<RowKey, std::deque<Entry>, Hash> rows;  // the head entry is running
  };
  static scheduler::Task<void> run_chain(std::shared_ptr<State> state, RowKey key);

  Spawn spawn_;
  std::shared_ptr<State> state_;
};

}  // namespace vantrel_ai_chat::xdb
