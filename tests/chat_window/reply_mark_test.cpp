// A reply that did not finish says so under its text, in the window: the reply a killed run left
// half-written, then the same reply regenerated into an error, stopped, and finished, each drawn
// with its own mark (none once finished) and stored in its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chat_window_fixture.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::test {
namespace {

using http_client::test::Gate;
using http_client::test::Reply;

class ReplyMarkWindowTest : public ChatWindowTest {
 protected:
  // The conversation "Cut": a question and the start of its answer, whose row still says it is
  // being written, as a run killed in the middle of the reply leaves it.
  ReplyMarkWindowTest() {
    write_store([&](sqlite::Connection& connection) {
      const auto stored = store_ollama_thread(connection, "Cut");
      conversation = stored.conversation;
      (void)xdb::message::create_message(connection, stored.thread, xdb::Role::User, xdb::Content::text("Count to ten"))
          .value();
      answer = xdb::message::create_message(connection, stored.thread, xdb::Role::Assistant,
                                            xdb::Content::text("One, two, three,"))
                   .value();
      EXPECT_TRUE(xdb::message::update_message_reply_mark(connection, answer, xdb::ReplyMark::generating()));
    });
  }

  dore::ElementId preview() const {
    return dore::ElementId::named_integer(vara::SharedString::from_static("ConversationPreviewButton"),
                                          static_cast<std::uint64_t>(conversation));
  }
  dore::ElementId row() const { return dore::ElementId::integer(static_cast<std::uint64_t>(answer)); }
  dore::ElementId mark(const char* kind) const {
    return dore::ElementId::named_integer(vara::SharedString::from_static(kind), static_cast<std::uint64_t>(answer));
  }
  std::string stored_mark() const {
    return scalar("SELECT coalesce(reply_mark, 'NULL') FROM messages WHERE id = " + std::to_string(answer));
  }
  // The only mark drawn is `kind` (none: no mark), one line between the reply's text and its
  // action row.
  bool shows_only(const char* kind) {
    return wait_for([&] {
      for (const char* other : {"ReplyErrorMark", "ReplyStoppedMark", "ReplyInterruptedMark"}) {
        if (std::string_view(other) != (kind ? kind : "") && element(mark(other))) return false;
      }
      if (!kind) return true;
      auto drawn = element(mark(kind));
      auto reply = element(row());
      auto actions = element("RegenerateMessage");
      if (!drawn || !reply || !actions) return false;
      const float top = drawn->origin.y.value, bottom = top + drawn->size.height.value;
      return top > reply->origin.y.value + 10 && bottom <= actions->origin.y.value && drawn->size.height.value < 30;
    });
  }

  std::int64_t conversation = 0, answer = 0;
};

Reply ndjson(std::vector<http_client::test::Chunk> chunks) {
  return Reply::stream(std::move(chunks)).with_header("Content-Type", "application/x-ndjson");
}

TEST_F(ReplyMarkWindowTest, EachEndingDrawsItsMarkUnderTheReplyAndAFinishedRegenerationNone) {
  start();
  ASSERT_TRUE(wait_for_element(preview()));
  ASSERT_TRUE(click(preview()));
  ASSERT_TRUE(wait_for_element(row())) << "the conversation is open";

  // The new start found the reply cut.
  EXPECT_TRUE(shows_only("ReplyInterruptedMark"));
  EXPECT_EQ(stored_mark(), "Interrupted");
  // Regenerating needs the local server's models, listed a second after the window opened.
  ASSERT_TRUE(wait_for([&] {
    for (const auto& request : ollama.requests())
      if (request.target == "/api/tags") return true;
    return false;
  }));
  wait_for([] { return false; }, 500ms);

  // Regenerated into an error item: the error's text, in the row too.
  ollama.reply("/api/chat", ndjson({{ollama_line("One, ")}, {"{\"error\":\"the model stopped\"}\n"}}));
  ASSERT_TRUE(click("RegenerateMessage"));
  EXPECT_TRUE(shows_only("ReplyErrorMark")) << stored_mark();
  EXPECT_TRUE(wait_for_value("SELECT reply_mark FROM messages WHERE id = " + std::to_string(answer),
                             "Error: the model stopped"));

  // Stopped while it streams: no mark while it is generated, then "Stopped".
  auto held = std::make_shared<Gate>();
  ollama.reply("/api/chat", ndjson({{ollama_line("Again, ")}, {ollama_line("never"), held}}));
  ASSERT_TRUE(click("RegenerateMessage"));
  ASSERT_TRUE(wait_for_value("SELECT content FROM messages WHERE id = " + std::to_string(answer), "\"Again, \""));
  EXPECT_TRUE(shows_only(nullptr));
  EXPECT_EQ(stored_mark(), "Generating");
  ASSERT_TRUE(click("StopGeneration"));
  EXPECT_TRUE(shows_only("ReplyStoppedMark"));
  EXPECT_TRUE(wait_for_value("SELECT reply_mark FROM messages WHERE id = " + std::to_string(answer), "Stopped"));
  held->open();

  // Finished: the mark goes, from the view and the row.
  ollama.reply("/api/chat", ndjson({{ollama_line("One to ten.")}, {ollama_line("", true)}}));
  ASSERT_TRUE(click("RegenerateMessage"));
  EXPECT_TRUE(wait_for_value("SELECT content FROM messages WHERE id = " + std::to_string(answer), "\"One to ten.\""));
  EXPECT_TRUE(
      wait_for_value("SELECT coalesce(reply_mark, 'NULL') FROM messages WHERE id = " + std::to_string(answer), "NULL"));
  EXPECT_TRUE(shows_only(nullptr));
}

}  // namespace
}  // namespace vantrel_ai_chat::test
