#include <algorithm>

#include <gtest/gtest.h>

#include "dore/input/app_input.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;
using test::ProbeView;
using test::sized;

struct Dragged {
  int value = 0;
};

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}}; }

// A drag source at (20, 20) whose dragged value is drawn by a 30 x 20 probe named "drag", next to
// a content probe; both log into `log`.
struct DragScene {
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  DivWindow w{[log = log](Window&, App&) {
    return into_any_element(div()
                                .size(400, 300)
                                .child(Probe("content", log, sized(400, 300)))
                                .child(div().id("source").absolute_at(20, 20).size(50, 50).on_drag(
                                    Dragged{1}, [log](const Dragged&, Point<Pixels>, Window&, App& app) {
                                      return AnyView::from(app.new_entity<ProbeView>(ProbeView{[log](Window&, App&) {
                                        return into_any_element(Probe("drag", log, sized(30, 20)));
                                      }}));
                                    })));
  }};

  bool logged(const std::string& phase) const {
    return std::find(log->phases.begin(), log->phases.end(), phase) != log->phases.end();
  }
  std::ptrdiff_t position(const std::string& phase) const {
    return std::find(log->phases.begin(), log->phases.end(), phase) - log->phases.begin();
  }
};

TEST(DragOverlay, TheDraggedViewFollowsThePointerAboveTheContentUntilTheDrop) {
  DragScene s;
  s.w.down(30, 30);
  s.log->phases.clear();
  s.w.move(35, 30, MouseButton::left());  // starts the drag 15, 10 into the source
  ASSERT_TRUE(has_active_drag(s.w.app()));
  EXPECT_EQ(s.log->bounds["drag"], rect(20, 20, 30, 20));
  // Laid out and painted after the content, the last thing of the frame.
  EXPECT_LT(s.position("prepaint content"), s.position("prepaint drag"));
  EXPECT_LT(s.position("paint content"), s.position("paint drag"));
  EXPECT_EQ(s.log->phases.back(), "paint drag");

  s.w.move(100, 80, MouseButton::left());
  EXPECT_EQ(s.log->bounds["drag"], rect(85, 70, 30, 20));
  s.w.move(10, 5, MouseButton::left());  // the view may stick out of the window
  EXPECT_EQ(s.log->bounds["drag"], rect(-5, -5, 30, 20));

  s.log->phases.clear();
  s.w.up(10, 5);
  EXPECT_FALSE(has_active_drag(s.w.app()));
  EXPECT_TRUE(s.logged("paint content"));
  EXPECT_FALSE(s.logged("layout drag"));
  EXPECT_FALSE(s.logged("paint drag"));
}

TEST(DragOverlay, APromptTakesThePlaceOfTheDraggedView) {
  DragScene s;
  s.w.down(30, 30);
  s.w.move(35, 30, MouseButton::left());
  ASSERT_TRUE(s.logged("paint drag"));
  auto prompt = s.w.app().new_entity<ProbeView>(
      ProbeView{[log = s.log](Window&, App&) { return into_any_element(Probe("prompt", log, sized(10, 10))); }});
  s.w.window().set_prompt(AnyView::from(prompt));
  s.log->phases.clear();
  s.w.move(40, 30, MouseButton::left());
  EXPECT_TRUE(s.logged("paint prompt"));
  EXPECT_FALSE(s.logged("layout drag"));
  // The drag goes on under the prompt.
  EXPECT_TRUE(has_active_drag(s.w.app()));
  s.w.window().set_prompt(std::nullopt);
}

}  // namespace
}  // namespace dore
