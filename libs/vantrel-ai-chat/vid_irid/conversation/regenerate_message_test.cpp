#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

class RegenerateTest : public EngineTest {
 protected:
  // Two turns: "q1" answered "r1", "q2" answered "r2", with a context limit of `limit`.
  void two_turns(LoopbackServer& ollama, std::optional<std::int64_t> limit = std::nullopt) {
    use_ollama(ollama);
    auto replies = std::make_shared<std::atomic<int>>(0);
    ollama.handle("/api/chat", [replies](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"T"}));
      return Reply::text(ollama_reply({fmt::format("r{}", ++*replies)}));
    });
    set_draft("q1", "ollama", "llama3:8b");
    app->enter([&](dore::App& a) {
      a.update(window().transient_thread, [&](TransientThread& t, auto&) { t.message_context_limit = limit; });
    });
    start_from_draft();
    ASSERT_TRUE(wait_until_finished());
    app->enter([&](dore::App& a) {
      const auto& w = window();
      send_conversation_threads_message(a, vara::SharedString("q2"), {}, false, false, w.conversation,
                                        w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                        *app_state);
    });
    ASSERT_TRUE(wait_until_finished());
  }
  void regenerate(std::int64_t message_id) {
    app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, message_id, *app_state); });
  }
  std::string row_content(std::int64_t id) {
    return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", id));
  }
};

TEST_F(RegenerateTest, AnOlderReplyIsAskedWithOnlyTheMessagesBeforeIt) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto turn = messages(0);
  ASSERT_EQ(turn.size(), 4u);
  ollama.reply("/api/chat", Reply::text(ollama_reply({"new ", "r1"})));
  regenerate(turn[1].id);
  ASSERT_TRUE(wait_until_finished());
  auto after = messages(0);
  EXPECT_EQ(after[1].content, xdb::Content::text("new r1"));
  EXPECT_EQ(after[3].content, xdb::Content::text("r2"));  // later messages stay untouched
  EXPECT_EQ(after[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(row_content(turn[1].id), "\"new r1\"");
  const auto& body = ollama.requests().back().body;
  EXPECT_NE(body.find(R"("messages":[{"role":"user","content":"q1"}])"), std::string::npos) << body.substr(0, 200);
}

TEST_F(RegenerateTest, ALimitSendsOneMoreOlderMessageThanTheSendDid) {
  LoopbackServer ollama;
  two_turns(ollama, 1);
  // The send of q2 with limit 1 carried q2 alone; the regeneration carries r1 and q2.
  auto sends = ollama.requests();
  EXPECT_NE(sends.back().body.find(R"("messages":[{"role":"user","content":"q2"}])"), std::string::npos);
  ollama.reply("/api/chat", Reply::text(ollama_reply({"again"})));
  regenerate(messages(0)[3].id);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_NE(ollama.requests().back().body.find(
                R"("messages":[{"role":"assistant","content":"r1"},{"role":"user","content":"q2"}])"),
            std::string::npos);
}

TEST_F(RegenerateTest, AFailingProviderLeavesTheOldReplyInPlace) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto old = messages(0)[3];
  ollama.reply("/api/chat", Reply::text(R"({"error":"server overloaded"})", 503));
  regenerate(old.id);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(toasts(), std::vector<std::string>{"server overloaded"});
  EXPECT_EQ(messages(0)[3].content, old.content);
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(row_content(old.id), "\"r2\"");

  // A reply that ends without any content gives the old one back too.
  ollama.reply("/api/chat", Reply::text(ollama_line("", true)));
  regenerate(old.id);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[3].content, old.content);
  EXPECT_EQ(row_content(old.id), "\"r2\"");
}

TEST_F(RegenerateTest, StoppingARegenerationLeavesTheMessageStopped) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto reply = messages(0)[3];
  auto gate = std::make_shared<Gate>();
  ollama.reply("/api/chat", Reply::stream({{ollama_line("half")}, {ollama_line("", true), gate}}));
  regenerate(reply.id);
  ASSERT_TRUE(pump_until([&] { return messages(0)[3].content == xdb::Content::text("half"); }));
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, reply.id); });
  gate->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Ready);
  EXPECT_EQ(messages(0)[3].content, xdb::Content::text("half"));
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
