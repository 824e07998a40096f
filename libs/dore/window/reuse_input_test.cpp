#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::ProbeView;
using test::WindowFixture;

// A root holding one cached child view: a 100 x 50 Div at (0, 0) that counts clicks and asks for
// the pointing-hand cursor.
struct CachedClickable {
  CachedClickable()
      : fx([this](Window&, App& app) {
          if (!child) {
            child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App&) {
              return into_any_element(div().id("button").size(100, 50).cursor(CursorStyle::PointingHand).on_click(
                  [this](const ClickEvent&, Window&, App&) { ++clicks; }));
            }});
          }
          auto style = std::make_shared<StyleRefinement>();
          style->size.width = Length::pixels(100);
          style->size.height = Length::pixels(50);
          std::vector<AnyElement> children;
          children.push_back(AnyView::from(*child).cached(style).into_any_element());
          return into_any_element(Probe("root", std::make_shared<ProbeLog>(), test::sized(400, 300), std::move(children)));
        }) {}
  ~CachedClickable() { child.reset(); }

  // Draws the root anew while the child replays its earlier output.
  void redraw_root() {
    fx.app->notify(fx.root->entity_id());
    fx.frame();
  }
  void click(float x, float y) {
    fx.platform_window->simulate_input(MouseDownEvent{MouseButton::left(), {px(x), px(y)}, {}, 1, false});
    fx.platform_window->simulate_input(MouseUpEvent{MouseButton::left(), {px(x), px(y)}, {}, 1});
  }
  int child_renders() { return fx.app->read(*child).renders; }

  int clicks = 0;
  std::optional<Entity<ProbeView>> child;
  WindowFixture fx;
};

TEST(ReusedViews, KeepTheirHitboxesListenersAndCursorAcrossReplays) {
  CachedClickable t;
  t.click(10, 10);
  ASSERT_EQ(t.clicks, 1);
  t.redraw_root();  // draws what the click changed
  int renders = t.child_renders();
  t.redraw_root();
  ASSERT_EQ(t.child_renders(), renders) << "the child was replayed, not rendered";

  t.fx.platform_window->simulate_input(MouseMoveEvent{{px(20), px(20)}, std::nullopt, {}});
  EXPECT_EQ(t.fx.window->cursor_style(), CursorStyle::PointingHand);
  t.fx.platform_window->simulate_input(MouseMoveEvent{{px(300), px(200)}, std::nullopt, {}});
  EXPECT_EQ(t.fx.window->cursor_style(), CursorStyle::Arrow);

  t.click(10, 10);
  EXPECT_EQ(t.clicks, 2);
  t.click(200, 200);
  EXPECT_EQ(t.clicks, 2);
}

}  // namespace
}  // namespace dore
