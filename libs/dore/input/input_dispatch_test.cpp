/*
 * Feeds pointer, wheel, file-drop and key input to a window built from a render callback and
 * compares what listeners recorded with the expected order. The pointer tests build their own
 * element trees; the keyboard tests share KeyFixture, whose field, text handler and key listener
 * append to one log, so the order between different kinds of handling can be checked. Render
 * callbacks and listeners capture test state by reference, so that state is declared before the
 * DivWindow and outlives it. Results that depend on layout or paint, such as bounds, hover styles
 * and the text handler, need a redraw between the change and the check. One test goes below the
 * window and calls dispatch_keystrokes directly on the dispatch tree of the rendered frame.
 */
#include <gtest/gtest.h>

#include "dore/input/app_input.h"
#include "dore/input/keyboard_dispatch.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace input_test {
// Ping, Sequence and Single are handled by the field of KeyFixture, so each leaves its own word in
// the log.
DORE_ACTION(input_test, Ping);
DORE_ACTION(input_test, Sequence);
DORE_ACTION(input_test, Single);
// Has no handler on an element of KeyFixture, so when bound it falls through to the App's
// listeners.
DORE_ACTION(input_test, AppWide);
}  // namespace input_test

namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;

// The payload of a drag. Its type selects the on_drop and can_drop listeners, and its value lets a
// target refuse it.
struct Dragged {
  int value = 0;
};

// A view for the value under the pointer while it is dragged.
struct DragPreview {
  AnyElement render(Window&, Context<DragPreview>&) { return into_any_element(div().size(4, 4)); }
};

// The press at (10, 10) lies in both the 100 px outer box and the 50 px inner one, so both
// listeners pass their hover check in both phases.
TEST(PointerDispatch, CaptureOuterFirstBubbleInnerFirstAndStopping) {
  std::vector<std::string> calls;
  bool stop_in_capture = false;
  auto listener = [&](std::string name) {
    // `name` is copied because the parameter is gone once the factory returns; the other captures
    // refer to locals of the test. The listener gets its hitbox and filters on hover itself.
    return [&, name](const MouseDownEvent&, ListenerPhase phase, const Hitbox& hitbox, Window& window, App&) {
      if (!hitbox.is_hovered(window)) return;
      calls.push_back(name + (phase == ListenerPhase::Capture ? " capture" : " bubble"));
      if (stop_in_capture && name == "outer" && phase == ListenerPhase::Capture) {
        // Clearing the flag in the outermost capture listener ends the rest of the capture phase
        // and the whole bubble phase, so "outer capture" is the only call on the second press.
        window.input_state().propagate_event = 0;
      }
    };
  };
  DivWindow w([&](Window&, App&) {
    return into_any_element(div()
                                .size(100, 100)
                                .on_mouse<MouseDownEvent>(listener("outer"))
                                .child(div().size(50, 50).on_mouse<MouseDownEvent>(listener("inner"))));
  });
  InputOutcome outcome = w.down(10, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer capture", "inner capture", "inner bubble", "outer bubble"}));
  // No listener cleared the flag, so the event is reported as still propagating although four
  // calls saw it.
  EXPECT_TRUE(outcome.propagate);

  calls.clear();
  stop_in_capture = true;
  outcome = w.down(10, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer capture"}));
  EXPECT_FALSE(outcome.propagate);
}

// "below" covers 0 to 100 and the blocking box 50 to 150 on both axes, so they overlap from 50 to
// 100. The later child lies on top.
TEST(PointerDispatch, TopmostHitboxOccludesWhatLiesBelow) {
  int below = 0, above = 0;
  DivWindow w([&](Window&, App&) {
    return into_any_element(div()
                                .size(200, 200)
                                .child(div().id("below").absolute_at(0, 0).size(100, 100).on_click(
                                    [&](const ClickEvent&, Window&, App&) { ++below; }))
                                .child(div().absolute_at(50, 50).size(100, 100).block_mouse().on_click(
                                    [&](const ClickEvent&, Window&, App&) { ++above; })));
  });
  w.click(75, 75);  // under both: only the top one, which blocks everything below
  // Outside the blocking box, so this is the one click that "below" counts.
  w.click(25, 25);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 0);  // no id, so no click state: only its blocking counts
}

TEST(Clicks, NeedPressAndReleaseOverTheSameElement) {
  std::vector<std::string> clicks;
  DivWindow w([&](Window&, App&) {
    auto button = [&](std::string name, float x) {
      // The name doubles as the element id, which a click needs: the press and the release are
      // matched through state kept under it.
      return div()
          .id(name)
          .absolute_at(x, 0)
          .size(50, 50)
          .on_click([&, name](const ClickEvent& e, Window&, App&) {
            clicks.push_back(name + (e.is_keyboard() ? " key" : ""));
          })
          .on_aux_click([&, name](const ClickEvent&, Window&, App&) { clicks.push_back(name + " aux"); });
    };
    return into_any_element(div().size(300, 100).child(button("a", 0)).child(button("b", 100)));
  });
  w.click(10, 10);
  w.down(10, 10);
  w.up(110, 10);  // released over another element
  // A right press and release over the same element goes to on_aux_click, not on_click, hence "b
  // aux".
  w.down(110, 10, MouseButton::right());
  w.up(110, 10, MouseButton::right());
  w.down(10, 10);
  w.move(12, 10, MouseButton::left());  // exactly the threshold: still a click
  w.up(12, 10);
  // Four press and release pairs give three entries; the pair pressed on "a" and released on "b"
  // gives none to either.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b aux", "a"}));
}

TEST(Hover, ListenerAndStyleFollowThePointer) {
  std::vector<bool> hovers;
  StyleRefinement red;
  // The target has a background only while hovered, so the number of quads in the scene tells
  // whether the hover style was applied.
  red.background = Background{Hsla{0, 1, 0.5f, 1}};
  DivWindow w([&](Window&, App&) {
    return into_any_element(
        div().size(200, 200).child(div()
                                       .id("target")
                                       .absolute_at(20, 20)
                                       .size(50, 50)
                                       .hover(red)
                                       .on_click([](const ClickEvent&, Window&, App&) {})
                                       .on_hover([&](bool hovered, Window&, App&) { hovers.push_back(hovered); })));
  });
  EXPECT_TRUE(w.window().rendered_frame().scene.quads().empty());
  w.move(30, 30);
  // The quads are counted in the rendered frame, so a new frame has to be drawn after the move for
  // the style to show.
  w.redraw();
  EXPECT_EQ(w.window().rendered_frame().scene.quads().size(), 1u);
  w.down(30, 30);
  w.move(31, 30, MouseButton::left());  // held down: not hovering for the listener
  w.up(31, 30);
  w.move(32, 30);
  w.move(150, 150);
  // True on entering at (30, 30), false while the button is held, true again after the release,
  // and false at (150, 150), outside the target's 20 to 70.
  EXPECT_EQ(hovers, (std::vector<bool>{true, false, true, false}));
}

TEST(DragAndDrop, DragStartsBeyondThresholdAndDropsOnAnAcceptingTarget) {
  int clicks = 0;
  std::vector<std::string> drops;
  // The outer target spans x 100 to 300 and the inner one 100 to 150 at its corner. Both take
  // Dragged, but the inner one asks for a value above 10 and the payload is 7.
  DivWindow w([&](Window&, App&) {
    return into_any_element(
        div()
            .size(400, 200)
            .child(div()
                       .id("source")
                       .absolute_at(0, 0)
                       .size(50, 50)
                       .on_click([&](const ClickEvent&, Window&, App&) { ++clicks; })
                       .on_drag(Dragged{7},
                                [](const Dragged&, Point<Pixels>, Window&, App& app) {
                                  // Builds the view shown under the pointer, as a new entity made
                                  // when the drag starts.
                                  return AnyView::from(app.new_entity<DragPreview>(DragPreview{}));
                                }))
            .child(div()
                       .id("outer")
                       .absolute_at(100, 0)
                       .size(200, 200)
                       .on_drop<Dragged>([&](const Dragged& d, Window&, App&) {
                         drops.push_back("outer " + std::to_string(d.value));
                       })
                       .child(div()
                                  .id("inner")
                                  .size(50, 50)
                                  .on_drop<Dragged>([&](const Dragged&, Window&, App&) { drops.push_back("inner"); })
                                  .can_drop<Dragged>([](const Dragged& d, Window&, App&) { return d.value > 10; }))));
  });
  w.down(10, 10);
  // Three pixels from the press, past the two that still count as a click in the test above, so
  // the drag starts here.
  w.move(13, 10, MouseButton::left());
  ASSERT_TRUE(has_active_drag(w.app()));
  EXPECT_EQ(active_drag(w.app())->get<Dragged>()->value, 7);
  // (110, 10) lies in both targets, so the inner one is asked first and the outer one gets the
  // drop only through its refusal.
  w.move(110, 10, MouseButton::left());
  w.up(110, 10);  // the inner target rejects the value; its ancestor takes it
  EXPECT_EQ(drops, (std::vector<std::string>{"outer 7"}));
  EXPECT_FALSE(has_active_drag(w.app()));
  EXPECT_EQ(clicks, 0);
}

TEST(FileDrop, BecomesADragOfPathsAndEndsOnLeave) {
  int moves = 0;
  DivWindow w([&](Window&, App&) {
    return into_any_element(div().size(100, 100).on_mouse<MouseMoveEvent>(
        [&](const MouseMoveEvent& e, ListenerPhase phase, const Hitbox&, Window&, App&) {
          // The listener runs in both phases; counting only the bubble phase counts an event once.
          // An empty pressed_button compares unequal to left(), so plain moves are not counted.
          if (phase == ListenerPhase::Bubble && e.pressed_button == MouseButton::left()) ++moves;
        }));
  });
  // The files become the value of an active drag, of type ExternalPaths, and mouse listeners see
  // the entry as a move with the left button held.
  w.input(FileDropEvent{FileDropEvent::Enter{{px(5), px(5)}, ExternalPaths{{"/tmp/a.txt"}}}});
  ASSERT_TRUE(has_active_drag(w.app()));
  EXPECT_EQ(active_drag(w.app())->get<ExternalPaths>()->paths.size(), 1u);
  w.input(FileDropEvent{FileDropEvent::Leave{}});
  EXPECT_FALSE(has_active_drag(w.app()));
  // The one move comes from Enter; Leave adds none with the left button held.
  EXPECT_EQ(moves, 1);
}

// The content is 300 tall in a view of 100, so its origin can go from 0 down to -200.
TEST(ScrollWheel, ScrollsContentAndClampsAtTheNextFrame) {
  // Shared because the render callback makes a new Probe for each frame while the test reads the
  // bounds of the latest one.
  auto log = std::make_shared<ProbeLog>();
  DivWindow w([&](Window&, App&) {
    return into_any_element(
        div().id("scroller").size(100, 100).overflow_scroll().child(Probe("content", log, test::sized(100, 300))));
  });
  w.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -50), {}, 0});
  w.redraw();
  EXPECT_EQ(log->bounds["content"].origin.y, px(-50));
  // Would bring the origin to -1050; drawing the next frame cuts it to -200.
  w.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -1000), {}, 0});
  w.redraw();
  EXPECT_EQ(log->bounds["content"].origin.y, px(-200));
  // If this reached the scroller, the origin would move up to -100.
  w.input(ScrollWheelEvent{{px(150), px(150)}, WheelDelta::pixels(0, 100), {}, 0});  // outside: nothing
  w.redraw();
  EXPECT_EQ(log->bounds["content"].origin.y, px(-200));
}

// One row of the table: the overflow of each axis and the two style flags, the wheel's delta, and
// the scroll offset expected from it.
struct WheelCase {
  const char* name;
  Overflow x, y;
  bool restrict_to_axis, concurrent;
  Point<float> delta;
  Point<float> offset;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// WheelCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class WheelAxes : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelAxes, DecideWhichAxisTheWheelScrolls) {
  const WheelCase& c = GetParam();
  // Lives outside the render callback, so the offset can be read here and is shared by every
  // frame's scroller.
  ScrollHandle handle;
  DivWindow w([&](Window&, App&) {
    StyleRefinement axes;
    axes.overflow = {c.x, c.y};
    axes.restrict_scroll_to_axis = c.restrict_to_axis;
    axes.allow_concurrent_scroll = c.concurrent;
    return into_any_element(
        div().id("scroller").size(100, 100).refine(axes).track_scroll(handle).child(div().size(500, 500)));
  });
  // The content is 500 in a view of 100, which leaves 400 to scroll on each axis, so no delta in
  // the table reaches a limit and the offsets show the choice of axis alone.
  w.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(c.delta.x, c.delta.y), {}, 0});
  EXPECT_EQ(handle.offset(), (Point<Pixels>{px(c.offset.x), px(c.offset.y)}));
}

constexpr Overflow kScroll = Overflow::Scroll;
constexpr Overflow kVisible = Overflow::Visible;

// With one scrollable axis, a wheel on the other axis is redirected to it, so (0, -30) gives (-30,
// 0), unless scrolling is restricted to its axis. With two, the larger magnitude wins and the
// other is dropped: (-3, -4) gives (0, -4). A tie goes to the vertical, and concurrent scrolling
// keeps both. The last argument turns the row's name into the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelAxes,
    testing::Values(
        WheelCase{"VerticalWheelScrollsAHorizontalScroller", kScroll, kVisible, false, false, {0, -30}, {-30, 0}},
        WheelCase{"UnlessRestrictedToItsAxis", kScroll, kVisible, true, false, {0, -30}, {0, 0}},
        WheelCase{"HorizontalWheelScrollsAVerticalScroller", kVisible, kScroll, false, false, {-30, 0}, {0, -30}},
        WheelCase{"DiagonalKeepsTheLargerVertical", kScroll, kScroll, false, false, {-3, -4}, {0, -4}},
        WheelCase{"DiagonalKeepsTheLargerHorizontal", kScroll, kScroll, false, false, {-4, -3}, {-4, 0}},
        WheelCase{"DiagonalTieGoesVertical", kScroll, kScroll, false, false, {-4, -4}, {0, -4}},
        WheelCase{"ConcurrentKeepsBoth", kScroll, kScroll, false, true, {-3, -4}, {-3, -4}}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(Focus, PressFocusesTheInnermostFocusableElement) {
  // Optional because a handle can be made only with an App, which the render callback provides.
  // Each is made once, so later frames keep the same ids.
  std::optional<FocusHandle> outer, inner;
  DivWindow w([&](Window&, App& app) {
    if (!outer) outer = app.focus_handle();
    if (!inner) inner = app.focus_handle();
    return into_any_element(div().size(100, 100).track_focus(*outer).child(div().size(50, 50).track_focus(*inner)));
  });
  w.click(10, 10);
  EXPECT_EQ(w.window().focused(), inner->id());
  // Inside the outer box but beyond the inner one's 50 px, so the focus moves outwards.
  w.click(80, 80);
  EXPECT_EQ(w.window().focused(), outer->id());
}

TEST(TitleBarHitTest, AnswersTheFirstControlAreaAnywhereInThePointersHitTest) {
  auto control = [](TitleBarArea kind, float x) {
    Div area = div().absolute_at(x, 0).size(40, 30);
    area.interactivity.window_control = kind;
    return area;
  };
  // The drag strip is widened to 400 and so runs under the close area at 360 to 400; (380, 10) is
  // in both.
  DivWindow w([&](Window&, App&) {
    return into_any_element(div()
                                .size(400, 300)
                                .child(control(TitleBarArea::Drag, 0).size(400, 30))
                                .child(control(TitleBarArea::Close, 360)));
  });
  // The platform's query takes no position and answers for where the pointer is, so the pointer
  // has to be moved first.
  auto ask = [&](float x, float y) {
    w.move(x, y);
    return w.fixture.platform_window->hit_test_window_control();
  };
  EXPECT_EQ(ask(100, 10), TitleBarArea::Drag);
  EXPECT_EQ(ask(380, 10), TitleBarArea::Drag) << "registered first, and in the hit test";
  // The areas are 30 high, so y 100 meets neither and there is no answer.
  EXPECT_EQ(ask(100, 100), std::nullopt);
}

// The later box covers 350 to 400 and so the whole close area, but blocks hover only. The answer
// comes from the hit test, in which the covered area still counts.
TEST(TitleBarHitTest, AControlUnderAHoverBlockingHitboxStillAnswers) {
  DivWindow w([&](Window&, App&) {
    Div close = div().absolute_at(360, 0).size(40, 30);
    close.interactivity.window_control = TitleBarArea::Close;
    return into_any_element(div()
                                .size(400, 300)
                                .child(std::move(close))
                                .child(div().absolute_at(350, 0).size(50, 30).block_mouse(HitboxBlocking::BlockHover)));
  });
  w.move(380, 10);
  EXPECT_EQ(w.fixture.platform_window->hit_test_window_control(), TitleBarArea::Close);
}

// Takes text the way a text field would.
struct TextHandler : PlatformInputHandler {
  // Keeps a reference, so the log must outlive the handler.
  explicit TextHandler(std::vector<std::string>& log) : log(log) {}
  bool accepts_text_input(Window&, App&) override { return true; }
  // Ignores the range and records just the text, since the tests check that and when text arrives,
  // not where.
  void replace_text_in_range(std::optional<Utf16Range>, std::string_view text, Window&, App&) override {
    log.push_back("insert " + std::string(text));
  }
  std::vector<std::string>& log;
};

// A focused field inside an "Editor" context, with actions, clicks, key presses and inserted text
// all written to one log in the order they happen.
struct KeyFixture {
  KeyFixture()
      : w([this](Window&, App& app) {
          if (!focus) focus = app.focus_handle();
          // While `text_field` is set, the field takes typed text like a text input.
          Probe text_input("text input", std::make_shared<ProbeLog>());
          // The handler is handed over anew at each paint, so a change of `text_field` takes
          // effect only with the next redraw.
          text_input.on_paint = [this](const std::optional<UniqueElementId>&, Window& window, App&) {
            if (text_field) window.handle_input(std::make_unique<TextHandler>(log));
          };
          return into_any_element(div().size(100, 100).key_context("Editor").child(
              div()
                  .id("field")
                  .size(50, 50)
                  .track_focus(*focus)
                  .on_action<input_test::Ping>(
                      [this](const input_test::Ping&, Window&, App&) { log.push_back("ping"); })
                  .on_action<input_test::Sequence>([this](const auto&, Window&, App&) { log.push_back("sequence"); })
                  .on_action<input_test::Single>([this](const auto&, Window&, App&) { log.push_back("single"); })
                  .on_click([this](const ClickEvent& e, Window&, App&) {
                    log.push_back(e.is_keyboard() ? "key click" : "click");
                  })
                  .on_key_down([this](const KeyDownEvent& e, ListenerPhase phase, Window&, App&) {
                    // Logged in the bubble phase only, so that a press seen in both phases leaves
                    // one entry.
                    if (phase == ListenerPhase::Bubble) log.push_back("down " + e.keystroke.key);
                  })
                  .child(std::move(text_input))));
        }) {
    // `focus` is set by the render callback alone, so this relies on the construction of `w`
    // having rendered once. The redraw then gives a frame drawn with the field focused.
    w.window().focus(focus->id());
    w.redraw();
  }
  // This and the next two members must stay above `w`: its render callback uses them while `w` is
  // being constructed, and they must still exist when it is destroyed.
  std::optional<FocusHandle> focus;
  std::vector<std::string> log;
  bool text_field = false;
  DivWindow w;
};

TEST(KeyboardDispatch, BindingsRunActionsInTheirContext) {
  KeyFixture f;
  f.w.app().bind_keys({KeyBinding::make("ctrl-p", input_test::Ping{}, "Editor"),
                       KeyBinding::make("ctrl-q", input_test::Ping{}, "Terminal")});
  f.w.key_down("ctrl-p");  // the handled action consumes the key
  f.w.key_down("ctrl-q");  // bound in another context: only the key listener sees it
  // The release alone makes the click; no press came before it. Two releases yield one "key
  // click", as enter with a modifier makes none.
  f.w.key_up("enter");
  f.w.key_up("shift-enter");
  EXPECT_EQ(f.log, (std::vector<std::string>{"ping", "down q", "key click"}));
}

// A bound action that no element of the window takes goes to the App's listeners, after the
// window's update, so that they may act on that window; one an element takes stays there.
TEST(KeyboardDispatch, AnActionNoElementTakesReachesTheAppsListenersAfterTheWindowsUpdate) {
  KeyFixture f;
  f.w.app().bind_keys(
      {KeyBinding::make("ctrl-g", input_test::AppWide{}), KeyBinding::make("ctrl-p", input_test::Ping{})});
  AnyWindowHandle handle = *f.w.window().handle();
  auto listen = [&](std::string name) {
    return [&f, handle, name](const auto&, App& app) {
      // The empty update is a probe: it has a value only if the window can be entered at this
      // moment, which shows that the window's own update is over.
      bool reachable = app.update_window(handle, [](WindowLike&, App&) {}).has_value();
      f.log.push_back(name + (reachable ? " with the window" : " without the window"));
    };
  };
  Subscription app_wide = f.w.app().on_action<input_test::AppWide>(listen("app"));
  // Expected to stay silent: the field takes Ping, so "app ping" is missing from the log.
  Subscription ping = f.w.app().on_action<input_test::Ping>(listen("app ping"));
  InputOutcome outcome = f.w.key_down("ctrl-g");
  EXPECT_FALSE(outcome.propagate) << "the keystroke was handled";
  f.w.key_down("ctrl-p");
  EXPECT_EQ(f.log, (std::vector<std::string>{"app with the window", "ping"}));
}

TEST(KeyboardDispatch, PendingSequencesResolveOnNextKeyOrTimeout) {
  KeyFixture f;
  // "a" is both a whole binding and the start of "a b", so pressing it cannot be decided at once
  // and is held.
  f.w.app().bind_keys({KeyBinding::make("a", input_test::Single{}), KeyBinding::make("a b", input_test::Sequence{})});
  f.w.key_down("a");
  EXPECT_TRUE(f.w.window().input_state().pending_input.has_value());
  EXPECT_TRUE(f.log.empty());
  f.w.key_down("b");
  EXPECT_EQ(f.log, (std::vector<std::string>{"sequence"}));

  f.log.clear();
  f.w.key_down("a");
  // One millisecond short of the limit: the key is still held at 999 and resolves to its own
  // binding at 1000.
  f.w.dispatcher().advance_clock(std::chrono::milliseconds(999));
  f.w.dispatcher().run_until_parked();
  EXPECT_TRUE(f.log.empty());
  f.w.dispatcher().advance_clock(std::chrono::milliseconds(1));
  f.w.dispatcher().run_until_parked();
  EXPECT_EQ(f.log, (std::vector<std::string>{"single"}));
  EXPECT_FALSE(f.w.window().input_state().pending_input.has_value());
}

TEST(KeyboardDispatch, AFocusChangeDropsTheHeldSequenceAndTellsThePendingInputObserversLater) {
  KeyFixture f;
  f.w.app().bind_keys({KeyBinding::make("a b", input_test::Sequence{})});
  int told = 0;
  Subscription observing = f.w.window().observe_pending_input([&](Window&, App&) {
    ++told;
    return true;
  });
  f.w.key_down("a");
  ASSERT_TRUE(f.w.window().input_state().pending_input.has_value());
  // Holding the key may itself have told the observer, so later counts are measured from here.
  int after_key = told;
  // Opens an update around the focus change, which makes it visible that the sequence is dropped
  // at once while the observers wait for the update's end.
  f.w.app().enter([&](App& app) {
    // The new handle belongs to no element, so the focus leaves the field. That is why "b" below
    // leaves not even a "down b" in the log.
    f.w.window().focus(app.focus_handle().id());
    EXPECT_FALSE(f.w.window().input_state().pending_input.has_value());
    EXPECT_EQ(told, after_key) << "deferred until the update ends";
  });
  EXPECT_EQ(told, after_key + 1);
  f.w.key_down("b");
  EXPECT_TRUE(f.log.empty()) << "the dropped prefix does not complete the sequence";
}

TEST(KeyboardDispatch, UnmatchedSequenceReplaysItsKeysWithoutTimeout) {
  KeyFixture f;
  f.w.app().bind_keys({KeyBinding::make("a b", input_test::Sequence{})});
  f.w.key_down("a");
  ASSERT_TRUE(f.w.window().input_state().pending_input.has_value());
  // "a" has no binding of its own and there is no text field to type it into, so a timeout would
  // have nothing to do.
  EXPECT_FALSE(f.w.window().input_state().pending_input->needs_timeout);
  f.w.dispatcher().advance_clock(std::chrono::seconds(5));
  f.w.dispatcher().run_until_parked();
  EXPECT_TRUE(f.log.empty());  // still held: nothing would happen on timeout
  f.w.key_down("x");
  // "x" cannot continue "a b", so the held "a" goes to the key listeners first and "x" follows,
  // keeping the order of typing.
  EXPECT_EQ(f.log, (std::vector<std::string>{"down a", "down x"}));
}

TEST(KeyboardDispatch, AHeldCharacterForATextFieldTimesOutAndIsTyped) {
  KeyFixture f;
  f.text_field = true;
  // Needed for the field to hand over its text handler, which happens in paint.
  f.w.redraw();
  f.w.app().bind_keys({KeyBinding::make("a b", input_test::Sequence{})});
  Keystroke a = Keystroke::parse("a").value();
  // The character the key types; it is what arrives in the handler as "insert a".
  a.key_char = "a";
  f.w.input(KeyDownEvent{a, false, false});
  ASSERT_TRUE(f.w.window().input_state().pending_input.has_value());
  // Unlike in the test before, the unbound "a" must not be held for good, because a text field is
  // waiting for its character.
  EXPECT_TRUE(f.w.window().input_state().pending_input->needs_timeout);
  f.w.key_down("x");  // ends the sequence: "a" is replayed, then "x" goes its own way
  EXPECT_EQ(f.log, (std::vector<std::string>{"down a", "insert a", "down x"}));

  f.log.clear();
  f.w.input(KeyDownEvent{a, false, false});
  f.w.dispatcher().advance_clock(std::chrono::seconds(1));
  f.w.dispatcher().run_until_parked();
  // No second key came: the timeout alone replays "a", to the key listener first and then to the
  // text handler.
  EXPECT_EQ(f.log, (std::vector<std::string>{"down a", "insert a"}));
  EXPECT_FALSE(f.w.window().input_state().pending_input.has_value());
}

TEST(KeyboardDispatch, LoneModifierTapBecomesAKeystroke) {
  KeyFixture f;
  f.w.app().bind_keys({KeyBinding::make("shift", input_test::Ping{})});
  Modifiers shift;
  shift.shift = true;
  f.w.input(ModifiersChangedEvent{shift, false});
  // Empty modifiers mean that shift was released. Down and up with no key between them makes the
  // keystroke "shift", which the binding matches.
  f.w.input(ModifiersChangedEvent{{}, false});
  EXPECT_EQ(f.log, (std::vector<std::string>{"ping"}));
  f.w.input(ModifiersChangedEvent{shift, false});
  f.w.key_down("shift-a");
  f.w.input(ModifiersChangedEvent{{}, false});  // a key went down meanwhile: no tap
  // Still one "ping". The entry is "down a" because only the key is logged, without its modifiers.
  EXPECT_EQ(f.log, (std::vector<std::string>{"ping", "down a"}));
}

TEST(KeyboardDispatch, AnInterceptorThatStopsTheKeystrokeLeavesItToKeyListenersAndObservers) {
  KeyFixture f;
  f.w.app().bind_keys({KeyBinding::make("a", input_test::Ping{})});
  std::vector<std::string> seen;
  bool stop = true;
  bool keep = true;
  // Runs before the bindings. Stopping propagation here keeps Ping from running, yet the field's
  // key listener and the observers still get the key.
  Subscription intercepting = intercept_keystrokes(f.w.app(), [&](const KeystrokeEvent& e, Window&, App& app) {
    seen.push_back("intercepted " + e.keystroke.key);
    if (stop) stop_app_propagation(app);
    // False ends the subscription after this call, so of the last two presses only the first is
    // intercepted.
    return keep;
  });
  Subscription observing = observe_keystrokes(f.w.app(), [&](const KeystrokeEvent& e, Window&, App&) {
    bool editor = e.context_stack.size() == 1 && e.context_stack[0].contains("Editor");
    seen.push_back("observed " + e.keystroke.key + (e.action ? " with action" : "") + (editor ? " in Editor" : ""));
  });
  f.w.key_down("a");
  EXPECT_EQ(f.log, (std::vector<std::string>{"down a"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"intercepted a", "observed a in Editor"}));

  stop = false;
  keep = false;  // unsubscribes itself
  f.w.key_down("a");
  f.w.key_down("a");
  // The two later presses run the binding and add no "down a", since a handled key does not go on
  // to the key listeners.
  EXPECT_EQ(f.log, (std::vector<std::string>{"down a", "ping", "ping"}));
  // A handled binding ends the dispatch and tells the observers its action.
  EXPECT_EQ(seen, (std::vector<std::string>{"intercepted a", "observed a in Editor", "intercepted a",
                                            "observed a with action in Editor", "observed a with action in Editor"}));
}

TEST(KeyboardDispatch, AHandledBindingEndsTheDispatchOfTheKeystroke) {
  KeyFixture f;
  // Both are bound to "a"; the later is tried first and handles it.
  f.w.app().bind_keys({KeyBinding::make("a", input_test::Single{}), KeyBinding::make("a", input_test::Ping{})});
  f.w.key_down("a");
  EXPECT_EQ(f.log, (std::vector<std::string>{"ping"}));
}

TEST(KeyboardDispatch, DispatchKeystrokesSplitsUnmatchedPrefixes) {
  KeyFixture f;
  f.w.app().bind_keys(
      {KeyBinding::make("a b", input_test::Single{}), KeyBinding::make("a b c", input_test::Sequence{})});
  f.w.redraw();
  // Refers into the rendered frame, so no new frame should be drawn while `tree` and `path` are in
  // use.
  const DispatchTree& tree = f.w.window().rendered_frame().dispatch_tree;
  DispatchPath path = tree.dispatch_path(tree.focus_node_id(f.focus->id()));
  auto ks = [](std::string_view text) { return Keystroke::parse(text).value(); };
  // "a" is passed as already held and "b" as the new key. "a b" is bound, but "a b c" could still
  // follow, so both keys stay pending and the binding is only noted.
  DispatchResult held = dispatch_keystrokes(tree, {ks("a")}, ks("b"), path);
  EXPECT_EQ(held.pending.size(), 2u);
  EXPECT_TRUE(held.pending_has_binding);
  // "x" rules out "a b c", so the longest bound prefix is split off: "a b" becomes a single replay
  // entry that carries its binding, and nothing stays pending.
  DispatchResult broken = dispatch_keystrokes(tree, held.pending, ks("x"), path);
  ASSERT_EQ(broken.to_replay.size(), 1u);
  EXPECT_EQ(broken.to_replay[0].keystroke.key, "b");  // the last key of the bound prefix
  EXPECT_EQ(broken.to_replay[0].bindings.size(), 1u);
  EXPECT_TRUE(broken.pending.empty());  // x itself is dispatched afresh
  EXPECT_TRUE(broken.bindings.empty());
}

}  // namespace
}  // namespace dore
