// The chat store's database: main.sqlite in the "db" folder of the data folder, opened or created
// at start-up, migrated, the replies cut by the last run's end marked so, and then published once in
// the process-wide cell `main_db`. Every statement of the store waits for that cell, so none ever
// sees an unmigrated schema.
//
// A cell (`MainDb`) is filled at most once and never cleared. Waiting for it either blocks the
// calling thread (`wait`) or suspends the awaiting task (`co_await cell.wait_async()`).
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "scheduler/task/waker.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb {

class MainDb {
 public:
  // Pollable: yields the pool once the cell is filled.
  class Wait {
   public:
    explicit Wait(MainDb& cell) : cell_(&cell) {}
    bool poll_ready() const { return cell_->if_ready() != nullptr; }
    bool poll_suspend(scheduler::Waker waker);
    sqlite::Pool& poll_resume() const { return *cell_->if_ready(); }

   private:
    MainDb* cell_;
  };

  // Fills the cell from `open` unless it is filled already, holding the cell's lock meanwhile so
  // that one filler runs; then wakes every waiter. When `open` fails the cell stays empty and its
  // error comes back.
  template <typename Open>
  vara::Result<void> fill_once(Open open) {
    std::unique_lock lock(mutex_);
    if (owner_) return {};
    auto pool = open();
    if (!pool) return vara::fail(std::move(pool).error());
    publish_locked(std::move(*pool), lock);
    return {};
  }

  sqlite::Pool* if_ready() const { return pool_.load(std::memory_order_acquire); }
  sqlite::Pool& wait();
  Wait wait_async() { return Wait(*this); }

 private:
  void publish_locked(std::shared_ptr<sqlite::Pool> pool, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable filled_;
  std::shared_ptr<sqlite::Pool> owner_;
  std::atomic<sqlite::Pool*> pool_{nullptr};
  std::vector<scheduler::Waker> wakers_;
};

// The process-wide cell `main_db`.
MainDb& main_db();

// Opens or creates the file, connects the pool and runs the migrations on one of its connections.
vara::Result<std::shared_ptr<sqlite::Pool>> open_main_db(const std::string& db_path);

// Fills the cell from open_main_db, unless it is filled already; the error when that fails.
// Blocks the calling thread while it works.
vara::Result<void> init_main_db(MainDb& cell, const std::string& db_path);
vara::Result<void> init_main_db(const std::string& db_path);

// Blocks until `main_db` is filled and returns the pool.
sqlite::Pool& main_db_pool_wait();

// The pool if `main_db` is filled, else null; never blocks.
sqlite::Pool* main_db_if_ready();

}  // namespace vantrel_ai_chat::xdb
