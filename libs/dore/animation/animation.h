// Animation: how long an animation runs, its easing, and whether it repeats (restarting, or
// running forth and back). animation_progress turns the time since the start into the progress
// that the animable element (animable_element.h) eases and applies.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace dore {

struct Animation {
  using Easing = std::function<float(float)>;

  // Absent: the child is shown without animation.
  std::optional<std::chrono::nanoseconds> duration;
  Easing easing = linear;
  bool repeat = false;
  // With repeat: forth and back instead of restarting.
  bool alternate = false;

  static float linear(float t) { return t; }

  Animation&& with_duration(std::chrono::nanoseconds d) && {
    duration = d;
    return std::move(*this);
  }
  Animation&& with_easing(Easing e) && {
    easing = std::move(e);
    return std::move(*this);
  }
  Animation&& repeating() && {
    repeat = true;
    return std::move(*this);
  }
  Animation&& alternating() && {
    alternate = true;
    return std::move(*this);
  }
};

struct AnimationProgress {
  // Before easing.
  float t = 0;
  // A non-repeating animation past its end.
  bool done = false;
};

// `elapsed` below zero counts as zero. At exactly the duration t is 1 and not yet done: the next
// frame finishes it. Requires a duration.
AnimationProgress animation_progress(const Animation& animation, std::chrono::nanoseconds elapsed);

}  // namespace dore
