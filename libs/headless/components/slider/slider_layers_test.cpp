/*
 * Checks fill_fraction against a table of ordinary, out-of-range, empty, reversed, NaN and
 * overflowing inputs.
 */
#include "headless/components/slider/slider_layers.h"

#include <gtest/gtest.h>

#include <limits>

namespace headless::slider {
namespace {

TEST(FillFraction, IsTheValuesPlaceHeldToZeroToOne) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kLargest = std::numeric_limits<float>::max();
  struct Case {
    float value, min, max, expected;
  } cases[] = {
      {0, 0, 1, 0},       {1, 0, 1, 1},         {5, 0, 10, 0.5f},          {-2, 0, 10, 0},
      {20, 0, 10, 1},     {3, 3, 3, 0},         {4, 5, 1, 0},              {kNaN, 0, 1, 0},
      {0.5f, kNaN, 1, 0}, {kLargest, -kLargest, kLargest, 1}, {-kLargest, -kLargest, kLargest, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
    // Exact equality is enough here: the results are 0, 1 and 5 / 10, which a float holds exactly.
    // In the last two cases max - min overflows to infinity.
    EXPECT_EQ(fill_fraction(c.value, c.min, c.max), c.expected);
  }
}

}  // namespace
}  // namespace headless::slider
