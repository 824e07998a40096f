/*
 * Checks the row write queue on a running runtime and the fixture's store. Each test submits jobs
 * that start coroutines writing one row through the pool, lets the queue hand its chains to the
 * runtime, and calls wait_idle before it reads the final rows. One test looks at the order of
 * writes to the same row, the other at what a single worker can still do while writes wait for a
 * connection.
 */
#include "vantrel-ai-chat/xdb/background/row_write_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "xruntime/runtime/runtime.h"

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::xdb {
namespace {

using RowWriteQueueTest = test::StoreTest;

// Message and content are taken by value, so the coroutine frame owns them and does not depend on
// the job's captures. The pool is a reference and has to outlive the task.
scheduler::Task<vara::Result<void>> write_content(sqlite::Pool& pool, std::int64_t message, Content content) {
  auto held = CO_TRY(pool.acquire());
  co_return message::update_message_content(*held, message, content);
}

scheduler::Task<vara::Result<void>> write_pinned(sqlite::Pool& pool, std::int64_t conversation, bool pinned) {
  co_return conversation::update_conversation_is_pinned(pool, conversation, pinned);
}

// A job that waits for its connection as the store's row writes do: suspended in the pool's queue.
scheduler::Task<vara::Result<void>> write_content_async(sqlite::Pool& pool, std::int64_t message, Content content) {
  auto acquired = co_await pool.acquire_async();
  // A failed acquire ends the job here with that error, before anything is written.
  auto held = CO_TRY(std::move(acquired));
  co_return message::update_message_content(*held, message, content);
}

TEST_F(RowWriteQueueTest, WritesOfOneRowLandInIssueOrder) {
  auto connection = *pool().acquire();
  auto conversation = *conversation::create_conversation(*connection, std::nullopt, false, false);
  auto thread = *thread::create_thread(*connection, conversation, {});
  auto message = *message::create_message(*connection, thread, Role::Assistant, std::nullopt);
  // Five workers, so jobs of different rows (and unordered jobs, were there any) really race.
  auto runtime = std::move(*xruntime::Runtime::create());
  // The lambda refers to runtime, which is declared first and therefore destroyed after the queue.
  RowWriteQueue queue([&runtime](scheduler::Task<void> chain) { (void)runtime->spawn(std::move(chain)); });

  std::string streamed;
  for (int round = 0; round < 200; ++round) {
    streamed += fmt::format("{} ", round);
    // The content is built at submission, so round 2 carries "0 1 2 " even if later rounds have
    // extended streamed before it runs.
    queue.submit({"messages", message}, [this, message, content = Content::text(streamed)] {
      return write_content(pool(), message, content);
    });
    // Even rounds pin and odd rounds clear, so round 199, the last one, has to win.
    queue.submit({"conversations", conversation},
                 [this, conversation, pinned = round % 2 == 0] { return write_pinned(pool(), conversation, pinned); });
  }
  queue.wait_idle();
  auto messages = *message::read_messages(pool(), std::vector<std::int64_t>{thread});
  EXPECT_EQ(messages[0].content, Content::text(streamed));
  EXPECT_EQ(scalar("SELECT quote(is_pinned) FROM conversations"), "NULL");  // the last toggle cleared it
}

TEST_F(RowWriteQueueTest, WritesWaitingForABusyPoolHoldNoWorker) {
  std::vector<std::int64_t> messages;
  {
    // The inner block gives this connection back before the pool is used up below.
    auto connection = *pool().acquire();
    auto conversation = *conversation::create_conversation(*connection, std::nullopt, false, false);
    auto thread = *thread::create_thread(*connection, conversation, {});
    for (int i = 0; i < 8; ++i) {
      // Content starts out absent, so counting non-null content later counts finished writes.
      messages.push_back(*message::create_message(*connection, thread, Role::User, std::nullopt));
    }
  }

  auto runtime = std::move(*xruntime::Runtime::create(xruntime::Runtime::Options{1}));
  RowWriteQueue queue([&runtime](scheduler::Task<void> chain) { (void)runtime->spawn(std::move(chain)); });
  // Every other connection of the pool is taken, so all eight writes (one per row) must wait.
  std::vector<sqlite::PooledConnection> held;
  while (pool().open_connections() < 10) held.push_back(*pool().acquire());
  for (auto id : messages) {
    queue.submit({"messages", id}, [this, id] { return write_content_async(pool(), id, Content::text("done")); });
  }
  // The one worker is free meanwhile: it still runs other work.
  auto probe = runtime->spawn([]() -> scheduler::Task<int> { co_return 42; }());
  // The deadline turns a blocked worker into a failed expectation instead of an endless loop.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!probe.is_finished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(probe.is_finished());
  EXPECT_EQ(count("SELECT count(*) FROM messages WHERE content IS NOT NULL"), 0);
  // This has to precede wait_idle: while held keeps the connections the jobs cannot finish, and
  // the wait would not return.
  held.clear();
  queue.wait_idle();
  EXPECT_EQ(count("SELECT count(*) FROM messages WHERE content IS NOT NULL"), 8);
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
