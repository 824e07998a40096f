#include "xdb/pool/pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "xdb/init/init.h"
#include "xdb/test_support/temp_dir.h"

namespace xdb {
namespace {

class PoolTest : public ::testing::Test {
 protected:
  std::shared_ptr<Pool> make(PoolOptions options = {}) {
    auto pool = init(dir_.file("main.sqlite"), options);
    EXPECT_TRUE(pool);
    auto connection = (*pool)->acquire();
    EXPECT_TRUE((*connection)->execute_script(
        "CREATE TABLE parent (id integer PRIMARY KEY);"
        "CREATE TABLE child (id integer PRIMARY KEY, parent_id integer NOT NULL REFERENCES parent (id) ON DELETE CASCADE)"));
    return *pool;
  }
  test::TempDir dir_;
};

TEST_F(PoolTest, CreatesTheFileInWalModeWithForeignKeysOnEveryConnection) {
  auto pool = make();
  EXPECT_TRUE(std::filesystem::exists(dir_.file("main.sqlite")));
  auto first = pool->acquire();
  auto second = pool->acquire();
  ASSERT_TRUE(first && second);
  std::string mode;
  ASSERT_TRUE((*first)->query("PRAGMA journal_mode", [&](const Row& row) { mode = row.text(0); }));
  EXPECT_EQ(mode, "wal");
  for (auto* connection : {&*first, &*second}) {
    EXPECT_EQ(*(*connection)->query_integer("PRAGMA foreign_keys"), 1);
    auto orphan = (*connection)->execute("INSERT INTO child (id, parent_id) VALUES (?1, ?2)", 1, 99);
    ASSERT_FALSE(orphan);
    EXPECT_EQ(orphan.error().message(), "FOREIGN KEY constraint failed");
  }
  EXPECT_EQ(pool->open_connections(), 2u);
}

TEST_F(PoolTest, ParametersAreBoundNotRendered) {
  auto pool = make();
  auto connection = *pool->acquire();
  ASSERT_TRUE(connection->execute_script("CREATE TABLE t (name varchar)"));
  std::string hostile = "x'); DROP TABLE t; --";
  ASSERT_TRUE(connection->execute("INSERT INTO t (name) VALUES (?1)", hostile));
  std::string read;
  ASSERT_TRUE(connection->query("SELECT name FROM t", [&](const Row& row) { read = row.text(0); }));
  EXPECT_EQ(read, hostile);
}

TEST_F(PoolTest, TransactionRollsBackUnlessCommitted) {
  auto pool = make();
  {
    auto transaction = pool->begin();
    ASSERT_TRUE(transaction);
    ASSERT_TRUE((*transaction)->execute("INSERT INTO parent (id) VALUES (?1)", 1));
  }
  {
    auto transaction = pool->begin();
    ASSERT_TRUE((*transaction)->execute("INSERT INTO parent (id) VALUES (?1)", 2));
    ASSERT_TRUE(transaction->commit());
  }
  auto connection = *pool->acquire();
  EXPECT_FALSE(connection->in_transaction());
  EXPECT_EQ(*connection->query_integer("SELECT group_concat(id) IS '2' FROM parent"), 1);
}

TEST_F(PoolTest, WaitersTimeOutAndAreServedInArrivalOrder) {
  PoolOptions options;
  options.max_connections = 1;
  options.acquire_timeout = std::chrono::milliseconds(50);
  auto pool = make(options);
  auto held = pool->acquire();
  ASSERT_TRUE(held);
  auto timed_out = pool->acquire();
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().message(), "pool timed out while waiting for an open connection");

  // Each thread is started only once the previous one waits in the queue.
  options.acquire_timeout = std::chrono::seconds(30);
  test::TempDir other;
  auto ordered = init(other.file("main.sqlite"), options);
  ASSERT_TRUE(ordered);
  auto holder = std::make_optional((*ordered)->acquire());
  std::vector<int> order;
  std::mutex order_mutex;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      auto connection = (*ordered)->acquire();
      std::lock_guard lock(order_mutex);
      order.push_back(i);
    });
    while ((*ordered)->waiting_acquirers() != static_cast<std::size_t>(i + 1)) std::this_thread::yield();
  }
  holder.reset();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PoolTest, CloseWaitsForConnectionsInUseAndRefusesNewOnes) {
  auto pool = make();
  auto in_use = std::make_optional(pool->acquire());
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    pool->close();
    closed = true;
  });
  while (!pool->is_closed()) std::this_thread::yield();
  EXPECT_FALSE(closed.load());
  in_use.reset();
  closer.join();
  EXPECT_TRUE(closed.load());
  EXPECT_EQ(pool->open_connections(), 0u);
  EXPECT_FALSE(pool->acquire());
}

TEST_F(PoolTest, CreatingInAMissingFolderFails) {
  auto pool = init(dir_.file("missing/main.sqlite"));
  ASSERT_FALSE(pool);
  EXPECT_EQ(pool.error().message(), "error: unable to open database file");
}

}  // namespace
}  // namespace xdb
