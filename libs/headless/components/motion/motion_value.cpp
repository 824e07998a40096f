/*
 * Steps a float towards its target. set_completed_value sets the target and rewinds the
 * transition's clock, then each tick advances the spring or tween and reports the new value to the
 * listeners through set_value.
 */
#include "headless/components/motion/motion_value.h"

#include <algorithm>
#include <cmath>

namespace headless::motion {
namespace {

constexpr float kMaxSpringStep = 1.0f / 30.0f;

float seconds(std::chrono::nanoseconds d) {
  return static_cast<float>(d.count() % 1000000000) / 1e9f + static_cast<float>(d.count() / 1000000000);
}

}  // namespace

void MotionValue::set_value(float v, dore::App& app) {
  value = v;
  // Iterating over a copy keeps the loop valid if a listener changes the list.
  std::vector<Listener> copy = listeners;
  for (const Listener& listener : copy) (*listener)(*this, app);
}

void MotionValue::set_completed_value(float v) {
  if (v == completed_value) return;
  completed_value = v;
  if (std::fabs(value - v) < 1.1920929e-7f) {
    is_completed = true;
    return;
  }
  is_completed = false;
  // The clock restarts but a spring keeps its velocity, so a new target in mid-flight bends the
  // motion instead of halting it.
  if (transition) std::visit([](auto& t) { t.start_time.reset(); }, *transition);
}

void MotionValue::tick(scheduler::Instant now, dore::App& app) {
  if (!transition) return;
  if (auto* spring = std::get_if<Spring>(&*transition)) {
    scheduler::Instant start = spring->start_time.value_or(now);
    float dt = std::min(seconds(now - start), kMaxSpringStep);
    // Both limits must hold, since a fast spring crossing its target is near it but not at rest.
    if (spring->rest_delta > std::fabs(completed_value - value) && spring->rest_speed > std::fabs(spring->velocity)) {
      value = completed_value;
      spring->velocity = 0;
      is_completed = true;
      return;
    }
    float acceleration =
        (-spring->damping * spring->velocity - spring->stiffness * (value - completed_value)) / spring->mass;
    // Velocity is updated before position: from 0 towards 1 with the defaults and dt 0.016,
    // velocity becomes 1.6 and the value 0.0256.
    spring->velocity += acceleration * dt;
    set_value(value + spring->velocity * dt, app);
    is_completed = false;
    spring->start_time = now;
    return;
  }
  auto& tween = std::get<Tween>(*transition);
  if (!tween.start_time) {
    tween.start_time = now;
    tween.start_value = value;
  }
  if (is_completed) return;
  float p = 1.0f;
  if (tween.duration >= std::chrono::milliseconds(1)) {
    p = std::min(seconds(now - *tween.start_time) / seconds(tween.duration), 1.0f);
  }
  float eased = tween.easing ? (*tween.easing)(p) : p;
  // The last step takes the target itself, so an easing that does not end on 1 still lands there.
  set_value(p >= 1.0f ? completed_value : tween.start_value + (completed_value - tween.start_value) * eased, app);
  if (p >= 1.0f) is_completed = true;
}

}  // namespace headless::motion
