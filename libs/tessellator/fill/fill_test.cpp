#include "tessellator/fill/fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessellator {
namespace {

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

double area(const Geometry& g) {
  double total = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Point a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
    total += std::abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
  }
  return total;
}

double shoelace(const std::vector<Point>& p) {
  double s = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Point a = p[i], b = p[(i + 1) % p.size()];
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(s) / 2;
}

bool inside_triangle(Point p, Point a, Point b, Point c) {
  auto side = [](Point p, Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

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
  EXPECT_NEAR(area(*fill(same, {0.1f, FillRule::NonZero})), 900.0, 1e-3);
  EXPECT_NEAR(area(*fill(same, {0.1f, FillRule::EvenOdd})), 800.0, 1e-3);
  Path opposite = polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
  add_polygon(opposite, {{10, 10}, {10, 20}, {20, 20}, {20, 10}});
  EXPECT_NEAR(area(*fill(opposite, {0.1f, FillRule::NonZero})), 800.0, 1e-3);

  // A pentagram: its centre winds twice.
  std::vector<Point> star, outline;
  const float pi = std::numbers::pi_v<float>;
  for (int k = 0; k < 5; ++k) {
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
  EXPECT_EQ(fill(bad).error().message(), "path has a point that is not a finite number");
  EXPECT_FALSE(fill(polygon({{0, 0}, {1, 0}, {1, 1}}), {0.0f}).has_value());
}

}  // namespace
}  // namespace tessellator
