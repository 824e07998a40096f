// PlaybackClock: the media time of a video without sound (or after its sound has ended): it runs
// with the steady clock while started and stands while stopped.
#pragma once

#include <chrono>
#include <optional>

namespace video {

class PlaybackClock {
 public:
  using Clock = std::chrono::steady_clock;

  double now(Clock::time_point at = Clock::now()) const {
    if (!running_since_) return base_;
    return base_ + std::chrono::duration<double>(at - *running_since_).count();
  }
  bool running() const { return running_since_.has_value(); }
  void start(Clock::time_point at = Clock::now()) {
    if (!running_since_) running_since_ = at;
  }
  void stop(Clock::time_point at = Clock::now()) {
    base_ = now(at);
    running_since_.reset();
  }
  // Keeps running (or standing) from `time`.
  void set(double time, Clock::time_point at = Clock::now()) {
    base_ = time;
    if (running_since_) running_since_ = at;
  }

 private:
  double base_ = 0;
  std::optional<Clock::time_point> running_since_;
};

}  // namespace video
