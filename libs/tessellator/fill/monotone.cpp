#include "tessellator/fill/monotone.h"

#include <cstdint>

namespace tessellator::detail {

namespace {

// Points with the axis as x: the given ones, or with x and y swapped.
struct Axis {
  bool along_y;
  Point in(Point p) const { return along_y ? Point{p.y, p.x} : p; }
  Point out(Point p) const { return along_y ? Point{p.y, p.x} : p; }
};

// One of the two chains, walked from the outline's first point along the axis to its last.
class Chain {
 public:
  Chain(std::span<const Point> points, Axis axis, std::size_t first, std::size_t last, bool forward)
      : points_(points), axis_(axis), at_(first), last_(last), forward_(forward) {
    skip_to_last_at_x();
  }

  // Where the chain is now: the last of its points at the current x.
  Point here() const { return axis_.in(points_[at_]); }
  bool ended() const { return at_ == last_; }
  // The x of its next point.
  float next_x() const { return axis_.in(points_[step(at_)]).x; }
  // Where it enters `x` (no farther than its next point's x).
  float y_entering(float x) const {
    Point a = here(), b = axis_.in(points_[step(at_)]);
    if (x >= b.x) return b.y;
    return a.y + (x - a.x) * ((b.y - a.y) / (b.x - a.x));
  }
  // Moves on to `x`: to its last point there, or, between two points, stays before it.
  bool advance_to(float x) {
    if (ended() || axis_.in(points_[step(at_)]).x != x) return false;
    at_ = step(at_);
    skip_to_last_at_x();
    return true;
  }

 private:
  std::size_t step(std::size_t i) const {
    if (forward_) return i + 1 == points_.size() ? 0 : i + 1;
    return i == 0 ? points_.size() - 1 : i - 1;
  }
  void skip_to_last_at_x() {
    while (!ended() && axis_.in(points_[step(at_)]).x == here().x) at_ = step(at_);
  }

  std::span<const Point> points_;
  Axis axis_;
  std::size_t at_, last_;
  bool forward_;
};

class Strip {
 public:
  Strip(Axis axis, Geometry& out) : axis_(axis), out_(out) {}

  uint32_t vertex(float x, float y) {
    out_.vertices.push_back(axis_.out({x, y}));
    return static_cast<uint32_t>(out_.vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    Point p = out_.vertices[a], q = out_.vertices[b], r = out_.vertices[c];
    if ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y) == 0.0f) return;  // slivers cover nothing
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }

 private:
  Axis axis_;
  Geometry& out_;
};

}  // namespace

void fill_monotone(std::span<const Point> points, bool along_y, Geometry& out) {
  const Axis axis{along_y};
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (axis.in(points[i]).x < axis.in(points[first]).x) first = i;
    if (axis.in(points[i]).x > axis.in(points[last]).x) last = i;
  }
  Chain a(points, axis, first, last, true), b(points, axis, first, last, false);
  out.vertices.reserve(out.vertices.size() + 2 * points.size() + 2);
  out.indices.reserve(out.indices.size() + 6 * points.size());
  Strip strip(axis, out);
  float x0 = a.here().x;
  float a0 = a.here().y, b0 = b.here().y;
  uint32_t va = strip.vertex(x0, a0), vb = a0 == b0 ? va : strip.vertex(x0, b0);
  while (!a.ended() || !b.ended()) {
    float x1 = a.ended() ? b.next_x() : b.ended() ? a.next_x() : std::min(a.next_x(), b.next_x());
    float a1 = a.ended() ? a0 : a.y_entering(x1), b1 = b.ended() ? b0 : b.y_entering(x1);
    float d0 = a0 - b0, d1 = a1 - b1;
    if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) {
      // The chains cross between x0 and x1: a triangle on each side of the crossing.
      float t = d0 / (d0 - d1);
      uint32_t vc = strip.vertex(x0 + (x1 - x0) * t, a0 + (a1 - a0) * t);
      uint32_t wa = strip.vertex(x1, a1), wb = strip.vertex(x1, b1);
      strip.triangle(va, vb, vc);
      strip.triangle(vc, wb, wa);
      va = wa, vb = wb;
    } else {
      uint32_t wa = strip.vertex(x1, a1), wb = a1 == b1 ? wa : strip.vertex(x1, b1);
      strip.triangle(va, vb, wb);
      strip.triangle(va, wb, wa);
      va = wa, vb = wb;
    }
    // A chain that goes up or down at x1 starts the next stretch where it leaves x1.
    if (a.advance_to(x1) && a.here().y != a1) va = strip.vertex(x1, a.here().y);
    if (b.advance_to(x1) && b.here().y != b1) vb = strip.vertex(x1, b.here().y);
    x0 = x1;
    a0 = a.ended() || a.here().x == x1 ? a.here().y : a1;
    b0 = b.ended() || b.here().x == x1 ? b.here().y : b1;
  }
}

}  // namespace tessellator::detail
