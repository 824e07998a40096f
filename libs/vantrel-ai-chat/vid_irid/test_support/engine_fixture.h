// The chat engine headless: a test App with the real async runtime, the real store in a temporary
// folder, the program's HTTP client, the application state (its configuration file in the same
// folder) and a chat window state. Providers point at loopback servers the test starts; their
// model lists are set by the test, as a refresh would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"
#include "http-client/test_support/loopback_server.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ai-chat/xdb/store/store.h"
#include "xdb/test_support/temp_dir.h"

namespace vantrel_ai_chat::vid_irid::test {

using http_client::test::Chunk;
using http_client::test::Gate;
using http_client::test::LoopbackServer;
using http_client::test::RecordedRequest;
using http_client::test::Reply;
using namespace std::chrono_literals;

// Model entries as a provider's list holds them.
ai::provider::ModelEntry language_model(std::string_view id, bool is_reasoning_supported = false);
ai::provider::ModelEntry image_model(std::string_view id);
ai::provider::ModelEntry video_model(std::string_view id);

// One streamed line of an Ollama chat reply.
std::string ollama_line(std::string_view content, bool done = false);
// A whole Ollama reply of these pieces, ending with the done line.
std::string ollama_reply(const std::vector<std::string>& pieces);

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // A new App over the same files (the old one and its runtime dropped first).
  void restart();
  // The two halves of a restart: the App with its runtime and servers' clients dropped, and a new
  // one opened over the files.
  void shut_down();
  void open_app();
  // Reopens on the files of another folder (one another process uses).
  void use_folder(std::filesystem::path folder);

  // Ticks the main thread (the runtime and the servers run on threads of their own) until
  // `done()`; false when it still is not after a long while.
  template <typename Done>
  bool pump_until(Done done, std::chrono::milliseconds limit = 20s) {
    return dore::test::pump_until(platform->dispatcher(), done, limit);
  }
  template <typename T>
  T run(scheduler::Task<T> task) {
    EXPECT_TRUE(pump_until([&] { return task.is_ready(); }));
    if constexpr (std::is_void_v<T>) {
      std::move(task).take_ready();
    } else {
      return std::move(task).take_ready();
    }
  }

  // The provider's URL and key, and the models it offers (a language model "llama3:8b" for
  // Ollama, "dall-e-3" and "sora-2" for OpenAI unless given).
  void use_ollama(LoopbackServer& server, std::vector<ai::provider::ModelEntry> models = {});
  void use_open_ai(LoopbackServer& server, std::vector<ai::provider::ModelEntry> models = {});
  // Ollama at a server of another process.
  void use_ollama_at(std::string url);
  // Google AI at `server` under "/v1beta", with a key and the language model "gemini-2.5-flash".
  void use_google_ai(LoopbackServer& server);
  // The draft of the new-conversation view.
  void set_draft(std::string text, std::optional<std::string> provider_id, std::optional<std::string> model_id,
                 std::vector<std::filesystem::path> attachments = {});
  // Starts a conversation from the draft and waits until its rows exist.
  void start_from_draft();
  // What the sidebar does when a conversation is picked: the conversation entity takes the
  // preview's values and its threads are read; waits until they are shown.
  void show_conversation(std::int64_t id);
  // Back to the new-conversation view.
  void show_new_conversation_view();

  // The chat window's entities.
  const AIChatWindowState& window() { return state->read(*app); }
  const xmodels::Conversation& conversation() { return window().conversation.read(*app); }
  std::vector<dore::Entity<xmodels::Thread>> threads();
  std::vector<xmodels::Message> messages(std::size_t thread_index);
  std::vector<std::string> toasts();
  // Waits until every generation the window started (sends, regenerations, naming) has ended.
  bool wait_until_finished();

  std::string scalar(const std::string& sql);
  std::int64_t count(const std::string& sql) { return std::stoll(scalar(sql)); }

  sqlite::test::TempDir dir;
  std::filesystem::path root;  // the store, files and configuration; `dir` unless moved
  std::filesystem::path files_dir;
  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::shared_ptr<xdb::MainDb> cell;
  std::optional<dore::Entity<app::AppState>> app_state;
  std::optional<dore::Entity<AIChatWindowState>> state;
};

}  // namespace vantrel_ai_chat::vid_irid::test
