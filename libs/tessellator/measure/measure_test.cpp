/*
 * Checks path lengths against shapes whose length is known, and cuts against the exact points they
 * should contain. Each cut is flattened again so that its sub-paths can be compared as point
 * lists.
 */
#include "tessellator/measure/measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tessellator/path/path.h"

namespace tessellator {
namespace {

// A cut has only straight segments, so the tolerance here does not affect the points.
std::vector<Polyline> pieces(const Path& p) { return flatten(p, 0.1f); }

TEST(PathLength, CountsClosingSegmentsAndCurves) {
  Path triangle;
  triangle.move_to({0, 0});
  triangle.line_to({3, 0});
  triangle.line_to({3, 4});
  EXPECT_FLOAT_EQ(*path_length(triangle, 0.1f), 7.0f);
  triangle.close();
  // Closing adds the side from (3, 4) back to (0, 0): 3 + 4 + 5 = 12.
  EXPECT_FLOAT_EQ(*path_length(triangle, 0.1f), 12.0f);

  const float k = 0.5522847f * 50;
  Path quarter;
  quarter.move_to({50, 0});
  quarter.cubic_to({50, k}, {k, 50}, {0, 50});
  // The cubic approximates a quarter circle of radius 50, whose arc is 2 * pi * 50 / 4 = 25 pi.
  EXPECT_NEAR(*path_length(quarter, 0.01f), std::numbers::pi * 25, 0.05);
  EXPECT_FALSE(path_length(quarter, -1).has_value());
}

TEST(CutPath, TakesTheStretchBetweenTwoDistances) {
  Path line;
  line.move_to({0, 0});
  line.line_to({10, 0});
  auto first = pieces(*cut_path(line, 0, 4, 0.1f));
  auto second = pieces(*cut_path(line, 6, 10, 0.1f));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].points, (std::vector<Point>{{0, 0}, {4, 0}}));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].points, (std::vector<Point>{{6, 0}, {10, 0}}));
  EXPECT_TRUE(cut_path(line, 5, 5, 0.1f)->empty());
}

TEST(CutPath, FollowsCornersAndSplitsAtSubPaths) {
  Path p;
  p.move_to({0, 0});
  p.line_to({10, 0});
  p.line_to({10, 10});
  p.move_to({20, 0});
  p.line_to({30, 0});
  // The first sub-path ends at distance 20 and the jump to (20, 0) adds nothing, so 25 lies 5 into
  // the second.
  auto cut = pieces(*cut_path(p, 8, 25, 0.1f));
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].points, (std::vector<Point>{{8, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(cut[1].points, (std::vector<Point>{{20, 0}, {25, 0}}));
}

}  // namespace
}  // namespace tessellator
