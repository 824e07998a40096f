/*
 * Drives a popover root in a test window with presses, keys and frames, and checks when it opens,
 * where its panel lands and where the focus goes. A press on the trigger runs the content builder
 * of RootWindow, which counts the call and keeps the new content entity. When that content
 * renders, it writes the panel's bounds into memory shared with the test, so placement can be read
 * after the press. The test content never dismisses itself, so a test ends a popover by emitting
 * the completion event. The last two tests need no window and check an anchor alone.
 */
#include "headless/components/popover/popover_root.h"

#include <gtest/gtest.h>

#include <string>

#include "dore/element/empty.h"
#include "headless/components/popover/popover_backdrop.h"
#include "headless/test_support/log_capture.h"
#include "headless/test_support/overlay_window.h"

namespace headless::popover {
namespace {

using dore::Pixels;
using dore::px;
using test::OverlayWindow;

// A content whose panel (of the given size) takes the focus and reports where it was placed; it
// closes only when the test says.
struct TestContent {
  SharedPopoverContentState popover;
  // The same object as RootWindow's panel, so the bounds noted in layout outlive this entity and
  // can be read by the test.
  std::shared_ptr<dore::Bounds<Pixels>> panel_bounds;
  dore::Size<Pixels> size;

  SharedPopoverContentState popover_content_state() const { return popover; }
  dore::AnyElement render(dore::Window& window, dore::Context<TestContent>&) {
    // The renderer is held weakly: once it is gone there is nothing to place against, and the
    // content draws as empty.
    auto renderer = popover->content_renderer().upgrade();
    if (!renderer) return dore::into_any_element(dore::Empty{});
    dore::Div panel =
        dore::div().size(size.width.value, size.height.value).track_focus(popover->focus_handle).block_mouse();
    dore::Div watched = dore::div().child(std::move(panel));
    // The callback reports the bounds of an element's children, not its own, hence the extra div
    // around the panel. The panel is its only child, so entry 0 is the panel.
    watched.children_bounds_callback = [bounds = panel_bounds](std::vector<dore::Bounds<Pixels>> children,
                                                               dore::Window&, dore::App&) {
      if (!children.empty()) *bounds = children[0];
    };
    // The black fill makes the backdrop draw something, which the test that compares quad counts
    // before and after closing depends on.
    PopoverBackdrop backdrop(PopoverBackdrop::element(*renderer).bg(dore::Hsla::black()), PopoverBackdrop::Mode::Still);
    return dore::into_any_element(place_popover(*popover->anchor, dore::into_any_element(std::move(backdrop)),
                                                dore::into_any_element(std::move(watched)), window));
  }
};

// A window with a popover root whose trigger (50 by 20, focusable when asked) stands at the top
// left, above a focusable box (at y 20 to 40) that a click focuses.
struct RootWindow {
  // The function given to the window captures this, so a RootWindow has to stay where it was
  // built. It reads the fields anew at each build of the tree, so a test can change them and
  // redraw.
  explicit RootWindow(PopoverAnchorType type, std::optional<Corner> corner = std::nullopt,
                      dore::Size<Pixels> size = {px(400), px(300)}, bool focusable_trigger = false)
      : w(
            [this, type, corner, focusable_trigger](dore::Window&, dore::App& app) {
              // Both handles are made at the first build only. A new handle at each build would
              // have another id, and the comparisons with the focused id would fail.
              if (!focus_target) focus_target = app.focus_handle();
              if (!trigger_focus) trigger_focus = app.focus_handle();
              auto root = make_root(type);
              if (corner) root = std::move(root).corner(*corner);
              // Runs after the corner is set and before the trigger and content are added, so a
              // test can still alter the root's anchor.
              if (configure) configure(root);
              root = std::move(root)
                         .trigger(focusable_trigger ? dore::div().size(50, 20).track_focus(*trigger_focus)
                                                    : dore::div().size(50, 20))
                         .content(
                             [this](dore::Window& window, dore::App& app) -> std::optional<dore::Entity<TestContent>> {
                               // Counts each request, also one that ends without content, so a
                               // test can tell a builder that was not asked from one that
                               // declined.
                               ++builds;
                               if (on_build) on_build(window, app);
                               if (!open_content) return std::nullopt;
                               // Each opening replaces the stored content. A test that still needs
                               // an earlier one must copy it first.
                               content = app.new_entity<TestContent>(
                                   TestContent{PopoverContentState::create(app), panel, panel_size});
                               return content;
                             });
              return dore::into_any_element(dore::div()
                                                .flex_col()
                                                .child(std::move(root))
                                                .child(dore::div().size(50, 20).track_focus(*focus_target)));
            },
            size) {}

  // Component has no case of its own and takes the return after the switch.
  static PopoverRoot<TestContent> make_root(PopoverAnchorType type) {
    switch (type) {
      case PopoverAnchorType::Drawer: return PopoverRoot<TestContent>::new_drawer();
      case PopoverAnchorType::Center: return PopoverRoot<TestContent>::new_center();
      case PopoverAnchorType::Position: return PopoverRoot<TestContent>::new_position();
      default: break;
    }
    return PopoverRoot<TestContent>::new_component();
  }

  // Needs content to be set: the optional is dereferenced unchecked, so tests first assert that a
  // layer is open or that content exists.
  const PopoverContentState& state() const { return *w.app->read(*content).popover; }
  bool content_focused() const { return w.focused() == state().focus_handle.id(); }
  // Stands in for the end of a dismissal, then draws a frame so that the closed layer and the
  // returned focus can be checked. The weak renderer is dereferenced unchecked and must still be
  // alive.
  void complete_dismissal() {
    w.in_window([&](dore::Window&, dore::App& app) {
      emit_popover_dismiss_completed(*state().content_renderer().upgrade(), app);
    });
    w.frame();
  }

  bool open_content = true;
  int builds = 0;
  // Applied to the fresh root of each build, so a change shows up only after a redraw.
  std::function<void(PopoverRoot<TestContent>&)> configure;
  std::function<void(dore::Window&, dore::App&)> on_build;
  std::optional<dore::FocusHandle> focus_target;
  std::optional<dore::FocusHandle> trigger_focus;
  std::optional<dore::Entity<TestContent>> content;
  std::shared_ptr<dore::Bounds<Pixels>> panel = std::make_shared<dore::Bounds<Pixels>>();
  // Copied into the content when it is built, so a new size must be set before the press that
  // opens the popover.
  dore::Size<Pixels> panel_size{px(100), px(100)};
  // Declared last: the build function uses the fields above, which are therefore ready before the
  // window is made and still there while it is destroyed.
  OverlayWindow w;
};

TEST(PopoverRoot, APositionRootOpensOnARightPressOnlyWithThePanelFivePixelsBelowThePoint) {
  RootWindow r(PopoverAnchorType::Position);
  r.w.click(20, 10);
  EXPECT_EQ(r.builds, 0);
  EXPECT_EQ(r.w.layer_count(), 0u);

  // The pointer is at (20, 10), so the panel's top is expected at 10 + 5 = 15, with its left edge
  // at the point itself.
  r.w.click(20, 10, dore::MouseButton::right());
  EXPECT_EQ(r.builds, 1);
  ASSERT_EQ(r.w.layer_count(), 1u);
  EXPECT_EQ(r.state().anchor->position_point, (dore::Point<Pixels>{px(20), px(10)}));
  EXPECT_EQ(r.panel->origin, (dore::Point<Pixels>{px(20), px(15)}));
}

TEST(PopoverRoot, OtherAnchorsOpenOnAnyButtonAndARightPressStillRecordsThePoint) {
  RootWindow r(PopoverAnchorType::Component);
  // The 100 px panel has no room above a trigger at y 0, so it ends at the 8 px margin. Only y is
  // moved; x stays at the trigger's left edge.
  r.w.click(30, 10, dore::MouseButton::right());
  ASSERT_EQ(r.w.layer_count(), 1u);
  EXPECT_EQ(r.state().anchor->position_point, (dore::Point<Pixels>{px(30), px(10)}));
  // The panel hangs from the trigger's top-left corner, above it, and is snapped down inside.
  EXPECT_EQ(r.panel->origin, (dore::Point<Pixels>{px(0), px(8)}));

  RootWindow left(PopoverAnchorType::Center);
  left.w.click(30, 10);
  EXPECT_EQ(left.w.layer_count(), 1u);
}

TEST(PopoverRoot, FocusMovesIntoTheContentAndBackToWhatHadItOrToNothing) {
  RootWindow r(PopoverAnchorType::Center);
  r.w.click(10, 30);  // the focusable box
  ASSERT_EQ(r.w.focused(), r.focus_target->id());
  r.w.click(10, 10);
  // An assertion that stops the test, as the next check dereferences the content.
  ASSERT_TRUE(r.content);
  EXPECT_TRUE(r.content_focused());
  r.complete_dismissal();
  EXPECT_EQ(r.w.focused(), r.focus_target->id());
  EXPECT_EQ(r.w.layer_count(), 0u);

  // With no focus before the opening there is none to give back, so the dismissal must leave the
  // window without any.
  RootWindow unfocused(PopoverAnchorType::Center);
  unfocused.w.click(10, 10);
  EXPECT_TRUE(unfocused.content_focused());
  unfocused.complete_dismissal();
  EXPECT_EQ(unfocused.w.focused(), std::nullopt);
}

// Enter or Space released on the focused trigger opens the popover, as a press on it does; with a
// modifier, or while the focus is elsewhere, the key opens nothing.
TEST(PopoverRoot, EnterOrSpaceOnTheFocusedTriggerOpensIt) {
  for (std::string key : {"enter", "space"}) {
    SCOPED_TRACE(key);
    RootWindow r(PopoverAnchorType::Center, std::nullopt, {px(400), px(300)}, true);
    r.w.click(10, 30);  // the box below
    r.w.key(key);
    EXPECT_EQ(r.w.layer_count(), 0u) << "the trigger has no focus";
    // The focus is set directly because a press on the trigger would already open the popover.
    r.w.in_window([&](dore::Window& window, dore::App&) { window.focus(r.trigger_focus->id()); });
    r.w.frame();
    // The trigger has the focus now, so only the modifier can be what keeps it shut.
    r.w.key("shift-" + key);
    EXPECT_EQ(r.w.layer_count(), 0u);
    r.w.key(key);
    ASSERT_EQ(r.w.layer_count(), 1u);
    EXPECT_TRUE(r.content_focused());
    r.complete_dismissal();
    EXPECT_EQ(r.w.focused(), r.trigger_focus->id()) << "the focus goes back to the trigger";
  }
}

TEST(PopoverRoot, OnlyTheFirstCompletionClosesAndTheEntryIsGoneTheNextFrame) {
  RootWindow r(PopoverAnchorType::Center);
  r.w.click(10, 10);
  // Taken while the popover is open, as the count to fall below after closing.
  std::size_t quads_open = r.w.scene().quads().size();
  r.complete_dismissal();
  EXPECT_EQ(r.w.layer_count(), 0u);
  EXPECT_LT(r.w.scene().quads().size(), quads_open);  // the backdrop is no longer drawn

  // Opened again, another element takes the focus; a late completion of the first content changes nothing.
  std::optional<dore::Entity<TestContent>> first = r.content;
  r.w.click(10, 10);
  ASSERT_EQ(r.w.layer_count(), 1u);
  // The event comes from the first content's renderer, not the current one, so complete_dismissal,
  // which uses the latest content, can't be used here.
  r.w.in_window([&](dore::Window&, dore::App& app) {
    emit_popover_dismiss_completed(*r.w.app->read(*first).popover->content_renderer().upgrade(), app);
  });
  r.w.frame();
  EXPECT_EQ(r.w.layer_count(), 1u);
  EXPECT_TRUE(r.content_focused());
}

TEST(PopoverRoot, ABuilderThatMakesNothingChangesNothingNotEvenTheFocus) {
  RootWindow r(PopoverAnchorType::Center);
  r.open_content = false;
  r.w.click(10, 30);
  r.w.click(10, 10);
  // One call shows that the press did reach the builder, so the missing layer comes from its empty
  // result.
  EXPECT_EQ(r.builds, 1);
  EXPECT_EQ(r.w.layer_count(), 0u);
  // Only the window root took the focus, as it does for any press on nothing focusable.
  EXPECT_EQ(r.w.focused(), dore::window_root(*r.w.window).read(*r.w.app).focus_handle().id());
}

TEST(PopoverRoot, APressOnTheTriggerWhileOpenReachesTheBackdrop) {
  RootWindow r(PopoverAnchorType::Center);
  r.w.click(10, 10);
  // Same point as before, but the layer now covers the trigger. A second build would raise the
  // count to 2; the layer stays because nothing completes its dismissal.
  r.w.click(10, 10);
  EXPECT_EQ(r.builds, 1);
  EXPECT_EQ(r.w.layer_count(), 1u);
}

TEST(PopoverRoot, TheSharedAnchorIsMadeOnceAndThenOnlyFollowsTheTrigger) {
  RootWindow r(PopoverAnchorType::Center);
  r.configure = [](PopoverRoot<TestContent>& root) { root.anchor()->center_width = dore::RelativeLength::pixels(120); };
  r.w.redraw();
  // From here each new root tries to turn its anchor into a Position one. The anchor the popover
  // opens with must keep its Center type, while its component bounds still match the trigger's 50
  // by 20.
  r.configure = [](PopoverRoot<TestContent>& root) {
    root.anchor()->popover_anchor_type = PopoverAnchorType::Position;
    root.anchor()->center_width = dore::RelativeLength::pixels(300);
  };
  r.w.redraw();
  r.w.click(10, 10);  // a left press: a Position root would not open
  ASSERT_EQ(r.w.layer_count(), 1u);
  EXPECT_EQ(r.state().anchor->popover_anchor_type, PopoverAnchorType::Center);
  EXPECT_EQ(r.state().anchor->component_bounds, (dore::Bounds<Pixels>{{}, {px(50), px(20)}}));
}

TEST(PopoverRoot, ComponentPanelsSnapWithEightPixelMarginsAndNeverFlip) {
  // Trigger at (100, 100), 50 by 20; the panel opens below its bottom-left corner, 5 px down,
  // and is moved up to end 8 px above the bottom of the 400 by 350 window.
  RootWindow r(PopoverAnchorType::Component, Corner::BottomLeft, {px(400), px(350)});
  r.panel_size = {px(200), px(300)};
  // Replaces the tree made by the constructor, whose trigger is fixed at the top left. This
  // builder does not touch the build count.
  r.w.rebuild([&r](dore::Window&, dore::App&) {
    auto root = PopoverRoot<TestContent>::new_component()
                    .corner(Corner::BottomLeft)
                    .trigger(dore::div().size(50, 20))
                    .content([&r](dore::Window&, dore::App& app) -> std::optional<dore::Entity<TestContent>> {
                      r.content = app.new_entity<TestContent>(
                          TestContent{PopoverContentState::create(app), r.panel, r.panel_size});
                      return r.content;
                    });
    dore::Div place = dore::div().child(std::move(root));
    place.style().position = dore::Position::Absolute;
    place.style().inset.left = dore::Length::pixels(100);
    place.style().inset.top = dore::Length::pixels(100);
    return dore::into_any_element(std::move(place));
  });
  r.w.click(110, 110);
  ASSERT_EQ(r.w.layer_count(), 1u);
  // The panel would start at 100 + 20 + 5 = 125 and end at 425, past the window's 350. Moved up,
  // its top is 350 - 8 - 300 = 42, while x stays at 100.
  EXPECT_EQ(r.panel->origin, (dore::Point<Pixels>{px(100), px(42)}));
}

TEST(PopoverRoot, AWindowClosedWhileTheFocusStepWaitsLogsThatTheWindowIsReleased) {
  // Made before the window and so destroyed after it, which lets it capture messages for the
  // window's whole life.
  test::LogCapture logs;
  RootWindow r(PopoverAnchorType::Center);
  r.on_build = [](dore::Window& window, dore::App& app) {
    window.remove_window();
    // Deferred, so the removed window is not flushed while the builder is still running inside its
    // press.
    app.defer([](dore::App& app) { app.flush_pending_windows(); });
  };
  dore::Window* window = r.w.window;
  // The press is handed to the window as its platform would, from outside any platform callback.
  r.w.in_window([&](dore::Window&, dore::App& app) {
    window->dispatch_event(dore::MouseMoveEvent{{px(10), px(10)}, std::nullopt, {}}, app);
    window->dispatch_event(dore::MouseDownEvent{dore::MouseButton::left(), {px(10), px(10)}, {}, 1, false}, app);
  });
  // Only the application and the log are looked at from here on, since the window is gone.
  EXPECT_EQ(r.builds, 1);
  EXPECT_EQ(logs.count("window is released"), 1u);
  EXPECT_TRUE(r.w.app->windows().empty());
}

TEST(CenterPanelWidth, IsTheWantedWidthLessTheRoomAtBothSides) {
  struct Case {
    dore::RelativeLength width;
    std::optional<Pixels> center_px;
    float viewport;
    float expected;
  };
  // The result is the smaller of the wanted width and the viewport less twice center_px: 300 - 2 ×
  // 16 = 268 in the first row, 420 - 2 × 24 = 372 in the fourth. In the third, half of 1000 fits
  // into 952 and stays 500.
  for (const Case& c : std::vector<Case>{{dore::RelativeLength::pixels(400), px(16), 300, 268},
                                         {dore::RelativeLength::pixels(400), std::nullopt, 300, 300},
                                         {dore::RelativeLength::fraction_of(0.5f), px(24), 1000, 500},
                                         {dore::RelativeLength::pixels(400), px(24), 420, 372},
                                         {dore::RelativeLength::rems(10), std::nullopt, 1000, 160}}) {
    PopoverAnchor anchor;
    anchor.center_width = c.width;
    anchor.center_px = c.center_px;
    // The last argument is the rem size, which only the row in rems uses: 10 × 16 = 160.
    EXPECT_EQ(center_panel_width(anchor, {px(c.viewport), px(600)}, px(16)), px(c.expected))
        << c.viewport << " " << c.expected;
  }
}

TEST(PopoverAnchor, DebugFormListsTheFieldsInOrder) {
  PopoverAnchor anchor = PopoverAnchor::of_type(PopoverAnchorType::Center);
  anchor.center_px = px(16);
  std::string text = anchor.debug();
  // A search backwards from position 0 can only match at the start, so this tests a prefix and
  // leaves the later fields free.
  EXPECT_EQ(text.rfind("PopoverAnchor { popover_anchor_type: Center, drawer_placement: Right, center_width: 0px, "
                       "center_px: Some(16 px),",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("component_corner: TopLeft"), std::string::npos);
}

}  // namespace
}  // namespace headless::popover
