// DivWindow: a test-platform window whose root view renders whatever `build` returns, with
// helpers that deliver input as the platform would.
#pragma once

#include <functional>
#include <memory>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"

namespace dore::test {

// Holds a test window and the function that renders it, and routes each input helper through
// `input`, which hands one platform event to the fixture's window and returns its outcome. The
// window's render callback and the `build` member share one function object, so assigning to
// `*build` changes what later renders show, while assigning a new pointer to `build` does not.
// Nothing is drawn by that assignment itself; call `redraw` afterwards.
struct DivWindow {
  using Build = std::function<AnyElement(Window&, App&)>;

  explicit DivWindow(Build build_root, Size<Pixels> size = {Pixels{400}, Pixels{300}})
      : build(std::make_shared<Build>(std::move(build_root))),
        fixture([build = build](Window& window, App& app) { return (*build)(window, app); }, size) {}

  Window& window() { return *fixture.window; }
  App& app() { return *fixture.app; }
  InputOutcome input(WindowInput event) { return fixture.platform_window->simulate_input(std::move(event)); }
  InputOutcome move(float x, float y, std::optional<MouseButton> pressed = std::nullopt) {
    return input(MouseMoveEvent{{px(x), px(y)}, pressed, {}});
  }
  InputOutcome down(float x, float y, MouseButton button = MouseButton::left()) {
    return input(MouseDownEvent{button, {px(x), px(y)}, {}, 1, false});
  }
  InputOutcome up(float x, float y, MouseButton button = MouseButton::left()) {
    return input(MouseUpEvent{button, {px(x), px(y)}, {}, 1});
  }
  // Sends the press and the release at one point with no move before them, and drops both
  // outcomes; call `down` and `up` where a test checks them.
  void click(float x, float y) {
    down(x, y);
    up(x, y);
  }
  InputOutcome key_down(std::string_view keystroke) {
    // `value()` needs a successful parse, so pass only keystrokes that `Keystroke::parse` accepts.
    return input(KeyDownEvent{Keystroke::parse(keystroke).value(), false, false});
  }
  InputOutcome key_up(std::string_view keystroke) { return input(KeyUpEvent{Keystroke::parse(keystroke).value()}); }
  // Draws a new frame now, as a frame request would.
  void redraw() {
    fixture.window->refresh();
    fixture.frame();
  }
  scheduler::test::TestDispatcher& dispatcher() { return fixture.platform->dispatcher(); }

  // Declared before `fixture` because members are initialised in this order and the fixture's
  // callback copies this pointer.
  std::shared_ptr<Build> build;
  WindowFixture fixture;
};

}  // namespace dore::test
