// The bookmark drawer's body drawn in a window of the test platform over the engine's real store
// and runtime: of a thousand bookmarks only the entries in sight are built, and the bottom one,
// scrolled to, is removed by its Delete button.
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_title_bar/message_bookmark_drawer/message_bookmark_drawer.h"

#include <gtest/gtest.h>

#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_platform_window.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ui/test_support/typing.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {
namespace {

using namespace vid_irid::test;
using dore::px;

class BookmarkDrawerViewTest : public EngineTest {
 protected:
  BookmarkDrawerViewTest() {
    app->insert_global(theme::Theme::build(theme::ThemeSettings{}));
    // A column as high as the window, as the drawer's panel is.
    root = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window& w, dore::App& a) {
      dore::Div panel = dore::div();
      panel.style().display = dore::Display::Flex;
      panel.style().flex_direction = dore::FlexDirection::Column;
      panel.style().size.width = dore::Length::fraction_of(1.0f);
      panel.style().size.height = dore::Length::fraction_of(1.0f);
      return dore::into_any_element(std::move(panel).child(message_bookmark_drawer_content(*state, w, a)));
    }});
    auto opened = app->open_window(dore::window_builder(
        dore::WindowOptions{}, dore::test::TestPlatformWindow::opener(&platform_window, {px(400), px(600)}, 1.0f),
        [this](dore::Window& w, dore::App&) {
          win = &w;
          return dore::AnyView::from(*root);
        }));
    handle = *opened;
  }
  ~BookmarkDrawerViewTest() override {
    root.reset();
    shut_down();
  }

  void frame() {
    platform_window->request_frame();
    pump_until([] { return true; }, 10ms);
  }
  // Bookmarked messages with ids from `first` to `last`, added in that order.
  void add_bookmarks(std::int64_t first, std::int64_t last) {
    app->enter([&](dore::App& a) {
      for (std::int64_t id = first; id <= last; ++id) {
        xmodels::Message message;
        message.id = id;
        message.thread_id = 1;
        message.is_pinned = true;
        xmodels::vec_push(a, window().bookmark_vec_entity, std::move(message));
      }
      a.notify(window().bookmark_vec_entity.entity_id());
    });
  }
  const std::vector<dore::Hitbox>& hitboxes() { return win->rendered_frame().hitboxes; }
  void click(dore::Point<dore::Pixels> at) {
    platform_window->simulate_input(dore::MouseMoveEvent{at, std::nullopt, {}});
    frame();
    platform_window->simulate_input(dore::MouseDownEvent{dore::MouseButton::left(), at, {}, 1, false});
    platform_window->simulate_input(dore::MouseUpEvent{dore::MouseButton::left(), at, {}, 1});
    frame();
  }
  std::vector<std::int64_t> bookmark_ids() {
    std::vector<std::int64_t> ids;
    for (const auto& m : window().bookmark_vec_entity.read(*app).items) ids.push_back(m.read(*app).id);
    return ids;
  }

  std::optional<dore::Entity<dore::test::ProbeView>> root;
  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
};

TEST_F(BookmarkDrawerViewTest, AThousandBookmarksBuildOnlyTheEntriesInSight) {
  add_bookmarks(1, 20);
  frame();
  const std::size_t with_twenty = hitboxes().size();
  // The list and the two buttons of each of the entries in sight.
  ASSERT_GT(with_twenty, 4u);

  add_bookmarks(21, 1000);
  frame();
  EXPECT_EQ(hitboxes().size(), with_twenty);

  platform_window->simulate_input(dore::MouseMoveEvent{{px(200), px(300)}, std::nullopt, {}});
  platform_window->simulate_input(
      dore::ScrollWheelEvent{{px(200), px(300)}, dore::WheelDelta::pixels(0, -10000000), {}, 0});
  frame();
  EXPECT_LE(hitboxes().size(), with_twenty + 2);

  // The last hitbox is the bottom entry's Delete button.
  click(hitboxes().back().bounds.center());
  std::vector<std::int64_t> ids = bookmark_ids();
  ASSERT_EQ(ids.size(), 999u);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 999);
}

// Every icon of the bookmark list (each entry's buttons), in both sets and both modes, has its
// size: one laid out at zero size draws nothing.
TEST_F(BookmarkDrawerViewTest, NoIconIsLaidOutAtZeroSize) {
  std::shared_ptr<dore::test::ElementBounds> bounds = dore::test::ElementBounds::record(*win);
  add_bookmarks(1, 3);
  vantrel_ui::test::in_every_look(*app, [&] { frame(); });
  EXPECT_GT(bounds->icons(), 0u);
  EXPECT_EQ(bounds->zero_size_icons(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
