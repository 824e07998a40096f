/*
 * Drives the store as the application does, with statements spawned on the async runtime while the
 * test thread ticks the dispatcher until their tasks are ready. A test either calls `init`, which
 * also opens and migrates the database on the runtime, or calls `install` and fills the cell
 * itself to control when the pool appears and how it is configured. The cell is the shared state:
 * a statement stays suspended until it holds a pool.
 */
#include "vantrel-ai-chat/xdb/store/store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dore/test_support/test_platform.h"
#include "vantrel-ai-chat/xdb/prompt/prompt.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "xdb/init/init.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::xdb {
namespace {

using namespace std::chrono_literals;

class ChatStoreTest : public ::testing::Test {
 protected:
  // The runtime must be set up before `init` or `install`, since both look up its global.
  ChatStoreTest() {
    app = dore::App::create(platform);
    xruntime_app::init(*app);
  }
  StoreOptions options() { return StoreOptions{dir.file("main.sqlite"), dir.path() / "files", cell}; }
  // The runtime works on its own threads; waiters run when the dispatcher ticks.
  template <typename T>
  auto run_until_ready(scheduler::Task<T>& task) {
    // There is no time limit here, so a task that never becomes ready hangs the test.
    while (!task.is_ready()) {
      platform->dispatcher().run_until_parked();
      std::this_thread::sleep_for(100us);
    }
    return std::move(task).take_ready();
  }
  static vara::Result<std::int64_t> migration_count(sqlite::Connection& connection) {
    return connection.query_integer(R"(SELECT COUNT(*) FROM "_xdb_migrations")");
  }

  // Declared first and so destroyed last, after the app and the platform.
  sqlite::test::TempDir dir;
  // A cell per test, not the process-wide one, so a pool closed by one test is not met by the
  // next.
  std::shared_ptr<MainDb> cell = std::make_shared<MainDb>();
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app;
};

TEST_F(ChatStoreTest, InitOnTheRuntimePublishesTheMigratedPool) {
  init(*app, options());
  auto count = spawn_statement(*app, migration_count);
  auto counted = run_until_ready(count);
  ASSERT_TRUE(counted) << counted.error().chain();
  EXPECT_EQ(*counted, 23);
  ASSERT_NE(cell->if_ready(), nullptr);
  EXPECT_EQ(&cell->wait(), cell->if_ready());
}

TEST_F(ChatStoreTest, AStatementIssuedBeforeThePoolExistsWaitsAndThenSeesTheMigratedSchema) {
  // Only `install`, so nothing fills the cell until the test does.
  install(*app, options());
  bool ran_early = false;
  auto prompts = spawn_statement(*app, [&ran_early, this](sqlite::Connection& connection) {
    ran_early = cell->if_ready() == nullptr;
    return prompt::read_prompts(connection);
  });
  // Twenty rounds of at least 100us give a statement that wrongly skips the wait some 2ms to show
  // itself.
  for (int i = 0; i < 20; ++i) {
    platform->dispatcher().run_until_parked();
    std::this_thread::sleep_for(100us);
  }
  EXPECT_FALSE(prompts.is_ready());
  ASSERT_TRUE(init_main_db(*cell, dir.file("main.sqlite")));
  auto read = run_until_ready(prompts);
  ASSERT_TRUE(read) << read.error().chain();
  EXPECT_FALSE(read->empty());  // the seeded prompt library
  EXPECT_FALSE(ran_early);
}

TEST_F(ChatStoreTest, AStatementGivesUpAfterTheAcquireTimeOutWhileThePoolStaysBusy) {
  sqlite::PoolOptions pool_options;
  // With one connection allowed and `held` keeping it until the test ends, the statement can only
  // time out.
  pool_options.max_connections = 1;
  pool_options.acquire_timeout = 20ms;
  ASSERT_TRUE(cell->fill_once([&] { return sqlite::init(dir.file("main.sqlite"), pool_options); }));
  install(*app, options());
  auto held = cell->wait().acquire();
  ASSERT_TRUE(held);
  auto starved = spawn_statement(*app, migration_count);
  auto result = run_until_ready(starved);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "pool timed out while waiting for an open connection");
}

TEST_F(ChatStoreTest, CloseOnQuitWaitsForTheConnectionInUseAndRefusesNewOnes) {
  init(*app, options());
  sqlite::Pool& pool = cell->wait();
  // Optional, so that the connection can be given back in the middle of the test.
  auto in_use = std::make_optional(pool.acquire());
  ASSERT_TRUE(*in_use);
  auto closing = close_main_db_on_quit(*app);
  // The pool reports itself closed while `close` still waits for `in_use`, so the next checks see
  // one open connection and an unfinished task.
  while (!pool.is_closed()) {
    platform->dispatcher().run_until_parked();
    std::this_thread::sleep_for(100us);
  }
  EXPECT_FALSE(closing.is_ready());
  EXPECT_EQ(pool.open_connections(), 1u);
  in_use.reset();
  run_until_ready(closing);
  EXPECT_EQ(pool.open_connections(), 0u);
  // The cell still holds the closed pool, so this statement passes the wait and fails at the
  // acquire.
  auto refused = spawn_statement(*app, migration_count);
  auto result = run_until_ready(refused);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "attempted to acquire a connection on a closed pool");
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
