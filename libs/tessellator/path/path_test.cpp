/*
 * Checks flattening against the exact curves, and path building through the points that come out.
 * The curve test samples the true curve densely and measures how far it strays from the chords;
 * the others compare exact point lists.
 */
#include "tessellator/path/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessellator {
namespace {

// Projects p onto the line through a and b and clamps to the segment's ends; when a equals b, t =
// 0 measures to that point.
float distance_to_segment(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The farthest any point of the true curve lies from the flattened polyline.
template <typename Curve>
float max_deviation(const Polyline& line, Curve curve) {
  float worst = 0;
  for (int i = 0; i <= 2000; ++i) {
    Point c = curve(static_cast<float>(i) / 2000.0f);
    // With fewer than two points no segment lowers this, so the result is infinite and the
    // tolerance check fails.
    float best = INFINITY;
    for (std::size_t k = 0; k + 1 < line.points.size(); ++k)
      best = std::min(best, distance_to_segment(c, line.points[k], line.points[k + 1]));
    worst = std::max(worst, best);
  }
  return worst;
}

TEST(Flatten, CurvesStayWithinTheTolerance) {
  const Point p0{0, 0}, c1{0, 55.23f}, c2{44.77f, 100}, p3{100, 100};
  auto cubic = [&](float t) {
    float u = 1 - t;
    return Point{u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
                 u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
  };
  // The same curve as `qp` below; its first point is the origin, so that term is left out.
  auto quad = [&](float t) {
    float u = 1 - t;
    return Point{2 * u * t * 80 + t * t * 100, 2 * u * t * -40 + t * t * 0};
  };
  // Tolerances run from fine to coarse, so each count must fall below the one before; the first
  // has nothing to beat. It holds points, one more than the chords.
  std::size_t previous_chords = SIZE_MAX;
  for (float tolerance : {0.01f, 0.1f, 1.0f}) {
    SCOPED_TRACE(tolerance);
    Path cp;
    cp.move_to(p0);
    cp.cubic_to(c1, c2, p3);
    auto lines = flatten(cp, tolerance);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(max_deviation(lines[0], cubic), tolerance * 1.01f);
    // Exact equality: the curve's end point must come through unrounded.
    EXPECT_EQ(lines[0].points.back(), p3);
    EXPECT_LT(lines[0].points.size(), previous_chords);  // coarser tolerance, fewer chords
    previous_chords = lines[0].points.size();

    Path qp;
    qp.move_to({0, 0});
    qp.quad_to({80, -40}, {100, 0});
    auto q = flatten(qp, tolerance);
    // At tolerance 1 the second derivative has length 200, giving sqrt(200 / 8) = 5 chords and a
    // bound of exactly 1, so rounding needs the extra percent.
    EXPECT_LE(max_deviation(q[0], quad), tolerance * 1.01f);
  }
}

TEST(Path, SegmentsAfterCloseStartAtTheClosedSubPathsFirstPoint) {
  Path p;
  p.line_to({3, 3});  // only begins the path
  p.line_to({10, 3});
  p.line_to({10, 10});
  p.close();
  // Nothing moves after the close, so this line needs a new sub-path starting at (3, 3).
  p.line_to({0, 10});
  auto lines = flatten(p, 0.1f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].closed);
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{3, 3}, {10, 3}, {10, 10}}));
  EXPECT_FALSE(lines[1].closed);
  EXPECT_EQ(lines[1].points, (std::vector<Point>{{3, 3}, {0, 10}}));
}

TEST(Path, TransformMapsEveryPoint) {
  Path p;
  p.move_to({1, 2});
  p.quad_to({3, 4}, {5, 6});
  // Here x' = 2x + 10 and y' = 3y + 20, so the control point (3, 4) goes to (16, 32).
  p.transform(2, 0, 0, 3, 10, 20);
  EXPECT_EQ(std::vector<Point>(p.points().begin(), p.points().end()),
            (std::vector<Point>{{12, 26}, {16, 32}, {20, 38}}));
}

}  // namespace
}  // namespace tessellator
