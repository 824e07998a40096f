/*
 * Drives the thread operations on the fixture's entities and then queries the database, to tell
 * what changed in memory from what reached the rows. List changes are checked directly after the
 * call, while rows and files are awaited, either with wait_idle on the writes or by pumping until
 * a condition holds.
 */
#include "vantrel-ai-chat/xmodels/thread/thread.h"

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xmodels/test_support/models_fixture.h"

namespace vantrel_ai_chat::xmodels::test {
namespace {

using ThreadModelsTest = ModelsTest;

// The raw column as text: the tests expect NULL for a message without content and a quoted JSON
// string for plain text.
std::string content_sql(std::int64_t id) {
  return fmt::format(R"(SELECT "content" FROM "messages" WHERE "id" = {})", id);
}

TEST_F(ThreadModelsTest, StreamedItemsAccumulateInTheMessageAndStoreNothing) {
  std::int64_t id = 0;
  VecHandle<Message> messages = thread_entity(0).read(*app).message_vec_entity;
  app->enter([&](dore::App& a) {
    auto connection = cell->wait().acquire();
    // The row is created with no content, and the entity is pushed by hand because the append
    // looks the message up in the list.
    id = *xdb::message::create_message(**connection, thread_ids[0], xdb::Role::Assistant, std::nullopt);
    vec_push(a, messages, assistant_message(id, thread_ids[0]));
  });
  xdb::File file{SharedString((files_dir / "img.png").string()), std::nullopt, xdb::FileType::PNG};
  struct Item {
    std::optional<xdb::Content> delta;
    std::optional<SharedString> provider_message_id;
  };
  // One item for each way to merge: start the text, extend it, turn it into parts when a file
  // comes, and open a new text part after the file.
  std::vector<Item> items = {
      {xdb::Content::text("Hel"), std::nullopt},
      {xdb::Content::text("lo"), std::nullopt},
      {xdb::Content::parts({xdb::Part::file(file)}), std::nullopt},
      {xdb::Content::parts({xdb::Part::text("more")}), SharedString("resp_1")},
  };
  // A snapshot after each item, so that a wrong step shows where it happened and not only in the
  // final content.
  std::vector<std::optional<xdb::Content>> seen;
  for (auto& item : items) {
    app->enter([&](dore::App& a) {
      auto appended = thread::append_message_content(a, messages, id, item.delta, item.provider_message_id);
      EXPECT_TRUE(appended) << appended.error().chain();
    });
    seen.push_back(messages.read(*app).items.back().read(*app).content);
  }
  EXPECT_EQ(seen[1], xdb::Content::text("Hello"));
  EXPECT_EQ(seen[2], xdb::Content::parts({xdb::Part::text("Hello"), xdb::Part::file(file)}));
  auto final_content = xdb::Content::parts({xdb::Part::text("Hello"), xdb::Part::file(file), xdb::Part::text("more")});
  EXPECT_EQ(seen[3], final_content);
  EXPECT_EQ(messages.read(*app).items.back().read(*app).provider_message_id, std::optional(SharedString("resp_1")));

  // The engine writes the row; appending leaves it as created.
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(content_sql(id)), "NULL");
  EXPECT_EQ(scalar(fmt::format(R"(SELECT "provider_message_id" FROM "messages" WHERE "id" = {})", id)), "NULL");
}

TEST_F(ThreadModelsTest, ContentTheStoreCannotHoldIsAnErrorAndChangesNothing) {
  VecHandle<Message> messages = thread_entity(0).read(*app).message_vec_entity;
  // A copy, not a reference into the entity, which would compare equal to itself below.
  auto before = message_entity(0, 1).read(*app);
  int notified = 0;
  auto subscription = app->observe(message_entity(0, 1), [&](auto, dore::App&) { ++notified; });
  app->enter([&](dore::App& a) {
    auto appended = thread::append_message_content(
        a, messages, reply_id, xdb::Content::parts({xdb::Part{xdb::Part::RemoteFile{SharedString("https://x/y.png")}}}),
        SharedString("resp_2"));
    ASSERT_FALSE(appended);
    EXPECT_NE(appended.error().chain().find("message content cannot be stored"), std::string::npos);
  });
  EXPECT_EQ(message_entity(0, 1).read(*app), before);
  // The refusal comes before the update, so observers hear nothing.
  EXPECT_EQ(notified, 0);
  xdb::ChatStore::global(*app).writes().wait_idle();
  EXPECT_EQ(scalar(content_sql(reply_id)), "\"Hi\"");

  // A message not in the list is skipped without error.
  app->enter([&](dore::App& a) {
    EXPECT_TRUE(thread::append_message_content(a, messages, 999, xdb::Content::text("x"), std::nullopt));
  });
}

TEST_F(ThreadModelsTest, DeletingAThreadRemovesItAndItsBookmarksAtOnceThenItsRowsAndFiles) {
  app->enter([&](dore::App& a) { thread::delete_thread(a, models, thread_ids[1]); });
  const auto& threads = models.conversation->read(*app).thread_vec_entity.read(*app).items;
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0].read(*app).id, thread_ids[0]);
  EXPECT_EQ(bookmark_ids(), (std::vector<std::int64_t>{other_message_id}));
  // The delete runs in the background; the list checks above did not wait for it.
  EXPECT_TRUE(pump_until(
      [&] { return count(fmt::format(R"(SELECT COUNT(*) FROM "threads" WHERE "id" = {})", thread_ids[1])) == 0; }));
  // Needs no pump of its own: the message rows must be gone as soon as the thread row is.
  EXPECT_EQ(count(fmt::format(R"(SELECT COUNT(*) FROM "messages" WHERE "id" = {})", pinned_id)), 0);
  // Files go after the row, so they get a wait of their own.
  EXPECT_TRUE(pump_until([&] { return !std::filesystem::exists(files_dir / "b.txt"); }));
  EXPECT_TRUE(std::filesystem::exists(files_dir / "a.txt"));
}

TEST_F(ThreadModelsTest, ThreadsMirrorTheirRowsAndMessagesInIdOrder) {
  auto thread = thread_entity(0);
  EXPECT_EQ(thread.read(*app).id, thread_ids[0]);
  EXPECT_EQ(thread.read(*app).conversation_id, open_id);
  std::vector<std::int64_t> ids;
  for (const auto& m : thread.read(*app).message_vec_entity.read(*app).items) ids.push_back(m.read(*app).id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{user_id, reply_id}));
  xdb::TransientThread draft;
  draft.model_id = SharedString("gpt");
  draft.temperature = 0.5;
  // Only builds the value: 41 is a made-up row id and no row is inserted.
  Thread made = thread_from_transient(*app, 41, open_id, draft);
  EXPECT_EQ(made.row(), (xdb::Thread{41, open_id, draft}));
  EXPECT_TRUE(made.message_vec_entity.read(*app).items.empty());
}

}  // namespace
}  // namespace vantrel_ai_chat::xmodels::test
