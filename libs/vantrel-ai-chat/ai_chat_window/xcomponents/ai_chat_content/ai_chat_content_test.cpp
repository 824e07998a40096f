// The chat window's pages in a window of the test platform over the engine's real store, runtime
// and an Ollama server on loopback, driven as a user would: text typed into the focused message
// area, "enter" pressed, the refusals seen as toasts, a conversation started and a second message
// sent from the conversation's input.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"
#include "vantrel-ai-chat/ai_chat_window/xaction/ai_chat_window_actions.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_section/conversation_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/toast_list/toast_list.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/welcome_section/welcome_section.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/window_state_operations.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using dore::px;

class ChatWindowViewTest : public EngineTest {
 protected:
  ChatWindowViewTest() {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->bind_keys(headless::text_input::default_key_bindings());
    app->bind_keys({dore::KeyBinding::make("enter", new_conversation_input::Send{}, "NewConversationInput"),
                    dore::KeyBinding::make("enter", conversation_input::Send{}, "ConversationInput")});
    toaster = window_toaster(*app);
    listed = show_listed_toasts(window().toaster, toaster->downgrade(), *app);
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div page = dore::div();
      page.style().size.width = dore::Length::fraction_of(1.0f);
      page.style().size.height = dore::Length::fraction_of(1.0f);
      page.style().position = dore::Position::Relative;
      return dore::into_any_element(
          std::move(page).child(ai_chat_content(*state, *app_state, w, a)).child(dore::AnyView::from(*toaster)));
    }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(1000), px(800)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        }));
    handle = *opened;
    frame();
  }
  ~ChatWindowViewTest() override {
    // The window's view captures this fixture: the App goes first.
    root.reset();
    listed = dore::Subscription();
    toaster.reset();
    shut_down();
  }

  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  void type(std::string_view text) {
    auto updated = app->update_window(handle, [&](dore::WindowLike&, dore::App& a) {
      auto handler = platform_window->take_input_handler();
      ASSERT_TRUE(handler) << "the message area should hold the keyboard";
      handler->replace_text_in_range(std::nullopt, text, *win, a);
      platform_window->set_input_handler(std::move(handler));
    });
    ASSERT_TRUE(updated.has_value());
    frame();
  }
  void key(std::string_view keystroke) {
    platform_window->simulate_input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    frame();
  }
  // Drags the divider at x `from` through the points `to`, near the top: the input card, whose
  // entrance runs on the virtual clock, still stands over the middle of the window.
  void drag_divider(float from, std::initializer_list<float> to) {
    platform_window->simulate_input(dore::MouseMoveEvent{{px(from), px(120)}, std::nullopt, {}});
    frame();
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(from), px(120)}, {}, 1, false});
    float last = from;
    for (float at : to) {
      platform_window->simulate_input(dore::MouseMoveEvent{{px(at), px(120)}, dore::MouseButton::left(), {}});
      frame();
      last = at;
    }
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(last), px(120)}, {}, 1});
    frame();
  }
  int tab() { return window().content_tab.read(*app).value; }
  std::string draft_text() {
    const auto& m = window().transient_conversation.read(*app).message_content;
    return m ? std::string(m->view()) : std::string();
  }
  // Pumps frames until `done()`.
  template <typename Done>
  bool frames_until(Done done) {
    return pump_until([&] {
      platform_window->request_frame();
      return done();
    });
  }

  std::optional<dore::Entity<vantrel_ui::toaster::AppToaster>> toaster;
  dore::Subscription listed;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
  LoopbackServer ollama;
};

TEST_F(ChatWindowViewTest, AMessageTypedOnTheNewConversationPageStartsAConversationAndTheNextFollowsIt) {
  EXPECT_EQ(tab(), vid_irid::AIChatContentTab::kWelcome);
  app->enter([&](dore::App& a) { start_conversation_click(a, *state); });
  frame();
  ASSERT_EQ(tab(), vid_irid::AIChatContentTab::kNewConversation);

  // The page's text area takes the keyboard; "enter" with no model chosen is refused and keeps
  // the text.
  type("Hello there");
  EXPECT_EQ(draft_text(), "Hello there");
  key("enter");
  EXPECT_EQ(toasts(), std::vector<std::string>{"Please select a model"});
  EXPECT_EQ(draft_text(), "Hello there");
  EXPECT_EQ(tab(), vid_irid::AIChatContentTab::kNewConversation);

  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Greeting"}));
    return Reply::text(ollama_reply({"Hi ", "back"}));
  });
  app->enter([&](dore::App& a) {
    a.update(window().transient_thread, [](xmodels::TransientThread& t, auto& cx) {
      t.provider_id = vara::SharedString("ollama");
      t.model_id = vara::SharedString("llama3:8b");
      cx.notify();
    });
  });
  frame();
  key("enter");
  ASSERT_TRUE(frames_until([&] { return tab() == vid_irid::AIChatContentTab::kConversation; }));
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(frames_until([&] { return messages(0).size() == 2 && messages(0)[1].content.has_value(); }));
  EXPECT_EQ(draft_text(), "");

  // The conversation's input has the keyboard now: the next message goes to its thread.
  frame();
  type("And again");
  key("enter");
  ASSERT_TRUE(frames_until([&] { return messages(0).size() == 4; }));
  ASSERT_TRUE(wait_until_finished());
  EXPECT_EQ(count("SELECT COUNT(*) FROM messages"), 4);
  EXPECT_EQ(draft_text(), "");
}

TEST_F(ChatWindowViewTest, ABlankMessageInAConversationIsRefusedAndKeepsTheText) {
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  frame();
  ASSERT_EQ(tab(), vid_irid::AIChatContentTab::kConversation);
  type("   \n ");
  key("enter");
  EXPECT_EQ(toasts().back(), "Please enter a message");
  EXPECT_EQ(draft_text(), "   \n ");
  EXPECT_EQ(messages(0).size(), 2u);
}

// The x of each divider line between the thread panels (1 px wide, in the theme's border colour)
// in the last frame.
std::vector<float> divider_lines(const dore::Scene& scene, dore::Hsla border) {
  std::vector<float> out;
  for (const dore::Quad& quad : scene.quads()) {
    if (quad.fill.color == border && quad.bounds.size.width.value == 1.0f && quad.bounds.size.height.value > 100.0f)
      out.push_back(quad.bounds.origin.x.value);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ChatWindowViewTest, DraggingTheDividerBetweenTwoThreadsResizesThemWithinTheirLimits) {
  use_ollama(ollama);
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
  set_draft("First", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(run(vid_irid::create_thread(*app, *state, conversation().id, vara::SharedString("ollama"),
                                          vara::SharedString("llama3:8b")))
                  .has_value());
  ASSERT_EQ(threads().size(), 2u);
  frame();
  frame();
  const dore::Hsla border = theme::Theme::global(*app).border_color();
  auto lines = [&] { return divider_lines(*platform_window->last_scene(), border); };
  // Two equal halves of the 1000 px: a divider on the last column of each.
  ASSERT_EQ(lines(), (std::vector<float>{499, 999}));

  drag_divider(499, {450, 300});
  EXPECT_EQ(lines(), (std::vector<float>{299, 999}));
  // Neither panel goes below its 100 px: the divider stops at 900.
  drag_divider(299, {600, 950, 990});
  EXPECT_EQ(lines(), (std::vector<float>{899, 999}));

  // A third thread makes the three panels equal again.
  ASSERT_TRUE(run(vid_irid::create_thread(*app, *state, conversation().id, vara::SharedString("ollama"),
                                          vara::SharedString("llama3:8b")))
                  .has_value());
  frame();
  frame();
  std::vector<float> three = lines();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0], 332, 1.5f);
  EXPECT_NEAR(three[1], 665, 1.5f);
}

bool within_x(const dore::DeviceBounds& outer, const dore::DeviceBounds& inner) {
  return inner.origin.x >= outer.origin.x && inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width;
}

// A divider dragged until the first of two threads is 180 px wide: the buttons under its two
// messages wrap onto more lines and its bar's model button cuts the model's long name, so every
// one of them lies inside the panel, in both styled sets.
TEST_F(ChatWindowViewTest, ANarrowThreadPanelKeepsEveryActionButtonAndItsBarInside) {
  const std::string model = "a-model-with-a-rather-long-name:70b-instruct";
  use_ollama(ollama, {language_model(model)});
  ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"A short reply."})); });
  set_draft("First", "ollama", model);
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(run(vid_irid::create_thread(*app, *state, conversation().id, vara::SharedString("ollama"),
                                          vara::SharedString(model)))
                  .has_value());
  auto bounds = dore::test::ElementBounds::record(*win);
  frame();
  frame();
  drag_divider(499, {300, 180});
  const auto thread_id = static_cast<std::uint64_t>(threads().at(0).read(*app).id);
  auto named = [](const char* name, std::uint64_t id) {
    return dore::ElementId::named_integer(dore::SharedString::from_static(name), id);
  };
  const char* buttons[] = {"CopyMessage",       "BookmarkMessage",   "EditMessage",    "SpeakMessage",
                           "MessageTokenCount", "RegenerateMessage", "StopGeneration", "DeleteMessage"};
  for (theme::ThemeVariant variant : theme::kThemeVariants) {
    SCOPED_TRACE(theme::label(variant));
    app->enter([&](dore::App& a) { a.global_mut<theme::Theme>().set_variant(variant); });
    frame();
    auto panel = bounds->of_id(named("ThreadSection", thread_id));
    ASSERT_TRUE(panel);
    ASSERT_NEAR(panel->size.width.value, 180, 2);
    // The buttons that start in the narrow panel: six under the question, eight under the reply.
    std::size_t in_panel = 0;
    for (const char* name : buttons) {
      for (const dore::DeviceBounds& button : bounds->all_of(name)) {
        if (button.origin.x.value >= panel->origin.x.value + panel->size.width.value) continue;
        ++in_panel;
        EXPECT_TRUE(within_x(*panel, button)) << name << " ends at " << button.origin.x.value + button.size.width.value;
      }
    }
    EXPECT_EQ(in_panel, 14u);
    for (const char* name : {"EditThreadButton", "DeleteThreadButton"}) {
      auto button = bounds->of_id(named(name, thread_id));
      ASSERT_TRUE(button) << name;
      EXPECT_TRUE(within_x(*panel, *button))
          << name << " from " << button->origin.x.value << " to " << button->origin.x.value + button->size.width.value;
      EXPECT_GT(button->size.width.value, 16) << name << " keeps its icon";
    }
  }
}

struct EntranceCase {
  int elapsed_ms;
  float top, max_width_rems, border_alpha;
  bool done;
};

TEST(ConversationInputEntrance, TheInputSlidesFromTheMiddleToTheBottomThenShowsItsDivider) {
  auto app = dore::App::create(std::make_shared<dore::test::TestPlatform>());
  auto state = vid_irid::new_ai_chat_window_state(*app);
  // An 800-pixel window with one input row: the card starts at 298 and ends at 596.
  std::vector<EntranceCase> table = {
      {0, 298, 32, 0, false},   {250, 298 + 298 * (1 - 0.70710677f), 32 + 16 * (1 - 0.70710677f), 0, false},
      {500, 596, 48, 0, false}, {750, 596, 48, 1 - 0.70710677f, false},
      {1000, 596, 48, 1, true}, {5000, 596, 48, 1, true},
  };
  for (const auto& c : table) {
    EntranceFrame f = entrance_frame(state.read(*app), 800, std::chrono::milliseconds(c.elapsed_ms));
    EXPECT_NEAR(f.top, c.top, 0.01f) << c.elapsed_ms;
    EXPECT_NEAR(f.max_width_rems, c.max_width_rems, 0.01f) << c.elapsed_ms;
    EXPECT_NEAR(f.border_alpha, c.border_alpha, 0.01f) << c.elapsed_ms;
    EXPECT_EQ(f.done, c.done) << c.elapsed_ms;
  }
}

TEST(ChatWindowAnimations, TheWelcomeHeadingFollowsTheClock) {
  using std::chrono::milliseconds;
  EXPECT_FLOAT_EQ(welcome_text_bottom_padding(milliseconds(0)), 20);
  EXPECT_FLOAT_EQ(welcome_text_bottom_padding(milliseconds(250)), 10);
  EXPECT_FLOAT_EQ(welcome_text_bottom_padding(milliseconds(500)), 0);
  EXPECT_FLOAT_EQ(welcome_text_bottom_padding(milliseconds(900)), 0);
}

// Every icon of the pages, with a conversation whose reply holds a code block and a video, in
// both sets and both modes, has its size: one laid out at zero size draws nothing.
TEST_F(ChatWindowViewTest, NoPageLaysAnIconOutAtZeroSize) {
  std::shared_ptr<dore::test::ElementBounds> bounds = dore::test::ElementBounds::record(*win);
  frame();
  app->enter([&](dore::App& a) { start_conversation_click(a, *state); });
  frame();

  const std::string clip = (files_dir / "clip.mp4").string();
  std::ofstream(clip) << "not a video";
  use_ollama(ollama);
  // The reply's text as the JSON of an Ollama line holds it: escaped.
  ollama.handle("/api/chat", [clip](const RecordedRequest& request) {
    if (request.body.find("Summarize title") != std::string::npos) return Reply::text(ollama_reply({"Code"}));
    return Reply::text(ollama_reply(
        {"Here:\\n\\n```rust\\nfn main() {}\\n```\\n\\n<video src=\\\"file://" + clip + "\\\"></video>\\n"}));
  });
  set_draft("Show me", "ollama", "llama3:8b");
  start_from_draft();
  ASSERT_TRUE(wait_until_finished());
  ASSERT_TRUE(frames_until([&] { return tab() == vid_irid::AIChatContentTab::kConversation; }));
  // The reply's code block with its Copy button and the video's round 40 px play button, once the
  // reply is converted and drawn.
  auto play_button_drawn = [&] {
    for (const dore::Quad& q : platform_window->last_scene()->quads()) {
      if (q.bounds.size.width.value == 40 && q.bounds.size.height.value == 40) return true;
    }
    return false;
  };
  ASSERT_TRUE(frames_until([&] { return bounds->of("Copy").has_value() && play_button_drawn(); }));
  vantrel_ui::test::in_every_look(*app, [&] {
    frame();
    frame();
  });
  EXPECT_GT(bounds->icons(), 0u);
  EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
