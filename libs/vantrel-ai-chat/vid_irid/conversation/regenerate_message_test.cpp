/*
 * Runs regenerations end to end against a loopback provider and compares the message in the
 * window, its row in the database and, for failures, the toasts. Most tests begin with two_turns,
 * so messages(0) holds q1, r1, q2 and r2 at indices 0 to 3. They then register the provider's next
 * answer, start the regeneration and wait for it to end before checking. The tests that stop a
 * reply hold the stream back with a Gate, which fixes how much has arrived when the stop comes.
 */
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

#include <fmt/ranges.h>

#include "xdb/connection/connection.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

class RegenerateTest : public EngineTest {
 protected:
  // Two turns: "q1" answered "r1", "q2" answered "r2", with a context limit of `limit`.
  void two_turns(LoopbackServer& ollama, std::optional<std::int64_t> limit = std::nullopt) {
    use_ollama(ollama);
    auto replies = std::make_shared<std::atomic<int>>(0);
    // Title requests are answered apart and leave the counter alone; counted, they would shift the
    // numbering and the second answer might not be "r2". The counter is shared because the handler
    // outlives this call.
    ollama.handle("/api/chat", [replies](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"T"}));
      return Reply::text(ollama_reply({fmt::format("r{}", ++*replies)}));
    });
    set_draft("q1", "ollama", "llama3:8b");
    // Set before the start, so that the thread made from the draft carries the limit.
    app->enter([&](dore::App& a) {
      a.update(window().transient_thread, [&](TransientThread& t, auto&) { t.message_context_limit = limit; });
    });
    start_from_draft();
    // The first turn has to be over before q2 goes out, so that r1 is complete by then.
    ASSERT_TRUE(wait_until_finished());
    app->enter([&](dore::App& a) {
      const auto& w = window();
      send_conversation_threads_message(a, vara::SharedString("q2"), {}, false, false, w.conversation,
                                        w.conversation_preview_vec_entity, w.message_task_manager, w.toaster,
                                        *app_state);
    });
    ASSERT_TRUE(wait_until_finished());
  }
  // Only starts the regeneration; callers wait for its end themselves.
  void regenerate(std::int64_t message_id) {
    app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, message_id, *app_state); });
  }
  // The column holds JSON, so a plain text comes back with its quotes: r2 reads as "r2" including
  // the quote marks.
  std::string row_content(std::int64_t id) {
    return scalar(fmt::format("SELECT content FROM messages WHERE id = {}", id));
  }
  // The marker keeps a message without content apart from one whose text is empty.
  static std::string text_of(const xmodels::Message& message) {
    return message.content ? xcontent::content_text(*message.content) : "<none>";
  }
};

TEST_F(RegenerateTest, AnOlderReplyIsAskedWithOnlyTheMessagesBeforeIt) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto turn = messages(0);
  ASSERT_EQ(turn.size(), 4u);
  // Two pieces show that the first replaces the old text and the second is appended: "new " then
  // "new r1", not "r1new r1".
  ollama.reply("/api/chat", Reply::text(ollama_reply({"new ", "r1"})));
  regenerate(turn[1].id);
  ASSERT_TRUE(wait_until_finished());
  auto after = messages(0);
  EXPECT_EQ(after[1].content, xdb::Content::text("new r1"));
  EXPECT_EQ(after[3].content, xdb::Content::text("r2"));  // later messages stay untouched
  EXPECT_EQ(after[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(row_content(turn[1].id), "\"new r1\"");
  // The match includes both brackets of the array, so it also proves that neither r1 itself nor q2
  // and r2 were sent.
  const auto body = ollama.requests().back().body;
  EXPECT_NE(body.find(R"("messages":[{"role":"user","content":"q1"}])"), std::string::npos) << body.substr(0, 200);
}

TEST_F(RegenerateTest, ALimitSendsOneMoreOlderMessageThanTheSendDid) {
  LoopbackServer ollama;
  two_turns(ollama, 1);
  // The send of q2 with limit 1 carried q2 alone; the regeneration carries r1 and q2.
  auto sends = ollama.requests();
  EXPECT_NE(sends.back().body.find(R"("messages":[{"role":"user","content":"q2"}])"), std::string::npos);
  ollama.reply("/api/chat", Reply::text(ollama_reply({"again"})));
  // Before r2 stand q1, r1 and q2. With a limit of 1 the last two go out, and the opening bracket
  // in the match shows that q1 does not.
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
  // Comparing the whole list proves there is exactly one toast, holding the error text from the
  // body without the 503.
  EXPECT_EQ(toasts(), std::vector<std::string>{"server overloaded"});
  EXPECT_EQ(messages(0)[3].content, old.content);
  // The failed request still ends the generating state, and the message counts as succeeded again
  // because its old reply stands.
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  EXPECT_EQ(row_content(old.id), "\"r2\"");

  // A reply that ends without any content gives the old one back too.
  ollama.reply("/api/chat", Reply::text(ollama_line("", true)));
  regenerate(old.id);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[3].content, old.content);
  EXPECT_EQ(row_content(old.id), "\"r2\"");
}

TEST_F(RegenerateTest, AFailureAfterTheRequestIsOneToastOfItsText) {
  // `shown` is the text in the window and `stored` the row's JSON. They are separate because they
  // part when the row refuses the write: the window has "new" while the row keeps "r2".
  struct Case {
    std::string name;
    std::string reply;
    bool refuse_row_writes;
    std::string toast, shown, stored;
  };
  for (const auto& c : std::vector<Case>{
           {"an error item mid-stream", ollama_line("partial ") + R"({"error":"model crashed"})" + "\n", false,
            "model crashed", "partial ", "\"partial \""},
           {"a row write that fails", ollama_reply({"new"}), true, "disk says no", "new", "\"r2\""},
       }) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh window, since the toast list is compared as a whole.
    restart();
    LoopbackServer ollama;
    two_turns(ollama);
    auto old = messages(0)[3];
    ollama.reply("/api/chat", Reply::text(c.reply));
    if (c.refuse_row_writes) {
      // Created after two_turns, because the trigger would also refuse the writes of r1 and r2. It
      // is part of the database file, which a restart keeps, so a case that sets it has to come
      // last in the table.
      auto raw = sqlite::Connection::open((root / "main.sqlite").string());
      ASSERT_TRUE(
          raw->execute_script("CREATE TRIGGER refuse BEFORE UPDATE OF content ON messages "
                              "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    }
    regenerate(old.id);
    ASSERT_TRUE(wait_until_finished());
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(text_of(messages(0)[3]), c.shown);
    EXPECT_EQ(row_content(old.id), c.stored);
    EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  }
}

TEST_F(RegenerateTest, AStopBeforeTheFirstItemKeepsTheOldReplyInTheMessageAndItsRow) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto old = messages(0)[3];
  auto held = std::make_shared<Gate>();
  // The gate stands before the only piece, so nothing of the reply can arrive until it opens.
  ollama.reply("/api/chat", Reply::stream({{ollama_reply({"never"}), held}}));
  auto asked = ollama.requests().size();
  regenerate(old.id);
  // The provider has answered; its first line is held back. Give the answer time to arrive.
  ASSERT_TRUE(pump_until([&] { return ollama.requests().size() > asked; }));
  // The condition is only a clock: the app keeps running its tasks for 300 ms, and the result is
  // of no interest.
  auto until = std::chrono::steady_clock::now() + 300ms;
  pump_until([&] { return std::chrono::steady_clock::now() > until; });
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, old.id); });
  // Opened after the stop, so "never" could still arrive now; the checks below show that it is not
  // taken in.
  held->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[3].content, old.content);
  // Ready is what a stopped message ends with; one that ran to its end has Succeeded.
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Ready);
  EXPECT_EQ(row_content(old.id), "\"r2\"");
  // After a restart the same reply is read back.
  auto conversation_id = conversation().id;
  // The window's state is replaced here, so the conversation's id is copied first.
  restart();
  show_conversation(conversation_id);
  EXPECT_EQ(messages(0)[3].content, old.content);
}

// A Responses API stream: the response's id, then the text in two deltas.
std::string responses_stream(std::string_view id, std::string_view text) {
  // Doubled braces are fmt escapes for single ones. The id goes in unescaped, as does the text in
  // the deltas, so neither may contain quotes or backslashes.
  const std::string response = fmt::format(
      R"({{"id":"{}","object":"response","created_at":1741290958,"status":"in_progress","error":null,)"
      R"("incomplete_details":null,"instructions":null,"max_output_tokens":null,"model":"gpt-4o","output":[],)"
      R"("parallel_tool_calls":true,"previous_response_id":null,"reasoning":{{"effort":null,"summary":null}},)"
      R"("store":true,"temperature":1.0,"text":{{"format":{{"type":"text"}}}},"tool_choice":"auto","tools":[],)"
      R"("top_p":1.0,"truncation":"disabled","usage":null,"user":null,"metadata":{{}}}})",
      id);
  // The blank line is what ends an event in a server-sent stream.
  auto event = [](std::string_view data) { return "data: " + std::string(data) + "\n\n"; };
  auto delta = [&](std::string_view piece, int sequence) {
    return event(fmt::format(
        R"({{"type":"response.output_text.delta","item_id":"msg_1","output_index":0,"content_index":0,"delta":"{}","logprobs":[],"sequence_number":{}}})",
        piece, sequence));
  };
  // "answer 1" has 8 characters and is sent as "answ" and "er 1"; "Title" has 5 and becomes "Ti"
  // and "tle".
  auto half = text.size() / 2;
  return event(R"({"type":"response.created","sequence_number":0,"response":)" + response + "}") +
         delta(text.substr(0, half), 1) + delta(text.substr(half), 2) + "data: [DONE]\n\n";
}

TEST_F(RegenerateTest, TheNewReplysProviderMessageIdIsStoredInItsRow) {
  LoopbackServer open_ai;
  use_open_ai(open_ai, {language_model("gpt-4o")});
  auto answers = std::make_shared<std::atomic<int>>(0);
  open_ai.handle("/v1/responses", [answers](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) {
      // The title has a response id of its own, so it could not pass for the reply's resp_1 or
      // resp_2.
      return Reply::text(responses_stream("resp_name", "Title")).with_header("Content-Type", "text/event-stream");
    }
    int n = ++*answers;
    auto body = responses_stream(fmt::format("resp_{}", n), fmt::format("answer {}", n));
    return Reply::text(body).with_header("Content-Type", "text/event-stream");
  });
  set_draft("q", "open-ai", "gpt-4o");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  auto reply = messages(0).at(1);
  // The toasts are printed on failure, since they carry the provider's or parser's error text.
  ASSERT_EQ(row_content(reply.id), "\"answer 1\"") << fmt::format("{}", fmt::join(toasts(), "; "));
  EXPECT_EQ(scalar(fmt::format("SELECT provider_message_id FROM messages WHERE id = {}", reply.id)), "resp_1");

  regenerate(reply.id);
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0).at(1).content, xdb::Content::text("answer 2"));
  EXPECT_EQ(messages(0).at(1).provider_message_id, vara::SharedString("resp_2"));
  EXPECT_EQ(row_content(reply.id), "\"answer 2\"");
  EXPECT_EQ(scalar(fmt::format("SELECT provider_message_id FROM messages WHERE id = {}", reply.id)), "resp_2");
}

TEST_F(RegenerateTest, StoppingARegenerationLeavesTheMessageStopped) {
  LoopbackServer ollama;
  two_turns(ollama);
  auto reply = messages(0)[3];
  auto gate = std::make_shared<Gate>();
  // The text comes at once and the closing line waits for the gate, so the reply stays unfinished
  // until the stop.
  ollama.reply("/api/chat", Reply::stream({{ollama_line("half")}, {ollama_line("", true), gate}}));
  regenerate(reply.id);
  // Waiting for "half" makes sure that r2 has already been replaced when the stop comes.
  ASSERT_TRUE(pump_until([&] { return messages(0)[3].content == xdb::Content::text("half"); }));
  app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, reply.id); });
  gate->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(messages(0)[3].async_status.kind, xdb::AsyncStatus::Kind::Ready);
  // Once content has arrived, a stop keeps the partial text and does not bring r2 back.
  EXPECT_EQ(messages(0)[3].content, xdb::Content::text("half"));
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
