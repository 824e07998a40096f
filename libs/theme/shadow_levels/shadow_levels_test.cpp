/*
 * Compares both shadow tables, entry by entry, with a second copy written out here. The scales fed
 * in are artificial: each step carries its own number in its alpha, so a wrong step or a wrong
 * scale shows up as a wrong colour. A change to a table in the code has to be made here too.
 */
#include "theme/shadow_levels/shadow_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace theme {
namespace {

// Scales whose steps name themselves: gray step n has alpha n/100, black step n alpha n/100 + 0.5.
color::ScaleSteps marked(float base) {
  // Step n is stored at index n - 1. Gray step 5 gets alpha 0.05 and black step 5 gets 0.55. Gray
  // alphas end at 0.12 and black ones start at 0.51, so the two scales can't be confused.
  color::ScaleSteps steps;
  for (int n = 1; n <= 12; ++n) steps.colors[n - 1] = dore::Hsla{0, 0, 0, base + n / 100.0f};
  return steps;
}
const color::ScaleSteps kGray = marked(0);
const color::ScaleSteps kBlack = marked(0.5f);

// One shadow as the tables write it: 'g' or 'b' and the step, y, blur, spread.
struct Row {
  // 'g' selects the gray scale; any other character is read as black.
  char scale;
  int step;
  float y, blur, spread;
};

// Returns void because the ASSERT macros leave the function with a plain return. They end this
// helper, not the calling test.
void expect_levels(const ShadowLevels& levels, const std::vector<std::vector<Row>>& table) {
  ASSERT_EQ(levels.size(), table.size());
  for (std::size_t level = 0; level < table.size(); ++level) {
    // The lengths must agree before the loop below indexes both lists with the same `i`.
    ASSERT_EQ(levels[level].size(), table[level].size()) << "level " << level + 1;
    for (std::size_t i = 0; i < table[level].size(); ++i) {
      const Row& row = table[level][i];
      const dore::BoxShadow& s = levels[level][i];
      const auto& scale = row.scale == 'g' ? kGray : kBlack;
      std::string where = "level " + std::to_string(level + 1) + " shadow " + std::to_string(i + 1);
      // Exact comparison holds because the colour is passed through unchanged from the same scale
      // object; the lengths below are likewise copied, not computed.
      EXPECT_EQ(s.color, scale.step(row.step)) << where;
      EXPECT_EQ(s.offset.x.value, 0) << where;
      EXPECT_EQ(s.offset.y.value, row.y) << where;
      EXPECT_EQ(s.blur_radius.value, row.blur) << where;
      EXPECT_EQ(s.spread_radius.value, row.spread) << where;
      EXPECT_EQ(s.inset, level == 0) << where << ": only level 1 is inset";
    }
  }
}

// The rows keep the order of the code's lists, since shadows are compared by position.
TEST(ShadowLevels, LightTable) {
  expect_levels(shadow_levels_light(kGray, kBlack),
                {
                    {{'g', 5, 0, 0, 1}, {'g', 2, 1.5, 2, 0}, {'b', 2, 1.5, 2, 0}},
                    {{'g', 3, 0, 0, 1}, {'b', 1, 0, 0, 0.5}, {'g', 2, 1, 1, 0}, {'b', 1, 2, 1, -1}, {'b', 1, 1, 3, 0}},
                    {{'g', 3, 0, 0, 1}, {'g', 3, 2, 3, -2}, {'b', 2, 3, 12, -4}, {'b', 2, 4, 16, -8}},
                    {{'g', 3, 0, 0, 1}, {'b', 1, 8, 40, 0}, {'g', 3, 12, 32, -16}},
                    {{'g', 3, 0, 0, 1}, {'b', 3, 12, 60, 0}, {'g', 5, 12, 32, -16}},
                    {{'g', 3, 0, 0, 1}, {'b', 3, 12, 60, 0}, {'g', 2, 16, 64, 0}, {'g', 7, 16, 36, -20}},
                });
}

TEST(ShadowLevels, DarkTable) {
  expect_levels(shadow_levels_dark(kGray, kBlack),
                {
                    {{'g', 3, 0, 0, 1}, {'g', 3, 1.5, 2, 0}, {'b', 5, 1.5, 2, 0}, {'g', 4, 0, 0, 1}},
                    {{'g', 6, 0, 0, 1}, {'b', 3, 0, 0, 0.5}, {'b', 6, 1, 1, 0}, {'b', 6, 2, 1, -1}, {'b', 5, 1, 3, 0}},
                    {{'g', 6, 0, 0, 1}, {'b', 3, 2, 3, -2}, {'b', 6, 3, 12, -4}, {'b', 7, 4, 16, -8}},
                    {{'g', 6, 0, 0, 1}, {'b', 3, 8, 40, 0}, {'b', 5, 12, 32, -16}},
                    {{'g', 6, 0, 0, 1}, {'b', 5, 12, 60, 0}, {'b', 7, 12, 32, -16}},
                    {{'g', 6, 0, 0, 1}, {'b', 4, 12, 60, 0}, {'b', 6, 16, 64, 0}, {'b', 11, 16, 36, -20}},
                });
}

// The two tables differ, so a swapped flag would fail both lines.
TEST(ShadowLevels, TheModeFlagPicksTheTable) {
  EXPECT_EQ(shadow_levels(true, kGray, kBlack), shadow_levels_dark(kGray, kBlack));
  EXPECT_EQ(shadow_levels(false, kGray, kBlack), shadow_levels_light(kGray, kBlack));
}

}  // namespace
}  // namespace theme
