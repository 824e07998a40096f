/*
 * Checks fills in two ways: the summed area of the triangles against a formula, and the number of
 * triangles over sample points against a point-in-polygon or winding test computed here. Area
 * alone would miss an overlap that makes up for a gap; counting coverage at points shows both. The
 * shapes reach both routes through the fill: a single outline that turns back at most twice along
 * one axis goes to the monotone filler, other outlines to the sweep.
 */
#include "tessellator/fill/fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tessellator {
namespace {

// Adds one closed contour to a path that may already hold others, as the hole tests need; the
// order of the points sets the sign of its winding.
void add_polygon(Path& p, std::initializer_list<Point> pts) {
  bool first = true;
  for (Point q : pts) {
    if (first) p.move_to(q);
    else p.line_to(q);
    first = false;
  }
  p.close();
}

Path polygon(std::initializer_list<Point> pts) {
  Path p;
  add_polygon(p, pts);
  return p;
}

// Takes the absolute area of each triangle, so corner order does not matter and overlapping
// triangles add up instead of cancelling. Coordinates widen to double before the subtraction,
// which keeps float rounding out of the sum.
double area(const Geometry& g) {
  double total = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Point a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
    total += std::abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
  }
  return total;
}

// Sums signed cross products around the ring, so the result is the enclosed area just for outlines
// that do not cross themselves. The concave L below gives 3600 / 2 = 1800, which is 60 x 20 plus
// 20 x 30.
double shoelace(const std::vector<Point>& p) {
  double s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Point a = p[i], b = p[(i + 1) % p.size()];
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(s) / 2;
}

// Accepts either corner order. The strict comparisons put a point on a side in no triangle, so a
// sample on a side shared by two triangles would count as uncovered.
bool inside_triangle(Point p, Point a, Point b, Point c) {
  auto side = [](Point p, Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Flips on each edge crossed to the right of p, with j trailing i so that the closing edge is
// included. Comparing the two ends' sides of p.y counts a vertex at that height once and skips
// horizontal edges, so the division never sees a zero height.
bool inside_polygon(Point p, const std::vector<Point>& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

TEST(Fill, RectangleIsTwoTriangles) {
  auto g = fill(polygon({{10, 20}, {110, 20}, {110, 70}, {10, 70}}));
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->indices.size(), 6u);
  EXPECT_DOUBLE_EQ(area(*g), 5000.0);
  for (Point v : g->vertices) {
    EXPECT_TRUE(v.x == 10 || v.x == 110);
    EXPECT_TRUE(v.y == 20 || v.y == 70);
  }
}

TEST(Fill, TrianglesTileSimplePolygonsExactly) {
  const std::vector<std::vector<Point>> shapes = {
      {{0, 0}, {50, 10}, {20, 40}},                                       // triangle
      {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 50}, {0, 50}},           // concave L
      {{0, 0}, {40, 30}, {80, 0}, {70, 60}, {40, 35}, {10, 60}},          // two spikes
      {{5, 5}, {30, 0}, {55, 5}, {60, 30}, {55, 55}, {30, 60}, {5, 55}},  // convex, slanted
  };
  for (const auto& shape : shapes) {
    Path p;
    p.move_to(shape[0]);
    for (std::size_t i = 1; i < shape.size(); ++i) p.line_to(shape[i]);
    p.close();
    auto g = fill(p);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(area(*g), shoelace(shape), 1e-3);
    // Every sample point is covered once inside the shape and never outside it.
    for (float y = 0.37f; y < 60; y += 1.7f) {
      for (float x = 0.29f; x < 80; x += 1.3f) {
        int covered = 0;
        for (std::size_t i = 0; i < g->indices.size(); i += 3)
          covered += inside_triangle({x, y}, g->vertices[g->indices[i]], g->vertices[g->indices[i + 1]],
                                     g->vertices[g->indices[i + 2]]);
        ASSERT_EQ(covered, inside_polygon({x, y}, shape) ? 1 : 0) << x << ", " << y;
      }
    }
  }
}

TEST(Fill, FillRulesDecideHolesAndOverlaps) {
  // A square with a square hole drawn in the same direction.
  Path same = polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
  add_polygon(same, {{10, 10}, {20, 10}, {20, 20}, {10, 20}});
  // Drawn the same way, the inner square has winding 2: non-zero keeps it (900), even-odd drops
  // its 100. Drawn the opposite way further down, its winding is 1 - 1 = 0, a hole under non-zero
  // too.
  EXPECT_NEAR(area(*fill(same, {0.1f, FillRule::NonZero})), 900.0, 1e-3);
  EXPECT_NEAR(area(*fill(same, {0.1f, FillRule::EvenOdd})), 800.0, 1e-3);
  Path opposite = polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
  add_polygon(opposite, {{10, 10}, {10, 20}, {20, 20}, {20, 10}});
  EXPECT_NEAR(area(*fill(opposite, {0.1f, FillRule::NonZero})), 800.0, 1e-3);

  // A pentagram: its centre winds twice.
  std::vector<Point> star, outline;
  const float pi = std::numbers::pi_v<float>;
  for (int k = 0; k < 5; ++k) {
    // Steps of 144 degrees join every second tip, so the five sides cross one another and go round
    // the centre twice in 720 degrees.
    float a = -pi / 2 + static_cast<float>(k) * 4 * pi / 5;
    star.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
  }
  const float r = 40 * std::cos(2 * pi / 5) / std::cos(pi / 5);
  std::vector<Point> pentagon;
  for (int k = 0; k < 10; ++k) {
    float a = -pi / 2 + static_cast<float>(k) * pi / 5;
    Point q{50 + (k % 2 ? r : 40) * std::cos(a), 50 + (k % 2 ? r : 40) * std::sin(a)};
    outline.push_back(q);
    if (k % 2) pentagon.push_back(q);
  }
  Path p;
  p.move_to(star[0]);
  for (int k = 1; k < 5; ++k) p.line_to(star[static_cast<std::size_t>(k)]);
  p.close();
  EXPECT_NEAR(area(*fill(p, {0.1f, FillRule::NonZero})), shoelace(outline), 1e-2);
  // The inner pentagon's winding of 2 is even, so this rule leaves it out.
  EXPECT_NEAR(area(*fill(p, {0.1f, FillRule::EvenOdd})), shoelace(outline) - shoelace(pentagon), 1e-2);
}

TEST(Fill, CircleAreaWithinTheTolerance) {
  // Four cubic quarter arcs of radius 50.
  const float k = 0.5522847f * 50;
  Path p;
  p.move_to({50, 0});
  p.cubic_to({50, k}, {k, 50}, {0, 50});
  p.cubic_to({-k, 50}, {-50, k}, {-50, 0});
  p.cubic_to({-50, -k}, {-k, -50}, {0, -50});
  p.cubic_to({k, -50}, {50, -k}, {50, 0});
  p.close();
  const double exact = std::numbers::pi * 50 * 50;
  for (float tolerance : {0.01f, 0.5f}) {
    auto g = fill(p, {tolerance});
    // Chords cut inside the arcs by at most the tolerance; the cubic itself is within 0.03 %.
    EXPECT_LT(area(*g), exact * 1.0003);
    // The chords may lose at most a band as wide as the tolerance along the circumference: 2 * pi
    // * 50 * 0.5 is about 157 of 7854 at the coarser setting.
    EXPECT_GT(area(*g), exact - 2 * std::numbers::pi * 50 * tolerance - exact * 0.0003);
  }
}

TEST(Fill, DegenerateInputs) {
  EXPECT_TRUE(fill(Path{})->indices.empty());
  Path line = polygon({{0, 0}, {10, 10}, {20, 20}});  // no area
  EXPECT_TRUE(fill(line)->indices.empty());
  Path dot;
  dot.move_to({5, 5});
  dot.line_to({5, 5});
  EXPECT_TRUE(fill(dot)->indices.empty());

  Path bad = polygon({{0, 0}, {NAN, 1}, {1, 1}});
  // The message is compared word for word, so rewording it in the library breaks this test.
  EXPECT_EQ(fill(bad).error().message(), "path has a point that is not a finite number");
  EXPECT_FALSE(fill(polygon({{0, 0}, {1, 0}, {1, 1}}), {0.0f}).has_value());
}

// The winding number of `poly` around `p`.
int winding_number(Point p, const std::vector<Point>& poly) {
  // Counts edges at larger x than p: +1 when they run towards larger y, -1 when they run back.
  // Each span includes its lower end but not its upper, so a vertex at p's height is not counted
  // twice. For (5, 5) in the square (0, 0), (10, 0), (10, 10), (0, 10), just the edge at x = 10
  // counts, giving 1.
  int w = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Point a = poly[i], b = poly[(i + 1) % poly.size()];
    float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y && b.y > p.y && side > 0) ++w;
    if (b.y <= p.y && a.y > p.y && side < 0) --w;
  }
  return w;
}

// Clamping t to 0..1 measures to the nearer end when p projects beyond the segment.
float distance_to_segment(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

int coverage(const Geometry& g, Point p) {
  int covered = 0;
  for (std::size_t i = 0; i < g.indices.size(); i += 3)
    covered += inside_triangle(p, g.vertices[g.indices[i]], g.vertices[g.indices[i + 1]], g.vertices[g.indices[i + 2]]);
  return covered;
}

TEST(Fill, SelfIntersectingPolygonsAreCoveredOnceWhereTheFillRuleSaysInside) {
  // Random points anywhere, and points on a coarse grid, where vertices share rows, edges
  // overlap and crossings fall on vertices.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(0, 100);
  std::uniform_int_distribution<int> grid(0, 5);
  // Shapes 0 to 39 use free points, 40 to 79 multiples of 20 from 0 to 100. Corner counts cycle
  // from 4 to 12: shape 8 has 12, shape 9 has 4 again.
  for (int shape = 0; shape < 80; ++shape) {
    std::vector<Point> poly;
    const int n = 4 + shape % 9;
    for (int i = 0; i < n; ++i) {
      if (shape < 40) poly.push_back({coord(rng), coord(rng)});
      else poly.push_back({20.0f * static_cast<float>(grid(rng)), 20.0f * static_cast<float>(grid(rng))});
    }
    Path p;
    p.move_to(poly[0]);
    for (int i = 1; i < n; ++i) p.line_to(poly[static_cast<std::size_t>(i)]);
    p.close();
    for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << (rule == FillRule::NonZero ? " non-zero" : " even-odd"));
      auto g = fill(p, {0.1f, rule});
      ASSERT_TRUE(g.has_value());
      for (float y = 0.31f; y < 100; y += 2.9f) {
        for (float x = 0.27f; x < 100; x += 3.1f) {
          Point q{x, y};
          bool near_edge = false;
          for (std::size_t i = 0; i < poly.size(); ++i)
            near_edge |= distance_to_segment(q, poly[i], poly[(i + 1) % poly.size()]) < 0.01f;
          // Rounding can shift a computed crossing slightly, so this close to an edge either
          // answer could be right.
          if (near_edge) continue;
          int w = winding_number(q, poly);
          // The mask also works for negative windings: -1 & 1 is 1.
          bool inside = rule == FillRule::NonZero ? w != 0 : (w & 1) != 0;
          ASSERT_EQ(coverage(*g, q), inside ? 1 : 0) << x << ", " << y;
        }
      }
    }
  }
}

TEST(Fill, OutlinesMonotoneAlongAnAxisAreCoveredOnceInside) {
  // Each turns back only twice along x or along y: a bow tie whose sides cross, a staircase
  // with upright steps at both ends and between, a zigzag closed along a slanted base, and the
  // same standing up.
  const std::vector<std::vector<Point>> shapes{
      {{10, 10}, {90, 90}, {90, 10}, {10, 90}},
      {{0, 20}, {0, 80}, {30, 80}, {30, 40}, {60, 40}, {60, 90}, {95, 90}, {95, 20}},
      {{5, 50}, {20, 10}, {35, 60}, {50, 5}, {65, 70}, {80, 30}, {95, 95}, {5, 85}},
      {{50, 5}, {10, 20}, {60, 35}, {5, 50}, {70, 65}, {30, 80}, {95, 95}, {85, 5}},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<Point>& poly = shapes[i];
    Path p;
    p.move_to(poly[0]);
    for (std::size_t k = 1; k < poly.size(); ++k) p.line_to(poly[k]);
    p.close();
    for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
      // With one outline and at most two turns along an axis, these shapes go through
      // fill_monotone under both rules, not the sweep.
      auto g = fill(p, {0.1f, rule});
      ASSERT_TRUE(g.has_value());
      for (float y = 0.31f; y < 100; y += 2.9f) {
        for (float x = 0.27f; x < 100; x += 3.1f) {
          int w = winding_number({x, y}, poly);
          bool inside = rule == FillRule::NonZero ? w != 0 : (w & 1) != 0;
          ASSERT_EQ(coverage(*g, {x, y}), inside ? 1 : 0) << x << ", " << y;
        }
      }
    }
  }
}

// An area chart: a line over `n` points, closed along its base.
std::vector<Point> area_chart(int n) {
  std::vector<Point> points;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i);
    // The waves sum to at most 120 either way, so y stays within 80 to 320 and the line never
    // reaches the base at 400.
    points.push_back({t * 2, 200 - 80 * std::sin(t * 0.05f) - 30 * std::sin(t * 0.9f) - 10 * std::cos(t * 2.3f)});
  }
  points.push_back({static_cast<float>(n - 1) * 2, 400});
  points.push_back({0, 400});
  return points;
}

Path path_of(const std::vector<Point>& points) {
  Path p;
  p.move_to(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) p.line_to(points[i]);
  p.close();
  return p;
}

TEST(Fill, AreaChartsGrowLinearlyWithTheirPoints) {
  std::vector<std::size_t> triangles;
  for (int n : {800, 1600, 20000}) {
    SCOPED_TRACE(n);
    std::vector<Point> chart = area_chart(n);
    auto g = fill(path_of(chart));
    ASSERT_TRUE(g.has_value()) << g.error().message();
    EXPECT_NEAR(area(*g), shoelace(chart), shoelace(chart) * 1e-5);
    triangles.push_back(g->indices.size() / 3);
    EXPECT_LE(triangles.back(), 4u * static_cast<std::size_t>(n));
  }
  // Twice the points may give at most 2.2 times the triangles, and 25 times the points 27.5 times;
  // quadratic growth would give about 4 and 625.
  EXPECT_LT(double(triangles[1]) / double(triangles[0]), 2.2);
  EXPECT_LT(double(triangles[2]) / double(triangles[0]), 25 * 1.1);

  // The 800-point chart is covered once inside and nowhere outside (the samples keep off its
  // points' columns, where its triangles meet and a point lies on two edges).
  std::vector<Point> chart = area_chart(800);
  auto g = fill(path_of(chart));
  // The samples run past the base at 400 and, at x = 1598.93, past the last point at 1598, so the
  // outside is tested too.
  for (float y = 80.3f; y < 410; y += 7.3f) {
    for (float x = 0.73f; x < 1600; x += 13.1f) {
      if (std::abs(winding_number({x, y}, chart)) > 1) continue;
      ASSERT_EQ(coverage(*g, {x, y}), inside_polygon({x, y}, chart) ? 1 : 0) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace tessellator
