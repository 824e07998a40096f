#include "vantrel-ai-chat/xdb/background/row_write_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::xdb {
namespace {

// Every spawned job gets a thread of its own, so unordered jobs really do race.
class ThreadPerJob {
 public:
  ~ThreadPerJob() {
    for (auto& thread : threads_) thread.join();
  }
  RowWriteQueue::Spawn spawn() {
    return [this](std::function<void()> job) {
      std::lock_guard lock(mutex_);
      threads_.emplace_back(std::move(job));
    };
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

using RowWriteQueueTest = test::StoreTest;

TEST_F(RowWriteQueueTest, WritesOfOneRowLandInIssueOrder) {
  auto connection = *pool().acquire();
  auto conversation = *conversation::create_conversation(*connection, std::nullopt, false, false);
  auto thread = *thread::create_thread(*connection, conversation, {});
  auto message = *message::create_message(*connection, thread, Role::Assistant, std::nullopt);
  ThreadPerJob workers;
  RowWriteQueue queue(workers.spawn());

  std::string streamed;
  for (int round = 0; round < 200; ++round) {
    streamed += fmt::format("{} ", round);
    queue.submit({"messages", message}, [this, message, content = Content::text(streamed)]() -> vara::Result<void> {
      auto held = TRY(pool().acquire());
      return message::update_message_content(*held, message, content);
    });
    queue.submit({"conversations", conversation}, [this, conversation, pinned = round % 2 == 0] {
      return conversation::update_conversation_is_pinned(pool(), conversation, pinned);
    });
  }
  queue.wait_idle();
  auto messages = *message::read_messages(pool(), std::vector<std::int64_t>{thread});
  EXPECT_EQ(messages[0].content, Content::text(streamed));
  EXPECT_EQ(scalar("SELECT quote(is_pinned) FROM conversations"), "NULL");  // the last toggle cleared it
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
