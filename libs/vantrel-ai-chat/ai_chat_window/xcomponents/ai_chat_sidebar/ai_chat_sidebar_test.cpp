// The sidebar drawn in a window of the test platform over the engine's real store and runtime:
// a long list of previews builds only the rows that fit, scrolls to the last one and opens it.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/ai_chat_sidebar.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {
namespace {

using namespace vid_irid::test;
using dore::px;

class SidebarViewTest : public EngineTest {
 protected:
  SidebarViewTest() {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{
        [this](dore::Window& w, dore::App& a) { return ai_chat_sidebar(*state, *app_state, w, a); }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(300), px(600)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        }));
    handle = *opened;
  }
  ~SidebarViewTest() override {
    root.reset();
    shut_down();
  }

  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  // Previews with ids from `first` to `last` named "Conversation <id>", added in that order.
  void add_previews(std::size_t first, std::size_t last) {
    app->enter([&](dore::App& a) {
      for (std::size_t i = first; i <= last; ++i) {
        xmodels::ConversationPreview preview;
        preview.id = static_cast<std::int64_t>(i);
        preview.name = vara::SharedString(fmt::format("Conversation {}", i));
        xmodels::vec_push(a, window().conversation_preview_vec_entity, std::move(preview));
      }
      a.notify(window().conversation_preview_vec_entity.entity_id());
    });
  }
  std::size_t hitboxes() { return win->rendered_frame().hitboxes.size(); }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
};

TEST_F(SidebarViewTest, AThousandPreviewsBuildOnlyTheRowsThatFit) {
  add_previews(1, 20);
  frame();
  const std::size_t with_twenty = hitboxes();
  // The search field, the list and two for each of the 16 or more rows in sight.
  ASSERT_GT(with_twenty, 34u);

  add_previews(21, 1000);
  frame();
  // A 600 px high sidebar holds fewer than 20 rows: the other 980 are never built.
  EXPECT_EQ(hitboxes(), with_twenty);

  // Scrolled far down, the rows in sight are still the only ones, and the bottom one opens.
  platform_window->simulate_input(dore::MouseMoveEvent{{px(150), px(300)}, std::nullopt, {}});
  platform_window->simulate_input(
      dore::ScrollWheelEvent{{px(150), px(300)}, dore::WheelDelta::pixels(0, -1000000), {}, 0});
  frame();
  EXPECT_EQ(hitboxes(), with_twenty);
  platform_window->simulate_input(dore::MouseMoveEvent{{px(150), px(590)}, std::nullopt, {}});
  frame();
  platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), {px(150), px(590)}, {}, 1, false});
  platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), {px(150), px(590)}, {}, 1});
  ASSERT_TRUE(pump_until([&] { return conversation().id == 1000; }));
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
