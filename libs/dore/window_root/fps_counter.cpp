#include "dore/window_root/fps_counter.h"

#include <chrono>

#include <fmt/format.h>

namespace dore {

void FpsCounter::count_frame(scheduler::Instant now) {
  if (frame_flag_->exchange(false)) frame_times_.push_back(now);
  while (!frame_times_.empty() && now - frame_times_.front() > std::chrono::seconds(1)) frame_times_.pop_front();
  if (frame_times_.size() >= 2) {
    double span = std::chrono::duration<double>(now - frame_times_.front()).count();
    if (span > 0) fps_ = static_cast<double>(frame_times_.size() - 1) / span;
  }
  blink_ = !blink_;
}

std::string FpsCounter::text() const { return fmt::format("{:.2f} fps", fps_); }

}  // namespace dore
