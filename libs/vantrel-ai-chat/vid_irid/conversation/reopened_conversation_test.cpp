// A conversation opened again while its reply is still streaming: the reply shown is the one being
// written (generating, growing, stoppable), and it ends as its row does.
#include <fmt/format.h>

#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

class ReopenedConversationTest : public EngineTest {
 protected:
  // A held stream lets its server go only once it is open.
  ~ReopenedConversationTest() override { more->open(); }

  // Two conversations: "apples" answered at once, then "birds", whose reply's first line arrives
  // at once and the rest once `more` opens. Each is shown once the other is opened again.
  void apples_then_birds() {
    use_ollama(ollama);
    ollama.handle("/api/chat", [more = more](const RecordedRequest& request) {
      if (request.body.find("birds") != std::string::npos && request.body.find("Summarize") == std::string::npos) {
        return Reply::stream({{ollama_line("Birds fly.")}, {ollama_line(" They sing."), more}, {ollama_line("", true)}});
      }
      return Reply::text(ollama_reply({"Red."}));
    });
    set_draft("apples", "ollama", "llama3:8b");
    start_from_draft();
    ASSERT_TRUE(wait_until_finished());
    apples = conversation().id;
    show_new_conversation_view();
    set_draft("birds", "ollama", "llama3:8b");
    start_from_draft();
    ASSERT_TRUE(pump_until([&] { return conversation().id != apples; }));
    birds = conversation().id;
    ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2 && text_of(messages(0)[1]) == "Birds fly."; }));
    reply = messages(0)[1].id;

    show_conversation(apples);
    show_conversation(birds);
  }
  std::string row_text(std::int64_t id) {
    return scalar(fmt::format("SELECT json_extract(content, '$') FROM messages WHERE id = {}", id));
  }
  static std::string text_of(const xmodels::Message& message) {
    return message.content ? xcontent::content_text(*message.content) : "<none>";
  }
  std::int64_t thread_id() { return threads().at(0).read(*app).id; }

  std::shared_ptr<Gate> more = std::make_shared<Gate>();
  LoopbackServer ollama;
  std::int64_t apples = 0, birds = 0, reply = 0;
};

TEST_F(ReopenedConversationTest, TheReplyShownGoesOnStreamingAndEndsAsItsRow) {
  apples_then_birds();
  ASSERT_EQ(messages(0).at(1).id, reply);
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Awaiting) << "still generating";
  EXPECT_EQ(text_of(messages(0)[1]), "Birds fly.");
  more->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(text_of(messages(0)[1]), "Birds fly. They sing.");
  EXPECT_EQ(row_text(reply), "Birds fly. They sing.");
}

TEST_F(ReopenedConversationTest, TheReplyShownStopsWhenStopped) {
  apples_then_birds();
  ASSERT_EQ(messages(0).at(1).async_status.kind, xdb::AsyncStatus::Kind::Awaiting) << "the stop is offered";
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, thread_id(), reply); });
  more->open();
  ASSERT_TRUE(wait_until_finished());
  // The rest of the stream was never read.
  auto until = std::chrono::steady_clock::now() + 300ms;
  pump_until([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Ready);
  EXPECT_EQ(text_of(messages(0)[1]), "Birds fly.");
  EXPECT_EQ(row_text(reply), "Birds fly.");
}

TEST_F(ReopenedConversationTest, ARegenerationOfTheStreamingReplyStopsItFirst) {
  apples_then_birds();
  const auto asked = ollama.requests().size();
  ollama.reply("/api/chat", Reply::text(ollama_reply({"Birds have feathers."})));
  app->enter([&](dore::App& a) { regenerate_message(a, *state, thread_id(), reply, *app_state); });
  ASSERT_TRUE(pump_until([&] { return ollama.requests().size() > asked; }));
  ASSERT_TRUE(wait_until_finished());
  // The first stream would add its rest to the new reply now.
  more->open();
  auto until = std::chrono::steady_clock::now() + 300ms;
  pump_until([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(messages(0)[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(text_of(messages(0)[1]), "Birds have feathers.");
  EXPECT_EQ(row_text(reply), "Birds have feathers.");
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
