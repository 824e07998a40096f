// The sends of both inputs over the real store and an Ollama server on loopback: what each check
// refuses and keeps, and what a send that goes out empties.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_input_section/send_message_from_input/send_message_from_input.h"

#include <fstream>
#include <functional>

#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;

// Drives both kinds of send with a real store. A callback that counts its calls takes the place of
// the text area, so the tests can see whether it would have been emptied.
class SendFromInputTest : public EngineTest {
 protected:
  // A stored conversation on screen with one Ollama thread that has answered once.
  void open_conversation() {
    use_ollama(ollama);
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
      // The answer comes in two pieces, which a later check expects joined as "an answer".
      return Reply::text(ollama_reply({"an ", "answer"}));
    });
    set_draft("Hello", "ollama", "llama3:8b");
    start_from_draft();
    ASSERT_TRUE(wait_until_finished());
    // The user's message and the reply; later counts build on these two.
    ASSERT_EQ(messages(0).size(), 2u);
  }
  // The draft as the input leaves it: text, attachments and the two switches.
  void type(std::string text, std::vector<std::filesystem::path> attachments = {}) {
    // Sets both switches and a row count of 3, values that differ from the cleared ones, so that a
    // reset and a missing reset can be told apart.
    app->enter([&](dore::App& a) {
      const auto& s = window();
      a.update(s.transient_conversation, [&](xmodels::TransientConversation& t, auto&) {
        t.message_content = vara::SharedString(text);
        t.is_temporary = true;
        t.is_web_search_enabled = true;
      });
      for (const auto& path : attachments)
        xmodels::vec_push(a, s.transient_conversation.read(a).file_path_vec_entity,
                          xmodels::FilePath{vara::SharedString(path.string())});
      a.update(*state, [](vid_irid::AIChatWindowState& w, auto&) { w.input_row_count = 3; });
    });
  }
  // Runs the send inside an app update, as the input would, and passes its result out.
  bool send() {
    bool sent = false;
    app->enter([&](dore::App& a) {
      sent = send_message_from_input(
          a, [this](dore::App&) { ++text_area_clears; }, *state, *app_state);
    });
    return sent;
  }
  // A reference into the live entity; call it again after an update instead of keeping it.
  const xmodels::TransientConversation& draft() { return window().transient_conversation.read(*app); }
  std::size_t attachments() { return draft().file_path_vec_entity.read(*app).items.size(); }
  // Writes a real file, since a send that goes out copies the attachment.
  std::string attachment(const std::string& name) {
    auto path = root / name;
    std::ofstream(path) << "notes";
    return path.string();
  }

  LoopbackServer ollama;
  int text_area_clears = 0;
};

// One reason for a refused send: the text to type, the step that breaks a precondition, and the
// toast expected.
struct Refusal {
  std::string name;
  std::string text;
  std::function<void()> arrange;
  std::string toast;
};

TEST_F(SendFromInputTest, ARefusedSendKeepsTheTextTheAttachmentsAndTheRows) {
  open_conversation();
  // Changes the first thread in memory only; the stored row keeps its model.
  auto set_thread_model = [this](const char* model) {
    app->enter([&](dore::App& a) {
      a.update(threads()[0],
               [&](xmodels::Thread& thread, auto&) { thread.settings.model_id = vara::SharedString(model); });
    });
  };
  // Each case breaks one precondition and leaves the others met, so the toast shows which check
  // refused. The blank case needs no step, as its text is the fault.
  std::vector<Refusal> refusals = {
      {"blank", " \n\t  \n", [] {}, "Please enter a message"},
      {"no conversation (id 0)", "hello",
       [this] {
         app->enter(
             [&](dore::App& a) { a.update(window().conversation, [](xmodels::Conversation& c, auto&) { c.id = 0; }); });
       },
       "Unable to find conversation"},
      {"a thread whose model is gone", "hello", [&] { set_thread_model("removed:1b"); }, "Please select a model"},
      {"no threads", "hello",
       [this] { app->enter([&](dore::App& a) { xmodels::vec_clear(a, conversation().thread_vec_entity); }); },
       "Unable to proceed with empty conversation threads"},
  };
  auto id = conversation().id;
  // Kept so that each round can put back the threads, which the last case removes.
  auto threads_before = threads();
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    app->enter([&](dore::App& a) {
      // Undoes what the previous case changed, so the cases do not depend on their order.
      a.update(window().conversation, [&](xmodels::Conversation& c, auto&) { c.id = id; });
      xmodels::vec_clear(a, conversation().thread_vec_entity);
      // Index 9 lies past the end of the emptied list; the call below relies on the thread being
      // at index 0 again.
      for (const auto& thread : threads_before) xmodels::vec_insert(a, conversation().thread_vec_entity, 9, thread);
    });
    set_thread_model("llama3:8b");
    // type() adds to the attachments, so without this the second round would have 4 instead of 2.
    app->enter([&](dore::App& a) { xmodels::clear_file_path_vec(a, draft().file_path_vec_entity); });
    type(refusal.text, {attachment("a.txt"), attachment("b.txt")});
    // Comes after the reset and the typing, which would otherwise repair what it breaks.
    refusal.arrange();
    // Toasts pile up over the rounds, so each round checks for exactly one more.
    auto before = toasts().size();

    EXPECT_FALSE(send());
    ASSERT_EQ(toasts().size(), before + 1);
    EXPECT_EQ(toasts().back(), refusal.toast);
    // Never reset between rounds, so a single clearing would fail this round and those after it.
    EXPECT_EQ(text_area_clears, 0);
    EXPECT_EQ(draft().message_content, vara::SharedString(refusal.text));
    EXPECT_EQ(attachments(), 2u);
    EXPECT_TRUE(draft().is_web_search_enabled);
    EXPECT_EQ(window().input_row_count, 3u);
  }
  // Lets any work a refused send might have started finish first; the 2 messages are those from
  // opening the conversation.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 2);
}

TEST_F(SendFromInputTest, ASentMessageKeepsItsLeadingSpacesAndEmptiesTheInput) {
  open_conversation();
  type("   indented\n", {attachment("notes.txt")});
  ASSERT_TRUE(send());
  EXPECT_EQ(text_area_clears, 1);
  EXPECT_EQ(window().input_row_count, 1u);
  EXPECT_FALSE(draft().message_content);
  EXPECT_FALSE(draft().is_web_search_enabled);
  // Clearing the draft resets the web search but leaves the temporary flag alone, unlike the start
  // of a new conversation.
  EXPECT_TRUE(draft().is_temporary);
  EXPECT_EQ(attachments(), 0u);
  ASSERT_TRUE(wait_until_finished());
  auto sent = messages(0);
  // Two messages from opening, then the one sent and its reply, at indexes 2 and 3.
  ASSERT_EQ(sent.size(), 4u);
  ASSERT_TRUE(sent[2].content);
  // Spaces and the line break survive: the blank check only looks at the text and does not trim
  // it.
  EXPECT_EQ(xcontent::content_text(*sent[2].content), "   indented\n");
  EXPECT_EQ(xcontent::content_text(*sent[3].content), "an answer");
  // The attachment went with the message, as a copy in the files folder.
  EXPECT_NE(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", sent[2].id)).find("files"),
            std::string::npos);
}

TEST_F(SendFromInputTest, ANewConversationStartsFromTheDraftWithItsFlagsAndWithoutItsSettings) {
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  set_draft("Plan", "ollama", "llama3:8b", {attachment("plan.txt")});
  // Gives the draft flags and thread settings that differ from the defaults, so the test can
  // follow them into the conversation and see them leave the draft.
  app->enter([&](dore::App& a) {
    a.update(window().transient_conversation, [](xmodels::TransientConversation& t, auto&) {
      t.is_temporary = true;
      t.is_web_search_enabled = true;
    });
    a.update(window().transient_thread, [](xmodels::TransientThread& t, auto&) {
      t.reasoning_effort = xdb::ReasoningEffort::Two;
      t.system_prompt = vara::SharedString("Be brief.");
      t.temperature = 0.2;
    });
    a.update(*state, [](vid_irid::AIChatWindowState& w, auto&) { w.input_row_count = 4; });
  });
  int clears = 0;
  app->enter([&](dore::App& a) {
    vid_irid::start_conversation(
        a, [&](dore::App&) { ++clears; }, *state, *app_state);
  });
  // Waits for both the new id and the emptied draft, since the start finishes after the call
  // returns. It does not wait for the reply.
  ASSERT_TRUE(pump_until([&] { return conversation().id != 0 && !draft().message_content; }));
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(window().input_row_count, 1u);
  // The switches went to the conversation: the draft's temporary one goes off with the rows made.
  EXPECT_FALSE(draft().is_temporary);
  EXPECT_FALSE(draft().is_web_search_enabled);
  EXPECT_TRUE(conversation().is_temporary);
  EXPECT_TRUE(conversation().is_web_search_enabled);
  EXPECT_EQ(attachments(), 0u);
  const auto& thread = window().transient_thread.read(*app);
  // A default thread plus provider and model; comparing the whole value also catches any other
  // setting left behind.
  xmodels::TransientThread expected;
  expected.provider_id = vara::SharedString("ollama");
  expected.model_id = vara::SharedString("llama3:8b");
  EXPECT_EQ(thread, expected);
  // The conversation took the flags and the settings the draft had.
  EXPECT_EQ(scalar("SELECT is_temporary || is_web_search_enabled FROM conversations"), "11");
  EXPECT_EQ(scalar("SELECT reasoning_effort || ' ' || system_prompt FROM threads"), "TWO Be brief.");
  ASSERT_TRUE(wait_until_finished());
}

TEST_F(SendFromInputTest, ANewConversationWithAModelNoLongerOfferedKeepsTheDraft) {
  use_ollama(ollama);
  // This model is not among those the provider offers, so the start must be refused.
  set_draft("Keep this", "ollama", "removed:1b", {attachment("keep.txt")});
  int clears = 0;
  app->enter([&](dore::App& a) {
    vid_irid::start_conversation(
        a, [&](dore::App&) { ++clears; }, *state, *app_state);
  });
  // Runs pending work first, so the empty table shows that no conversation was created late.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Please select a model"}));
  EXPECT_EQ(clears, 0);
  EXPECT_EQ(draft().message_content, vara::SharedString("Keep this"));
  EXPECT_EQ(attachments(), 1u);
  EXPECT_EQ(conversation().id, 0);
  EXPECT_EQ(count("SELECT count(*) FROM conversations"), 0);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
