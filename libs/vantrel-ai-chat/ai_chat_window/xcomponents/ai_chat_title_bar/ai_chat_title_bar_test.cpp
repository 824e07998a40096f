// The title bar over the real store and runtime: what its end shows on each page, the bookmark
// tooltips, the light/dark switch from the system's mode, the model of an added thread, and the
// new-conversation page's "New thread".
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/ai_chat_title_bar.h"

#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/message_bookmark_drawer/message_bookmark_drawer.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {
namespace {

using namespace vid_irid::test;
using NewThread = TitleBarEnd::NewThread;

// Runs the title bar's logic without drawing it: the tests change the store or the window state,
// then read the bar's data back through end(). The loopback server stands in for Ollama, so
// threads can get replies.
class TitleBarTest : public EngineTest {
 protected:
  TitleBarTest() {
    // Two models, so that a test can tell the first enabled one (llama3:8b) from another choice
    // (qwen3:4b).
    use_ollama(ollama, {language_model("llama3:8b"), language_model("qwen3:4b")});
    // Title requests and chat messages reach the same endpoint, so the handler tells them apart by
    // the prompt text in the body.
    ollama.handle("/api/chat", [](const RecordedRequest& request) {
      if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Name"}));
      return Reply::text(ollama_reply({"reply"}));
    });
  }
  // Computed anew on each call, so a result kept in a variable is a snapshot; call again after
  // changing the state.
  TitleBarEnd end() { return title_bar_end(window(), app_state->read(*app), *app); }

  LoopbackServer ollama;
};

TEST_F(TitleBarTest, TheEndOfTheRowOnEachPage) {
  // Welcome page: only the bookmarks, light/dark and the settings.
  TitleBarEnd welcome = end();
  EXPECT_FALSE(welcome.open_conversation_id);
  EXPECT_EQ(welcome.new_thread, NewThread::Hidden);

  show_new_conversation_view();
  EXPECT_EQ(end().new_thread, NewThread::FromDraft);
  EXPECT_FALSE(end().new_thread_disabled);

  set_draft("Hello", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  const std::int64_t id = conversation().id;
  // Each pass checks the bar with that many threads and then adds one, except the last: 1 grows to
  // 2, 2 to 3, and at 3 the button must be disabled and nothing is added.
  for (std::size_t threads_now : {1u, 2u, 3u}) {
    SCOPED_TRACE(threads_now);
    ASSERT_EQ(threads().size(), threads_now);
    TitleBarEnd open = end();
    EXPECT_EQ(open.open_conversation_id, id);
    EXPECT_EQ(open.new_thread, NewThread::AddToConversation);
    EXPECT_EQ(open.new_thread_disabled, threads_now == 3);
    if (threads_now < 3) {
      auto model = new_thread_model(app_state->read(*app), *app);
      ASSERT_TRUE(run(vid_irid::create_thread(*app, *state, id, model.provider_id, model.model_id)));
    }
  }
  // The thread added from the title bar takes the first enabled model.
  EXPECT_EQ(threads()[1].read(*app).settings.model_id, vara::SharedString("llama3:8b"));
}

TEST_F(TitleBarTest, WithoutAnEnabledModelANewThreadHasNone) {
  app->enter([&](dore::App& a) {
    for (const auto& entity : app_state->read(a).provider_model_vec_entity.read(a).items) {
      a.update(entity, [](ai::provider::ProviderModel& pm, auto&) { pm.model.set_enabled(false); });
    }
  });
  // With no enabled model the lookup yields two empty values, not a disabled model.
  auto model = new_thread_model(app_state->read(*app), *app);
  EXPECT_EQ(model.provider_id, std::nullopt);
  EXPECT_EQ(model.model_id, std::nullopt);
}

TEST_F(TitleBarTest, BookmarkTooltips) {
  EXPECT_EQ(bookmark_tooltip_text(0), "No bookmarked messages");
  EXPECT_EQ(bookmark_tooltip_text(1), "1 bookmarked message");
  EXPECT_EQ(bookmark_tooltip_text(12), "12 bookmarked messages");
  EXPECT_EQ(end().bookmark_count, 0u);
  app->enter([&](dore::App& a) {
    // Blank messages are enough here, since only the length of the list reaches the tooltip.
    for (int i = 0; i < 12; ++i) xmodels::vec_push(a, window().bookmark_vec_entity, xmodels::Message{});
  });
  EXPECT_EQ(bookmark_tooltip_text(end().bookmark_count), "12 bookmarked messages");
}

TEST_F(TitleBarTest, LightOrDarkFromTheSystemsMode) {
  auto modes = app_state->read(*app).theme_mode_state_entity;
  struct Case {
    vantrel_ui::AppThemeMode chosen;
    bool platform_dark;
    bool shows_dark;
    vantrel_ui::AppThemeMode after_click;
  };
  using M = vantrel_ui::AppThemeMode;
  // The system's mode counts only while System is chosen: System on a dark system shows dark, but
  // Light on a dark system still shows light.
  for (const Case& c : {Case{M::System, true, true, M::Light}, Case{M::System, false, false, M::Dark},
                        Case{M::Light, true, false, M::Dark}, Case{M::Dark, false, true, M::Light}}) {
    SCOPED_TRACE(std::string(vantrel_ui::name(c.chosen)) + (c.platform_dark ? " on a dark system" : ""));
    app->enter([&](dore::App& a) {
      vantrel_ui::set_platform_dark(a, modes, c.platform_dark);
      vantrel_ui::set_app_theme_mode(a, modes, c.chosen);
    });
    EXPECT_EQ(end().is_dark, c.shows_dark);
    // The switch goes by what is shown, not by what was chosen: System showing dark becomes Light,
    // and System showing light becomes Dark. A click therefore leaves System for an explicit mode.
    app->enter([&](dore::App& a) { change_binary_app_theme_mode(a, app_state->read(a)); });
    EXPECT_EQ(modes.read(*app).app_theme_mode, c.after_click);
    EXPECT_EQ(end().is_dark, !c.shows_dark);
  }
}

TEST_F(TitleBarTest, NewThreadOnTheNewConversationPageStoresTwoThreadsAndNoMessage) {
  show_new_conversation_view();
  // The text is empty on purpose: this path needs a model but no message.
  set_draft("", "ollama", "qwen3:4b");
  app->enter([&](dore::App& a) {
    a.update(window().transient_thread, [](vid_irid::TransientThread& t, auto&) {
      t.temperature = 0.3;
      t.system_prompt = vara::SharedString("Be brief");
    });
    create_conversation_thread(a, *state);
  });
  // The rows are not there yet when the call above returns, so the test pumps until the window has
  // switched to the conversation.
  ASSERT_TRUE(
      pump_until([&] { return window().content_tab.read(*app).value == vid_irid::AIChatContentTab::kConversation; }));
  const std::int64_t id = conversation().id;
  ASSERT_NE(id, 0);
  ASSERT_EQ(threads().size(), 2u);
  // Both threads must carry the draft's model and temperature, not just the first.
  for (const auto& thread : threads()) {
    EXPECT_EQ(thread.read(*app).settings.model_id, vara::SharedString("qwen3:4b"));
    EXPECT_EQ(thread.read(*app).settings.temperature, 0.3);
  }
  // The store is checked as well as the entities, since a thread could exist in memory only.
  EXPECT_EQ(count(fmt::format("SELECT count(*) FROM threads WHERE conversation_id = {}", id)), 2);
  EXPECT_EQ(count("SELECT count(*) FROM messages"), 0);
  // The draft keeps its model for the next conversation but loses the temperature and system
  // prompt that went into the threads.
  const auto& draft = window().transient_thread.read(*app);
  EXPECT_EQ(draft.model_id, vara::SharedString("qwen3:4b"));
  EXPECT_EQ(draft.temperature, std::nullopt);
  EXPECT_EQ(draft.system_prompt, std::nullopt);
  EXPECT_EQ(end().new_thread, NewThread::AddToConversation);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
