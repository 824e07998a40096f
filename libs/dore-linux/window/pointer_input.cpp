/*
 * Pure rules with no windowing calls. A press is judged against the stored previous press, and
 * wheel button numbers pass through the same conversion as valuator notches, so both sources share
 * one sign and Shift rule. PendingPointerInput keeps at most one event: add lets the merge
 * overload for the held type fold the new event in, or swaps the two and returns the older one.
 */
#include "dore-linux/window/pointer_input.h"

#include <cstdlib>

namespace dore_linux {

std::size_t ClickCounter::press(dore::MouseButton button, std::int32_t x, std::int32_t y, Clock::time_point now) {
  bool repeat = last_time_ && button == last_button_ && now - *last_time_ < kDoubleClickTime &&
                std::abs(x - last_x_) <= kDoubleClickDistance && std::abs(y - last_y_) <= kDoubleClickDistance;
  // The comparison is with the last press, not the first of the run: left presses at 0, 400 and
  // 800 ms on one spot count 1, 2, 3.
  count_ = repeat ? count_ + 1 : 1;
  last_time_ = now;
  last_x_ = x;
  last_y_ = y;
  last_button_ = button;
  return count_;
}

dore::WheelDelta wheel_delta(float vertical_notches, float horizontal_notches, bool shift) {
  float x = -horizontal_notches * kWheelScrollChars;
  float y = 0;
  if (shift) {
    x += vertical_notches * kWheelScrollChars;
  } else {
    y = vertical_notches * kWheelScrollLines;
  }
  return dore::WheelDelta::lines(x, y);
}

std::optional<dore::WheelDelta> wheel_button_delta(std::uint32_t button, bool shift) {
  switch (button) {
    case 4: return wheel_delta(1, 0, shift);
    case 5: return wheel_delta(-1, 0, shift);
    case 6: return wheel_delta(0, -1, shift);
    case 7: return wheel_delta(0, 1, shift);
    default: return std::nullopt;
  }
}

namespace {

bool merge(dore::MouseMoveEvent& held, const dore::MouseMoveEvent& next) {
  if (held.pressed_button != next.pressed_button || held.modifiers != next.modifiers) return false;
  held.position = next.position;
  return true;
}

bool merge(dore::ScrollWheelEvent& held, const dore::ScrollWheelEvent& next) {
  if (held.delta.kind != next.delta.kind || held.modifiers != next.modifiers || held.touch_phase != next.touch_phase) {
    return false;
  }
  held.position = next.position;
  held.delta.value.x += next.delta.value.x;
  held.delta.value.y += next.delta.value.y;
  return true;
}

// Needed because std::visit compiles the call for each alternative of WindowInput; for motion and
// wheel events the plain overloads above win.
template <typename E>
bool merge(E&, const E&) {
  return false;
}

}  // namespace

std::optional<dore::WindowInput> PendingPointerInput::add(dore::WindowInput input) {
  // Equal indices make the std::get below valid; it would throw for another type.
  if (held_ && held_->index() == input.index()) {
    bool merged = std::visit(
        [&](auto& held) {
          using E = std::decay_t<decltype(held)>;
          return merge(held, std::get<E>(input));
        },
        *held_);
    if (merged) return std::nullopt;
  }
  return std::exchange(held_, std::move(input));
}

}  // namespace dore_linux
