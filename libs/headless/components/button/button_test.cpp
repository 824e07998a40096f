/*
 * Tests the button's state styles, cursor, focus ring and press-and-hold action through simulated
 * input. ButtonWindow builds a fresh button on each draw, lets the test configure it, and counts
 * clicks and holds in fields that outlast the draws. Style tests read the colour of the topmost
 * quad, while hold tests press, advance the clock and compare the count. Many cases come from
 * tables, with a new window for each row so that no state carries over.
 */
#include "headless/components/button/button.h"

#include <gtest/gtest.h>

#include "dore/focus/focus_tab.h"
#include "dore/interactivity/tab_stop.h"
#include "dore/keymap/key_binding.h"
#include "headless/test_support/overlay_window.h"

namespace headless::button {
namespace {

using namespace std::chrono_literals;
using dore::Hsla;
using test::OverlayWindow;

// The hues differ, so the colour drawn tells which style list won.
const Hsla kBase{0.1f, 1, 0.5f, 1};
const Hsla kHover{0.3f, 1, 0.5f, 1};
const Hsla kActive{0.5f, 1, 0.5f, 1};
const Hsla kSelected{0.7f, 1, 0.5f, 1};
const Hsla kFocus{0.9f, 1, 0.5f, 1};

// A list of one step that replaces the background and keeps the rest of the refinement it is
// given.
StyleList fill(Hsla colour) {
  return std::vector<dore::StyleFunction>{[colour](dore::StyleRefinement style) {
    style.background = dore::Background{colour};
    return style;
  }};
}

// A 40 by 40 button at the window's top left, configured by the test, counting its clicks and
// hold actions.
struct ButtonWindow {
  explicit ButtonWindow(std::function<void(Button&)> configure)
      : w([this, configure](dore::Window&, dore::App& app) {
          // Created once and kept, so that focus stays on the same handle although the button is
          // rebuilt on each draw.
          if (!focus) focus = app.focus_handle();
          Button button(dore::ElementId::name(dore::SharedString::from_static("b")));
          // With a 40 by 40 button at the origin, (20, 20) is inside it, while (100, 100) and
          // (300, 250) are outside.
          button.inner().style().size.width = dore::Length::pixels(40);
          button.inner().style().size.height = dore::Length::pixels(40);
          button.inner() =
              std::move(button.inner()).on_click([this](const dore::ClickEvent&, dore::Window&, dore::App&) {
                ++clicks;
              });
          button.style = fill(kBase);
          button.on_hold = std::make_shared<const Button::HoldAction>([this](dore::Window&, dore::App&) { ++holds; });
          // Runs after the defaults above, so a test can replace or remove them, as the "no
          // action" case does with on_hold.
          configure(button);
          return dore::into_any_element(std::move(button));
        }) {}

  // The fill of the last frame's topmost quad over the button.
  Hsla colour() const {
    const auto& quads = w.scene().quads();
    // A frame without quads gives a default colour, since back() on an empty list is undefined.
    return quads.empty() ? Hsla{} : quads.back().fill.color;
  }

  // The draw callback writes to these fields, so they are declared before the window and outlive
  // it.
  int clicks = 0;
  int holds = 0;
  std::optional<dore::FocusHandle> focus;
  OverlayWindow w;
};

// Configures a 300 ms delay with the given interval. `more` runs last and can undo part of the
// setup; it may be empty, hence the check before the call.
std::function<void(Button&)> holding(std::optional<std::chrono::milliseconds> interval,
                                     std::function<void(Button&)> more = {}) {
  return [interval, more](Button& b) {
    b.hold_delay = 300ms;
    b.hold_interval = interval;
    if (more) more(b);
  };
}

TEST(Button, StateStylesFollowThePointerAndTheFlags) {
  auto styled = [](bool disabled, bool selected) {
    return [disabled, selected](Button& b) {
      b.hover_style = fill(kHover);
      b.active_style = fill(kActive);
      b.selected_style = fill(kSelected);
      b.disabled = disabled;
      b.selected = selected;
    };
  };
  // The expected fill with the pointer away, over the button, and with the left button pressed.
  struct Case {
    const char* name;
    bool disabled, selected;
    Hsla idle, hovered, pressed;
  };
  for (const Case& c : std::vector<Case>{{"enabled", false, false, kBase, kHover, kActive},
                                         {"disabled", true, false, kBase, kBase, kBase},
                                         // Hovered: the hover list refined by the selected one.
                                         {"selected", false, true, kSelected, kSelected, kSelected}}) {
    ButtonWindow b(styled(c.disabled, c.selected));
    b.w.move(300, 250);  // the pointer starts at the window's origin, over the button
    b.w.redraw();
    EXPECT_EQ(b.colour(), c.idle) << c.name;
    b.w.move(20, 20);
    // The fill is read from the last drawn frame, so a frame has to follow the input before the
    // colour is checked.
    b.w.frame();
    EXPECT_EQ(b.colour(), c.hovered) << c.name;
    b.w.input(dore::MouseDownEvent{dore::MouseButton::left(), {dore::px(20), dore::px(20)}, {}, 1, false});
    b.w.frame();
    EXPECT_EQ(b.colour(), c.pressed) << c.name;
    b.w.up(20, 20);
    // A disabled button counts no click because render cleared the listeners, including the
    // on_click set by ButtonWindow.
    EXPECT_EQ(b.clicks, c.disabled ? 0 : 1) << c.name;
  }
}

TEST(Button, AnEnabledButtonShowsThePointingHandEvenWithoutAHoverStyle) {
  for (bool disabled : {false, true}) {
    // No hover style is set here, so the hand can only come from render itself.
    ButtonWindow b([disabled](Button& button) { button.disabled = disabled; });
    b.w.move(20, 20);
    b.w.frame();
    b.w.move(21, 20);
    EXPECT_EQ(b.w.window->cursor_style(), disabled ? dore::CursorStyle::Arrow : dore::CursorStyle::PointingHand);
  }
}

// The focus style is the keyboard's ring: Tab shows it, a click that focuses the button does not.
TEST(Button, TheFocusStyleShowsForKeyboardFocusOnly) {
  // The callback reads b.focus while `b` may still be under construction; this works because the
  // field is initialized before the window and filled just before configure runs.
  ButtonWindow b([&](Button& button) {
    button.inner() = std::move(button.inner()).track_focus(dore::FocusHandle(*b.focus).tab_stop(true));
    dore::set_tab_stop(button.inner().interactivity, 0);
    button.focus_style = fill(kFocus);
  });
  b.w.app->bind_keys({dore::KeyBinding::make("tab", dore::focus_tab::Tab{})});
  b.w.move(300, 250);
  b.w.in_window([](dore::Window& window, dore::App& app) {
    // Focus starts at the window's root, so it takes the Tab key to bring it to the button.
    window.focus(dore::window_root(window).read(app).focus_handle().id());
  });
  b.w.key("tab");
  EXPECT_EQ(b.w.focused(), b.focus->id());
  EXPECT_EQ(b.colour(), kFocus) << "focused by Tab";
  // Drops the keyboard focus first, so that the focus found after the click must come from the
  // click.
  b.w.in_window([&](dore::Window& window, dore::App&) { window.blur(); });
  b.w.click(20, 20);
  b.w.move(300, 250);
  b.w.frame();
  EXPECT_EQ(b.w.focused(), b.focus->id()) << "the press focuses the button";
  EXPECT_EQ(b.colour(), kBase) << "focused by a click";
}

TEST(HoldableButton, HoldingRunsTheActionAfterTheDelayAndThenAtEveryInterval) {
  ButtonWindow b(holding(100ms));
  b.w.down(20, 20);
  b.w.advance(299ms);
  EXPECT_EQ(b.holds, 0);
  b.w.advance(1ms);
  EXPECT_EQ(b.holds, 1);
  // The clock goes from 300 to 550 ms after the press, which adds the runs at 400 and 500 ms.
  b.w.advance(250ms);
  EXPECT_EQ(b.holds, 3);
  b.w.up(20, 20);
  b.w.advance(1s);
  EXPECT_EQ(b.holds, 3);
}

TEST(HoldableButton, WithoutAnIntervalTheActionRunsOnce) {
  ButtonWindow b(holding(std::nullopt));
  b.w.down(20, 20);
  // Only the run at 300 ms happens, however much of the 2 s is left.
  b.w.advance(2s);
  EXPECT_EQ(b.holds, 1);
}

TEST(HoldableButton, WhatStartsNoHold) {
  struct Case {
    const char* name;
    std::function<void(Button&)> configure;
    dore::MouseButton button;
  };
  // Each row breaks one condition for a hold: the left button, an enabled button, a delay or an
  // action.
  for (const Case& c : std::vector<Case>{
           {"right press", holding(100ms), dore::MouseButton::right()},
           {"middle press", holding(100ms), dore::MouseButton::middle()},
           {"disabled", holding(100ms, [](Button& b) { b.disabled = true; }), dore::MouseButton::left()},
           {"no delay", [](Button& b) { b.hold_interval = 100ms; }, dore::MouseButton::left()},
           {"no action", holding(100ms, [](Button& b) { b.on_hold.reset(); }), dore::MouseButton::left()},
       }) {
    ButtonWindow b(c.configure);
    b.w.down(20, 20, c.button);
    // Long enough for a hold to show: with a 300 ms delay and a 100 ms interval it would have run
    // several times.
    b.w.advance(1s);
    EXPECT_EQ(b.holds, 0) << c.name;
  }
}

// Every way a hold ends: after it, no action runs, however long the clock goes on.
TEST(HoldableButton, TheRepetitionStopsForGood) {
  // `end` performs the event that has to stop a hold already repeating.
  struct Case {
    const char* name;
    std::function<void(ButtonWindow&)> end;
  };
  for (const Case& c : std::vector<Case>{
           {"release over the button", [](ButtonWindow& b) { b.w.up(20, 20); }},
           // No move came between: the pointer never reported leaving the button.
           {"release elsewhere in the window", [](ButtonWindow& b) { b.w.up(200, 200); }},
           // The press's grab reports a release outside the window with its position there.
           {"release outside the window", [](ButtonWindow& b) { b.w.up(-50, 500); }},
           {"pointer leaves the button",
            [](ButtonWindow& b) {
              b.w.move(100, 100, dore::MouseButton::left());
              // Coming back with the left button still down must not resume the hold; that takes a
              // new press.
              b.w.move(20, 20, dore::MouseButton::left());
            }},
           {"pointer leaves the window",
            [](ButtonWindow& b) {
              b.w.input(dore::MouseExitedEvent{{dore::px(20), dore::px(20)}, dore::MouseButton::left(), {}});
            }},
           {"window deactivated", [](ButtonWindow& b) { b.w.platform_window->set_active(false); }},
       }) {
    ButtonWindow b(holding(100ms));
    b.w.down(20, 20);
    // 350 ms lies between the first run at 300 and the second at 400, so the hold is still waiting
    // when `end` interrupts it.
    b.w.advance(350ms);
    ASSERT_EQ(b.holds, 1) << c.name;
    c.end(b);
    // A repetition that went on would add 20 runs here, from 400 to 2300 ms after the press.
    b.w.advance(2s);
    EXPECT_EQ(b.holds, 1) << c.name;
  }
}

TEST(HoldableButton, ReleasingBeforeTheDelayRunsNothingAndASecondPressStartsTheDelayAgain) {
  ButtonWindow b(holding(100ms));
  b.w.down(20, 20);
  b.w.advance(200ms);
  b.w.up(20, 20);
  b.w.advance(1s);
  EXPECT_EQ(b.holds, 0);

  b.w.down(20, 20);
  b.w.advance(200ms);
  // A second press with no release in between. Had the first press kept its timer, the action
  // would run 100 ms into the next advance.
  b.w.input(dore::MouseDownEvent{dore::MouseButton::left(), {dore::px(20), dore::px(20)}, {}, 1, false});
  b.w.advance(200ms);
  EXPECT_EQ(b.holds, 0);
  // 200 + 100 = 300 ms since the second press, the full delay.
  b.w.advance(100ms);
  EXPECT_EQ(b.holds, 1);
}

TEST(HoldableButton, AClosedWindowEndsTheHold) {
  ButtonWindow b(holding(100ms));
  b.w.down(20, 20);
  // Closes before the 300 ms delay has passed, so the first run is still pending.
  b.w.platform_window->close();
  b.w.platform->dispatcher().advance_clock(1s);  // no frames: the window is gone
  EXPECT_EQ(b.holds, 0);
  EXPECT_TRUE(b.w.app->windows().empty());
}

}  // namespace
}  // namespace headless::button
