/*
 * Builds the world the model tests run in: an App with the async runtime, a store in a temporary
 * folder, seeded rows, and window models loaded from those rows. Construction runs in a fixed
 * order, from the App to the store, the rows and finally the entities, each step using the one
 * before. Rows are written and read directly through a pooled connection, while the later checks
 * use a separate connection to the same database file. The small accessors turn the loaded
 * entities into ids and values that tests can compare.
 */
#include "vantrel-ai-chat/xmodels/test_support/models_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::xmodels::test {

namespace {

// The fixture cannot go on without its rows.
template <typename T>
T value_or_fail(vara::Result<T> result) {
  // Aborting ends the whole test program, not just the current test, and prints the error chain
  // first.
  if (!result) {
    fprintf(stderr, "fixture set-up failed: %s\n", result.error().chain().c_str());
    std::abort();
  }
  return std::move(*result);
}

}  // namespace

// Members are initialised in their declaration order. `models` is declared last, so `cell`, `raw`
// and the id fields already exist when seeding assigns them; declared earlier, the ids would be
// reset to 0 afterwards.
ModelsTest::ModelsTest() : files_dir(dir.path() / "files"), app(make_app()), models(seed_and_load()) {}

std::shared_ptr<dore::App> ModelsTest::make_app() {
  auto made = dore::App::create(platform);
  xruntime_app::init(*made);
  return made;
}

ChatWindowModels ModelsTest::seed_and_load() {
  // The folder must exist before `file_content` writes into it, since opening an output stream
  // creates the file but not its directory.
  std::filesystem::create_directories(files_dir);
  xdb::init(*app, xdb::StoreOptions{dir.file("main.sqlite"), files_dir, cell});
  // The pool arrives through the cell that was handed to `init`, so this line has to come after
  // it.
  sqlite::Pool& pool = cell->wait();
  // `scalar` queries through this second connection, so it sees what was really stored and not the
  // state of an entity.
  raw.emplace(value_or_fail(sqlite::Connection::open(dir.file("main.sqlite"))));

  auto connection = value_or_fail(pool.acquire());
  open_id = value_or_fail(xdb::conversation::create_conversation(*connection, "openai", false, false));
  other_id = value_or_fail(xdb::conversation::create_conversation(*connection, "openai", false, true));
  temporary_id = value_or_fail(xdb::conversation::create_conversation(*connection, std::nullopt, true, false));
  for (int i = 0; i < 2; ++i) {
    // Both threads belong to the open conversation, and their order here is what tests rely on
    // when they use thread_ids[0] and thread_ids[1].
    thread_ids.push_back(value_or_fail(xdb::thread::create_thread(*connection, open_id, xdb::TransientThread{})));
  }
  other_thread_id = value_or_fail(xdb::thread::create_thread(*connection, other_id, xdb::TransientThread{}));
  (void)value_or_fail(xdb::thread::create_thread(*connection, temporary_id, xdb::TransientThread{}));
  user_id =
      value_or_fail(xdb::message::create_message(*connection, thread_ids[0], xdb::Role::User, file_content("a.txt")));
  reply_id = value_or_fail(
      xdb::message::create_message(*connection, thread_ids[0], xdb::Role::Assistant, xdb::Content::text("Hi")));
  pinned_id =
      value_or_fail(xdb::message::create_message(*connection, thread_ids[1], xdb::Role::User, file_content("b.txt")));
  other_message_id =
      value_or_fail(xdb::message::create_message(*connection, other_thread_id, xdb::Role::User, file_content("c.txt")));
  // A failure here is recorded as a test failure and set-up goes on, unlike the calls wrapped in
  // `value_or_fail`.
  for (auto id : {pinned_id, other_message_id})
    EXPECT_TRUE(xdb::message::update_message_is_pinned(*connection, id, true));

  auto previews = value_or_fail(xdb::conversation::read_conversation_previews(*connection));
  auto bookmarks = value_or_fail(xdb::message::read_pinned_messages(*connection));
  auto threads = value_or_fail(xdb::thread::read_conversation_threads_messages(*connection, open_id));
  // The records are read beforehand and moved in here, where the App is at hand to create
  // entities.
  return app->enter([&](dore::App& a) {
    ChatWindowModels loaded{new_vec_entity<ConversationPreview>(a), std::nullopt, new_vec_entity<Message>(a)};
    replace_vec_entity(a, loaded.conversation_preview_vec_entity, std::move(previews));
    // The bookmark list gets entities of its own: pinned_id has one here and another in its
    // thread, with the same id.
    replace_vec_entity(a, loaded.bookmark_vec_entity, std::move(bookmarks));
    auto thread_vec = new_vec_entity<Thread>(a);
    // Inserting at the current size appends, so with two threads the indexes are 0 and 1 and the
    // order of the read is kept.
    for (const auto& read : threads)
      vec_insert(a, thread_vec, thread_vec.read(a).items.size(), new_thread_entity(a, read));
    loaded.conversation = a.new_entity<Conversation>(
        Conversation{open_id, std::nullopt, SharedString("openai"), false, false, thread_vec});
    return loaded;
  });
}

// The text "<no row>" stays only if the row callback never runs. With several rows the last one
// wins, so queries should select one.
std::string ModelsTest::scalar(const std::string& sql) {
  std::string value = "<no row>";
  auto result = raw->query(sql, [&](const sqlite::Row& row) {
    // NULL is told apart by storage class before the text is read, which keeps it distinct from an
    // empty string.
    value = row.storage_class(0) == sqlite::StorageClass::Null ? "NULL" : std::string(row.text(0));
  });
  EXPECT_TRUE(result) << result.error().chain();
  return value;
}

xdb::Content ModelsTest::file_content(const std::string& name) {
  auto path = files_dir / name;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // any content names it. Its text is its own name.
  std::ofstream(path) << name;
  return xdb::Content::parts(
      {xdb::Part::text("see"),
       xdb::Part::file(xdb::File{SharedString(path.string()), SharedString(name), xdb::FileType::TXT})});
}

dore::Entity<Thread> ModelsTest::thread_entity(std::size_t index) {
  // `at` throws on an index past the end, so a wrong index fails the test instead of reading stray
  // memory.
  return models.conversation->read(*app).thread_vec_entity.read(*app).items.at(index);
}

dore::Entity<Message> ModelsTest::message_entity(std::size_t thread_index, std::size_t message_index) {
  return thread_entity(thread_index).read(*app).message_vec_entity.read(*app).items.at(message_index);
}

// Ids come in list order, so comparing the result also checks the order of the bookmarks.
std::vector<std::int64_t> ModelsTest::bookmark_ids() {
  std::vector<std::int64_t> ids;
  for (const auto& entity : models.bookmark_vec_entity.read(*app).items) ids.push_back(entity.read(*app).id);
  return ids;
}

std::vector<std::int64_t> ModelsTest::preview_ids() {
  std::vector<std::int64_t> ids;
  for (const auto& entity : models.conversation_preview_vec_entity.read(*app).items)
    ids.push_back(entity.read(*app).id);
  return ids;
}

}  // namespace vantrel_ai_chat::xmodels::test
