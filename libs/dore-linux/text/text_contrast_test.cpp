/*
 * Checks the row choice at, between and beyond the table's ends, and then the default parameters.
 */
#include "dore-linux/text/text_contrast.h"

#include <gtest/gtest.h>

namespace dore_linux {
namespace {

TEST(TextContrast, GammaPicksTheNearestTenthWithinOneToTwoPointTwo) {
  struct Case {
    float gamma;
    float first;  // the row's first value times 4 x 65536 / 65025
  };
  // 1.85 becomes 18.5 and rounds up to the row for 1.9; 0.4 and -1.0 clamp to 1.0, and 3.0 to 2.2.
  const Case cases[] = {{1.8f, 0.0367250f}, {1.85f, 0.0406750f}, {0.4f, 0.0f}, {-1.0f, 0.0f}, {3.0f, 0.0507750f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(gamma_ratios_for(c.gamma)[0], c.first * 4.031434f) << c.gamma;
  EXPECT_FLOAT_EQ(gamma_ratios_for(2.2f)[1], -0.3466000f * 4.0156865f);
  const TextContrastParams& params = text_contrast_params();
  EXPECT_EQ(params.gamma_ratios, gamma_ratios_for(1.8f));
  EXPECT_EQ(params.grayscale_enhanced_contrast, 1.0f);
  EXPECT_EQ(params.enhanced_contrast, 0.5f);
}

}  // namespace
}  // namespace dore_linux
