/*
 * Checks the thread statements against a real migrated database: they write through pooled
 * connections, and the results are read back through the same functions or through the fixture's
 * raw connection, which shows what the columns really hold. Every test starts with one
 * conversation and no threads, so queries without a WHERE clause are enough where a test makes a
 * single thread.
 */
#include "vantrel-ai-chat/xdb/thread/thread.h"

#include <gtest/gtest.h>

#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"

namespace vantrel_ai_chat::xdb {
namespace {

class ThreadTest : public test::StoreTest {
 protected:
  // Threads refer to a conversation by foreign key, so one has to exist before `create` can work.
  ThreadTest() {
    auto connection = *pool().acquire();
    conversation_ = *conversation::create_conversation(*connection, std::nullopt, false, false);
  }
  // Takes a connection for this call only. A failed insert is recorded as a test failure and gives
  // 0, so the test runs on.
  std::int64_t create(const TransientThread& draft = {}) {
    auto connection = *pool().acquire();
    auto id = thread::create_thread(*connection, conversation_, draft);
    EXPECT_TRUE(id) << id.error().chain();
    return id.value_or(0);
  }
  std::int64_t conversation_ = 0;
};

TEST_F(ThreadTest, SettingsRoundTripAndAbsentOnesAreNull) {
  auto bare = create();
  // Positional, in the field order of `ThreadSettings`: 8 is the message limit, 512 the output
  // limit, then temperature 0.5, presence 0.1, frequency 0.2, top_p 0.9 and top_k 40. The
  // apostrophe in the prompt would break the statement if the text were spliced into the SQL
  // instead of bound.
  TransientThread draft{SharedString("openai"),
                        SharedString("gpt"),
                        ReasoningEffort::Three,
                        8,
                        SharedString("Be brief, it's late."),
                        512,
                        0.5,
                        0.1,
                        0.2,
                        0.9,
                        40};
  auto full = create(draft);
  // `quote` turns NULL into the text "NULL"; without it a single NULL would make the whole
  // concatenation NULL. Six columns give the word six times.
  EXPECT_EQ(
      scalar(fmt::format(
          "SELECT quote(provider_id) || quote(model_id) || quote(reasoning_effort) || quote(system_prompt) || quote(temperature) || quote(top_k) FROM threads WHERE id = {}",
          bare)),
      "NULLNULLNULLNULLNULLNULL");
  EXPECT_EQ(scalar(fmt::format("SELECT reasoning_effort FROM threads WHERE id = {}", full)), "THREE");
  auto threads = thread::read_conversation_threads(pool(), conversation_);
  ASSERT_TRUE(threads);
  ASSERT_EQ(threads->size(), 2u);
  EXPECT_EQ((*threads)[0], (Thread{bare, conversation_, {}}));
  EXPECT_EQ((*threads)[1], (Thread{full, conversation_, draft}));
}

TEST_F(ThreadTest, ReasoningEffortReadsOnlyTheExactTexts) {
  auto id = create();
  for (auto [stored, expected] :
       std::vector<std::pair<std::string, std::optional<ReasoningEffort>>>{{"TWO", ReasoningEffort::Two},
                                                                           {"Two", std::nullopt},
                                                                           {"three", std::nullopt},
                                                                           {"ONE", ReasoningEffort::One}}) {
    // Written through the raw connection, because the typed update can only store the three valid
    // texts. An unknown text such as "Two" must read as no effort while the thread itself is still
    // returned, or `at(0)` would throw.
    ASSERT_TRUE(raw().execute("UPDATE threads SET reasoning_effort = ?1", stored));
    EXPECT_EQ(thread::read_conversation_threads(pool(), conversation_)->at(0).settings.reasoning_effort, expected)
        << stored;
  }
  ASSERT_TRUE(thread::update_thread_reasoning_effort(pool(), id, std::nullopt));
  EXPECT_EQ(scalar("SELECT quote(reasoning_effort) FROM threads"), "NULL");
}

TEST_F(ThreadTest, UpdatesWriteTheirColumnsOnly) {
  TransientThread draft;
  draft.reasoning_effort = ReasoningEffort::Two;
  auto id = create(draft);
  // The settings here carry no effort, yet the stored "TWO" has to survive `update_thread`.
  Thread thread{id, conversation_, {}};
  thread.settings.model_id = SharedString("m");
  thread.settings.temperature = 1.0;
  thread.settings.top_k = 3;
  ASSERT_TRUE(thread::update_thread(pool(), thread));
  // The parts are "TWO", "m", "real" and "3"; `typeof` shows that 1.0 was stored as a
  // floating-point value.
  EXPECT_EQ(scalar("SELECT reasoning_effort || model_id || typeof(temperature) || top_k FROM threads"), "TWOmreal3");
  ASSERT_TRUE(thread::update_thread_provider_id_model_id(pool(), id, "xai", "grok"));
  EXPECT_EQ(scalar("SELECT provider_id || model_id || top_k FROM threads"), "xaigrok3");
}

TEST_F(ThreadTest, CountRollsBackAndReadStopsAtTenThreads) {
  EXPECT_EQ(*thread::count_threads(pool(), conversation_), 0);
  // Twelve is two more than the read returns, so the count and the read must differ.
  for (int i = 0; i < 12; ++i) create();
  EXPECT_EQ(*thread::count_threads(pool(), conversation_), 12);
  EXPECT_EQ(thread::read_conversation_threads(pool(), conversation_)->size(), 10u);
  auto connection = *pool().acquire();
  EXPECT_FALSE(connection->in_transaction());
}

TEST_F(ThreadTest, ConversationReadGivesEachThreadItsOwnMessagesInOrder) {
  // No thread exists yet, so this covers the early return before the message query.
  EXPECT_TRUE(thread::read_conversation_threads_messages(pool(), conversation_)->empty());
  auto first = create();
  auto second = create();
  // Stays checked out while the calls on `pool()` below take another, so the pool has to allow at
  // least two connections.
  auto connection = *pool().acquire();
  std::vector<std::int64_t> first_ids, second_ids;
  // The two threads take turns, so their message ids interleave: with ids counting up from 1, the
  // first gets 1, 3, 5 and the second 2, 4, 6. A read that split the messages by position instead
  // of by thread would fail.
  for (int i = 0; i < 3; ++i) {
    first_ids.push_back(*message::create_message(*connection, first, Role::User, Content::text("q")));
    second_ids.push_back(*message::create_message(*connection, second, Role::Assistant, std::nullopt));
  }
  auto read = thread::read_conversation_threads_messages(pool(), conversation_);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  auto ids = [](const ThreadMessages& entry) {
    std::vector<std::int64_t> out;
    for (auto& message : entry.messages) out.push_back(message.id);
    return out;
  };
  EXPECT_EQ((*read)[0].thread.id, first);
  EXPECT_EQ(ids((*read)[0]), first_ids);
  EXPECT_EQ(ids((*read)[1]), second_ids);

  // Of six messages, the three of the deleted thread go with it; the other three and the
  // conversation remain.
  ASSERT_TRUE(thread::delete_thread(pool(), first));
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM conversations"), 1);
}

TEST_F(ThreadTest, UnknownConversationIsAForeignKeyError) {
  auto connection = *pool().acquire();
  // No conversation has this id, so the insert is refused and the engine's message reaches the
  // caller unchanged.
  auto id = thread::create_thread(*connection, 424242, {});
  ASSERT_FALSE(id);
  EXPECT_EQ(id.error().message(), "FOREIGN KEY constraint failed");
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
