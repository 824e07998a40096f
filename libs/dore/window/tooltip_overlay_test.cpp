#include "dore/window/tooltip_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using namespace std::chrono_literals;
using test::DivWindow;
using test::Probe;
using test::ProbeLog;
using test::ProbeView;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }

// The virtual clock moves on and what it made due runs.
void wait(DivWindow& window, std::chrono::milliseconds by) {
  window.dispatcher().advance_clock(by);
  window.dispatcher().run_until_parked();
}
// Whether the frames drawn since the last look painted the probe `name`; forgets what they did.
bool painted(ProbeLog& log, std::string_view name) {
  bool found = std::find(log.phases.begin(), log.phases.end(), "paint " + std::string(name)) != log.phases.end();
  log.phases.clear();
  return found;
}

// A 100 x 40 element at (0, 0) whose tooltip is a 100 x 20 view, in a 400 x 300 window.
struct TooltipWindow {
  explicit TooltipWindow(bool hoverable = false)
      : window([this, hoverable](Window&, App&) {
          Div target = div().id("target").size(100, 40);
          if (!with_tooltip) return into_any_element(std::move(target));
          auto build = [this](Window&, App&) { return AnyView::from(*content); };
          return into_any_element(hoverable ? std::move(target).hoverable_tooltip(build)
                                            : std::move(target).tooltip(build));
        }) {
    content = window.app().new_entity<ProbeView>(
        ProbeView{[log = log](Window&, App&) { return into_any_element(Probe("tip", log, test::sized(100, 20))); }});
  }
  ~TooltipWindow() { content.reset(); }

  void wait(std::chrono::milliseconds by) { dore::wait(window, by); }
  // Whether the last drawn frame drew the tooltip; forgets what it saw.
  bool tip_drawn() { return painted(*log, "tip"); }

  bool with_tooltip = true;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::optional<Entity<ProbeView>> content;
  DivWindow window;
};

TEST(TooltipOverlay, ShowsAfterTheDelayAtThePointerAndGoesWhenThePointerLeaves) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.wait(499ms);
  EXPECT_FALSE(t.tip_drawn());
  t.wait(1ms);
  EXPECT_TRUE(t.tip_drawn()) << "the show refreshes the window";
  ASSERT_TRUE(t.window.window().placed_tooltip());
  EXPECT_EQ(t.window.window().placed_tooltip()->bounds, rect(11, 11, 100, 20));
  EXPECT_EQ(t.log->bounds["tip"], rect(11, 11, 100, 20));

  t.window.move(60, 30);  // it does not follow the pointer
  t.window.redraw();
  EXPECT_TRUE(t.tip_drawn());
  EXPECT_EQ(t.log->bounds["tip"], rect(11, 11, 100, 20));

  t.window.move(200, 200);
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
  EXPECT_FALSE(t.window.window().placed_tooltip());
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
}

TEST(TooltipOverlay, LeavingTheElementAsksForTheFrameThatHidesIt) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.wait(500ms);
  ASSERT_TRUE(t.tip_drawn());
  t.window.move(200, 200);
  t.window.fixture.frame();  // draws only when something asked for a frame
  EXPECT_FALSE(t.window.window().placed_tooltip());
  EXPECT_FALSE(t.tip_drawn());
}

TEST(TooltipOverlay, LeavingBeforeTheDelayShowsNothing) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.wait(300ms);
  t.window.move(200, 200);
  int renders = t.window.fixture.renders();
  t.wait(1s);
  EXPECT_EQ(t.window.fixture.renders(), renders) << "no refresh";
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
}

TEST(TooltipOverlay, AnElementThatLosesItsTooltipCancelsThePendingShow) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.with_tooltip = false;
  t.window.redraw();
  t.with_tooltip = true;
  t.wait(1s);
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
}

TEST(TooltipOverlay, PressOrWheelDismissesItUnlessOnTheTooltipItself) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.wait(500ms);
  ASSERT_TRUE(t.tip_drawn());
  t.window.move(50, 25);  // on the tooltip, over the element
  t.window.down(50, 25);
  t.window.up(50, 25);
  t.window.move(50, 38);  // below the tooltip, still on the element
  t.window.redraw();
  EXPECT_TRUE(t.tip_drawn());
  t.window.input(ScrollWheelEvent{{px(50), px(38)}, WheelDelta::pixels(0, -10), {}, 0});
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn()) << "the pointer is still on the element";
  EXPECT_FALSE(t.window.window().placed_tooltip());
}

TEST(TooltipOverlay, AClickOnTheElementEndsItsTooltipUntilThePointerLeavesIt) {
  for (bool hoverable : {false, true}) {
    SCOPED_TRACE(hoverable ? "hoverable" : "plain");
    for (std::chrono::milliseconds rested : {500ms, 200ms}) {
      TooltipWindow t(hoverable);
      t.window.move(10, 10);
      t.wait(rested);  // shown, or still pending
      t.window.click(10, 10);
      (void)t.tip_drawn();
      t.window.move(12, 10);
      t.wait(1s);
      t.window.redraw();
      EXPECT_FALSE(t.tip_drawn()) << "the pointer rests where it clicked";
      EXPECT_FALSE(t.window.window().placed_tooltip());

      t.window.move(200, 200);
      t.window.move(10, 10);
      t.wait(500ms);
      t.window.redraw();
      EXPECT_TRUE(t.tip_drawn()) << "it shows again once the pointer came back";
    }
  }
}

TEST(TooltipOverlay, ThePointerLeavingTheWindowEndsIt) {
  TooltipWindow t;
  t.window.move(10, 10);
  t.wait(500ms);
  ASSERT_TRUE(t.tip_drawn());
  t.window.input(MouseExitedEvent{{px(-5), px(10)}, std::nullopt, {}});
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
  EXPECT_FALSE(t.window.window().placed_tooltip());
}

TEST(TooltipOverlay, AHoverableTooltipStaysWhilePointedAtAndGoesAfterTheHideDelay) {
  TooltipWindow t(/*hoverable=*/true);
  t.window.move(90, 30);
  t.wait(500ms);
  ASSERT_TRUE(t.tip_drawn());
  EXPECT_EQ(t.window.window().placed_tooltip()->bounds, rect(91, 31, 100, 20));
  t.window.move(150, 45);  // off the element, on the tooltip
  t.window.redraw();
  EXPECT_TRUE(t.tip_drawn());
  t.window.move(300, 200);  // off both: still drawn while the hide waits
  t.window.redraw();
  EXPECT_TRUE(t.tip_drawn());
  t.wait(500ms);
  t.window.redraw();
  EXPECT_FALSE(t.tip_drawn());
}

// An element with a tooltip, 100 x 40 at (0, 0), under what a popup draws once `covered`: a
// mouse-blocking backdrop over the whole 400 x 300 window that holds a 100 x 40 element with a
// tooltip of its own at (0, 100). The popup comes without a press on the element (the keyboard
// opened it), the pointer resting where it was.
struct CoveredWindow {
  CoveredWindow()
      : window([this](Window&, App&) {
          Div below = div().id("below").size(100, 40).tooltip([this](Window&, App&) { return AnyView::from(tips[0]); });
          Div root = div().size(400, 300).child(std::move(below));
          if (!covered) return into_any_element(std::move(root));
          Div above = div().id("above").absolute_at(0, 100).size(100, 40).tooltip(
              [this](Window&, App&) { return AnyView::from(tips[1]); });
          Div backdrop = div().id("backdrop").absolute_at(0, 0).size(400, 300).block_mouse().child(std::move(above));
          return into_any_element(std::move(root).child(std::move(backdrop)));
        }) {
    for (std::string_view name : {"below tip", "above tip"}) {
      tips.push_back(window.app().new_entity<ProbeView>(ProbeView{[log = log, name = std::string(name)](Window&, App&) {
        return into_any_element(Probe(name, log, test::sized(100, 20)));
      }}));
    }
  }
  ~CoveredWindow() { tips.clear(); }

  void wait(std::chrono::milliseconds by) { dore::wait(window, by); }
  bool drawn(std::string_view tip) { return painted(*log, tip); }

  bool covered = false;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  std::vector<Entity<ProbeView>> tips;
  DivWindow window;
};

TEST(TooltipOverlay, APopupOverTheRestingPointerHidesTheTooltipsBelowItButNotItsOwn) {
  CoveredWindow t;
  t.window.move(10, 10);
  t.wait(500ms);
  ASSERT_TRUE(t.drawn("below tip"));

  t.covered = true;
  t.window.redraw();
  EXPECT_FALSE(t.drawn("below tip")) << "no tooltip over the popup";
  EXPECT_FALSE(t.window.window().placed_tooltip());

  t.window.move(10, 110);
  t.wait(500ms);
  t.window.redraw();
  EXPECT_TRUE(t.drawn("above tip")) << "the popup's own element keeps its tooltip";
  EXPECT_FALSE(t.drawn("below tip"));
}

struct OriginCase {
  float x, y, width;
  float expected_x, expected_y;
};

TEST(TooltipOverlay, PlacedBesideThePointerInsideTheWindow) {
  const OriginCase cases[] = {
      {10, 10, 100, 11, 11},
      {750, 10, 100, 649, 11},  // would leave on the right: left of the pointer
      {50, 590, 100, 51, 569},  // would leave at the bottom: above it
      {60, 10, 790, 0, 11},     // fits on neither side
  };
  for (const OriginCase& c : cases) {
    EXPECT_EQ(tooltip_origin({px(c.x), px(c.y)}, {px(c.width), px(20)}, {px(800), px(600)}),
              (Point<Pixels>{px(c.expected_x), px(c.expected_y)}))
        << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace dore
