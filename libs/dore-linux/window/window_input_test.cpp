/*
 * Plays synthetic key and pointer input into an X window with xdotool and checks the events that
 * reach it. Input travels from the X server through the platform into the RecordingWindow, whose
 * recorded inputs the tests read back by event type. Delivery is asynchronous, so send runs a
 * command and then waits for a condition on those records before the checks run. gtest builds a
 * new fixture and window for each test, but keyboard layout and lock state belong to the X server,
 * so the tests that change them also change them back.
 */
#include <gtest/gtest.h>

#include "dore-linux/keyboard/keyboard_mapper.h"
#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/x_probe.h"

namespace dore_linux {
namespace {

using dore::MouseButton;
using dore::Pixels;
using test::PlatformFixture;
using test::RecordingWindow;

dore::Point<Pixels> point(float x, float y) { return {Pixels{x}, Pixels{y}}; }

// Clears key_char on copies of the events, so the strings cannot depend on the typed text while
// the recorded events keep it for separate checks.
std::vector<std::string> key_downs(const RecordingWindow& window) {
  std::vector<std::string> downs;
  for (auto down : window.of<dore::KeyDownEvent>()) {
    down.keystroke.key_char.reset();
    downs.push_back(down.keystroke.to_string());
  }
  return downs;
}

// A focused window at (100, 100), 300 x 200.
struct FocusedWindow : ::testing::Test {
  // xdotool types into whichever window has the focus, so no key may be sent before this wait
  // succeeds. A fatal failure in SetUp makes gtest skip the test body.
  void SetUp() override { ASSERT_TRUE(window.wait_until_active()); }
  // Sends xdotool's commands and waits until `done`.
  void send(std::vector<std::string> command, const std::function<bool()>& done) {
    // The command is taken by value so that the program name can be put in front without touching
    // the caller's list.
    command.insert(command.begin(), "xdotool");
    ASSERT_EQ(fixture.x_client(command).exit_code, 0);
    ASSERT_TRUE(fixture.wait_for(done));
  }
  // Must stay declared before window: the window's initializer uses it, and reverse destruction
  // order takes the window down while the platform still exists.
  PlatformFixture fixture;
  RecordingWindow window{fixture, test::window_at(100, 100, 300, 200)};
};

using WindowKeyboard = FocusedWindow;

TEST_F(WindowKeyboard, KeysArriveAsKeystrokesWithTheirText) {
  // Seven keys give seven releases. A key's release follows its press, so once the last release is
  // in, all seven presses are recorded too.
  send({"key", "a", "shift+a", "shift+1", "ctrl+s", "F5", "Escape", "space"},
       [&] { return window.of<dore::KeyUpEvent>().size() >= 7; });
  EXPECT_EQ(key_downs(window), (std::vector<std::string>{"a", "shift-a", "!", "ctrl-s", "f5", "escape", "space"}))
      << "a shifted digit is its character without shift; a shifted letter keeps shift";
  auto downs = window.of<dore::KeyDownEvent>();
  EXPECT_EQ(downs[0].keystroke.key_char, "a");
  EXPECT_EQ(downs[1].keystroke.key_char, "A");
  // Index 3 is ctrl-s and index 5 is escape. X keyboard translation would yield the control codes
  // 0x13 and 0x1b for them, which must not show up as text.
  EXPECT_EQ(downs[3].keystroke.key_char, std::nullopt) << "control characters are no text";
  EXPECT_EQ(downs[5].keystroke.key_char, std::nullopt);
  EXPECT_EQ(downs[6].keystroke.key_char, " ");
  for (const auto& down : downs) EXPECT_FALSE(down.repeat);
}

TEST_F(WindowKeyboard, ModifierChangesArriveOnceEach) {
  // Four transitions, nested: shift on, ctrl on, ctrl off, shift off. The wait accepts more than
  // four so that a duplicate already recorded fails the exact count below.
  send({"keydown", "shift", "keydown", "ctrl", "keyup", "ctrl", "keyup", "shift"},
       [&] { return window.of<dore::ModifiersChangedEvent>().size() >= 4; });
  auto changes = window.of<dore::ModifiersChangedEvent>();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_TRUE(changes[0].modifiers.shift && !changes[0].modifiers.control);
  EXPECT_TRUE(changes[1].modifiers.shift && changes[1].modifiers.control);
  EXPECT_TRUE(!changes[2].modifiers.control && changes[2].modifiers.shift);
  EXPECT_FALSE(changes[3].modifiers.any());
  EXPECT_TRUE(window.of<dore::KeyDownEvent>().empty()) << "modifier keys are no keystrokes";
}

TEST_F(WindowKeyboard, CapsLockIsReported) {
  send({"key", "Caps_Lock"}, [&] { return !window.of<dore::ModifiersChangedEvent>().empty(); });
  EXPECT_TRUE(window.of<dore::ModifiersChangedEvent>().back().capslock);
  EXPECT_TRUE(window.window().caps_lock());
  // A second tap switches the lock off again. The lock is server state, and left on it would
  // change the letters typed by whatever uses the same server next.
  send({"key", "Caps_Lock"}, [&] { return !window.window().caps_lock(); });
}

// Typing on a German keyboard: the keys carry the layout's characters, the mapper moves US
// bindings onto them, and the layout change is announced.
TEST_F(WindowKeyboard, ANonUsLayoutMapsAsTheLayoutTypes) {
  int layout_changes = 0;
  fixture.platform->on_keyboard_layout_change([&] { ++layout_changes; });
  ASSERT_EQ(fixture.x_client({"setxkbmap", "de"}).exit_code, 0);
  // Typing has to wait until the platform has taken up the new layout; the name is checked as well
  // because a change callback alone does not say which layout is active.
  ASSERT_TRUE(fixture.wait_for([&] { return layout_changes > 0 && fixture.platform->keyboard_layout() == "German"; }));
  // On the German layout ü and ö sit where a US keyboard has [ and ;, and Shift with 3 types §.
  send({"key", "udiaeresis", "shift+udiaeresis", "z", "shift+3", "ctrl+odiaeresis"},
       [&] { return window.of<dore::KeyUpEvent>().size() >= 5; });
  // ü sits on a punctuation key of the US keyboard: with Shift it is named by its shifted character.
  EXPECT_EQ(key_downs(window), (std::vector<std::string>{"ü", "Ü", "z", "§", "ctrl-ö"}));
  EXPECT_EQ(window.of<dore::KeyDownEvent>()[1].keystroke.key_char, "Ü");

  // A dead key is text waiting for its letter: no text of its own, the character flag set.
  window.inputs.clear();
  // The records were just emptied; otherwise the five earlier releases would satisfy this wait at
  // once and index 0 below would be the first ü.
  send({"key", "dead_circumflex", "a"}, [&] { return window.of<dore::KeyUpEvent>().size() >= 2; });
  auto composed = window.of<dore::KeyDownEvent>();
  ASSERT_EQ(composed.size(), 2u);
  EXPECT_TRUE(composed[0].text_input_first);
  EXPECT_EQ(composed[0].keystroke.key_char, std::nullopt);
  // The key still names what was pressed, while key_char carries the composed result of both
  // presses.
  EXPECT_EQ(composed[1].keystroke.key, "a");
  EXPECT_EQ(composed[1].keystroke.key_char, "â");

  auto mapper = fixture.platform->keyboard_mapper();
  // The binding is written for a US keyboard, whose [ key is the one that types ü here, so ctrl-[
  // has to become ctrl-ü.
  auto mapped = mapper->map_key_equivalent(*dore::Keystroke::parse("ctrl-["), true);
  EXPECT_EQ(mapped.keystroke.to_string(), "ctrl-ü");
  EXPECT_EQ(mapped.display_key, "ü");
  // Puts the server's layout back and waits until the platform has noticed.
  ASSERT_EQ(fixture.x_client({"setxkbmap", "us"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return fixture.platform->keyboard_layout() == "English (US)"; }));
}

using WindowPointer = FocusedWindow;

TEST_F(WindowPointer, MovesClicksAndHoverArriveInWindowCoordinates) {
  send({"mousemove", "150", "130"}, [&] { return !window.of<dore::MouseMoveEvent>().empty(); });
  // Screen position (150, 130) less the window's origin (100, 100) gives (50, 30).
  EXPECT_EQ(window.of<dore::MouseMoveEvent>().back().position, point(50, 30));
  EXPECT_EQ(window.hover_changes, std::vector<bool>{true});
  EXPECT_EQ(window.window().mouse_position(), point(50, 30));
  // X numbers the left button 1 and the right button 3. Waiting for both releases ensures that
  // both presses are recorded.
  send({"click", "1", "click", "3"}, [&] { return window.of<dore::MouseUpEvent>().size() >= 2; });
  auto downs = window.of<dore::MouseDownEvent>();
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].button, MouseButton::left());
  EXPECT_EQ(downs[0].position, point(50, 30));
  EXPECT_EQ(downs[1].button, MouseButton::right());
  EXPECT_EQ(downs[1].click_count, 1u) << "another button starts counting anew";
  send({"mousemove", "10", "10"}, [&] { return window.hover_changes.size() == 2; });
  EXPECT_EQ(window.hover_changes, (std::vector<bool>{true, false}));
  // Leaving also arrives as input, where the pointer left.
  ASSERT_EQ(window.of<dore::MouseExitedEvent>().size(), 1u);
  // Screen x 10 lies at 10 - 100 = -90 in window coordinates. The check asks just for the sign,
  // which is enough to show that the position is outside the left edge.
  EXPECT_LT(window.of<dore::MouseExitedEvent>()[0].position.x.value, 0.0f);
}

TEST_F(WindowPointer, QuickClicksOfOneButtonCountUp) {
  // Three presses 40 ms apart with the pointer at rest form one run, counted 1, 2, 3; the last
  // release carries the count of its press.
  send({"mousemove", "150", "130", "click", "--repeat", "3", "--delay", "40", "1"},
       [&] { return window.of<dore::MouseUpEvent>().size() >= 3; });
  std::vector<std::size_t> counts;
  for (const auto& down : window.of<dore::MouseDownEvent>()) counts.push_back(down.click_count);
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(window.of<dore::MouseUpEvent>().back().click_count, 3u);
}

TEST_F(WindowPointer, ADragReportsItsPressedButton) {
  send({"mousemove", "150", "130", "mousedown", "1", "mousemove", "160", "140", "mouseup", "1"},
       [&] { return !window.of<dore::MouseUpEvent>().empty(); });
  auto moves = window.of<dore::MouseMoveEvent>();
  ASSERT_GE(moves.size(), 2u);
  // The first move, to (150, 130), comes before the press and so has no button; the last, to (160,
  // 140), happens while button 1 is held.
  EXPECT_EQ(moves.front().pressed_button, std::nullopt);
  EXPECT_EQ(moves.back().pressed_button, MouseButton::left());
}

TEST_F(WindowPointer, WheelNotchesScrollThreeLines) {
  send({"mousemove", "150", "130"}, [&] { return !window.of<dore::MouseMoveEvent>().empty(); });
  // One notch at a time: notches between two frames would arrive as one.
  const std::vector<std::vector<std::string>> notches = {
      {"click", "4"}, {"click", "5"}, {"click", "7"}, {"keydown", "shift", "click", "5", "keyup", "shift"}};
  for (std::size_t i = 0; i < notches.size(); ++i) {
    // For notch i the wait needs i + 1 scroll events, so a notch is sent after the one before it
    // has arrived. X reports wheel steps as buttons: 4 up, 5 down, 7 right.
    send(notches[i], [&] { return window.of<dore::ScrollWheelEvent>().size() > i; });
  }
  std::vector<dore::Point<float>> deltas;
  for (const auto& scroll : window.of<dore::ScrollWheelEvent>()) {
    EXPECT_EQ(scroll.delta.kind, dore::WheelDelta::Kind::Lines);
    deltas.push_back(scroll.delta.value);
  }
  EXPECT_EQ(deltas, (std::vector<dore::Point<float>>{{0, 3}, {0, -3}, {-3, 0}, {-3, 0}}))
      << "up, down, a right tilt (towards negative x), and down with Shift scrolling sideways";
  EXPECT_TRUE(window.of<dore::MouseDownEvent>().empty()) << "wheel notches are no clicks";
}

TEST_F(WindowPointer, WheelNotchesBetweenTwoFramesArriveAsOneWithTheirSum) {
  // The wait adds up lines instead of counting events, because how many notches share a frame
  // depends on timing. Only the total is fixed: 60 * -3 = -180.
  send({"mousemove", "150", "130", "click", "--repeat", "60", "--delay", "1", "5"}, [&] {
    float lines = 0;
    for (const auto& scroll : window.of<dore::ScrollWheelEvent>()) lines += scroll.delta.value.y;
    return lines <= -180.0f;
  });
  std::vector<std::size_t> frames_at_scroll;
  float lines = 0;
  for (std::size_t i = 0; i < window.inputs.size(); ++i) {
    if (const auto* scroll = std::get_if<dore::ScrollWheelEvent>(&window.inputs[i])) {
      // frames_at_input runs parallel to inputs: entry i holds the number of frames seen when
      // input i arrived, so both lists must be indexed alike.
      frames_at_scroll.push_back(window.frames_at_input[i]);
      lines += scroll->delta.value.y;
    }
  }
  // An exact float comparison works here, since small multiples of 3 are represented without
  // rounding.
  EXPECT_EQ(lines, -180.0f) << "60 notches of 3 lines down";
  EXPECT_LT(frames_at_scroll.size(), 60u);
  for (std::size_t i = 1; i < frames_at_scroll.size(); ++i) {
    // Equal neighbours would mean two scroll events with no frame between them: counts 2, 3, 5
    // pass, while 2, 2, 5 fail.
    EXPECT_LT(frames_at_scroll[i - 1], frames_at_scroll[i]) << "at most one scroll event per frame";
  }
}

TEST_F(WindowPointer, TitleBarButtonsActWhenPressAndReleaseAreOnThem) {
  window.title_bar_area = dore::TitleBarArea::Close;
  // Leaves the press unconsumed, so the title bar's own action may run: the close is asked about
  // once, allowed, and then carried out.
  window.propagate = true;
  window.allow_close = true;
  send({"mousemove", "150", "130", "click", "1"}, [&] { return window.closes == 1; });
  EXPECT_EQ(window.should_close_asks, 1);
}

TEST_F(WindowPointer, AConsumedPressKeepsTheTitleBarButtonFromActing) {
  window.title_bar_area = dore::TitleBarArea::Close;
  window.propagate = false;
  // The button acts on a press and a release together, so the test waits for the release; a count
  // of zero taken earlier would prove nothing.
  send({"mousemove", "150", "130", "click", "1"}, [&] { return !window.of<dore::MouseUpEvent>().empty(); });
  EXPECT_EQ(window.should_close_asks, 0);
}

}  // namespace
}  // namespace dore_linux
