/*
 * Checks the message operations against both sides they touch: the entities, which must have
 * changed as soon as the call returns, and the database row, which follows in the background. Row
 * checks therefore either pump until the expected value appears or wait for the write queue to go
 * idle first. The seeded data supplies one message bookmarked in the open conversation and one
 * bookmarked in another.
 */
#include "vantrel-ai-chat/xmodels/message/message.h"

#include "vantrel-ai-chat/xmodels/test_support/models_fixture.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"

namespace vantrel_ai_chat::xmodels::test {
namespace {

using MessageModelsTest = ModelsTest;

// Read through `scalar`, the flag comes back as "1" when set, "NULL" when cleared and "<no row>"
// once the message is deleted.
std::string pinned_sql(std::int64_t id) {
  return fmt::format(R"(SELECT "is_pinned" FROM "messages" WHERE "id" = {})", id);
}

// Flips the assistant reply on and off. The list starts as pinned_id, other_message_id, so the
// reply must arrive at index 0 and leave those two in their old order.
TEST_F(MessageModelsTest, BookmarkingInsertsAtTheFrontAndUnbookmarkingRemovesAndStoresNull) {
  std::vector<std::size_t> inserted_at;
  auto subscription = app->subscribe<VecEntityEvent<Message>>(
      models.bookmark_vec_entity, [&](auto, const VecEntityEvent<Message>& event, dore::App&) {
        if (const auto* inserted = std::get_if<VecEntityEvent<Message>::Inserted>(&event.change)) {
          inserted_at.push_back(inserted->index);
        }
      });
  app->enter([](dore::App&) {});  // activates the subscription
  app->enter([&](dore::App& a) { message::change_bookmarked_message(a, models, thread_ids[0], reply_id); });
  EXPECT_EQ(message_entity(0, 1).read(*app).is_pinned, std::optional<bool>(true));
  EXPECT_EQ(bookmark_ids().front(), reply_id);
  EXPECT_EQ(inserted_at, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(pump_until([&] { return scalar(pinned_sql(reply_id)) == "1"; }));

  app->enter([&](dore::App& a) { message::change_bookmarked_message(a, models, thread_ids[0], reply_id); });
  EXPECT_EQ(message_entity(0, 1).read(*app).is_pinned, std::optional<bool>(false));
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{pinned_id, other_message_id}));
  // The row held "1" until now, so reading it before the write has finished could still show the
  // old value.
  xdb::ChatStore::global(*app).writes().wait_idle();
  // The entity's flag is false while the row holds NULL; clearing a bookmark is stored as NULL.
  EXPECT_EQ(scalar(pinned_sql(reply_id)), "NULL");

  // A message the conversation does not hold: nothing changes, nothing is written.
  app->enter([&](dore::App& a) { message::change_bookmarked_message(a, models, thread_ids[0], other_message_id); });
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{pinned_id, other_message_id}));
}

// The first removal names a message outside the open conversation, so no thread entity can be
// found and only list and row change. The second names one that is on screen, so its entity's flag
// must be cleared as well.
TEST_F(MessageModelsTest, RemovingABookmarkOfAnotherConversationChangesOnlyTheListAndTheRow) {
  app->enter([&](dore::App& a) { message::delete_bookmarked_message(a, models, other_thread_id, other_message_id); });
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{pinned_id}));
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(pinned_sql(other_message_id)), "NULL");

  app->enter([&](dore::App& a) { message::delete_bookmarked_message(a, models, thread_ids[1], pinned_id); });
  EXPECT_TRUE(bookmark_ids().empty());
  EXPECT_EQ(message_entity(1, 0).read(*app).is_pinned, std::optional<bool>(false));
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(pinned_sql(pinned_id)), "NULL");
}

// The message is the only one in the second thread, so that list must end up empty. The file of
// another message, a.txt, must survive.
TEST_F(MessageModelsTest, DeletingAMessageRemovesItFromItsThreadAndTheBookmarksThenItsFileAndRow) {
  app->enter([&](dore::App& a) { message::delete_message(a, models, thread_ids[1], pinned_id); });
  EXPECT_TRUE(thread_entity(1).read(*app).message_vec_entity.read(*app).items.empty());
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{other_message_id}));
  // Files are removed before the row, so once the row is gone the file checks below need no wait
  // of their own.
  EXPECT_TRUE(pump_until([&] { return scalar(pinned_sql(pinned_id)) == "<no row>"; }));
  EXPECT_FALSE(std::filesystem::exists(files_dir / "b.txt"));
  EXPECT_TRUE(std::filesystem::exists(files_dir / "a.txt"));
}

// The attachment is already missing when the deletion starts; the row must still go, leaving the
// assistant reply as the thread's one message.
TEST_F(MessageModelsTest, AFileRemovedByHandDoesNotStopTheDeletion) {
  std::filesystem::remove(files_dir / "a.txt");
  app->enter([&](dore::App& a) { message::delete_message(a, models, thread_ids[0], user_id); });
  EXPECT_TRUE(pump_until([&] { return scalar(pinned_sql(user_id)) == "<no row>"; }));
  EXPECT_EQ(thread_entity(0).read(*app).message_vec_entity.read(*app).items.size(), 1u);
}

// New records leave the flag absent, while a record read from the store has it present and false.
// Code that tests the flag has to accept both.
TEST_F(MessageModelsTest, NewMessagesStartReadyOrAwaitingWithNoBookmarkFlag) {
  auto user = user_message(7, 3, xdb::Content::text("q"));
  EXPECT_EQ(user.role, xdb::Role::User);
  EXPECT_EQ(user.async_status.kind, AsyncStatus::Kind::Ready);
  EXPECT_FALSE(user.is_pinned.has_value());
  auto reply = assistant_message(8, 3);
  EXPECT_EQ(reply.role, xdb::Role::Assistant);
  EXPECT_EQ(reply.async_status.kind, AsyncStatus::Kind::Awaiting);
  EXPECT_FALSE(reply.content.has_value());
  // Read from the store, a NULL flag is false.
  EXPECT_EQ(message_entity(0, 0).read(*app).is_pinned, std::optional<bool>(false));
}

}  // namespace
}  // namespace vantrel_ai_chat::xmodels::test
