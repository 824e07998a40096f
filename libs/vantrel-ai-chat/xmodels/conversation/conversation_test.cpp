/*
 * Runs the conversation operations against a real store and checks their two halves separately.
 * Entity changes are asserted straight after the call, which shows that they do not wait for the
 * database. Row and file changes are asserted after pump_until has seen them or after wait_idle
 * has let the queued writes finish.
 */
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"

#include "vantrel-ai-chat/xmodels/test_support/models_fixture.h"

namespace vantrel_ai_chat::xmodels::test {
namespace {

using ConversationModelsTest = ModelsTest;

std::string row_sql(const char* column, std::int64_t id) {
  return fmt::format(R"(SELECT "{}" FROM "conversations" WHERE "id" = {})", column, id);
}

TEST_F(ConversationModelsTest, FlagTogglesChangeTheEntitiesAtOnceAndTheRowsInTheOrderIssued) {
  app->enter([&](dore::App& a) { conversation::update_conversation_is_web_search_enabled(a, models, open_id, false); });
  EXPECT_TRUE(models.conversation->read(*app).is_web_search_enabled);
  auto preview = *vec_find(*app, models.conversation_preview_vec_entity,
                           [&](const ConversationPreview& p) { return p.id == open_id; });
  // The preview holds an optional flag, so the test asks for a set true and not merely a set
  // value.
  EXPECT_EQ(preview.read(*app).is_web_search_enabled, std::optional<bool>(true));
  EXPECT_TRUE(pump_until([&] { return scalar(row_sql("is_web_search_enabled", open_id)) == "1"; }));

  // Seven quick toggles leave the last value stored, not whichever update ran last.
  app->enter([&](dore::App& a) {
    // Each round reads the flag again, so the values alternate. Starting from false, the seven
    // writes are true, false, true, false, true, false, true.
    for (int i = 0; i < 7; ++i) {
      bool current = models.conversation->read(a).is_temporary;
      conversation::update_conversation_is_temporary(a, models, open_id, current);
    }
  });
  EXPECT_TRUE(models.conversation->read(*app).is_temporary);
  EXPECT_TRUE(pump_until([&] { return scalar(row_sql("is_temporary", open_id)) == "1"; }));
  // The poll above may already have matched the first or third write, which also store 1. Only
  // after the queue is idle does the next read show the final value.
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(row_sql("is_temporary", open_id)), "1");

  app->enter([&](dore::App& a) {
    // Four flips end on false whether the flag starts unset or false: true, false, true, false.
    for (int i = 0; i < 4; ++i) conversation::change_conversation_is_pinned(a, models, other_id);
  });
  auto other = *vec_find(*app, models.conversation_preview_vec_entity,
                         [&](const ConversationPreview& p) { return p.id == other_id; });
  EXPECT_EQ(other.read(*app).is_pinned, std::optional<bool>(false));
  xdb::ChatStore::global(*app).writes().wait_idle();
  // A last value of false is expected to be stored as NULL, not as 0.
  EXPECT_EQ(scalar(row_sql("is_pinned", other_id)), "NULL");
}

TEST_F(ConversationModelsTest, TogglingAConversationOutsideTheSidebarChangesItsEntityAndRowOnly) {
  auto temporary = app->new_entity<Conversation>(
      Conversation{temporary_id, std::nullopt, std::nullopt, true, false, new_vec_entity<Thread>(*app)});
  // Shares the preview and bookmark lists with the other models but puts the temporary
  // conversation on screen, so update_flag finds an entity and no preview.
  ChatWindowModels on_temporary{models.conversation_preview_vec_entity, temporary, models.bookmark_vec_entity};
  auto previews_before = preview_ids();
  app->enter([&](dore::App& a) {
    conversation::update_conversation_is_web_search_enabled(a, on_temporary, temporary_id, false);
    // Pinning needs a preview: without one nothing happens, not even a write.
    conversation::change_conversation_is_pinned(a, on_temporary, temporary_id);
  });
  EXPECT_TRUE(temporary.read(*app).is_web_search_enabled);
  // The conversation held by the other models has a different id and entity, so it must stay
  // unchanged.
  EXPECT_FALSE(models.conversation->read(*app).is_web_search_enabled);
  EXPECT_EQ(preview_ids(), previews_before);
  // Waiting for the queue gives the NULL check below its meaning: a pin write issued by mistake
  // would have been carried out by then.
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(row_sql("is_web_search_enabled", temporary_id)), "1");
  EXPECT_EQ(scalar(row_sql("is_pinned", temporary_id)), "NULL");
}

TEST_F(ConversationModelsTest, DeletingAConversationRemovesItsPreviewBookmarksFilesAndRows) {
  app->enter([&](dore::App& a) { conversation::delete_conversation(a, open_id, models); });
  EXPECT_EQ(preview_ids(), (std::vector<std::int64_t>{other_id}));  // at once
  // Three conversations exist before the deletion: the open one, the other one and the temporary
  // one.
  EXPECT_TRUE(pump_until([&] { return count(R"(SELECT COUNT(*) FROM "conversations")") == 2; }));
  EXPECT_EQ(count(fmt::format(R"(SELECT COUNT(*) FROM "threads" WHERE "conversation_id" = {})", open_id)), 0);
  EXPECT_EQ(
      count(fmt::format(R"(SELECT COUNT(*) FROM "messages" WHERE "id" IN ({}, {}, {}))", user_id, reply_id, pinned_id)),
      0);
  // No further wait is needed, since the bookmarks are filtered before the row is deleted.
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{other_message_id}));
  // The files are removed by detached tasks that may finish after the row is gone, so they are
  // polled for separately.
  EXPECT_TRUE(pump_until(
      [&] { return !std::filesystem::exists(files_dir / "a.txt") && !std::filesystem::exists(files_dir / "b.txt"); }));
  EXPECT_TRUE(std::filesystem::exists(files_dir / "c.txt"));  // another conversation's file
}

TEST_F(ConversationModelsTest, DeletingTemporaryConversationsKeepsTheOthers) {
  app->enter([&](dore::App& a) { conversation::delete_temporary_conversations(a, models); });
  EXPECT_TRUE(pump_until([&] { return count(R"(SELECT COUNT(*) FROM "conversations")") == 2; }));
  EXPECT_EQ(count(fmt::format(R"(SELECT COUNT(*) FROM "conversations" WHERE "id" = {})", temporary_id)), 0);
  // The temporary conversation had no preview to lose, so the two entries stay.
  EXPECT_EQ(preview_ids().size(), 2u);
  // With none left, a second run deletes nothing.
  app->enter([&](dore::App& a) { conversation::delete_temporary_conversations(a, models); });
  // There is no change to poll for, so the loop gives a stray deletion time to show: 50 rounds
  // with a sleep of at least 100 microseconds each, at least 5 milliseconds in total.
  for (int i = 0; i < 50; ++i) {
    platform->dispatcher().run_until_parked();
    std::this_thread::sleep_for(100us);
  }
  EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "conversations")"), 2);
}

TEST_F(ConversationModelsTest, DebugFormsNameTheirFieldsInOrder) {
  EXPECT_EQ(debug_text(models.conversation->read(*app)),
            fmt::format("Conversation {{ id: {}, name: None, provider_id: Some(\"openai\"), is_temporary: false, "
                        "is_web_search_enabled: false }}",
                        open_id));
  auto preview = models.conversation_preview_vec_entity.read(*app).items.front().read(*app);
  // Unset preview flags print as None, while the plain bool flags of the conversation above print
  // as false.
  EXPECT_EQ(debug_text(preview),
            fmt::format("Conversation {{ id: {}, name: None, provider_id: Some(\"openai\"), is_temporary: None, "
                        "is_pinned: None }}",
                        preview.id));
}

}  // namespace
}  // namespace vantrel_ai_chat::xmodels::test
