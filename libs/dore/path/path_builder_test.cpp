/*
 * Draws small shapes with known geometry, builds them through the real tessellator and checks
 * mostly the bounds and vertex positions of the resulting triangles, since the builder's recorded
 * path is private. Strokes are 2 wide, so a line's outline reaches 1 to either side of it, which
 * is where most expected numbers come from. The last test leaves the builder out and scales a
 * hand-made path.
 */
#include "dore/path/path_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace dore {
namespace {

Point<Pixels> pt(float x, float y) { return {px(x), px(y)}; }
Bounds<Pixels> rect(float x, float y, float w, float h) { return {pt(x, y), {px(w), px(h)}}; }

// Allows 1e-3 on origin and size, for shapes whose edges come out of float arithmetic.
void expect_bounds_near(const Bounds<Pixels>& actual, const Bounds<Pixels>& expected) {
  EXPECT_NEAR(actual.origin.x.value, expected.origin.x.value, 1e-3);
  EXPECT_NEAR(actual.origin.y.value, expected.origin.y.value, 1e-3);
  EXPECT_NEAR(actual.size.width.value, expected.size.width.value, 1e-3);
  EXPECT_NEAR(actual.size.height.value, expected.size.height.value, 1e-3);
}

// No vertices means build returns before it reads a first point, and the bounds stay at zero.
TEST(PathBuilder, AnEmptyBuilderBuildsAnEmptyPathAtTheOrigin) {
  auto path = PathBuilder().build();
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->vertices.empty());
  EXPECT_EQ(path->bounds, rect(0, 0, 0, 0));
}

// Four corners become six vertices because build writes out every index as a vertex of its own,
// repeating the two corners on the shared diagonal.
TEST(PathBuilder, AFilledRectangleIsTwoTrianglesWithItsBounds) {
  PathBuilder builder;
  builder.move_to(pt(10, 20));
  builder.line_to(pt(40, 20));
  builder.line_to(pt(40, 30));
  builder.line_to(pt(10, 30));
  builder.close();
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->vertices.size(), 6u);
  EXPECT_EQ(path->bounds, rect(10, 20, 30, 10));
  for (const auto& vertex : path->vertices) {
    EXPECT_EQ(vertex.st_position, (Point<float>{0, 1}));
    EXPECT_EQ(vertex.content_mask, ContentMask<Pixels>{});
  }
}

// The first line_to only moves to (5, 5), so the stroke covers x 5 to 15 and y 4 to 6. Had it
// drawn from the origin, the bounds would start near 0.
TEST(PathBuilder, AFirstLineOnlyBeginsThePath) {
  PathBuilder builder = PathBuilder::stroke(px(2));
  builder.line_to(pt(5, 5));
  builder.line_to(pt(15, 5));
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  expect_bounds_near(path->bounds, rect(5, 4, 10, 2));
}

TEST(PathBuilder, ALineAfterCloseStartsAtTheClosedSubPathsFirstPoint) {
  PathBuilder builder = PathBuilder::stroke(px(2));
  builder.move_to(pt(0, 0));
  builder.line_to(pt(10, 0));
  builder.line_to(pt(10, 10));
  builder.close();
  EXPECT_EQ(builder.current_point(), pt(0, 0));
  builder.close();  // already closed: no effect
  builder.line_to(pt(0, 30));
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  EXPECT_NEAR(path->bounds.bottom().value, 30, 1e-3);
  // The new segment runs straight down from (0, 0): its butt end spans x = -1 to 1.
  int end_vertices = 0;
  for (const auto& vertex : path->vertices) {
    // Skips all but the vertices at y = 30, the free end of the new segment.
    if (std::fabs(vertex.xy_position.y.value - 30) > 1e-3) continue;
    ++end_vertices;
    EXPECT_NEAR(std::fabs(vertex.xy_position.x.value), 1, 1e-3);
  }
  // Without this check the loop would also pass if it had found no vertex at that end.
  EXPECT_GT(end_vertices, 0);
}

TEST(PathBuilder, DashesAlternateDrawnPiecesAndGaps) {
  PathBuilder builder = PathBuilder::stroke(px(2)).dash_array({4, 2});
  builder.move_to(pt(0, 0));
  builder.line_to(pt(10, 0));
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  ASSERT_FALSE(path->vertices.empty());
  // The second dash runs from 6 to 10, so the bounds match those of the undashed line and only the
  // vertices can reveal the gap.
  expect_bounds_near(path->bounds, rect(0, -1, 10, 2));
  bool first_piece = false, second_piece = false;
  for (const auto& vertex : path->vertices) {
    float x = vertex.xy_position.x.value;
    // The gap lies between 4 and 6; the margin of 0.01 tolerates rounding at the cuts.
    EXPECT_FALSE(x > 4.01f && x < 5.99f) << x;
    first_piece |= std::fabs(x - 4) < 1e-3;
    second_piece |= std::fabs(x - 6) < 1e-3;
  }
  EXPECT_TRUE(first_piece && second_piece);

  PathBuilder undashed = PathBuilder::stroke(px(2)).dash_array({});
  undashed.move_to(pt(0, 0));
  undashed.line_to(pt(10, 0));
  auto whole = undashed.build();
  ASSERT_TRUE(whole.has_value());
  // One plain segment is a single quad, so six vertices show that nothing was cut.
  EXPECT_EQ(whole->vertices.size(), 6u);
}

// One radius of zero is enough to take the line_to branch, whatever the other radius is.
TEST(PathBuilder, AnArcWithAZeroRadiusIsAStraightLine) {
  PathBuilder builder = PathBuilder::stroke(px(2));
  builder.move_to(pt(0, 0));
  builder.arc_to(pt(0, 5), Radians{0}, false, true, pt(10, 0));
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  expect_bounds_near(path->bounds, rect(0, -1, 10, 2));
}

TEST(PathBuilder, AFullCircleOfTwoHalfArcsStaysCloseToTheCircle) {
  PathBuilder builder;
  builder.move_to(pt(10, 0));
  // With `sweep` set the angle grows, so this half passes through (0, 10) and the next one through
  // (0, -10).
  builder.arc_to(pt(10, 10), Radians{0}, false, true, pt(-10, 0));
  builder.arc_to(pt(10, 10), Radians{0}, false, true, pt(10, 0));
  builder.close();
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  float largest = 0;
  for (const auto& vertex : path->vertices) {
    // The circle is centred on the origin, so a vertex's distance from there is its radius.
    largest = std::max(largest, std::hypot(vertex.xy_position.x.value, vertex.xy_position.y.value));
  }
  // Quadratic parts of 45 degrees bulge by 0.3 %; parts of 90 degrees would bulge by 6 %.
  EXPECT_GT(largest, 10.0f);
  EXPECT_LT(largest, 10.05f);
  EXPECT_NEAR(path->bounds.top().value, -10, 0.1);
  EXPECT_NEAR(path->bounds.bottom().value, 10, 0.1);
}

TEST(PathBuilder, ARadiusTooSmallToReachTheEndIsScaledUp) {
  PathBuilder builder;
  builder.move_to(pt(0, 0));
  // Half the chord is 10, so radii of 1 are scaled tenfold.
  builder.arc_to(pt(1, 1), Radians{0}, false, true, pt(20, 0));
  builder.close();
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  // A half circle of radius 10 on the chord, on the side the sweep gives.
  EXPECT_NEAR(path->bounds.size.height.value, 10, 0.1);
  EXPECT_NEAR(path->bounds.size.width.value, 20, 0.1);
}

// A quarter turn takes (x, y) to (-y, x), so the 10 by 2 rectangle ends up spanning x -2 to 0 and
// y 0 to 10.
TEST(PathBuilder, TheTransformAppliesToEveryPoint) {
  PathBuilder builder;
  builder.transform(PaintTransform::identity().rotate(Radians{std::numbers::pi_v<float> / 2}));
  builder.move_to(pt(0, 0));
  builder.line_to(pt(10, 0));
  builder.line_to(pt(10, 2));
  builder.line_to(pt(0, 2));
  builder.close();
  auto path = builder.build();
  ASSERT_TRUE(path.has_value());
  expect_bounds_near(path->bounds, rect(-2, 0, 2, 10));
}

// The builder records the NaN without complaint; the failure shows only in build.
TEST(PathBuilder, TessellatorErrorsComeBack) {
  PathBuilder builder;
  builder.move_to(pt(0, 0));
  builder.line_to(pt(NAN, 4));
  builder.line_to(pt(4, 4));
  EXPECT_FALSE(builder.build().has_value());
}

// Doubling turns the vertex (1, 5) into (2, 10) and the bounds from origin (1, 2), size 2 by 3,
// into origin (2, 4), size 4 by 6.
TEST(PathScale, ScalesEverythingButTheStPositions) {
  auto path = Path<Pixels>::at(pt(1, 2));
  path.push_triangle_vertex(pt(1, 2), {0, 1});
  path.push_triangle_vertex(pt(3, 2), {0, 1});
  path.push_triangle_vertex(pt(1, 5), {0, 1});
  path.content_mask = ContentMask<Pixels>::whole_window({px(10), px(10)});
  auto device = path.scale(2);
  EXPECT_EQ(device.vertices[2].xy_position, (Point<DeviceUnits>{{2}, {10}}));
  EXPECT_EQ(device.vertices[2].st_position, (Point<float>{0, 1}));
  EXPECT_EQ(device.bounds, (Bounds<DeviceUnits>{{{2}, {4}}, {{4}, {6}}}));
  EXPECT_EQ(device.start, (Point<DeviceUnits>{{2}, {4}}));
  EXPECT_EQ(device.content_mask.bounds.size.width, DeviceUnits{20});
}

}  // namespace
}  // namespace dore
