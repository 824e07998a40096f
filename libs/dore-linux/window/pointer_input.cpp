#include "dore-linux/window/pointer_input.h"

#include <cstdlib>

namespace dore_linux {

std::size_t ClickCounter::press(dore::MouseButton button, std::int32_t x, std::int32_t y, Clock::time_point now) {
  bool repeat = last_time_ && button == last_button_ && now - *last_time_ < kDoubleClickTime &&
                std::abs(x - last_x_) <= kDoubleClickDistance && std::abs(y - last_y_) <= kDoubleClickDistance;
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

}  // namespace dore_linux
