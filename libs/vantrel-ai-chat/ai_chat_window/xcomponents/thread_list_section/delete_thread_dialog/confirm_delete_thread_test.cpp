// Deleting one of two threads while it streams a reply: the stream stops, the other thread goes
// on, and the thread's rows and then its attachment files go.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/thread_list_section/delete_thread_dialog/confirm_delete_thread.h"

#include <fstream>

#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_input_section/send_message_from_input/send_message_from_input.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "xfile/test_support/sample_files.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;

std::string text_of(const dore::App& app, const dore::Entity<xmodels::Message>& message) {
  const auto& content = message.read(app).content;
  return content ? xcontent::content_text(*content) : "";
}

class DeleteThreadTest : public EngineTest {};

TEST_F(DeleteThreadTest, TheStreamStopsThenTheRowsAndTheFilesGo) {
  LoopbackServer ollama;
  use_ollama(ollama, {language_model("llama3:8b"), language_model("qwen3:4b")});
  auto held = std::make_shared<Gate>();
  ollama.handle("/api/chat", [held](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
    if (request.body.find("qwen3:4b") != std::string::npos) {
      return Reply::stream({{ollama_line("partial ")}, {ollama_line("more") + ollama_line("", true), held}});
    }
    return Reply::text(ollama_reply({"whole"}));
  });
  set_draft("Hello", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(run(vid_irid::create_thread(*app, *state, conversation().id, vara::SharedString("ollama"),
                                          vara::SharedString("qwen3:4b"))));
  auto attachment = root / "notes.txt";
  std::ofstream(attachment) << "notes";
  app->enter([&](dore::App& a) {
    const auto& s = window();
    a.update(s.transient_conversation,
             [](xmodels::TransientConversation& t, auto&) { t.message_content = vara::SharedString("Go"); });
    xmodels::vec_push(a, s.transient_conversation.read(a).file_path_vec_entity,
                      xmodels::FilePath{vara::SharedString(attachment.string())});
    ASSERT_TRUE(send_message_from_input(
        a, [](dore::App&) {}, *state, *app_state));
  });
  auto doomed = threads().at(1);
  auto doomed_id = doomed.read(*app).id;
  auto doomed_messages = [&] { return doomed.read(*app).message_vec_entity.read(*app).items; };
  ASSERT_TRUE(
      pump_until([&] { return doomed_messages().size() == 2 && text_of(*app, doomed_messages()[1]) == "partial "; }));
  auto reply = doomed_messages()[1];
  // Each thread's user message has its own copy of the attachment.
  auto stored_files = [&] { return xfile::test::file_names(files_dir); };
  ASSERT_TRUE(pump_until([&] { return stored_files().size() == 2; }));
  auto copy_of = [&](std::int64_t thread_id) {
    for (const auto& name : stored_files()) {
      if (count(fmt::format("SELECT count(*) FROM messages WHERE thread_id = {} AND content LIKE '%{}%'", thread_id,
                            name)) == 1)
        return name;
    }
    return std::string("<none>");
  };
  // The rows that name the copies may be stored after the copies themselves.
  std::string kept_copy;
  ASSERT_TRUE(pump_until([&] {
    kept_copy = copy_of(threads()[0].read(*app).id);
    return kept_copy != "<none>";
  }));
  ASSERT_TRUE(pump_until([&] { return copy_of(doomed_id) != "<none>"; }));

  app->enter([&](dore::App& a) { confirm_delete_thread(a, *state, doomed_id); });
  EXPECT_EQ(threads().size(), 1u);
  held->open();
  ASSERT_TRUE(
      pump_until([&] { return count(fmt::format("SELECT count(*) FROM threads WHERE id = {}", doomed_id)) == 0; }));
  ASSERT_TRUE(pump_until([&] { return stored_files() == std::vector<std::string>{kept_copy}; }));
  ASSERT_TRUE(wait_until_finished());
  platform->dispatcher().run_until_parked();
  // What arrived after the deletion reached neither the message nor a row.
  EXPECT_EQ(text_of(*app, reply), "partial ");
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM messages WHERE thread_id = {}", doomed_id)), 0);
  // The other thread's reply came whole.
  EXPECT_EQ(text_of(*app, threads()[0].read(*app).message_vec_entity.read(*app).items.back()), "whole");
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 4);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(DeleteThreadTest, AThreadNoLongerOnScreenIsLeftAlone) {
  app->enter([&](dore::App& a) { confirm_delete_thread(a, *state, 42); });
  platform->dispatcher().run_until_parked();
  EXPECT_TRUE(threads().empty());
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
