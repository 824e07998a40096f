/*
 * Drives one element's tooltip through hovering, delays, presses and dismissal under a clock and
 * pointer that the tests control. move_to feeds in mouse moves, wait runs the timers, and check
 * asks the placed tooltip whether it may stay; the tests then read the state index. Time passes
 * only in wait, so the 500 ms limits can be tested to the millisecond. settle comes before a
 * refreshed check wherever earlier steps may have dirtied or redrawn the window.
 */
#include "dore/tooltip/tooltip.h"

#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using namespace std::chrono_literals;
using test::Probe;
using test::ProbeLog;
using test::ProbeView;
using test::WindowFixture;

// Compared with state_index() as plain numbers, so they have to keep the order of the states in
// ActiveTooltip.
constexpr std::size_t kNone = 0, kShowPending = 1, kVisible = 2, kHidePending = 3;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}}; }

// A window, an element at (0, 0, 100, 20) with a tooltip, and a pointer the test moves.
struct TooltipFixture {
  explicit TooltipFixture(bool hoverable)
      : fx([](Window&, App&) {
          return into_any_element(Probe{"root", std::make_shared<ProbeLog>()});
        }) {
    content = fx.app->new_entity<ProbeView>(ProbeView{[](Window&, App&) {
      return into_any_element(Probe{"tip", std::make_shared<ProbeLog>()});
    }});
    builder.hoverable = hoverable;
    builder.build = [this](Window&, App&) {
      ++builds;
      return AnyView::from(*content);
    };
    // The callbacks capture this and read the members when called, so a test changes the answers
    // by setting pointer or pressed, and the fixture must stay at one address. A press makes both
    // hover answers false while pointer_on_element stays true.
    hover.hitbox_hovered = [this](Window&) { return element.contains(pointer) && !pressed; };
    hover.bounds_hovered = [this](Window&) { return element.contains(pointer) && !pressed; };
    hover.pointer = [this](Window&) { return pointer; };
    hover.pointer_on_element = [this](Window&) { return element.contains(pointer); };
  }
  // Lets go of the view before any member is destroyed; fx is declared first, so the App outlives
  // the other members.
  ~TooltipFixture() { content.reset(); }

  void move_to(float x, float y) {
    // Set before the two calls because the hover callbacks read it during both.
    pointer = {Pixels{x}, Pixels{y}};
    tooltip_show_on_hover(active, builder, hover, false, *fx.window, *fx.app);
    tooltip_show_on_hover(active, builder, hover, true, *fx.window, *fx.app);
  }
  void wait(std::chrono::milliseconds by) { fx.platform->dispatcher().advance_clock(by); }
  // The frame cycle's question for the placed tooltip.
  bool check() {
    // Held in a local because the call below may itself reset the state in active.
    std::optional<TooltipEntry> entry = active.tooltip();
    if (!entry) return false;
    return (*entry->check_visible_and_update)(placed, *fx.window, *fx.app);
  }
  // Draws what is dirty, so that the next refresh can be seen.
  void settle() {
    fx.frame();
    drawn = fx.renders();
  }
  // A refresh from inside the App is drawn at its flush; one from outside leaves the window dirty.
  bool refreshed() const { return fx.window->is_dirty() || fx.renders() > drawn; }

  WindowFixture fx;
  std::optional<Entity<ProbeView>> content;
  ActiveTooltip active;
  TooltipBuilder builder;
  TooltipHover hover;
  Bounds<Pixels> element = rect(0, 0, 100, 20);
  // Spans y 30 to 50, clear of the element's 0 to 20, so (20, 35) is on the tooltip but not on the
  // element.
  Bounds<Pixels> placed = rect(10, 30, 80, 20);
  Point<Pixels> pointer{Pixels{500}, Pixels{500}};
  bool pressed = false;
  int builds = 0;
  // The fixture has already drawn its first frame, which must not count as a refresh.
  int drawn = 1;
};

TEST(Tooltip, LeavingWithinTheDelayShowsNothingAndRefreshesNothing) {
  TooltipFixture t(false);
  t.move_to(10, 10);
  EXPECT_EQ(t.active.state_index(), kShowPending);
  // 100 ms short of the delay; the later wait of a second would run a show that was still
  // scheduled.
  t.wait(400ms);
  t.move_to(200, 10);
  EXPECT_EQ(t.active.state_index(), kNone);
  t.wait(1s);
  EXPECT_EQ(t.active.state_index(), kNone);
  EXPECT_EQ(t.builds, 0);
  EXPECT_FALSE(t.refreshed());
}

TEST(Tooltip, ShowsHalfASecondAfterTheFirstHoveringMoveWhereThePointerThenWas) {
  TooltipFixture t(false);
  t.move_to(10, 10);
  t.wait(300ms);
  t.move_to(20, 10);
  // 300 + 199 = 499 ms since the first move, so the move at 300 ms did not restart the delay. The
  // last millisecond then shows the tooltip at the latest position, (30, 12).
  t.wait(199ms);
  EXPECT_EQ(t.active.state_index(), kShowPending);
  t.move_to(30, 12);
  t.wait(1ms);
  ASSERT_EQ(t.active.state_index(), kVisible);
  EXPECT_EQ(t.builds, 1);
  EXPECT_TRUE(t.refreshed());
  EXPECT_EQ(t.active.tooltip()->mouse_position, (Point<Pixels>{Pixels{30}, Pixels{12}}));
  t.settle();
  t.move_to(60, 5);
  EXPECT_EQ(t.active.tooltip()->mouse_position, (Point<Pixels>{Pixels{30}, Pixels{12}})) << "it does not follow";
  EXPECT_TRUE(t.check());
}

TEST(Tooltip, APressOnTheElementCancelsAPendingShowAndHidesAVisibleTooltip) {
  TooltipFixture t(false);
  t.move_to(10, 10);
  t.pressed = true;
  t.move_to(12, 10);
  EXPECT_EQ(t.active.state_index(), kNone);
  t.wait(600ms);
  EXPECT_EQ(t.builds, 0);

  t.pressed = false;
  t.move_to(10, 10);
  t.wait(500ms);
  ASSERT_EQ(t.active.state_index(), kVisible);
  t.settle();
  t.pressed = true;
  // No move is sent after this press: the check alone notices it and hides the tooltip.
  EXPECT_FALSE(t.check());
  EXPECT_EQ(t.active.state_index(), kNone);
  EXPECT_TRUE(t.refreshed());
}

TEST(Tooltip, ANonHoverableTooltipGoesWhenThePointerMovesOntoIt) {
  TooltipFixture t(false);
  t.move_to(10, 10);
  t.wait(500ms);
  t.settle();
  t.move_to(20, 35);  // on the placed tooltip
  EXPECT_FALSE(t.check());
  EXPECT_EQ(t.active.state_index(), kNone);
  EXPECT_TRUE(t.refreshed());
}

TEST(Tooltip, AHoverableTooltipStaysWhilePointedAtAndHidesHalfASecondAfterThePointerLeavesBoth) {
  TooltipFixture t(true);
  t.move_to(10, 10);
  t.wait(500ms);
  t.settle();
  t.move_to(20, 35);
  EXPECT_TRUE(t.check());
  EXPECT_EQ(t.active.state_index(), kVisible);

  t.move_to(300, 300);
  // Starting to hide still answers true, so the tooltip stays up during its delay.
  EXPECT_TRUE(t.check());
  EXPECT_EQ(t.active.state_index(), kHidePending);
  t.wait(400ms);
  t.move_to(20, 35);  // back on the tooltip in time
  EXPECT_TRUE(t.check());
  EXPECT_EQ(t.active.state_index(), kVisible);
  // The first hide had 100 ms left when the pointer came back, so a task that survived would run
  // in this wait.
  t.wait(1s);
  EXPECT_EQ(t.active.state_index(), kVisible) << "the hide task was cancelled";

  t.move_to(300, 300);
  t.check();
  t.wait(499ms);
  EXPECT_TRUE(t.check()) << "still hiding: nothing changes";
  EXPECT_EQ(t.active.state_index(), kHidePending);
  // Draws the refreshes of the earlier steps, so that the one seen below comes from the hide
  // itself.
  t.settle();
  t.wait(1ms);
  EXPECT_EQ(t.active.state_index(), kNone);
  EXPECT_TRUE(t.refreshed());
}

TEST(Tooltip, PressOrScrollDismissesOnlyVisibleNonHoverableTooltipsAwayFromTheirOwnPlacement) {
  for (bool hoverable : {false, true}) {
    TooltipFixture t(hoverable);
    t.move_to(10, 10);
    t.wait(500ms);
    t.settle();
    TooltipRequests requests;
    std::optional<TooltipKey> key = register_tooltip_request(t.active, requests);
    ASSERT_TRUE(key);
    std::optional<PlacedTooltip> placed = PlacedTooltip{*key, t.placed};
    // The point lies in the placed bounds and the keys match, so even the non-hoverable tooltip
    // survives. With key + 1 the same point belongs to another tooltip, and only the hoverable one
    // stays.
    tooltip_dismiss(t.active, key, placed, {Pixels{20}, Pixels{35}}, false, *t.fx.window);
    EXPECT_EQ(t.active.state_index(), kVisible) << "on its own tooltip";
    tooltip_dismiss(t.active, key, PlacedTooltip{*key + 1, t.placed}, {Pixels{20}, Pixels{35}}, false, *t.fx.window);
    EXPECT_EQ(t.active.state_index(), hoverable ? kVisible : kNone) << "another element's tooltip is placed there";
  }
}

TEST(Tooltip, OnlyVisibleOrHidingTooltipsRegisterRequestsUnderFreshKeys) {
  TooltipFixture t(true);
  TooltipRequests requests;
  EXPECT_EQ(register_tooltip_request(t.active, requests), std::nullopt);
  t.move_to(10, 10);
  EXPECT_EQ(register_tooltip_request(t.active, requests), std::nullopt) << "still pending";
  t.wait(500ms);
  EXPECT_EQ(register_tooltip_request(t.active, requests), TooltipKey{0});
  t.move_to(300, 300);
  t.check();
  ASSERT_EQ(t.active.state_index(), kHidePending);
  // A hiding tooltip is still shown and so still registers. The two refused attempts used up no
  // key, hence 0 and then 1.
  EXPECT_EQ(register_tooltip_request(t.active, requests), TooltipKey{1});
  EXPECT_EQ(requests.requests.size(), 2u);
}

TEST(Tooltip, DroppingTheStateCancelsItsPendingShow) {
  TooltipFixture t(false);
  t.move_to(10, 10);
  // Replacing the state destroys the old one, and its scheduled show has to go with it.
  t.active = ActiveTooltip();
  t.wait(1s);
  EXPECT_EQ(t.builds, 0);
}

}  // namespace
}  // namespace dore
