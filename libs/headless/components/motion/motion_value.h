// MotionValue: one animated float that moves towards its target by a spring or a timed tween,
// one step per drawn frame, with the time read from the monotonic clock at each step.
//
// A spring step integrates at most 1/30 s, so a frame after a stall cannot throw the value past
// its target. A tween is start + (target - start) x ease(min(t / d, 1)) from where the value
// stood when its target was set, ending on the target; one shorter than a millisecond completes
// at once.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "dore/app/app.h"

namespace headless::motion {

struct Spring {
  std::optional<scheduler::Instant> start_time;  // the previous step
  float stiffness = 100;
  float damping = 10;
  float rest_delta = 0.01f;
  float rest_speed = 0.01f;
  float mass = 1;
  float velocity = 0;
};

struct Tween {
  std::shared_ptr<const std::function<float(float)>> easing;
  std::optional<scheduler::Instant> start_time;
  std::chrono::nanoseconds duration{0};
  float start_value = 0;  // where the value stood when the clock started
};

using MotionTransition = std::variant<Spring, Tween>;

class MotionValue {
 public:
  using Listener = std::shared_ptr<const std::function<void(const MotionValue&, dore::App&)>>;

  MotionValue(float value, std::optional<MotionTransition> transition)
      : transition(std::move(transition)), value(value), completed_value(value) {}

  std::vector<Listener> listeners;
  std::optional<MotionTransition> transition;
  float value;
  float completed_value;
  bool is_completed = true;

  void set_value(float v, dore::App& app);
  // A target that differs by the float epsilon or more starts the motion anew.
  void set_completed_value(float v);
  void tick(scheduler::Instant now, dore::App& app);
};

}  // namespace headless::motion
