#include "vantrel-ai-chat/xdb/init/main_db.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/migrations/migrate.h"
#include "vara/panic/panic.h"
#include "xdb/init/init.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xdb::init";

}  // namespace

bool MainDb::Wait::poll_suspend(scheduler::Waker waker) {
  std::lock_guard lock(cell_->mutex_);
  if (poll_ready()) return false;
  cell_->wakers_.push_back(std::move(waker));
  return true;
}

void MainDb::publish_locked(std::shared_ptr<sqlite::Pool> pool, std::unique_lock<std::mutex>& lock) {
  owner_ = std::move(pool);
  pool_.store(owner_.get(), std::memory_order_release);
  std::vector<scheduler::Waker> wakers;
  wakers.swap(wakers_);
  lock.unlock();
  filled_.notify_all();
  for (auto& waker : wakers) waker.wake();
}

sqlite::Pool& MainDb::wait() {
  if (auto* pool = if_ready()) return *pool;
  std::unique_lock lock(mutex_);
  filled_.wait(lock, [&] { return if_ready() != nullptr; });
  return *if_ready();
}

MainDb& main_db() {
  static MainDb cell;
  return cell;
}

vara::Result<std::shared_ptr<sqlite::Pool>> open_main_db(const std::string& db_path) {
  XLOG_DEBUG(kTarget, "init main db");
  auto pool = TRY(sqlite::init(db_path));
  {
    auto connection = TRY(pool->acquire());
    // Each migration commits on its own, without a sync per commit (the pool's connections run
    // with synchronous NORMAL): a migration lost to a power cut rolls back whole, with its
    // record, and runs again at the next start. The checkpoint then syncs once and puts the
    // migrated pages into the database file now, not when the pool closes at quit, which has
    // little time.
    TRY(migrate(*connection));
    // Before the pool is published, so no reply of this run can be taken for a cut one.
    if (auto cut = TRY(message::mark_interrupted_replies(*connection))) {
      XLOG_INFO(kTarget, "replies interrupted by the last run's end: {}", cut);
    }
    TRY(connection->query("PRAGMA wal_checkpoint(TRUNCATE)", [](const sqlite::Row&) {}));
  }
  XLOG_DEBUG(kTarget, "main db migrated");
  return pool;
}

vara::Result<void> init_main_db(MainDb& cell, const std::string& db_path) {
  return cell.fill_once([&] { return open_main_db(db_path); });
}

vara::Result<void> init_main_db(const std::string& db_path) { return init_main_db(main_db(), db_path); }

sqlite::Pool& main_db_pool_wait() { return main_db().wait(); }

sqlite::Pool* main_db_if_ready() { return main_db().if_ready(); }

}  // namespace vantrel_ai_chat::xdb
