// What the engine stored is found again by a new process over the same files: after a clean
// restart, and after the process was killed with SIGKILL in the middle of a streamed reply, which
// the new start marks as interrupted.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ai-chat/xsettings/prompt/prompt.h"
#include "xdb/connection/connection.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

class RestartTest : public EngineTest {
 protected:
  // What the window does when it opens: previews, bookmarks, prompts.
  void load_window_lists() {
    std::optional<scheduler::Task<void>> previews, bookmarks, prompts;
    app->enter([&](dore::App& a) {
      previews.emplace(read_conversation_preview_vec_entity(a, *state));
      bookmarks.emplace(read_bookmarked_message_vec_entity(a, *state));
      prompts.emplace(xapp::read_prompt_vec_entity(a, *app_state));
    });
    run(std::move(*previews));
    run(std::move(*bookmarks));
    run(std::move(*prompts));
  }
  std::vector<xdb::ConversationPreview> previews() {
    std::vector<xdb::ConversationPreview> out;
    for (const auto& p : window().conversation_preview_vec_entity.read(*app).items) out.push_back(p.read(*app));
    return out;
  }
  std::vector<xdb::Message> bookmarks() {
    std::vector<xdb::Message> out;
    for (const auto& m : window().bookmark_vec_entity.read(*app).items) out.push_back(m.read(*app));
    return out;
  }
  std::vector<std::string> prompt_names() {
    std::vector<std::string> out;
    for (const auto& p : app_state->read(*app).prompt_vec_entity.read(*app).items)
      out.push_back(p.read(*app).name.str());
    return out;
  }
};

TEST_F(RestartTest, ConversationsBookmarksAndPromptsAreFoundAgain) {
  LoopbackServer ollama;
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Greeting"}));
    return Reply::text(ollama_reply({"Hi ", "there"}));
  });
  set_draft("hello", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(pump_until([&] { return conversation().name == vara::SharedString("Greeting"); }));
  auto conversation_id = conversation().id;
  auto reply = messages(0).at(1);
  app->enter([&](dore::App& a) {
    xmodels::message::change_bookmarked_message(a, window().models(), threads()[0].read(a).id, reply.id);
  });
  std::optional<scheduler::Task<vara::Result<void>>> created;
  app->enter([&](dore::App& a) {
    created.emplace(xsettings::create_prompt(a, "Haiku", "Answer in a haiku.", app_state->read(a).prompt_vec_entity));
  });
  ASSERT_TRUE(run(std::move(*created)));
  ASSERT_TRUE(pump_until([&] { return count("SELECT count(*) FROM messages WHERE is_pinned") == 1; }));

  restart();
  load_window_lists();
  auto found = previews();
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].id, conversation_id);
  EXPECT_EQ(found[0].name, vara::SharedString("Greeting"));
  EXPECT_EQ(found[0].provider_id, vara::SharedString("ollama"));
  auto marks = bookmarks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].id, reply.id);
  EXPECT_EQ(marks[0].content, xdb::Content::text("Hi there"));
  auto names = prompt_names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Haiku"), 1);

  show_conversation(conversation_id);
  auto again = messages(0);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].content, xdb::Content::text("hello"));
  EXPECT_EQ(again[1].content, xdb::Content::text("Hi there"));
  EXPECT_EQ(again[1].is_pinned, std::optional<bool>(true));
}

constexpr int kDeltas = 4000;

// The text of the query's first row in the database another process writes ("" when none).
std::string scalar_of(const std::string& database, const char* sql) {
  auto connection = sqlite::Connection::open(database);
  std::string value;
  if (connection) {
    (void)connection->query(sql, [&](const sqlite::Row& row) { value = std::string(row.text(0)); });
  }
  return value;
}

// The child of the test below, in a process of its own (this binary again, started with its
// folder and the server's port): starts a conversation and streams until it is killed.
TEST_F(RestartTest, DISABLED_StreamsUntilKilled) {
  const char* folder = std::getenv("VANTREL_TEST_FOLDER");
  const char* url = std::getenv("VANTREL_TEST_OLLAMA");
  ASSERT_TRUE(folder && url);
  use_folder(folder);
  use_ollama_at(url);
  set_draft("count for me", "ollama", "llama3:8b");
  start_from_draft();
  pump_until([] { return false; }, 10min);
}

// Kills the child while it writes row updates of a streamed reply, then opens the same files.
TEST_F(RestartTest, AKillMidStreamLeavesEveryStoredRowIntact) {
  LoopbackServer ollama;
  std::vector<Chunk> chunks;
  for (int i = 0; i < kDeltas; ++i) {
    chunks.emplace_back(ollama_line(fmt::format("d{} ", i)));
    chunks.back().pause_before = std::chrono::milliseconds(1);
  }
  chunks.emplace_back(ollama_line("", true));
  ollama.reply("/api/chat", Reply::stream(std::move(chunks)));

  auto folder = root / "shared";
  std::filesystem::create_directories(folder);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> arguments = {self, "--gtest_also_run_disabled_tests",
                                        "--gtest_filter=RestartTest.DISABLED_StreamsUntilKilled"};
  std::vector<std::string> environment = {"VANTREL_TEST_FOLDER=" + folder.string(),
                                          "VANTREL_TEST_OLLAMA=" + ollama.url("")};
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  auto argv = pointers(arguments);
  auto envp = pointers(environment);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  // A failed assertion must not leave the child streaming.
  std::unique_ptr<pid_t, void (*)(pid_t*)> reaper(&child, [](pid_t* pid) {
    if (*pid > 0 && kill(*pid, SIGKILL) == 0) waitpid(*pid, nullptr, 0);
  });

  auto database = (folder / "main.sqlite").string();
  auto stored_reply = [&] { return scalar_of(database, "SELECT content FROM messages WHERE role = 'Assistant'"); };
  // Kill once a good part of the reply is stored and more is arriving.
  std::string seen;
  for (auto give_up = std::chrono::steady_clock::now() + 60s; seen.size() <= 3000;) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the child stored " << seen.size() << " bytes";
    std::this_thread::sleep_for(2ms);
    seen = stored_reply();
  }
  // The row says it is still being written, which the kill leaves behind.
  EXPECT_EQ(scalar_of(database, "SELECT reply_mark FROM messages WHERE role = 'Assistant'"), "Generating");
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  child = 0;
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  use_folder(folder);
  EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(count("SELECT count(*) FROM conversations"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM threads"), 1);
  EXPECT_EQ(scalar("SELECT content FROM messages WHERE role = 'User'"), "\"count for me\"");
  // The stored reply is a whole prefix of the stream, at least as long as the one last seen.
  auto stored = scalar("SELECT content FROM messages WHERE role = 'Assistant'");
  ASSERT_GE(stored.size(), seen.size());
  ASSERT_GE(stored.size(), 2u);
  ASSERT_EQ(stored.front(), '"');
  ASSERT_EQ(stored.back(), '"');
  std::string text = stored.substr(1, stored.size() - 2), expected;
  for (int i = 0; expected.size() < text.size(); ++i) expected += fmt::format("d{} ", i);
  EXPECT_EQ(text, expected);
  // The new start found the reply cut, and says so; the question is no reply and has no mark.
  EXPECT_EQ(scalar("SELECT reply_mark FROM messages WHERE role = 'Assistant'"), "Interrupted");
  EXPECT_EQ(scalar("SELECT quote(reply_mark) FROM messages WHERE role = 'User'"), "NULL");

  load_window_lists();
  ASSERT_EQ(previews().size(), 1u);
  show_conversation(previews()[0].id);
  auto found = messages(0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].content, xdb::Content::text(text));
  EXPECT_EQ(found[1].reply_mark, xdb::ReplyMark::interrupted());
  EXPECT_EQ(found[0].reply_mark, std::nullopt);
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
