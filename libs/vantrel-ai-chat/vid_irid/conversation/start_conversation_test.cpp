/*
 * Drives start_conversation through the engine fixture against a loopback Ollama server and checks
 * the result in three places: the window's entities, the database rows and the requests the server
 * recorded. Work that finishes asynchronously is awaited by pumping until a visible condition
 * holds, so assertions follow the event they depend on. The cases cover refused drafts, a full
 * first exchange with naming, a name that arrives late, a failed creation and the return to the
 * new-conversation view.
 */
#include "vantrel-ai-chat/vid_irid/conversation/start_conversation.h"

#include <algorithm>
#include <map>

#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ai-chat/xdb/content/content_json.h"

namespace vantrel_ai_chat::vid_irid::test {
namespace {

using StartConversationTest = EngineTest;

// An Ollama server that streams `pieces` for a chat and "Trip Plan" split over two lines for the
// naming request.
void serve_chat(LoopbackServer& server, std::vector<std::string> pieces) {
  // Chat and naming requests share one endpoint, so the prompt's wording is what tells them apart.
  // The doubled backslash puts a JSON newline escape in the reply, which decodes to a real line
  // break inside the title.
  server.handle("/api/chat", [pieces](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) {
      return Reply::text(ollama_reply({"Trip\\n", "Plan"}));
    }
    return Reply::stream({{ollama_reply(pieces)}});
  });
}

// Each draft breaks one rule only: the first has a model but blank text, the second has text but
// no model. The order of the toasts thus ties each to its draft.
TEST_F(StartConversationTest, ABlankDraftOrOneWithoutAModelStoresNothing) {
  LoopbackServer ollama;
  use_ollama(ollama);
  set_draft("   \n ", "ollama", "llama3:8b");
  app->enter([&](dore::App& a) {
    start_conversation(
        a, [](dore::App&) {}, *state, *app_state);
  });
  set_draft("Hello", std::nullopt, std::nullopt);
  app->enter([&](dore::App& a) {
    start_conversation(
        a, [](dore::App&) {}, *state, *app_state);
  });
  // Lets queued main-thread tasks run before the counts are read, so a creation spawned by mistake
  // would have a chance to show.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"Please enter a message", "Please select a model"}));
  EXPECT_EQ(count("SELECT count(*) FROM conversations"), 0);
  EXPECT_TRUE(ollama.requests().empty());
}

TEST_F(StartConversationTest, TheDraftBecomesAConversationWhoseFirstReplyStreamsInAndNamesIt) {
  LoopbackServer ollama;
  serve_chat(ollama, {"Lisbon ", "in ", "May"});
  use_ollama(ollama);
  set_draft("Plan a trip", "ollama", "llama3:8b");
  // Settings beyond the model are given so that the test can see them reach the new thread and
  // vanish from the draft.
  app->enter([&](dore::App& a) {
    a.update(window().transient_conversation, [](TransientConversation& t, auto&) { t.is_web_search_enabled = false; });
    a.update(window().transient_thread, [](TransientThread& t, auto&) {
      t.temperature = 0.5;
      t.system_prompt = vara::SharedString("be brief");
    });
  });
  int cleared = 0;
  app->enter([&](dore::App& a) {
    start_conversation(
        a, [&](dore::App&) { ++cleared; }, *state, *app_state);
  });
  // The name is the last result to wait for: its request quotes the finished reply, so by then the
  // reply has streamed in completely.
  ASSERT_TRUE(pump_until([&] { return conversation().name.has_value(); }));

  // The draft is cleared, the thread keeps only its model, and the conversation is shown.
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(window().content_tab.read(*app).value, AIChatContentTab::kConversation);
  EXPECT_EQ(window().transient_conversation.read(*app).message_content, std::nullopt);
  const TransientThread& draft = window().transient_thread.read(*app);
  EXPECT_EQ(draft.model_id, vara::SharedString("llama3:8b"));
  EXPECT_EQ(draft.temperature, std::nullopt);
  EXPECT_EQ(draft.system_prompt, std::nullopt);

  // The thread was made from the draft as it was read once.
  ASSERT_EQ(threads().size(), 1u);
  // The value 0.5 survives here although the draft's own temperature was just seen to be empty, so
  // the thread holds its own copy.
  EXPECT_EQ(threads()[0].read(*app).settings.temperature, 0.5);
  EXPECT_EQ(scalar("SELECT temperature FROM threads"), "0.5");
  EXPECT_EQ(scalar("SELECT system_prompt FROM threads"), "be brief");

  // Two messages are expected, the user's and then the assistant's, with the three streamed pieces
  // joined into one text.
  auto shown = messages(0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].content, xdb::Content::text("Plan a trip"));
  EXPECT_EQ(shown[1].content, xdb::Content::text("Lisbon in May"));
  EXPECT_EQ(shown[1].async_status.kind, xdb::AsyncStatus::Kind::Succeeded);
  // The content column holds JSON, hence the quotes inside the expected string; the name column
  // below is plain text.
  EXPECT_EQ(scalar(fmt::format("SELECT content FROM messages WHERE id = {}", shown[1].id)), "\"Lisbon in May\"");

  // The name is the first reply's title on one line, in the row, the entity and the sidebar.
  EXPECT_EQ(conversation().name, vara::SharedString("TripPlan"));
  EXPECT_EQ(scalar("SELECT name FROM conversations"), "TripPlan");
  const auto& previews = window().conversation_preview_vec_entity.read(*app).items;
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].read(*app).name, vara::SharedString("TripPlan"));
  EXPECT_EQ(previews[0].read(*app).id, conversation().id);

  // Two requests, in order: the chat, which carries the thread's temperature in its options, then
  // the naming, which carries the reply's text after the prompt.
  auto sent = ollama.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].body.find(R"("options":{"temperature":0.5})"), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[1].body.find("Summarize title with max 5 words without punctuation, without new lines, do not use "
                              "markdown.\\nLisbon in May"),
            std::string::npos)
      << sent[1].body;
  EXPECT_TRUE(toasts().empty());
}

// Holds back the first conversation's title until a second conversation is open, then checks that
// the title lands by conversation id and not on whichever conversation the window shows.
TEST_F(StartConversationTest, ANameThatArrivesAfterAnotherConversationOpenedNamesOnlyItsOwn) {
  LoopbackServer ollama;
  use_ollama(ollama);
  // Shared between the server's handler and the test body, which opens it once the second
  // conversation is in place.
  auto naming_held = std::make_shared<Gate>();
  ollama.handle("/api/chat", [naming_held](const RecordedRequest& request) {
    // Works for both kinds of request: the chat carries the user's "alpha", and the naming request
    // carries the "alpha reply" it summarizes.
    bool first = request.body.find("alpha") != std::string::npos;
    if (request.body.find("Summarize title") != std::string::npos) {
      // The first conversation's name comes late; the second one's naming fails.
      if (first) return Reply::stream({{ollama_reply({"First Trip"}), naming_held}});
      return Reply::text(R"({"error":"overloaded"})", 500);
    }
    return Reply::text(ollama_reply({first ? "alpha reply" : "beta reply"}));
  });
  // Looks for a naming request that quotes the given reply, which shows that this conversation's
  // chat is over and its title is being awaited.
  auto naming_asked = [&](std::string_view reply) {
    auto sent = ollama.requests();
    return std::any_of(sent.begin(), sent.end(), [&](const RecordedRequest& r) {
      return r.body.find("Summarize title") != std::string::npos && r.body.find(reply) != std::string::npos;
    });
  };
  set_draft("alpha", "ollama", "llama3:8b");
  start_from_draft();
  auto first_id = conversation().id;
  // The switch must wait for this request; otherwise the second conversation could open before the
  // first one's naming had begun, and the late arrival would not be tested.
  ASSERT_TRUE(pump_until([&] { return naming_asked("alpha reply"); }));

  show_new_conversation_view();
  set_draft("beta", "ollama", "llama3:8b");
  start_from_draft();
  auto second_id = conversation().id;
  ASSERT_NE(second_id, first_id);
  // Both naming requests have reached the server before the gate opens, so the first title arrives
  // last on purpose.
  ASSERT_TRUE(pump_until([&] { return naming_asked("beta reply"); }));

  naming_held->open();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(scalar(fmt::format("SELECT name FROM conversations WHERE id = {}", first_id)), "First Trip");
  // quote() turns an SQL NULL into the text "NULL", which sets a missing name apart from an empty
  // one.
  EXPECT_EQ(scalar(fmt::format("SELECT quote(name) FROM conversations WHERE id = {}", second_id)), "NULL");
  // The window still shows the second conversation, unnamed; the sidebar names the first.
  EXPECT_EQ(conversation().id, second_id);
  EXPECT_EQ(conversation().name, std::nullopt);
  std::map<std::int64_t, std::optional<vara::SharedString>> names;
  for (const auto& p : window().conversation_preview_vec_entity.read(*app).items)
    names[p.read(*app).id] = p.read(*app).name;
  EXPECT_EQ(names[first_id], vara::SharedString("First Trip"));
  EXPECT_EQ(names[second_id], std::nullopt);
}

// Both switches are turned on beforehand so that a draft reset to its defaults would be noticed,
// not just a lost text.
TEST_F(StartConversationTest, AFailedCreationKeepsTheDraftWithItsSwitches) {
  LoopbackServer ollama;
  use_ollama(ollama);
  set_draft("Keep me", "ollama", "llama3:8b");
  app->enter([&](dore::App& a) {
    a.update(window().transient_conversation, [](TransientConversation& t, auto&) {
      t.is_temporary = true;
      t.is_web_search_enabled = true;
    });
  });
  // A database that refuses the conversation row.
  ASSERT_EQ(scalar("SELECT count(*) FROM conversations"), "0");
  {
    // A second connection to the same database file installs the trigger; the enclosing block
    // closes it before the app tries its insert. RAISE(ABORT) makes that insert fail with an
    // error.
    auto raw = sqlite::Connection::open(dir.file("main.sqlite"));
    ASSERT_TRUE(raw->execute_script(
        "CREATE TRIGGER refuse BEFORE INSERT ON conversations BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
  }
  app->enter([&](dore::App& a) {
    start_conversation(
        a, [](dore::App&) {}, *state, *app_state);
  });
  // Creation fails asynchronously, so the toast is the sign that the failure has been handled and
  // the draft can be inspected.
  ASSERT_TRUE(pump_until([&] { return !toasts().empty(); }));
  EXPECT_EQ(toasts(), std::vector<std::string>{"Unable to create conversation"});
  const TransientConversation& draft = window().transient_conversation.read(*app);
  EXPECT_EQ(draft.message_content, vara::SharedString("Keep me"));
  EXPECT_TRUE(draft.is_temporary);
  EXPECT_TRUE(draft.is_web_search_enabled);
  // Id 0 stands for no conversation, so the window never took on the failed one.
  EXPECT_EQ(conversation().id, 0);
  // The trigger guards only the conversations table; an empty threads table shows that no thread
  // was stored without its conversation.
  EXPECT_EQ(count("SELECT count(*) FROM threads"), 0);
  EXPECT_TRUE(ollama.requests().empty());
}

// Follows the temporary flag from the draft to the entity and its row, then checks what leaving
// the conversation resets: id, name and threads.
TEST_F(StartConversationTest, BackOnTheNewConversationViewTheConversationStandsForNone) {
  LoopbackServer ollama;
  serve_chat(ollama, {"ok"});
  use_ollama(ollama);
  set_draft("Hello", "ollama", "llama3:8b");
  app->enter([&](dore::App& a) {
    a.update(window().transient_conversation, [](TransientConversation& t, auto&) { t.is_temporary = true; });
  });
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  EXPECT_TRUE(conversation().is_temporary);
  EXPECT_EQ(scalar("SELECT is_temporary FROM conversations"), "1");
  // The draft's flag went back to off with the clearing, while the conversation made from it keeps
  // its own.
  EXPECT_FALSE(window().transient_conversation.read(*app).is_temporary);
  app->enter(
      [&](dore::App& a) { set_ai_chat_content_tab(a, window().content_tab, AIChatContentTab::kNewConversation); });
  EXPECT_EQ(conversation().id, 0);
  EXPECT_EQ(conversation().name, std::nullopt);
  EXPECT_TRUE(threads().empty());
  EXPECT_TRUE(conversation().is_temporary);  // the flags stay
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid::test
