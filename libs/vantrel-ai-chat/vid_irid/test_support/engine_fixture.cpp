/*
 * Builds a headless chat engine for tests and drives it from the test's own thread. open_app makes
 * the App, the store and the window state over the current root; shut_down drops the App side and
 * leaves the files, so a restart finds the earlier rows. A test then usually points a provider at
 * a server, fills the draft, starts or shows a conversation, and pumps until the work has ended.
 * Results are read either from the entities of the current App or straight from the database file.
 */
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

#include <fmt/format.h>

#include "http-client-default/http_client_default/default_http_client.h"
#include "syntax/xinit/xinit.h"
#include "vantrel-ai-chat/vid_irid/conversation/read_conversation_thread_vec_entity.h"
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"
#include "vantrel-ai-chat/xapp/init/init.h"
#include "vantrel-ai-chat/xmodels/thread/read_threads.h"
#include "xdb/connection/connection.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::vid_irid::test {

ai::provider::ModelEntry language_model(std::string_view id, bool is_reasoning_supported) {
  ai::provider::LanguageModel model;
  model.id = vara::SharedString(id);
  model.name = vara::SharedString(id);
  model.is_reasoning_supported = is_reasoning_supported;
  return model;
}

ai::provider::ModelEntry image_model(std::string_view id) {
  ai::provider::ImageModel model;
  model.id = vara::SharedString(id);
  model.name = vara::SharedString(id);
  return model;
}

ai::provider::ModelEntry video_model(std::string_view id) {
  ai::provider::VideoModel model;
  model.id = vara::SharedString(id);
  model.name = vara::SharedString(id);
  return model;
}

// The content goes into the JSON as it stands, so quotes, backslashes and line breaks must already
// be escaped by the caller. Doubled braces are fmt's escape for single ones: the content "Hi"
// gives {"model":"llama3:8b","message":{"role":"assistant","content":"Hi"},"done":false} and a
// newline.
std::string ollama_line(std::string_view content, bool done) {
  return fmt::format(R"({{"model":"llama3:8b","message":{{"role":"assistant","content":"{}"}},"done":{}}})", content,
                     done ? "true" : "false") +
         "\n";
}

// The pieces "Hel" and "lo" give three lines: two with done false, then one with empty content and
// done true. With no pieces, only that last line remains.
std::string ollama_reply(const std::vector<std::string>& pieces) {
  std::string body;
  for (const auto& piece : pieces) body += ollama_line(piece);
  return body + ollama_line("", true);
}

// The initializers rely on the declaration order of the members: dir, then root, then files_dir.
// The folders must exist before open_app, which opens the database inside root.
EngineTest::EngineTest() : root(dir.path()), files_dir(root / "files") {
  std::filesystem::create_directories(files_dir);
  open_app();
}

// The old App is shut down before root changes, and root is set before files_dir is derived from
// it.
void EngineTest::use_folder(std::filesystem::path folder) {
  shut_down();
  root = std::move(folder);
  files_dir = root / "files";
  std::filesystem::create_directories(files_dir);
  open_app();
}

EngineTest::~EngineTest() { shut_down(); }

// The order matters: the HTTP client is set before new_app_state receives it, and the store and
// application are initialized before any entity is made. A new cell is made each time, so waiting
// on it concerns this App's store and not an earlier one.
void EngineTest::open_app() {
  platform = std::make_shared<dore::test::TestPlatform>();
  app = dore::App::create(platform);
  cell = std::make_shared<xdb::MainDb>();
  xruntime_app::init(*app);
  app->set_http_client(
      std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
          "Vantrel-Test/1.0", std::chrono::seconds(20),
          [](std::string_view) -> std::optional<std::string> { return {}; }}));
  (void)syntax::init(*app);
  // The fixture keeps its own reference to the cell it hands to the store, which lets it wait for
  // the database below.
  xdb::init(*app, xdb::StoreOptions{(root / "main.sqlite").string(), files_dir, cell});
  cell->wait();  // the file exists and is migrated before the test looks at it
  xapp::init(*app);
  app->enter([&](dore::App& a) {
    app_state = app::new_app_state(
        a, a.http_client(),
        app::AppState::Options{root / "config" / "app_config.json", std::optional<vara::SharedString>{}});
    state = new_ai_chat_window_state(a);
  });
}

// Entity handles go before the App that owns their values, and the platform goes after the App
// created on it. Calling this twice does no harm: a test may shut down by itself and the
// destructor then finds nothing left to release.
void EngineTest::shut_down() {
  state.reset();
  app_state.reset();
  if (app) app->shutdown();
  app.reset();
  platform.reset();
}

void EngineTest::restart() {
  shut_down();
  open_app();
}

namespace {

// Without a key the provider keeps the one it has, while the model list is replaced as a whole.
void set_provider(dore::App& app, const app::ProviderEntity& provider, const std::string& url,
                  std::optional<std::string> key, std::vector<ai::provider::ModelEntry> models) {
  app.update(provider, [&](ai::provider::Provider& p, dore::Context<ai::provider::Provider>& cx) {
    p.set_api_url(vara::SharedString(url));
    if (key) p.set_api_key(vara::SharedString(*key));
    p.set_models(std::move(models));
    cx.notify();
  });
}

}  // namespace

void EngineTest::use_ollama(LoopbackServer& server, std::vector<ai::provider::ModelEntry> models) {
  if (models.empty()) models.push_back(language_model("llama3:8b"));
  app->enter([&](dore::App& a) {
    set_provider(a, app_state->read(a).ollama_provider_entity, server.url(""), std::nullopt, std::move(models));
  });
}

void EngineTest::use_ollama_at(std::string url) {
  app->enter([&](dore::App& a) {
    set_provider(a, app_state->read(a).ollama_provider_entity, url, std::nullopt, {language_model("llama3:8b")});
  });
}

void EngineTest::use_google_ai(LoopbackServer& server) {
  app->enter([&](dore::App& a) {
    set_provider(a, app_state->read(a).google_ai_provider_entity, server.url("/v1beta"), "AIza-test",
                 {language_model("gemini-2.5-flash")});
  });
}

void EngineTest::use_open_ai(LoopbackServer& server, std::vector<ai::provider::ModelEntry> models) {
  if (models.empty()) {
    models.push_back(image_model("dall-e-3"));
    models.push_back(video_model("sora-2"));
  }
  app->enter([&](dore::App& a) {
    set_provider(a, app_state->read(a).open_ai_provider_entity, server.url(""), "sk-test", std::move(models));
  });
}

// Text, provider and model overwrite the draft, and a missing provider or model clears the earlier
// choice. Attachments are appended: a call with one path after a call with two leaves three in the
// draft.
void EngineTest::set_draft(std::string text, std::optional<std::string> provider_id,
                           std::optional<std::string> model_id, std::vector<std::filesystem::path> attachments) {
  app->enter([&](dore::App& a) {
    const auto& s = state->read(a);
    a.update(s.transient_conversation,
             [&](TransientConversation& t, auto&) { t.message_content = vara::SharedString(text); });
    auto files = s.transient_conversation.read(a).file_path_vec_entity;
    for (const auto& path : attachments)
      xmodels::vec_push(a, files, xmodels::FilePath{vara::SharedString(path.string())});
    a.update(s.transient_thread, [&](TransientThread& t, auto&) {
      t.provider_id = provider_id ? std::optional(vara::SharedString(*provider_id)) : std::nullopt;
      t.model_id = model_id ? std::optional(vara::SharedString(*model_id)) : std::nullopt;
    });
  });
}

void EngineTest::start_from_draft() {
  app->enter([&](dore::App& a) {
    start_conversation(
        a, [](dore::App&) {}, *state, *app_state);
  });
  // Id 0 stands for a conversation that has no stored row yet. Running out of time records a test
  // failure but does not end the test.
  EXPECT_TRUE(pump_until([&] { return conversation().id != 0; }));
}

void EngineTest::show_conversation(std::int64_t id) {
  // The task is created inside enter, where the App is at hand, but it is run after enter returns
  // because run pumps the main thread. The optional carries it across.
  std::optional<scheduler::Task<void>> read;
  app->enter([&](dore::App& a) {
    auto preview = xmodels::vec_find(a, window().conversation_preview_vec_entity,
                                     [&](const xmodels::ConversationPreview& p) { return p.id == id; });
    // An id without a preview still becomes the current one and has its threads read; name and
    // provider are then empty and both flags false. A flag that the preview leaves unset also
    // counts as false.
    a.update(window().conversation, [&](xmodels::Conversation& c, auto&) {
      c.id = id;
      c.name = preview ? preview->read(a).name : std::nullopt;
      c.provider_id = preview ? preview->read(a).provider_id : std::nullopt;
      c.is_temporary = preview && preview->read(a).is_temporary.value_or(false);
      c.is_web_search_enabled = preview && preview->read(a).is_web_search_enabled.value_or(false);
    });
    read.emplace(read_conversation_thread_vec_entity(a, window().conversation,
                                                     xmodels::thread::read_conversation_threads_messages(a, id),
                                                     window().message_task_manager));
    set_ai_chat_content_tab(a, window().content_tab, AIChatContentTab::kConversation);
  });
  run(std::move(*read));
}

void EngineTest::show_new_conversation_view() {
  app->enter(
      [&](dore::App& a) { set_ai_chat_content_tab(a, window().content_tab, AIChatContentTab::kNewConversation); });
}

std::vector<dore::Entity<xmodels::Thread>> EngineTest::threads() {
  return conversation().thread_vec_entity.read(*app).items;
}

// The messages are copies, so later updates do not show in them and a test must call again to see
// new content. An index past the last thread throws from at() instead of reading out of range.
std::vector<xmodels::Message> EngineTest::messages(std::size_t thread_index) {
  std::vector<xmodels::Message> out;
  for (const auto& m : threads().at(thread_index).read(*app).message_vec_entity.read(*app).items)
    out.push_back(m.read(*app));
  return out;
}

std::vector<std::string> EngineTest::toasts() {
  std::vector<std::string> out;
  for (const auto& toast : window().toaster.read(*app).toasts) out.push_back(toast.read(*app).content.str());
  return out;
}

bool EngineTest::wait_until_finished() {
  return pump_until([&] {
    // A slot without a task is skipped, so a free slot does not hold up the wait. The tasks are
    // looked up again on each check, which also covers one stored while pumping.
    for (const auto& slot : window().message_task_manager.read(*app).tasks) {
      if (slot.task && !slot.task->is_ready()) return false;
    }
    return true;
  });
}

// Uses a connection of its own, so it sees committed rows only and not what the App merely holds
// in its entities. If the query gives several rows, the last one wins, because each row overwrites
// the value.
std::string EngineTest::scalar(const std::string& sql) {
  auto connection = sqlite::Connection::open((root / "main.sqlite").string());
  EXPECT_TRUE(connection);
  // This text stays when the query gives no row, which keeps that case apart from a row holding
  // NULL. Neither text is a number, so count throws on both.
  std::string value = "<no row>";
  auto result = connection->query(sql, [&](const sqlite::Row& row) {
    value = row.storage_class(0) == sqlite::StorageClass::Null ? "NULL" : std::string(row.text(0));
  });
  EXPECT_TRUE(result) << result.error().chain();
  return value;
}

}  // namespace vantrel_ai_chat::vid_irid::test
