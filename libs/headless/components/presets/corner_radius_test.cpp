#include "headless/components/presets/corner_radius.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace headless::presets {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

TEST(BoundedRadius, AFullRadiusTimesAStepStaysFiniteAndHalfTheShorterSide) {
  // The largest float times a radius step overflows to infinity without the bound.
  EXPECT_TRUE(std::isinf(kLargest * 4.0f));
  EXPECT_EQ(bounded_radius(kLargest, dore::px(4), dore::px(32)).value, 16);
  EXPECT_EQ(bounded_radius(kLargest, dore::px(4), std::nullopt).value, kLargest);
}

TEST(BoundedRadius, ValuesOutsideTheRangeAreMadeSound) {
  struct Case {
    float radius;
    std::optional<float> side;
    float expected;
  } cases[] = {
      {std::numeric_limits<float>::infinity(), 20.0f, 10},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt, kLargest},
      {-3, 20.0f, 0},
      {6, 20.0f, 6},
      // Only a fully round corner is bounded by the box.
      {12, 20.0f, 12},
      {kLargest, -4.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius);
    std::optional<dore::Pixels> side;
    if (c.side) side = dore::px(*c.side);
    EXPECT_EQ(bounded_radius(c.radius, side).value, c.expected);
  }
}

}  // namespace
}  // namespace headless::presets
