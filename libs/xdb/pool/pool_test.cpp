/*
 * Exercises the pool against real database files in temporary folders, from the settings a
 * connection gets to queueing, closing and awaiting. Tests of order and closing keep a handle in
 * an optional, so that reset() returns the connection at a chosen point. Threads are lined up by
 * polling waiting_acquirers or is_closed instead of sleeping.
 */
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
  // The handle used for the schema goes back when this returns, so a test starts with a connection
  // already idle.
  std::shared_ptr<Pool> make(PoolOptions options = {}) {
    auto pool = init(dir_.file("main.sqlite"), options);
    EXPECT_TRUE(pool);
    auto connection = (*pool)->acquire();
    EXPECT_TRUE(
        (*connection)
            ->execute_script(
                "CREATE TABLE parent (id integer PRIMARY KEY);"
                "CREATE TABLE child (id integer PRIMARY KEY, parent_id integer NOT NULL REFERENCES parent (id) ON DELETE CASCADE)"));
    return *pool;
  }
  // Outlives the test body, so local pools are gone before the folder is removed.
  test::TempDir dir_;
};

TEST_F(PoolTest, CreatesTheFileInWalModeWithForeignKeysAndNormalSyncOnEveryConnection) {
  auto pool = make();
  EXPECT_TRUE(std::filesystem::exists(dir_.file("main.sqlite")));
  auto first = pool->acquire();
  // Taken while the first is still held, so the pool has to open another connection. SQLite keeps
  // foreign_keys and synchronous per connection, which is why both are checked below.
  auto second = pool->acquire();
  ASSERT_TRUE(first && second);
  std::string mode;
  ASSERT_TRUE((*first)->query("PRAGMA journal_mode", [&](const Row& row) { mode = row.text(0); }));
  EXPECT_EQ(mode, "wal");
  for (auto* connection : {&*first, &*second}) {
    EXPECT_EQ(*(*connection)->query_integer("PRAGMA foreign_keys"), 1);
    EXPECT_EQ(*(*connection)->query_integer("PRAGMA synchronous"), 1);  // NORMAL: a commit does not wait for the disk
    // No parent has id 99, so an enforced foreign key must refuse the row.
    auto orphan = (*connection)->execute("INSERT INTO child (id, parent_id) VALUES (?1, ?2)", 1, 99);
    ASSERT_FALSE(orphan);
    EXPECT_EQ(orphan.error().message(), "FOREIGN KEY constraint failed");
  }
  EXPECT_EQ(pool->open_connections(), 2u);
}

TEST_F(PoolTest, AnExistingFileInRollbackModeIsSwitchedToWal) {
  // What a first start killed right after creating the file leaves behind.
  {
    OpenOptions create;
    create.create = true;
    auto raw = Connection::open(dir_.file("main.sqlite"), create);
    ASSERT_TRUE(raw);
    ASSERT_TRUE(raw->execute_script("CREATE TABLE kept (id integer PRIMARY KEY); INSERT INTO kept VALUES (7)"));
    EXPECT_EQ(*raw->query_integer("SELECT count(*) FROM kept"), 1);
  }
  // The raw connection was closed with its block. Row 7, read at the end, shows that the switch
  // keeps existing data.
  auto pool = init(dir_.file("main.sqlite"));
  ASSERT_TRUE(pool) << pool.error().message();
  auto connection = (*pool)->acquire();
  ASSERT_TRUE(connection);
  std::string mode;
  ASSERT_TRUE((*connection)->query("PRAGMA journal_mode", [&](const Row& row) { mode = row.text(0); }));
  EXPECT_EQ(mode, "wal");
  EXPECT_EQ(*(*connection)->query_integer("SELECT id FROM kept"), 7);
}

TEST_F(PoolTest, ParametersAreBoundNotRendered) {
  auto pool = make();
  auto connection = *pool->acquire();
  ASSERT_TRUE(connection->execute_script("CREATE TABLE t (name varchar)"));
  // Pasted into the SQL, this text would end the literal and drop the table; bound to ?1 it is
  // plain data and must read back unchanged.
  std::string hostile = "x'); DROP TABLE t; --";
  ASSERT_TRUE(connection->execute("INSERT INTO t (name) VALUES (?1)", hostile));
  std::string read;
  ASSERT_TRUE(connection->query("SELECT name FROM t", [&](const Row& row) { read = row.text(0); }));
  EXPECT_EQ(read, hostile);
}

TEST_F(PoolTest, TransactionRollsBackUnlessCommitted) {
  auto pool = make();
  {
    // Dropped at the end of the block without a commit, so row 1 must vanish.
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
  // Gives 1 only when row 2 is alone: with row 1 the joined string differs, and an empty table
  // gives NULL, for which IS yields 0 rather than NULL.
  EXPECT_EQ(*connection->query_integer("SELECT group_concat(id) IS '2' FROM parent"), 1);
}

TEST_F(PoolTest, WaitersTimeOutAndAreServedInArrivalOrder) {
  PoolOptions options;
  options.max_connections = 1;
  options.acquire_timeout = std::chrono::milliseconds(50);
  auto pool = make(options);
  auto held = pool->acquire();
  ASSERT_TRUE(held);
  // The only connection is held, so this waits the full 50 ms and fails.
  auto timed_out = pool->acquire();
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().message(), "pool timed out while waiting for an open connection");

  // Each thread is started only once the previous one waits in the queue.
  options.acquire_timeout = std::chrono::seconds(30);
  test::TempDir other;
  // A second pool with a long time-out, so that queued threads do not expire while the others
  // start.
  auto ordered = init(other.file("main.sqlite"), options);
  ASSERT_TRUE(ordered);
  auto holder = std::make_optional((*ordered)->acquire());
  std::vector<int> order;
  std::mutex order_mutex;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      // Destroyed after the lock declared below it, so a thread has recorded its number before its
      // connection can serve the next one.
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
  // close() sets closed_ before it waits, and with one connection still out it cannot have
  // returned.
  EXPECT_FALSE(closed.load());
  in_use.reset();
  closer.join();
  EXPECT_TRUE(closed.load());
  EXPECT_EQ(pool->open_connections(), 0u);
  EXPECT_FALSE(pool->acquire());
}

// Counts wakes; stands in for the executor that would reschedule a suspended task.
class CountingWaker final : public scheduler::WakeTarget {
 public:
  void wake() override { wakes.fetch_add(1); }
  // The target lives on the test's stack, so there is no reference count to keep.
  void retain() override {}
  void release() override {}
  std::atomic<int> wakes{0};
};

TEST_F(PoolTest, AsyncAcquireSuspendsUntilAConnectionComesBackAndKeepsArrivalOrder) {
  PoolOptions options;
  options.max_connections = 1;
  auto pool = make(options);
  auto held = std::make_optional(pool->acquire());
  ASSERT_TRUE(*held);

  // A blocking acquirer queued first is served first.
  std::atomic<bool> blocking_served{false};
  std::thread blocking([&] {
    auto connection = pool->acquire();
    blocking_served = connection.has_value();
  });
  while (pool->waiting_acquirers() != 1) std::this_thread::yield();

  CountingWaker target;
  auto pending = pool->acquire_async();
  // The async acquire joins the queue on creation, before any poll, behind the blocking thread.
  EXPECT_EQ(pool->waiting_acquirers(), 2u);
  EXPECT_FALSE(pending.poll_ready());
  ASSERT_TRUE(pending.poll_suspend(scheduler::Waker(&target)));
  // The connection goes to the blocking thread first; when that thread drops it, the pool decides
  // the pending acquire and wakes its target.
  held.reset();
  blocking.join();
  EXPECT_TRUE(blocking_served.load());
  EXPECT_GT(target.wakes.load(), 0);
  ASSERT_TRUE(pending.poll_ready());
  auto connection = pending.poll_resume();
  ASSERT_TRUE(connection) << connection.error().chain();
  EXPECT_EQ(*(*connection)->query_integer("SELECT COUNT(*) FROM parent"), 0);
  EXPECT_EQ(pool->waiting_acquirers(), 0u);
  // One connection has passed through all three holders.
  EXPECT_EQ(pool->open_connections(), 1u);
}

TEST_F(PoolTest, AsyncAcquireTimesOutLeavesTheQueueWhenDroppedAndFailsOnAClosedPool) {
  PoolOptions options;
  options.max_connections = 1;
  options.acquire_timeout = std::chrono::milliseconds(20);
  auto pool = make(options);
  auto held = pool->acquire();
  ASSERT_TRUE(held);
  {
    auto dropped = pool->acquire_async();
    EXPECT_EQ(pool->waiting_acquirers(), 1u);
  }
  EXPECT_EQ(pool->waiting_acquirers(), 0u);

  auto pending = pool->acquire_async();
  std::this_thread::sleep_until(pending.deadline() + std::chrono::milliseconds(1));
  // Nothing woke this acquire; the poll itself sees the passed deadline and decides.
  ASSERT_TRUE(pending.poll_ready());
  auto timed_out = pending.poll_resume();
  ASSERT_FALSE(timed_out);
  EXPECT_EQ(timed_out.error().message(), "pool timed out while waiting for an open connection");
  EXPECT_EQ(pool->waiting_acquirers(), 0u);

  // A connection taken by an acquire that is then dropped unresumed goes back to the pool.
  ASSERT_TRUE(held);
  auto taker = std::make_optional(pool->acquire_async());
  CountingWaker target;
  ASSERT_TRUE(taker->poll_suspend(scheduler::Waker(&target)));
  // Overwriting the result with an error destroys the handle, which returns the connection and so
  // hands it to the suspended taker.
  held = tl::unexpected(vara::Error("released"));
  ASSERT_TRUE(taker->poll_ready());
  taker.reset();
  EXPECT_EQ(pool->idle_connections(), 1u);

  std::thread closer([&] { pool->close(); });
  closer.join();
  // Failed from the start and never queued, so the first poll is ready.
  auto refused = pool->acquire_async();
  ASSERT_TRUE(refused.poll_ready());
  auto closed = refused.poll_resume();
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error().message(), "attempted to acquire a connection on a closed pool");
}

// SQLite creates a missing file but not its missing parent folder.
TEST_F(PoolTest, CreatingInAMissingFolderFails) {
  auto pool = init(dir_.file("missing/main.sqlite"));
  ASSERT_FALSE(pool);
  EXPECT_EQ(pool.error().message(), "error: unable to open database file");
}

}  // namespace
}  // namespace xdb
