// Pointer input rules of a window, independent of X: counting clicks into double and triple
// clicks, allowing one window move per press, turning wheel notches (buttons 4 to 7, or XInput2
// scroll valuators in notches) into scroll deltas in lines, and merging the pointer motion and
// wheel steps that arrive between two frames.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "dore/input/events.h"

namespace dore_linux {

// A press counts one more when it is the same button as the last press, comes within the
// double-click time and lies within the double-click distance of it in each direction (device
// pixels); otherwise it counts 1.
class ClickCounter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDoubleClickTime{500};
  static constexpr std::int32_t kDoubleClickDistance = 4;

  std::size_t press(dore::MouseButton button, std::int32_t x, std::int32_t y, Clock::time_point now);
  std::size_t count() const { return count_; }

 private:
  std::optional<Clock::time_point> last_time_;
  std::int32_t last_x_ = 0;
  std::int32_t last_y_ = 0;
  dore::MouseButton last_button_ = dore::MouseButton::left();
  std::size_t count_ = 0;
};

// Whether a window move may start: while the left button is held, once per press. A press on a
// caption area starts its move itself and takes the press's one move; asked again during that
// press (the title bar following the pointer), the answer is no.
class WindowMoveGate {
 public:
  void left_pressed() {
    held_ = true;
    moved_ = false;
  }
  void left_released() { held_ = false; }
  // True, and the press's move is taken, when a move may start now.
  bool take() {
    if (!held_ || moved_) return false;
    moved_ = true;
    return true;
  }

 private:
  bool held_ = false;
  bool moved_ = false;
};

// Lines scrolled per wheel notch, vertically and (with Shift, or a horizontal wheel) sideways.
inline constexpr float kWheelScrollLines = 3.0f;
inline constexpr float kWheelScrollChars = 3.0f;

// Notches of a vertical wheel (positive: away from the user) or of a horizontal one (positive:
// to the right) as a delta in lines: vertical notches scroll y, or x with Shift held; a positive
// horizontal notch scrolls towards negative x.
dore::WheelDelta wheel_delta(float vertical_notches, float horizontal_notches, bool shift);
// The notches of a wheel button press (4 up, 5 down, 6 left, 7 right); none for other buttons.
std::optional<dore::WheelDelta> wheel_button_delta(std::uint32_t button, bool shift);

// Pointer motion and wheel input held for the next frame. `add` merges an event into the held
// one when both are motion with the same button and modifiers (the later position stands) or
// wheel steps of the same kind of delta, modifiers and phase (the deltas are summed, at the later
// position); otherwise it hands the held event back, to be delivered before the new one is held.
// Other input is never held: it is delivered after what `take` hands out.
class PendingPointerInput {
 public:
  // Whether the event is one that waits for the next frame.
  static bool holds(const dore::WindowInput& input) {
    return std::holds_alternative<dore::MouseMoveEvent>(input) || std::holds_alternative<dore::ScrollWheelEvent>(input);
  }
  // Holds `input` (which `holds`); answers the earlier held event when it could not be merged.
  std::optional<dore::WindowInput> add(dore::WindowInput input);
  // The held event, if any, leaving none.
  std::optional<dore::WindowInput> take() { return std::exchange(held_, std::nullopt); }
  bool empty() const { return !held_.has_value(); }

 private:
  std::optional<dore::WindowInput> held_;
};

}  // namespace dore_linux
