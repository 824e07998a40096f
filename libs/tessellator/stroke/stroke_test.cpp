/*
 * Checks stroked geometry by measuring it rather than by comparing triangle lists, so the tests
 * don't depend on how a band is split. The helpers build paths and options and reduce the result
 * to an area, a bounding box or the presence of a vertex. Expected areas come from plain shapes,
 * with margins derived from the 0.01 tolerance that width() sets.
 */
#include "tessellator/stroke/stroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessellator {
namespace {

// Sums absolute triangle areas in double, so winding doesn't matter but overlapping triangles
// count twice. Exact expectations therefore suit only shapes whose pieces don't overlap;
// elsewhere, compare two strokes that share the same overlap.
double area(const Geometry& g) {
  double total = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Point a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
    total += std::abs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y)) / 2;
  }
  return total;
}

// The inverted infinite start lets the first vertex set all four sides; geometry without vertices
// leaves the box inverted.
struct Box {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
};
Box bounds(const Geometry& g) {
  Box b;
  for (Point p : g.vertices) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}
bool has_vertex(const Geometry& g, Point p) {
  for (Point v : g.vertices)
    if (std::abs(v.x - p.x) < 1e-4f && std::abs(v.y - p.y) < 1e-4f) return true;
  return false;
}

Path line(std::initializer_list<Point> pts) {
  Path p;
  for (Point q : pts) p.line_to(q);
  return p;
}

StrokeOptions width(float w, LineCap cap = LineCap::Butt) {
  StrokeOptions o;
  o.line_width = w;
  o.tolerance = 0.01f;
  o.start_cap = o.end_cap = cap;
  return o;
}

TEST(Stroke, WidthAndCaps) {
  Path p = line({{0, 0}, {10, 0}});
  auto butt = stroke(p, width(2));
  EXPECT_NEAR(area(*butt), 20.0, 1e-4);
  for (Point v : butt->vertices) EXPECT_EQ(std::abs(v.y), 1.0f);

  auto square = stroke(p, width(2, LineCap::Square));
  // Each square cap adds a 1 by 2 rectangle to the 20 of the band.
  EXPECT_NEAR(area(*square), 24.0, 1e-4);
  EXPECT_EQ(bounds(*square).x0, -1.0f);
  EXPECT_EQ(bounds(*square).x1, 11.0f);

  // Chords of the round ends stray inside the arc by at most the tolerance.
  auto round = stroke(p, width(2, LineCap::Round));
  EXPECT_LT(area(*round), 20.0 + std::numbers::pi);
  // The two half circles add up to a full circle of radius 1, and the area lost to chords is below
  // the tolerance times its perimeter.
  EXPECT_GT(area(*round), 20.0 + std::numbers::pi - 0.01 * 2 * std::numbers::pi);
  // The half circle is cut into 12 equal steps, so one vertex falls exactly on the axis at x = 11.
  EXPECT_NEAR(bounds(*round).x1, 11.0f, 1e-4);
}

TEST(Stroke, JoinsCoverTheOuterCorner) {
  Path corner = line({{0, 0}, {10, 0}, {10, 10}});
  StrokeOptions o = width(2);
  EXPECT_TRUE(has_vertex(*stroke(corner, o), {11, -1}));  // the miter tip
  o.line_join = LineJoin::Bevel;
  auto bevel = stroke(corner, o);
  EXPECT_FALSE(has_vertex(*bevel, {11, -1}));
  EXPECT_TRUE(has_vertex(*bevel, {10, -1}));
  EXPECT_TRUE(has_vertex(*bevel, {11, 0}));
  o.line_join = LineJoin::Round;
  auto round = stroke(corner, o);
  EXPECT_LE(bounds(*round).x1, 11.0f + 1e-4f);
  EXPECT_GE(bounds(*round).y0, -1.0f - 1e-4f);
  // Bands and their overlap are equal in both strokes, so subtracting leaves just the joins: a
  // quarter disc of pi/4 against a bevel triangle of 0.5.
  EXPECT_NEAR(area(*round) - area(*bevel), std::numbers::pi / 4 - 0.5, 0.01 * std::numbers::pi / 2);
}

TEST(Stroke, SharpCornersFallBackToBevelsPastTheMiterLimit) {
  // The line nearly doubles back at (20,0), giving a miter ratio of about 20, which is over the
  // limit of 4 and under 100. The bevel reaches x of about 20.1, the miter about 40.
  Path spike = line({{0, 0}, {20, 0}, {0, 2}});
  auto farthest = [&](float limit) {
    StrokeOptions o = width(2);
    o.miter_limit = limit;
    auto g = stroke(spike, o);
    return bounds(*g).x1;  // how far past the corner at x = 20 the join reaches
  };
  EXPECT_LE(farthest(4), 21.0f);
  EXPECT_GT(farthest(100), 30.0f);
}

TEST(Stroke, ClosedSubPathsJoinAtTheirStart) {
  Path square;
  square.move_to({0, 0});
  square.line_to({10, 0});
  square.line_to({10, 10});
  square.line_to({0, 10});
  square.close();
  auto g = stroke(square, width(2));
  // The corner at (-1,-1) exists only if the closing segment is joined to the first one; the other
  // three would also appear on an open path.
  for (Point corner : {Point{-1, -1}, Point{11, -1}, Point{11, 11}, Point{-1, 11}}) EXPECT_TRUE(has_vertex(*g, corner));
}

TEST(Stroke, DegenerateInputs) {
  EXPECT_TRUE(stroke(Path{}, width(2))->indices.empty());
  // Zero-length segments change nothing.
  auto g = stroke(line({{0, 0}, {5, 0}, {5, 0}, {10, 0}}), width(2));
  EXPECT_NEAR(area(*g), 20.0, 1e-4);
  for (Point v : g->vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // A lone point is drawn only by its caps.
  Path dot = line({{5, 5}, {5, 5}});
  EXPECT_TRUE(stroke(dot, width(2))->indices.empty());
  EXPECT_NEAR(area(*stroke(dot, width(2, LineCap::Round))), std::numbers::pi, 0.01 * 2 * std::numbers::pi);
  // The square dot is as wide as the line, 2 by 2.
  EXPECT_NEAR(area(*stroke(dot, width(2, LineCap::Square))), 4.0, 1e-4);

  // Zero width succeeds with nothing drawn, while a negative width is an error.
  EXPECT_TRUE(stroke(line({{0, 0}, {10, 0}}), width(0))->indices.empty());
  EXPECT_EQ(stroke(line({{0, 0}, {10, 0}}), width(-1)).error().message(), "line width must be zero or more, not -1");
}

TEST(Stroke, PathsNeedingMoreVerticesThanSixteenBitsAddressAreStroked) {
  Path zigzag;
  for (int i = 0; i < 40000; ++i) zigzag.line_to({static_cast<float>(i), static_cast<float>(i % 2)});
  auto g = stroke(zigzag, width(1));
  ASSERT_TRUE(g.has_value()) << g.error().message();
  ASSERT_GT(g->vertices.size(), 65536u);
  for (uint32_t index : g->indices) ASSERT_LT(index, g->vertices.size());
  // Both ends are drawn: the band covers the middles of the first and the last segment.
  auto covers = [&](Point p) {
    for (std::size_t i = 0; i + 2 < g->indices.size(); i += 3) {
      Point a = g->vertices[g->indices[i]], b = g->vertices[g->indices[i + 1]], c = g->vertices[g->indices[i + 2]];
      auto side = [](Point p, Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
      float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
      if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) return true;
    }
    return false;
  };
  // The segment's midpoint (0.5, 0.5) lies on the diagonal shared by its two triangles, where the
  // strict test fails, so the probe sits 0.1 to the side.
  EXPECT_TRUE(covers({0.6f, 0.5f}));
  EXPECT_TRUE(covers({39997.6f, 0.5f}));
  // Miter tips reach about 0.71 beyond the zigzag's top at y = 1, so y = 3 is well clear of the
  // band.
  EXPECT_FALSE(covers({39997.5f, 3.0f}));
}

}  // namespace
}  // namespace tessellator
