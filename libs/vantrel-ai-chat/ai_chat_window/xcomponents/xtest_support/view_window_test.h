// A chat-window view in a window of the test platform over the engine's real parts, and the
// input a user gives it there: each click or key is followed by frames with the virtual clock
// moved past every animation. The fixture deriving from it opens the window. For tests only.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "dore/test_support/test_platform_window.h"
#include "dore/window_root/window_root.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"

namespace vantrel_ai_chat::ai_chat_window::test {

class ViewWindowTest : public vid_irid::test::EngineTest {
 protected:
  // Frames with the clock moved past every animation.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      platform->dispatcher().advance_clock(std::chrono::milliseconds(100));
      platform_window->request_frame();
      pump_until([] { return true; }, std::chrono::milliseconds(5));
    }
  }
  static dore::Point<dore::Pixels> centre_of(std::optional<dore::Bounds<dore::DeviceUnits>> b) {
    EXPECT_TRUE(b.has_value());
    if (!b) return {dore::px(0), dore::px(0)};
    return {dore::px(b->origin.x.value + b->size.width.value / 2), dore::px(b->origin.y.value + b->size.height.value / 2)};
  }
  // The pointer moved to `at`, then a press and release of `button` there.
  void click(dore::Point<dore::Pixels> at, dore::MouseButton button = dore::MouseButton::left()) {
    platform_window->simulate_input(dore::MouseMoveEvent{at, std::nullopt, {}});
    settle();
    platform_window->simulate_input(dore::MouseDownEvent{button, at, {}, 1, false});
    platform_window->simulate_input(dore::MouseUpEvent{button, at, {}, 1});
    settle();
  }
  void key(std::string_view keystroke) {
    platform_window->simulate_input(dore::KeyDownEvent{dore::Keystroke::parse(keystroke).value(), false, false});
    platform_window->simulate_input(dore::KeyUpEvent{dore::Keystroke::parse(keystroke).value()});
    settle();
  }
  // The window's overlay layers: an open popup is one.
  std::size_t layers() { return dore::window_root(*win).read(*app).layers().size(); }

  dore::Window* win = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  dore::AnyWindowHandle handle;
};

}  // namespace vantrel_ai_chat::ai_chat_window::test
