// How a reply ended stays with it: an error item, a cut connection, a failed request and a stop
// leave their mark in the message and its row, a finished reply none, also after a restart; a
// regeneration that finishes takes the mark away.
#include <fmt/format.h>

#include <functional>

#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xmodels/message/message.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

using xdb::ReplyMark;

class ReplyMarkTest : public EngineTest {
 protected:
  // The chat replies come from `chat`; naming asks are answered at once.
  void serve(LoopbackServer& ollama, std::function<Reply()> chat) {
    use_ollama(ollama);
    ollama.handle("/api/chat", [chat = std::move(chat)](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
      return chat();
    });
  }
  xmodels::Message reply() { return messages(0).at(1); }
  std::string stored_mark(std::int64_t id) {
    return scalar(fmt::format("SELECT coalesce(reply_mark, 'NULL') FROM messages WHERE id = {}", id));
  }
  void stop(std::int64_t id) {
    app->enter([&](dore::App& a) { stop_message_generation(a, *state, threads()[0].read(a).id, id); });
  }
  void regenerate(std::int64_t id) {
    app->enter([&](dore::App& a) { regenerate_message(a, *state, threads()[0].read(a).id, id, *app_state); });
  }
  // Waits until the row's mark is `expected` (its writes follow the entity's).
  bool stored_mark_is(std::int64_t id, const std::string& expected) {
    return pump_until([&] { return stored_mark(id) == expected; });
  }
};

TEST_F(ReplyMarkTest, EachWayOfEndingLeavesItsMarkInTheMessageAndTheRowAlsoAfterARestart) {
  struct Ending {
    const char* name;
    std::function<Reply()> chat;
    bool stopped_by_user;
    ReplyMark::Kind kind;  // Generating: no mark
  };
  const std::vector<Ending> endings = {
      {"an error item", [] { return Reply::text(ollama_line("part ") + "{\"error\":\"the model stopped\"}\n"); }, false,
       ReplyMark::Kind::Error},
      {"a cut connection", [] { return Reply::stream({{ollama_line("part ")}}).cut(); }, false, ReplyMark::Kind::Error},
      {"a failed request", [] { return Reply::text(R"({"error":"model not found"})", 404); }, false,
       ReplyMark::Kind::Error},
      {"a stop",
       [] {
         return Reply::stream({{ollama_line("part ")}, {ollama_line("never"), std::make_shared<Gate>()}});
       },
       true, ReplyMark::Kind::Stopped},
      {"the end of the reply",
       [] {
         return Reply::text(ollama_reply({"part ", "whole"}));
       },
       false, ReplyMark::Kind::Generating},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    LoopbackServer ollama;
    serve(ollama, ending.chat);
    set_draft("Go", "ollama", "llama3:8b");
    start_from_draft();
    ASSERT_TRUE(pump_until([&] { return messages(0).size() == 2; }));
    const std::int64_t id = reply().id;
    if (ending.stopped_by_user) {
      ASSERT_TRUE(pump_until([&] { return reply().content == xdb::Content::text("part "); }));
      EXPECT_EQ(reply().reply_mark, ReplyMark::generating());
      EXPECT_EQ(stored_mark(id), "Generating");
      stop(id);
    }
    ASSERT_TRUE(wait_until_finished());

    std::optional<ReplyMark> expected;
    switch (ending.kind) {
      case ReplyMark::Kind::Error:
        // The error's text, as its toast showed it.
        ASSERT_EQ(toasts().size(), 1u);
        expected = ReplyMark::failed(toasts()[0]);
        break;
      case ReplyMark::Kind::Stopped: expected = ReplyMark::stopped(); break;
      default: EXPECT_TRUE(toasts().empty()); break;
    }
    EXPECT_EQ(reply().reply_mark, expected);
    const std::string row = expected ? xdb::reply_mark_value(*expected) : "NULL";
    EXPECT_TRUE(stored_mark_is(id, row)) << stored_mark(id);
    if (ending.kind == ReplyMark::Kind::Error) {
      EXPECT_EQ(row.rfind("Error: ", 0), 0u) << row;
    }

    const auto conversation_id = conversation().id;
    // (No content reads back as the empty text.)
    const auto content = reply().content.value_or(xdb::Content::text(""));
    restart();
    show_conversation(conversation_id);
    EXPECT_EQ(reply().reply_mark, expected);
    EXPECT_EQ(reply().content, content) << "the text stays as it was";
    EXPECT_EQ(stored_mark(id), row);
    show_new_conversation_view();
  }
}

TEST_F(ReplyMarkTest, ARegeneratedReplyThatFinishesLosesItsMarkAndOneStoppedTakesTheStop) {
  LoopbackServer ollama;
  auto chat = std::make_shared<std::function<Reply()>>(
      [] { return Reply::text(ollama_line("part ") + "{\"error\":\"the model stopped\"}\n"); });
  serve(ollama, [chat] { return (*chat)(); });
  set_draft("Go", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  const std::int64_t id = reply().id;
  ASSERT_EQ(reply().reply_mark, ReplyMark::failed("the model stopped"));

  // While it is generated again its row says so, and the mark is not what the model is sent.
  auto held = std::make_shared<Gate>();
  *chat = [held] { return Reply::stream({{ollama_line("new ")}, {ollama_line("whole", true), held}}); };
  regenerate(id);
  EXPECT_EQ(reply().reply_mark, ReplyMark::generating());
  ASSERT_TRUE(stored_mark_is(id, "Generating"));
  held->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(reply().content, xdb::Content::text("new whole"));
  EXPECT_EQ(reply().reply_mark, std::nullopt);
  EXPECT_TRUE(stored_mark_is(id, "NULL")) << stored_mark(id);
  for (const auto& request : ollama.requests()) EXPECT_EQ(request.body.find("model stopped"), std::string::npos);

  // Stopped in the middle, the regenerated reply keeps what came and says it was stopped; a stop
  // of a reply that is no longer being generated changes no mark.
  *chat = [] { return Reply::stream({{ollama_line("third ")}, {ollama_line("never"), std::make_shared<Gate>()}}); };
  regenerate(id);
  ASSERT_TRUE(pump_until([&] { return reply().content == xdb::Content::text("third "); }));
  stop(id);
  EXPECT_EQ(reply().reply_mark, ReplyMark::stopped());
  EXPECT_TRUE(stored_mark_is(id, "Stopped"));
  *chat = [] { return Reply::text(ollama_reply({"fourth"})); };
  regenerate(id);
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(stored_mark_is(id, "NULL"));
  stop(id);
  EXPECT_EQ(reply().reply_mark, std::nullopt);
  EXPECT_EQ(stored_mark(id), "NULL");
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
