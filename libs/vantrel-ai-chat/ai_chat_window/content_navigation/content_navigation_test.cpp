// A new window's pages and layout, and the ways between them.
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"

#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using vid_irid::AIChatContentTab;
using vid_irid::ConversationSectionLayout;

class ContentNavigationTest : public EngineTest {
 protected:
  // The page is held as a plain int, which the tests compare with the `AIChatContentTab`
  // constants.
  int tab() { return window().content_tab.read(*app).value; }
  ConversationSectionLayout layout() { return window().conversation_section_layout_entity.read(*app); }
};

// Pins the defaults that the window's state starts with. A conversation id of 0 means that no
// conversation is on screen.
TEST_F(ContentNavigationTest, ANewWindowShowsTheWelcomePageInTheVerticalLayout) {
  EXPECT_EQ(tab(), AIChatContentTab::kWelcome);
  EXPECT_EQ(layout(), ConversationSectionLayout::Vertical);
  EXPECT_EQ(*window().sidebar_width, 300.0f);
  EXPECT_EQ(window().input_row_count, 1u);
  EXPECT_EQ(window().input_area_inset, 48.0f);
  EXPECT_EQ(window().input_row_height, 26.0f);
  EXPECT_EQ(conversation().id, 0);
}

// The conversation is filled in by hand, without the engine: id 7, a name, one thread and both
// flags set. After the click the id, the name and the thread are gone, while the two flags stay as
// they were.
TEST_F(ContentNavigationTest, StartConversationLeavesTheWelcomePageAndClearsTheConversationButItsFlags) {
  app->enter([&](dore::App& a) {
    a.update(window().conversation, [](xmodels::Conversation& c, auto&) {
      c.id = 7;
      c.name = vara::SharedString("Trip");
      c.is_temporary = true;
      c.is_web_search_enabled = true;
    });
    // A thread is put in first so that the empty list checked below proves a removal, not a list
    // that was never filled.
    xmodels::vec_push(a, conversation().thread_vec_entity,
                      xmodels::Thread{3, 7, xmodels::new_vec_entity<xmodels::Message>(a), {}});
    start_conversation_click(a, *state);
  });
  EXPECT_EQ(tab(), AIChatContentTab::kNewConversation);
  EXPECT_EQ(conversation().id, 0);
  EXPECT_FALSE(conversation().name);
  EXPECT_TRUE(threads().empty());
  EXPECT_TRUE(conversation().is_temporary);
  EXPECT_TRUE(conversation().is_web_search_enabled);
}

// Runs two conversations, the first temporary and the second permanent, then asks for a new one.
// Two previews must become one, and two stored rows must become one.
TEST_F(ContentNavigationTest, ANewConversationDeletesTheTemporaryOnes) {
  LoopbackServer ollama;
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  for (bool temporary : {true, false}) {
    app->enter([&](dore::App& a) {
      // Showing this page clears the conversation on screen, so the second round starts a
      // conversation of its own instead of adding to the first.
      vid_irid::set_ai_chat_content_tab(a, window().content_tab, AIChatContentTab::kNewConversation);
    });
    set_draft(temporary ? "gone" : "kept", "ollama", "llama3:8b");
    app->enter([&](dore::App& a) {
      a.update(window().transient_conversation,
               [&](xmodels::TransientConversation& t, auto&) { t.is_temporary = temporary; });
    });
    start_from_draft();
    ASSERT_TRUE(wait_until_finished());
  }
  // Without this check, a conversation that never got a preview would make the later count of 1
  // pass with nothing deleted.
  ASSERT_EQ(window().conversation_preview_vec_entity.read(*app).items.size(), 2u);
  app->enter([&](dore::App& a) { new_conversation(a, *state); });
  EXPECT_EQ(tab(), AIChatContentTab::kNewConversation);
  EXPECT_EQ(conversation().id, 0);
  // The deletion may finish after `new_conversation` has returned, so the count is polled. The
  // query that follows shows that the row left is the permanent one.
  ASSERT_TRUE(pump_until([&] { return count("SELECT count(*) FROM conversations") == 1; }));
  EXPECT_EQ(count("SELECT count(*) FROM conversations WHERE is_temporary"), 0);
  ASSERT_TRUE(pump_until([&] { return window().conversation_preview_vec_entity.read(*app).items.size() == 1; }));
}

TEST_F(ContentNavigationTest, TheLayoutToggleSwitchesAndNotifies) {
  int notified = 0;
  // Declared outside the `enter` call so that the subscription still lives when the second toggle
  // runs; dropped earlier, it would leave the count at 1.
  dore::Subscription observed;
  app->enter([&](dore::App& a) {
    observed = a.observe(window().conversation_section_layout_entity,
                         [&](dore::Entity<ConversationSectionLayout>, dore::App&) { ++notified; });
    toggle_conversation_section_layout(a, *state);
  });
  EXPECT_EQ(layout(), ConversationSectionLayout::Horizontal);
  app->enter([&](dore::App& a) { toggle_conversation_section_layout(a, *state); });
  EXPECT_EQ(layout(), ConversationSectionLayout::Vertical);
  EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
