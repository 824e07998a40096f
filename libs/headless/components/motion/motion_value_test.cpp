/*
 * Drives MotionValue with a hand-advanced clock, so springs and tweens are checked against exact
 * frame times. Each test sets a target, sends a 0ns tick that starts the animation, then ticks on
 * and reads the value and is_completed.
 */
#include "headless/components/motion/motion_value.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"

namespace headless::motion {
namespace {

using namespace std::chrono_literals;

struct Clock {
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app = dore::App::create(platform);
  // Values ticked through one Clock share this time, so a value added later starts at the current
  // instant, not at zero.
  scheduler::Instant now = scheduler::Instant{} + 1h;
  void tick(MotionValue& value, std::chrono::nanoseconds after) {
    now += after;
    value.tick(now, *app);
  }
};

TEST(SpringMotion, OneFrameAfterTheStartingStepMovesByTheSemiImplicitEulerStep) {
  Clock clock;
  MotionValue scale(1.0f, Spring{});
  scale.set_completed_value(1.25f);
  EXPECT_FALSE(scale.is_completed);
  clock.tick(scale, 0ns);  // starts the clock: no time has passed
  EXPECT_FLOAT_EQ(scale.value, 1.0f);
  clock.tick(scale, std::chrono::nanoseconds(1000000000 / 60));
  // From rest, the new velocity is computed first and then moves the value: 0.25 * 100 / 3600 =
  // 0.006944.
  EXPECT_NEAR(scale.value, 1.006944f, 1e-6f);
}

TEST(SpringMotion, AStallDoesNotThrowTheValuePastItsTargetAndItComesToRest) {
  Clock clock;
  MotionValue scale(1.0f, Spring{});
  scale.set_completed_value(1.25f);
  clock.tick(scale, 0ns);
  clock.tick(scale, 2s);
  EXPECT_GT(scale.value, 1.0f);
  EXPECT_LT(scale.value, 1.25f);
  float highest = scale.value;
  // The bound of 600 ticks, 9.6 s, makes a spring that never settles fail instead of hanging.
  for (int i = 0; i < 600 && !scale.is_completed; ++i) {
    clock.tick(scale, 16ms);
    highest = std::max(highest, scale.value);
  }
  EXPECT_TRUE(scale.is_completed);
  EXPECT_EQ(scale.value, 1.25f);
  // Overshooting 1.25 is allowed while settling, but by less than 0.15.
  EXPECT_LT(highest, 1.4f);
}

TEST(TweenMotion, ItRunsFromWhereTheValueStoodAndEndsOnTheTarget) {
  Clock clock;
  MotionValue x(0.0f, Tween{nullptr, std::nullopt, 100ms, 0});
  x.set_completed_value(100.0f);
  clock.tick(x, 0ns);
  EXPECT_FLOAT_EQ(x.value, 0.0f);
  clock.tick(x, 50ms);
  EXPECT_FLOAT_EQ(x.value, 50.0f);
  clock.tick(x, 30ms);
  EXPECT_FLOAT_EQ(x.value, 80.0f);
  clock.tick(x, 500ms);  // a late frame lands on the target
  EXPECT_EQ(x.value, 100.0f);
  EXPECT_TRUE(x.is_completed);

  MotionValue quick(0.0f, Tween{nullptr, std::nullopt, 500us, 0});
  quick.set_completed_value(10.0f);
  clock.tick(quick, 0ns);
  // A 500us tween is already finished on its starting tick, with no time elapsed.
  EXPECT_EQ(quick.value, 10.0f);
  EXPECT_TRUE(quick.is_completed);
}

TEST(MotionTarget, ATargetWithinTheEpsilonCompletesAtOnceAndTheSameTargetKeepsTheClock) {
  Clock clock;
  MotionValue x(1.0f, Spring{});
  x.set_completed_value(1.0f + 1e-8f);
  EXPECT_TRUE(x.is_completed);
  x.set_completed_value(2.0f);
  clock.tick(x, 0ns);
  clock.tick(x, 16ms);
  // Read after ticking, once the start time is set; setting the same target again must not restart
  // the animation.
  auto started = std::get<Spring>(*x.transition).start_time;
  x.set_completed_value(2.0f);
  EXPECT_EQ(std::get<Spring>(*x.transition).start_time, started);
}

}  // namespace
}  // namespace headless::motion
