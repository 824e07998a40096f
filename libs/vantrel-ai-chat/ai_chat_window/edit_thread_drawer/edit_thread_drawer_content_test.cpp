// The thread settings drawers opened in a window of the test platform over the engine's real
// store and runtime, driven as a user would: the drawer opened from its trigger, sliders pressed
// on their tracks, text typed into the focused inputs, the focus moved on, the drawer dismissed.
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/edit_thread_drawer_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dore/focus/focus_tab.h"
#include "dore/keymap/key_binding.h"
#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "dore/window_root/window_root.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/slider/slider.h"
#include "headless/init/init.h"
#include "headless/text_field/text_field.h"
#include "headless/text_input/xaction/text_input_actions.h"
#include "theme/theme/theme.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ai-chat/ai_chat_window/edit_thread_drawer/thread_settings_writer.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using namespace vid_irid::test;
using dore::px;
using headless::drawer::DrawerContent;
using headless::slider::SliderRenderer;
using headless::text_input::TextInputRenderer;

// A 1000 by 800 window whose trigger (50 by 20 at the top left) opens the drawer of the shown
// conversation's first thread, or of the draft when `draft` is set. The window reports the first
// slider renderer it makes (the temperature's) and the first text input renderer (the output
// token limit's).
class DrawerTest : public EngineTest {
 protected:
  DrawerTest() {
    headless::init(*app);
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    app->bind_keys(headless::text_input::default_key_bindings());
    use_ollama(ollama);
    ollama.handle("/api/chat", [](const RecordedRequest&) { return Reply::text(ollama_reply({"ok"})); });
    sliders_made =
        app->observe_new<SliderRenderer>([this](dore::Entity<SliderRenderer> r, std::optional<dore::AnyWindowHandle>,
                                                dore::App&) { sliders.push_back(std::move(r)); });
    inputs_made = app->observe_new<TextInputRenderer>([this](dore::Entity<TextInputRenderer> r,
                                                             std::optional<dore::AnyWindowHandle>,
                                                             dore::App&) { inputs.push_back(std::move(r)); });
  }
  ~DrawerTest() override {
    root.reset();
    shut_down();
  }

  void open_window(bool draft) {
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this, draft](dore::Window&, dore::App&) {
      auto drawer = headless::popover::PopoverRoot<DrawerContent>::new_drawer().trigger(dore::div().size(50, 20));
      if (draft) {
        return dore::into_any_element(std::move(drawer).content(
            [this](dore::Window&, dore::App& app) {
              return std::optional(edit_transient_thread_drawer_builder(*state, *app_state, app));
            },
            &vantrel_ui::drawer::drawer_view));
      }
      return dore::into_any_element(std::move(drawer).content(
          [this](dore::Window& window, dore::App& app) {
            return edit_thread_drawer_builder(*state, *app_state, thread_id, window, app);
          },
          &vantrel_ui::drawer::drawer_view));
    }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(1000), px(800)}, 1.0f),
        dore::window_root_builder([this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        })));
    handle = *opened;
    frame();
  }

  // A stored conversation of one thread, shown.
  void start_conversation() {
    set_draft("Hello", "ollama", "llama3:8b");
    start_from_draft();
    ASSERT_TRUE(wait_until_finished());
    thread_id = threads().at(0).read(*app).id;
  }

  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  void settle() {
    for (int i = 0; i < 5; ++i) frame();
  }
  void click(float x, float y) {
    press(x, y);
    frame();
  }
  // A press and release, no frame drawn after it.
  void press(float x, float y) {
    platform_window->simulate_input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, {}});
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1, false});
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, 1});
  }
  void open_drawer() {
    click(10, 10);
    settle();
    ASSERT_EQ(dore::window_root(*win).read(*app).layers().size(), 1u);
    ASSERT_FALSE(inputs.empty());
    ASSERT_FALSE(sliders.empty());
  }
  // The point at `fraction` of the slider's track.
  dore::Point<dore::Pixels> on_track(std::size_t slider, float fraction) {
    const SliderRenderer& r = sliders.at(slider).read(*app);
    return {px(r.track_bounds.origin.x.value + r.track_bounds.size.width.value * fraction),
            px(r.track_bounds.origin.y.value + r.track_bounds.size.height.value / 2)};
  }
  void focus_input(std::size_t input) {
    auto focus = inputs.at(input).read(*app).focus_handle();
    ASSERT_TRUE(focus.has_value());
    win->focus(focus->id());
    frame();
  }
  // Types at the caret, or over the given range of the text.
  void type(std::string_view text, std::optional<dore::Utf16Range> over = std::nullopt) {
    auto updated = app->update_window(handle, [&](dore::WindowLike&, dore::App& a) {
      auto handler = platform_window->take_input_handler();
      ASSERT_TRUE(handler) << "an input should hold the keyboard";
      handler->replace_text_in_range(over, text, *win, a);
      platform_window->set_input_handler(std::move(handler));
    });
    ASSERT_TRUE(updated.has_value());
    frame();
  }
  void key(std::string_view keystroke) {
    platform_window->simulate_input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    frame();
  }
  // Tab pressed round the drawer twice: its close button and the `selects` enabled selects, then
  // the output limit field and the system prompt (text typed at the stop after the limit lands in
  // the prompt), in that order and nothing else; Shift+Tab goes back the same way.
  void expect_tab_order(std::size_t selects, const std::function<std::optional<std::string>()>& system_prompt) {
    app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{}),
                    dore::KeyBinding::make("shift-tab", dore::focus_tab::ShiftTab{})});
    const dore::FocusId limit = inputs.at(0).read(*app).focus_handle()->id();
    const std::size_t stops = selects + 3;
    std::vector<std::optional<dore::FocusId>> seen;
    for (std::size_t i = 0; i < 2 * stops; ++i) {
      key("tab");
      seen.push_back(win->focused());
    }
    auto at = std::find(seen.begin(), seen.end(), std::optional(limit));
    ASSERT_NE(at, seen.end()) << "Tab never reached the output limit";
    const std::size_t p = static_cast<std::size_t>(at - seen.begin());
    const std::optional<dore::FocusId> prompt = seen.at((p + 1) % seen.size());
    ASSERT_TRUE(prompt);
    ASSERT_NE(*prompt, limit);
    std::set<dore::FocusId> between;
    for (std::size_t i = 2; i < stops; ++i) {
      std::optional<dore::FocusId> id = seen.at((p + i) % seen.size());
      ASSERT_TRUE(id);
      EXPECT_NE(*id, limit);
      EXPECT_NE(*id, *prompt);
      between.insert(*id);
    }
    EXPECT_EQ(between.size(), selects + 1);
    for (std::size_t i = 0; i < stops; ++i) EXPECT_EQ(seen.at(i), seen.at(i + stops)) << "a round of " << stops;
    // Back from the prompt: the limit, then the selects last to first.
    win->focus(*prompt);
    frame();
    type("Be brief");
    EXPECT_EQ(system_prompt(), "Be brief");
    key("shift-tab");
    EXPECT_EQ(win->focused(), limit);
    for (std::size_t i = 1; i <= selects; ++i) {
      key("shift-tab");
      EXPECT_EQ(win->focused(), seen.at((p + stops - i) % seen.size()));
    }
  }
  std::string input_text(std::size_t input) { return std::string(inputs.at(input).read(*app).text().view()); }
  const xdb::ThreadSettings& thread_settings() { return threads().at(0).read(*app).settings; }
  bool writes_done() { return pending_thread_writes(*app, thread_id) == 0; }
  std::string column(const std::string& name) {
    return scalar("SELECT " + name + " FROM threads WHERE id = " + std::to_string(thread_id));
  }

  LoopbackServer ollama;
  std::int64_t thread_id = 0;
  std::vector<dore::Entity<SliderRenderer>> sliders;
  std::vector<dore::Entity<TextInputRenderer>> inputs;
  dore::Subscription sliders_made;
  dore::Subscription inputs_made;
  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
};

TEST_F(DrawerTest, QuickSliderMovesLeaveTheRowWithTheLastValue) {
  start_conversation();
  open_window(false);
  open_drawer();
  // Ten presses along the temperature track with no frame in between: ten changes, ten writes
  // asked for while earlier ones still run.
  for (int round = 0; round < 2; ++round) {
    for (float fraction : {0.12f, 0.52f, 0.92f, 0.32f, 0.72f}) {
      auto at = on_track(0, fraction);
      press(at.x.value, at.y.value);
    }
  }
  const double last = static_cast<double>(sliders.at(0).read(*app).value());
  EXPECT_EQ(thread_settings().temperature, last);
  ASSERT_TRUE(pump_until([&] { return writes_done(); }));
  EXPECT_EQ(std::stod(column("temperature")), last);
  EXPECT_FLOAT_EQ(static_cast<float>(last), 0.7f);
}

TEST_F(DrawerTest, TypedSettingsAreStoredWhenTheFocusLeavesAndWhenTheDrawerCloses) {
  start_conversation();
  open_window(false);
  open_drawer();
  focus_input(0);
  // A lone minus sign and letters are refused; "-" typed before "12" is accepted and raised to 0.
  type("-");
  type("x");
  EXPECT_EQ(input_text(0), "");
  type("12");
  key("home");
  type("-");
  EXPECT_EQ(input_text(0), "-12");
  EXPECT_EQ(thread_settings().output_token_limit, 0);
  type("99999999999");  // past the largest 32-bit number: refused
  EXPECT_EQ(input_text(0), "-12");
  settle();
  EXPECT_EQ(column("output_token_limit"), "NULL");

  // The keyboard leaving the field stores the limit.
  dore::FocusHandle elsewhere = app->focus_handle();
  win->focus(elsewhere.id());
  frame();
  ASSERT_TRUE(pump_until([&] { return column("output_token_limit") == "0" && writes_done(); }));

  focus_input(0);
  type("640", dore::Utf16Range{0, 3});
  EXPECT_EQ(thread_settings().output_token_limit, 640);
  settle();
  EXPECT_EQ(column("output_token_limit"), "0");

  // A click on the backdrop dismisses the drawer; its release stores the limit.
  click(100, 400);
  ASSERT_TRUE(pump_until([&] {
    platform->dispatcher().advance_clock(50ms);
    frame();
    return dore::window_root(*win).read(*app).layers().empty();
  }));
  ASSERT_TRUE(pump_until([&] { return column("output_token_limit") == "640" && writes_done(); }));
}

TEST_F(DrawerTest, TheDraftTakesEveryChangeAndNothingIsStored) {
  open_window(true);
  open_drawer();
  // An unset temperature rests at the middle of its track and stays unset; a negative limit is
  // raised to 0 as a stored thread's is.
  EXPECT_EQ(sliders.at(0).read(*app).value(), 0.5f);
  EXPECT_EQ(window().transient_thread.read(*app).temperature, std::nullopt);
  focus_input(0);
  type("12");
  key("home");
  type("-");
  EXPECT_EQ(window().transient_thread.read(*app).output_token_limit, 0);
  settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM threads"), 0);
}

TEST_F(DrawerTest, TabWalksAStoredThreadsControlsPassingOverAnUnsupportedReasoningEffort) {
  start_conversation();  // llama3:8b does not reason
  open_window(false);
  open_drawer();
  expect_tab_order(2, [&]() -> std::optional<std::string> {
    const auto& prompt = thread_settings().system_prompt;
    return prompt ? std::optional(prompt->str()) : std::nullopt;
  });
}

TEST_F(DrawerTest, TabWalksTheDraftsThreeSelectsAndTwoFields) {
  use_ollama(ollama, {language_model("qwen3:4b", true)});
  set_draft("", "ollama", "qwen3:4b");
  open_window(true);
  open_drawer();
  expect_tab_order(3, [&]() -> std::optional<std::string> {
    const auto& prompt = window().transient_thread.read(*app).system_prompt;
    return prompt ? std::optional(prompt->str()) : std::nullopt;
  });
}

TEST_F(DrawerTest, NoDrawerForAThreadTheConversationDoesNotHold) {
  start_conversation();
  open_window(false);
  thread_id += 1000;
  click(10, 10);
  settle();
  EXPECT_TRUE(dore::window_root(*win).read(*app).layers().empty());
}

class DrawerInBothSets : public DrawerTest, public testing::WithParamInterface<theme::ThemeVariant> {
 protected:
  // The draft's drawer in the parameter's set, its elements' bounds recorded from its opening on.
  std::shared_ptr<dore::test::ElementBounds> open_in_set() {
    theme::Theme theme = theme::Theme::build(theme::ThemeSettings{});
    theme.set_variant(GetParam());
    app->insert_global(std::move(theme));
    open_window(true);
    auto bounds = dore::test::ElementBounds::record(*win);
    open_drawer();
    return bounds;
  }
};

// The draft's drawer is the kit's in either set: titled "Thread", its body ends inside the 800 px
// window and its form, taller than that, scrolls under the title at a wheel turn.
TEST_P(DrawerInBothSets, TheDrawerFitsTheWindowAndScrollsItsForm) {
  auto bounds = open_in_set();
  auto body = bounds->of("DrawerBody");
  auto content = bounds->of("ScrollContent");
  ASSERT_TRUE(body && content);
  EXPECT_LE(body->origin.y.value + body->size.height.value, 800.0f);
  EXPECT_GT(body->origin.y.value, 0.0f) << "the title row stands above the body";
  ASSERT_GT(content->size.height.value, body->size.height.value);
  const float top = content->origin.y.value;
  dore::Point<dore::Pixels> inside{px(body->origin.x.value + 40), px(body->origin.y.value + 100)};
  platform_window->simulate_input(dore::MouseMoveEvent{inside, std::nullopt, {}});
  platform_window->simulate_input(dore::ScrollWheelEvent{inside, dore::WheelDelta::pixels(0, -200), {}, 0});
  settle();
  EXPECT_LT(bounds->of("ScrollContent")->origin.y.value, top);
  EXPECT_EQ(bounds->of("DrawerBody")->origin.y.value, body->origin.y.value) << "the title stays";
}

// Every icon of the drawer (its close button, its selects, its sliders' rows), light and dark,
// has its size: one laid out at zero size draws nothing.
TEST_P(DrawerInBothSets, NoIconIsLaidOutAtZeroSize) {
  auto bounds = open_in_set();
  app->enter([](dore::App& a) { a.global_mut<theme::Theme>().set_mode(theme::ThemeMode::Dark); });
  settle();
  EXPECT_GT(bounds->icons(), 0u);
  EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sets, DrawerInBothSets,
                         testing::Values(theme::ThemeVariant::Brennet, theme::ThemeVariant::VelmorUI));

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
