// A reply still streaming when the user opens another conversation and then its own again, under
// Xvfb: the reply row goes on growing on screen, its stop button stops it, its regenerate button
// waits for it, and the text the row shows (copied from it) is the text stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chat_window_fixture.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::test {
namespace {

using http_client::test::Gate;
using http_client::test::Reply;

constexpr const char* kFirst = "Birds fly.";
constexpr const char* kSecond = "Birds fly.\n\nMost of them sing.";
constexpr const char* kWhole = "Birds fly.\n\nMost of them sing.\n\nSome of them swim.";

Reply ndjson(std::vector<http_client::test::Chunk> chunks) {
  return Reply::stream(std::move(chunks)).with_header("Content-Type", "application/x-ndjson");
}

class ReopenedStreamTest : public ChatWindowTest {
 protected:
  // "Apples" and "Birds": one thread each on Ollama's model, a question and its answer each.
  ReopenedStreamTest() {
    std::filesystem::create_directories(db_file().parent_path());
    auto pool = xdb::open_main_db(db_file().string());
    if (!pool) {
      ADD_FAILURE() << pool.error().chain();
      return;
    }
    {
      auto connection = (*pool)->acquire();
      if (!connection) {
        ADD_FAILURE() << connection.error().chain();
        return;
      }
      apples = stored_conversation(**connection, "Apples", apples_answer);
      birds = stored_conversation(**connection, "Birds", birds_answer);
    }
    (*pool)->close();
    // The reply to the next question: its first paragraph at once, the others when let through.
    ollama.reply("/api/chat", ndjson({{ollama_line("Birds fly.")},
                                      {ollama_line("\\n\\nMost of them sing."), second},
                                      {ollama_line("\\n\\nSome of them swim."), third},
                                      {ollama_line("", true), third}}));
  }

  static std::int64_t stored_conversation(sqlite::Connection& connection, const char* name, std::int64_t& answer) {
    std::int64_t conversation = xdb::conversation::create_conversation(connection, "ollama", false, false).value();
    xdb::TransientThread settings;
    settings.provider_id = vara::SharedString("ollama");
    settings.model_id = vara::SharedString("llama3:8b");
    const std::int64_t thread = xdb::thread::create_thread(connection, conversation, settings).value();
    (void)xdb::message::create_message(connection, thread, xdb::Role::User, xdb::Content::text("Tell me more."));
    answer =
        xdb::message::create_message(connection, thread, xdb::Role::Assistant, xdb::Content::text("Later.")).value();
    EXPECT_TRUE(xdb::conversation::update_conversation_name(connection, conversation, name));
    return conversation;
  }

  static dore::ElementId preview(std::int64_t conversation) {
    return dore::ElementId::named_integer(vara::SharedString::from_static("ConversationPreviewButton"),
                                          static_cast<std::uint64_t>(conversation));
  }
  static dore::ElementId row(std::int64_t message) {
    return dore::ElementId::integer(static_cast<std::uint64_t>(message));
  }
  float height(std::int64_t message) const {
    auto bounds = element(row(message));
    return bounds ? bounds->size.height.value : -1;
  }
  static std::string stored_text(std::int64_t message) {
    return "SELECT json_extract(content, '$') FROM messages WHERE id = " + std::to_string(message);
  }
  void settle(std::chrono::milliseconds time = 500ms) {
    wait_for([] { return false; }, time);
  }
  std::size_t chat_requests() const {
    std::size_t n = 0;
    for (const auto& request : ollama.requests()) n += request.target == "/api/chat";
    return n;
  }
  // What the last row shows, as its copy button puts it on the clipboard; retried until it is
  // `expected` (a click a busy machine loses is given again, as a user would).
  std::string copied_last_row(const std::string& expected) {
    std::string copied;
    for (int attempt = 0; attempt < 30 && copied != expected; ++attempt) {
      if (attempt % 10 == 0 && !click("CopyMessage")) return "<no copy button>";
      settle(100ms);
      copied = x_client({"xclip", "-selection", "clipboard", "-o"}).out;
    }
    return copied;
  }

  // Opens "Birds", asks a question, and once the reply's first paragraph is stored opens "Apples"
  // and "Birds" again, until the reply's row is drawn.
  void ask_then_reopen() {
    start();
    ASSERT_TRUE(wait_for_element(preview(birds)));
    ASSERT_TRUE(click(preview(birds)));
    ASSERT_TRUE(wait_for_element(row(birds_answer)));
    ASSERT_TRUE(wait_until_focused());
    settle(1s);  // the input has slid in and taken the focus
    ASSERT_TRUE(type("What do birds do?"));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(wait_for_count("SELECT count(*) FROM messages", 6));
    reply = count("SELECT max(id) FROM messages");
    ASSERT_TRUE(wait_for_value(stored_text(reply), kFirst));

    ASSERT_TRUE(click(preview(apples)));
    ASSERT_TRUE(wait_for([&] { return element(row(apples_answer)) && !element(row(reply)); }));
    ASSERT_TRUE(click(preview(birds)));
    ASSERT_TRUE(wait_for_element(row(reply)));
  }

  std::shared_ptr<Gate> second = std::make_shared<Gate>();
  std::shared_ptr<Gate> third = std::make_shared<Gate>();
  std::int64_t apples = 0, apples_answer = 0, birds = 0, birds_answer = 0, reply = 0;
};

TEST_F(ReopenedStreamTest, TheReplyGoesOnStreamingOnScreenAndShowsWhatIsStored) {
  ASSERT_NO_FATAL_FAILURE(ask_then_reopen());
  const float one_paragraph = height(reply);
  second->open();
  ASSERT_TRUE(wait_for_value(stored_text(reply), kSecond));
  EXPECT_TRUE(wait_for([&] { return height(reply) > one_paragraph + 10; }))
      << "the row grows with the stream: " << height(reply) << " after " << one_paragraph;
  third->open();
  ASSERT_TRUE(wait_for_value(stored_text(reply), kWhole));
  EXPECT_EQ(copied_last_row(kWhole), kWhole);
  EXPECT_EQ(chat_requests(), 1u);
}

TEST_F(ReopenedStreamTest, ItsStopButtonStopsIt) {
  ASSERT_NO_FATAL_FAILURE(ask_then_reopen());
  second->open();
  ASSERT_TRUE(wait_for_value(stored_text(reply), kSecond));
  ASSERT_TRUE(click("StopGeneration"));
  settle();
  third->open();
  settle();
  EXPECT_EQ(scalar(stored_text(reply)), kSecond) << "nothing is written after the stop";
  EXPECT_EQ(copied_last_row(kSecond), kSecond);
}

TEST_F(ReopenedStreamTest, ItsRegenerateButtonWaitsForItAndThenReplacesIt) {
  ASSERT_NO_FATAL_FAILURE(ask_then_reopen());
  second->open();
  ASSERT_TRUE(wait_for_value(stored_text(reply), kSecond));
  // While it streams, regenerating is not offered: no second stream writes into the reply.
  ASSERT_TRUE(click("RegenerateMessage"));
  settle();
  EXPECT_EQ(chat_requests(), 1u);
  third->open();
  ASSERT_TRUE(wait_for_value(stored_text(reply), kWhole));
  EXPECT_EQ(copied_last_row(kWhole), kWhole);

  // Once it has finished, a regeneration replaces it, on screen and in its row.
  ollama.reply("/api/chat", ndjson({{ollama_line("Birds have feathers.")}, {ollama_line("", true)}}));
  ASSERT_TRUE(click("RegenerateMessage"));
  ASSERT_TRUE(wait_for_value(stored_text(reply), "Birds have feathers."));
  EXPECT_EQ(copied_last_row("Birds have feathers."), "Birds have feathers.");
  EXPECT_EQ(chat_requests(), 2u);
}

}  // namespace
}  // namespace vantrel_ai_chat::test
