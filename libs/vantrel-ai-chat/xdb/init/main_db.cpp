#include "vantrel-ai-chat/xdb/init/main_db.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "vantrel-ai-chat/xdb/migrations/migrate.h"
#include "vara/panic/panic.h"
#include "xdb/init/init.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::xdb {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::xdb::init";

struct MainDb {
  std::mutex mutex;
  std::condition_variable filled;
  std::shared_ptr<::xdb::Pool> owner;
  std::atomic<::xdb::Pool*> pool{nullptr};
};

MainDb& main_db() {
  static MainDb cell;
  return cell;
}

}  // namespace

std::string main_db_path() {
  std::filesystem::path base;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && std::filesystem::path(data_home).is_absolute()) {
    base = data_home;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') vara::panic("Data directory must exist");
    base = std::filesystem::path(home) / ".local" / "share";
  }
  auto db_dir = base / "Vantrel-AI-Chat" / "db";
  std::error_code error;
  std::filesystem::create_directories(db_dir, error);
  if (error) vara::panic("db dir should be created");
  return (db_dir / "main.sqlite").string();
}

vara::Result<std::shared_ptr<::xdb::Pool>> open_main_db(const std::string& db_path) {
  XLOG_DEBUG(kTarget, "init main db");
  auto pool = TRY(::xdb::init(db_path));
  {
    auto connection = TRY(pool->acquire());
    TRY(migrate(*connection));
  }
  XLOG_DEBUG(kTarget, "main db migrated");
  return pool;
}

void init_main_db(const std::string& db_path) {
  auto& cell = main_db();
  std::lock_guard lock(cell.mutex);
  if (cell.owner) return;
  auto pool = open_main_db(db_path);
  if (!pool) VARA_PANIC("main db should be initialized: {}", pool.error());
  cell.owner = std::move(*pool);
  cell.pool.store(cell.owner.get(), std::memory_order_release);
  cell.filled.notify_all();
}

::xdb::Pool& main_db_pool_wait() {
  auto& cell = main_db();
  if (auto* pool = cell.pool.load(std::memory_order_acquire)) return *pool;
  std::unique_lock lock(cell.mutex);
  cell.filled.wait(lock, [&] { return cell.pool.load(std::memory_order_acquire) != nullptr; });
  return *cell.pool.load(std::memory_order_acquire);
}

::xdb::Pool* main_db_if_ready() { return main_db().pool.load(std::memory_order_acquire); }

}  // namespace vantrel_ai_chat::xdb
