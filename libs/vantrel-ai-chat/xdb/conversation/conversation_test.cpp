/*
 * Exercises the conversation statements against the fixture's database. Rows are made through the
 * create helper or directly in a transaction, changed through the pool overloads, and then checked
 * two ways: through the read functions and through raw SQL, which shows what is really stored. The
 * difference matters for flags, where false is stored as NULL, and for names, which previews clean
 * up.
 */
#include "vantrel-ai-chat/xdb/conversation/conversation.h"

#include <gtest/gtest.h>

#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::xdb {
namespace {

class ConversationTest : public test::StoreTest {
 protected:
  // Commits before returning, so that other pool connections see the row. Failures are reported
  // with EXPECT because ASSERT needs a function returning void; a failed insert gives id 0.
  std::int64_t create(bool is_temporary = false, bool is_web_search_enabled = false,
                      std::optional<std::string_view> provider = "openai") {
    auto transaction = pool().begin();
    EXPECT_TRUE(transaction);
    // The first star unwraps the result of begin, the second reaches the transaction's connection.
    auto id = conversation::create_conversation(**transaction, provider, is_temporary, is_web_search_enabled);
    EXPECT_TRUE(id) << id.error().chain();
    EXPECT_TRUE(transaction->commit());
    return id.value_or(0);
  }
  std::vector<std::int64_t> preview_ids() {
    auto previews = conversation::read_conversation_previews(pool());
    EXPECT_TRUE(previews);
    std::vector<std::int64_t> ids;
    for (auto& preview : *previews) ids.push_back(preview.id);
    return ids;
  }
};

TEST_F(ConversationTest, FlagsAreTrueOrNullAndTemporaryOnesLeaveThePreviews) {
  auto plain = create();
  auto flagged = create(true, true);
  // quote turns NULL into the text "NULL". Without it, joining with || would make the whole value
  // NULL and hide which column was set.
  EXPECT_EQ(
      scalar(fmt::format(
          "SELECT quote(is_temporary) || quote(is_web_search_enabled) || quote(is_pinned) || quote(name) FROM conversations WHERE id = {}",
          plain)),
      "NULLNULLNULLNULL");
  // No quote is needed here: "11" can appear only if both flags are 1, since a NULL on either side
  // would make the result NULL.
  EXPECT_EQ(
      scalar(fmt::format("SELECT is_temporary || is_web_search_enabled FROM conversations WHERE id = {}", flagged)),
      "11");
  EXPECT_EQ(preview_ids(), std::vector<std::int64_t>{plain});
  EXPECT_EQ(*conversation::read_temporary_conversations(pool()), std::vector<std::int64_t>{flagged});

  ASSERT_TRUE(conversation::update_conversation_is_temporary(pool(), flagged, false));
  EXPECT_EQ(scalar(fmt::format("SELECT quote(is_temporary) FROM conversations WHERE id = {}", flagged)), "NULL");
  EXPECT_EQ(preview_ids().size(), 2u);
  EXPECT_TRUE(conversation::read_temporary_conversations(pool())->empty());

  // A FALSE written by another tool still counts as not temporary.
  ASSERT_TRUE(raw().execute("UPDATE conversations SET is_temporary = FALSE"));
  // Covers the "= FALSE" half of the WHERE clause, which the store's own writes do not reach
  // because they clear a flag to NULL.
  EXPECT_EQ(preview_ids().size(), 2u);

  ASSERT_TRUE(conversation::update_conversation_is_pinned(pool(), plain, true));
  ASSERT_TRUE(conversation::update_conversation_is_web_search_enabled(pool(), plain, true));
  auto previews = *conversation::read_conversation_previews(pool());
  // The two rows may carry the same updated_at, so the plain one is found by its id and not by
  // position.
  auto& read = previews[0].id == plain ? previews[0] : previews[1];
  EXPECT_EQ(read.is_pinned, true);
  EXPECT_EQ(read.is_web_search_enabled, true);
  EXPECT_EQ(read.is_temporary, false);
  EXPECT_EQ(read.provider_id, SharedString("openai"));
  // The score is not among the selected columns, so it has its starting value.
  EXPECT_EQ(read.score, 0);
}

TEST_F(ConversationTest, NamesKeepQuotesAndLoseLineFeedsInPreviewsOnly) {
  auto id = create();
  ASSERT_TRUE(conversation::update_conversation_name(pool(), id, "\nBob's\n chat"));
  ASSERT_TRUE(conversation::update_conversation_provider_id(pool(), id, "anthropic"));
  auto previews = *conversation::read_conversation_previews(pool());
  // Both line feeds are dropped while the space before "chat" stays, so no words run together.
  EXPECT_EQ(previews[0].name, SharedString("Bob's chat"));
  EXPECT_EQ(previews[0].provider_id, SharedString("anthropic"));
  EXPECT_EQ(scalar("SELECT name FROM conversations"), "\nBob's\n chat");
  ASSERT_TRUE(conversation::update_conversation_name(pool(), id, "\n\n"));
  // A name made up of line feeds becomes an empty name, not an absent one.
  EXPECT_EQ(conversation::read_conversation_previews(pool())->at(0).name, SharedString(""));
}

TEST_F(ConversationTest, PreviewsAreNewestFirstAndLimitedTo1000) {
  auto transaction = pool().begin();
  for (int i = 0; i < 1001; ++i) {
    ASSERT_TRUE(conversation::create_conversation(**transaction, std::nullopt, false, false));
  }
  ASSERT_TRUE(transaction->commit());
  // Gives each row its own time, one minute apart by id, so the order is certain: 1001 is the
  // newest, and id 1, the oldest, is the one cut off by the limit.
  ASSERT_TRUE(raw().execute("UPDATE conversations SET updated_at = datetime('2024-01-01', '+' || id || ' minutes')"));
  auto ids = preview_ids();
  ASSERT_EQ(ids.size(), 1000u);
  EXPECT_EQ(ids.front(), 1001);
  EXPECT_EQ(ids.back(), 2);
}

TEST_F(ConversationTest, DeleteCascadesToThreadsAndMessagesAndIgnoresMissingIds) {
  auto kept = create();
  auto doomed = create();
  auto connection = *pool().acquire();
  auto kept_thread = *thread::create_thread(*connection, kept, {});
  auto doomed_thread = *thread::create_thread(*connection, doomed, {});
  ASSERT_TRUE(message::create_message(*connection, kept_thread, Role::User, Content::text("a")));
  ASSERT_TRUE(message::create_message(*connection, doomed_thread, Role::User, Content::text("b")));
  ASSERT_TRUE(conversation::delete_conversation(pool(), doomed));
  // No conversation has id 999; deleting it succeeds without touching the kept rows.
  ASSERT_TRUE(conversation::delete_conversation(pool(), 999));
  EXPECT_EQ(count("SELECT COUNT(*) FROM conversations"), 1);
  EXPECT_EQ(scalar("SELECT group_concat(conversation_id) FROM threads"), std::to_string(kept));
  // The quotes belong to the stored value, as text content is kept as a JSON string.
  EXPECT_EQ(scalar("SELECT group_concat(content) FROM messages"), "\"a\"");
}

// The strings hold quotes and whole SQL statements. Pasted into the SQL they would end the literal
// early; bound as parameters they come back character for character, and the messages table is
// still there.
TEST_F(ConversationTest, ValuesAreBoundNeverRenderedIntoTheStatement) {
  auto id = create(false, false, "x', 1, 1); DROP TABLE messages; --");
  ASSERT_TRUE(conversation::update_conversation_name(pool(), id, "'); DELETE FROM conversations; --"));
  EXPECT_EQ(scalar("SELECT provider_id FROM conversations"), "x', 1, 1); DROP TABLE messages; --");
  EXPECT_EQ(scalar("SELECT name FROM conversations"), "'); DELETE FROM conversations; --");
  EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'messages'"), 1);
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
