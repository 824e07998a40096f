/*
 * Checks that a cached child view which is replayed instead of rendered keeps its hitboxes, click
 * listener, cursor and text-input handler. Each fixture creates the child inside the root's render
 * callback but holds it outside, so notifying the root leaves the child's output reusable, while
 * notifying the child renders it anew. Input goes in through the platform window, and the tests
 * read back click and render counts, the window's cursor and the typed text.
 */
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
          // Created on the first render only: a new entity per render would have no earlier output
          // to replay.
          if (!child) {
            child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App&) {
              return into_any_element(div()
                                          .id("button")
                                          .size(100, 50)
                                          .cursor(CursorStyle::PointingHand)
                                          .on_click([this](const ClickEvent&, Window&, App&) { ++clicks; }));
            }});
          }
          // Repeats the size of the child's div, so the cached view takes up the same 100 x 50
          // area.
          auto style = std::make_shared<StyleRefinement>();
          style->size.width = Length::pixels(100);
          style->size.height = Length::pixels(50);
          std::vector<AnyElement> children;
          children.push_back(AnyView::from(*child).cached(style).into_any_element());
          return into_any_element(
              Probe("root", std::make_shared<ProbeLog>(), test::sized(400, 300), std::move(children)));
        }) {}
  // The handle is dropped here, while `fx` and its App are still alive; member destruction would
  // end `fx` first and leave `child` to outlive it.
  ~CachedClickable() { child.reset(); }

  // Draws the root anew while the child replays its earlier output.
  void redraw_root() {
    // Only the root is notified. Notifying the child as well would render it again and leave no
    // replay to test.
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
  // Declared last, so constructed last: the window draws its first frame as it opens, and that
  // render already uses `child` and `clicks`.
  WindowFixture fx;
};

TEST(ReusedViews, KeepTheirHitboxesListenersAndCursorAcrossReplays) {
  CachedClickable t;
  t.click(10, 10);
  ASSERT_EQ(t.clicks, 1);
  t.redraw_root();  // draws what the click changed
  // The count is taken after the frame that settles the click, so an unchanged count after the
  // next redraw shows that this one was a replay.
  int renders = t.child_renders();
  t.redraw_root();
  ASSERT_EQ(t.child_renders(), renders) << "the child was replayed, not rendered";

  // (20, 20) lies inside the 100 x 50 child and (300, 200) only in the root, so the cursor must
  // follow the replayed hitbox both ways.
  t.fx.platform_window->simulate_input(MouseMoveEvent{{px(20), px(20)}, std::nullopt, {}});
  EXPECT_EQ(t.fx.window->cursor_style(), CursorStyle::PointingHand);
  t.fx.platform_window->simulate_input(MouseMoveEvent{{px(300), px(200)}, std::nullopt, {}});
  EXPECT_EQ(t.fx.window->cursor_style(), CursorStyle::Arrow);

  // The listener was registered by an earlier render. The second click, outside the child, shows
  // that it is still bound to the child's area.
  t.click(10, 10);
  EXPECT_EQ(t.clicks, 2);
  t.click(200, 200);
  EXPECT_EQ(t.clicks, 2);
}

// Counts the text it is handed.
struct CountingHandler final : PlatformInputHandler {
  explicit CountingHandler(std::shared_ptr<std::vector<std::string>> typed) : typed(std::move(typed)) {}
  bool accepts_text_input(Window&, App&) override { return true; }
  void replace_text_in_range(std::optional<Utf16Range>, std::string_view text, Window&, App&) override {
    typed->push_back(std::string(text));
  }
  // Shared with the fixture, because the window owns the handler: the text stays readable
  // whichever handler received it.
  std::shared_ptr<std::vector<std::string>> typed;
};

// A root with a cached child view whose element registers a text-input handler at paint while
// `registering` is set.
struct CachedTextField {
  CachedTextField()
      : fx([this](Window&, App& app) {
          if (!child) {
            child = app.new_entity<ProbeView>(ProbeView{[this](Window&, App&) {
              Probe field("field", log, test::sized(100, 20));
              // Runs when the child is painted, not when it is replayed, so a changed
              // `registering` has no effect until the child is drawn anew.
              field.on_paint = [this](const std::optional<UniqueElementId>&, Window& window, App&) {
                if (registering) window.handle_input(std::make_unique<CountingHandler>(typed));
              };
              return into_any_element(std::move(field));
            }});
          }
          auto style = std::make_shared<StyleRefinement>();
          style->size.width = Length::pixels(100);
          style->size.height = Length::pixels(20);
          std::vector<AnyElement> children;
          children.push_back(AnyView::from(*child).cached(style).into_any_element());
          return into_any_element(Probe("root", log, test::sized(400, 300), std::move(children)));
        }) {}
  ~CachedTextField() { child.reset(); }

  // Types through whatever handler the platform window holds, as its key handling would.
  bool type(std::string_view text) {
    // Taking the handler leaves the window without one, so it is handed back after the call;
    // otherwise the next `type` would find none and return false.
    std::unique_ptr<PlatformInputHandler> handler = fx.platform_window->take_input_handler();
    if (!handler) return false;
    handler->replace_text_in_range(std::nullopt, text, *fx.window, *fx.app);
    fx.platform_window->set_input_handler(std::move(handler));
    return true;
  }
  void redraw(std::optional<Entity<ProbeView>>& view) {
    fx.app->notify(view->entity_id());
    fx.frame();
  }

  bool registering = true;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::shared_ptr<std::vector<std::string>> typed = std::make_shared<std::vector<std::string>>();
  std::optional<Entity<ProbeView>> child;
  WindowFixture fx;
};

TEST(InputHandlers, TheLastOneRegisteredAtPaintTakesTextUntilAFrameRegistersNone) {
  CachedTextField t;
  EXPECT_TRUE(t.type("a"));
  // Two frames in a row, so the handler must also survive a replay that follows a replay.
  t.redraw(t.fx.root);  // the child replays its output, handler included
  t.redraw(t.fx.root);
  EXPECT_TRUE(t.type("b"));
  EXPECT_EQ(*t.typed, (std::vector<std::string>{"a", "b"}));

  // Clearing the flag is not enough: the child itself is notified, since a replay would bring its
  // earlier handler along.
  t.registering = false;
  t.redraw(t.child);  // rendered anew, without a handler
  EXPECT_FALSE(t.type("c"));
}

}  // namespace
}  // namespace dore
