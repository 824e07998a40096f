/*
 * Divides the elapsed time by the duration and, once the result passes 1, ends the animation,
 * wraps the value or folds it back.
 */
#include "dore/animation/animation.h"

#include <cmath>

namespace dore {
namespace {

float seconds_of(std::chrono::nanoseconds d) {
  auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
  auto nanos = d - whole;
  return static_cast<float>(whole.count()) + static_cast<float>(nanos.count()) / 1e9f;
}

}  // namespace

AnimationProgress animation_progress(const Animation& animation, std::chrono::nanoseconds elapsed) {
  if (elapsed.count() < 0) elapsed = std::chrono::nanoseconds(0);
  float t = seconds_of(elapsed) / seconds_of(*animation.duration);
  AnimationProgress progress{t, false};
  if (t > 1.0f) {
    if (!animation.repeat) {
      progress = {1.0f, true};
    } else if (!animation.alternate) {
      progress.t = std::fmod(t, 1.0f);
    } else {
      // A full cycle lasts two durations: t = 3.25 gives u = 1.25, which is 0.75 on the way back.
      float u = std::fmod(t, 2.0f);
      progress.t = u > 1.0f ? 2.0f - u : u;
    }
  }
  return progress;
}

}  // namespace dore
