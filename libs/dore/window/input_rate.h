// InputRate: recent inputs that left a window dirty. Six of them within 100 ms make the rate high
// for one second after the last, during which an active window keeps presenting every tick.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace dore {

class InputRate {
 public:
  using Clock = std::chrono::steady_clock;

  explicit InputRate(Clock::time_point created) : sustain_until_(created) {}

  void record_input(Clock::time_point now) {
    timestamps_.push_back(now);
    std::erase_if(timestamps_, [&](Clock::time_point t) { return now - t > window_length_; });
    auto threshold = static_cast<std::size_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(window_length_).count() * inputs_per_second_ / 1000);
    if (timestamps_.size() >= threshold) sustain_until_ = now + sustain_length_;
  }
  bool is_high(Clock::time_point now) const { return now < sustain_until_; }

 private:
  std::vector<Clock::time_point> timestamps_;
  Clock::duration window_length_ = std::chrono::milliseconds(100);
  std::uint32_t inputs_per_second_ = 60;
  Clock::duration sustain_length_ = std::chrono::seconds(1);
  Clock::time_point sustain_until_;
};

}  // namespace dore
