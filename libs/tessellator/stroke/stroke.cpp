/*
 * Turns each flattened sub-path into independent triangles appended to one shared geometry
 * builder. stroke() validates its input first, then feeds the polylines one by one to a Stroker,
 * which emits a quad per segment, then fills the outer gap at each corner and finishes open ends
 * with caps. Round joins, round caps and round dots share one fan routine and one angle step,
 * computed once from the tolerance and the half width. The Stroker keeps only references to the
 * options and the builder, so both must outlive it.
 */
#include "tessellator/stroke/stroke.h"

#include <cmath>
#include <numbers>

namespace tessellator {

namespace {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
// A zero-length vector gives +x instead of a division by zero, so repeated points still produce
// finite coordinates.
Point unit(Point a) {
  float l = std::sqrt(dot(a, a));
  return l > 0 ? a * (1.0f / l) : Point{1, 0};
}
Point normal(Point d) { return {-d.y, d.x}; }

class Stroker {
 public:
  Stroker(const StrokeOptions& o, detail::GeometryBuilder& out) : o_(o), hw_(o.line_width / 2), out_(out) {
    // The angle step that keeps a round join's chords within the tolerance of the arc.
    float c = 1.0f - o.tolerance / hw_;
    step_ = c > -1.0f && c < 1.0f ? 2.0f * std::acos(c) : std::numbers::pi_v<float>;
    // A quarter turn is the coarsest step allowed, so a half circle gets at least two chords and
    // cannot collapse into a flat line. With tolerance 0.01 and half width 1, c is 0.99 and the
    // step about 0.283, so a half circle takes 12 triangles.
    step_ = std::min(step_, std::numbers::pi_v<float> / 2);
  }

  void polyline(const Polyline& line) {
    const auto& p = line.points;
    const std::size_t n = p.size();
    if (n == 0) return;
    if (n == 1) {
      dot_cap(p[0]);
      return;
    }
    const std::size_t segments = line.closed ? n : n - 1;
    // The modulo matters only for closed lines, whose last segment runs from p[n - 1] back to
    // p[0].
    for (std::size_t i = 0; i < segments; ++i) segment(p[i], p[(i + 1) % n]);
    if (line.closed) {
      for (std::size_t j = 0; j < n; ++j) join(p[j], p[(j + n - 1) % n], p[(j + 1) % n]);
    } else {
      for (std::size_t j = 1; j + 1 < n; ++j) join(p[j], p[j - 1], p[j + 1]);
      // Both directions point out of the line, which is what cap() needs to extend the band rather
      // than cover it again.
      cap(p[0], unit(p[0] - p[1]), o_.start_cap);
      cap(p[n - 1], unit(p[n - 1] - p[n - 2]), o_.end_cap);
    }
  }

 private:
  void segment(Point a, Point b) {
    Point n = normal(unit(b - a)) * hw_;
    out_.triangle(a + n, b + n, b - n);
    out_.triangle(a + n, b - n, a - n);
  }

  // An arc of radius hw around c from direction `from`, turning by `sweep` radians.
  void fan(Point c, Point from, float sweep) {
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step_)));
    float angle = std::atan2(from.y, from.x);
    Point prev = c + from * hw_;
    for (int k = 1; k <= steps; ++k) {
      float a = angle + sweep * static_cast<float>(k) / static_cast<float>(steps);
      Point next = c + Point{std::cos(a), std::sin(a)} * hw_;
      out_.triangle(c, prev, next);
      prev = next;
    }
  }

  void join(Point p, Point before, Point after) {
    Point d0 = unit(p - before), d1 = unit(after - p);
    float turn = cross(d0, d1);
    float along = dot(d0, d1);
    if (std::abs(turn) < 1e-6f && along > 0) return;  // straight on
    // The outer side of the turn is where the two bands leave a gap.
    float side = turn > 0 ? -1.0f : 1.0f;
    // normal() turns a direction by +90 degrees, which for a positive turn points into the corner,
    // so side flips it outwards. Going (0,0), (10,0), (10,10) with half width 1, turn is 1, side
    // is -1, and a and b become (10,-1) and (11,0).
    Point n0 = normal(d0) * side, n1 = normal(d1) * side;
    Point a = p + n0 * hw_, b = p + n1 * hw_;
    switch (o_.line_join) {
      case LineJoin::Round: {
        float sweep = std::atan2(cross(n0, n1), dot(n0, n1));
        fan(p, n0, sweep);
        return;
      }
      case LineJoin::Miter: {
        float cos_angle = dot(n0, n1);
        // The ratio is the miter length over the line width: about 1.41 for a right angle, growing
        // without bound as the line doubles back. The guard keeps the division away from zero.
        float ratio = cos_angle > -1.0f ? std::sqrt(2.0f / (1.0f + cos_angle)) : INFINITY;
        if (ratio <= o_.miter_limit) {
          // The sum of the normals has length sqrt(2 + 2 * cos_angle), so this scale puts the tip
          // hw_ * ratio from p. In the right-angle example the tip is (11,-1).
          Point tip = p + (n0 + n1) * (hw_ / (1.0f + cos_angle));
          out_.triangle(p, a, tip);
          out_.triangle(p, tip, b);
          return;
        }
        [[fallthrough]];
      }
      case LineJoin::Bevel: out_.triangle(p, a, b); return;
    }
  }

  // The end of an open sub-path at p, with d pointing away from the line.
  void cap(Point p, Point d, LineCap kind) {
    Point n = normal(d) * hw_;
    if (kind == LineCap::Square) {
      Point e = d * hw_;
      out_.triangle(p + n, p + n + e, p - n + e);
      out_.triangle(p + n, p - n + e, p - n);
    } else if (kind == LineCap::Round) {
      // Starting at the normal of d, a negative half turn passes through d itself; a positive one
      // would sweep back over the band.
      fan(p, unit(n), -std::numbers::pi_v<float>);
    }
  }

  void dot_cap(Point p) {
    // Without a direction, caps of a lone point face the x axis.
    LineCap kind = o_.start_cap != LineCap::Butt ? o_.start_cap : o_.end_cap;
    if (kind == LineCap::Round) {
      fan(p, {1, 0}, 2.0f * std::numbers::pi_v<float>);
    } else if (kind == LineCap::Square) {
      Point a{p.x - hw_, p.y - hw_}, b{p.x + hw_, p.y - hw_}, c{p.x + hw_, p.y + hw_}, d{p.x - hw_, p.y + hw_};
      out_.triangle(a, b, c);
      out_.triangle(a, c, d);
    }
  }

  const StrokeOptions& o_;
  float hw_;
  float step_;
  detail::GeometryBuilder& out_;
};

}  // namespace

vara::Result<Geometry> stroke(const Path& path, const StrokeOptions& options) {
  TRY(detail::check_tolerance(options.tolerance));
  TRY(detail::check_points(path));
  // The comparison is negated so that NaN, which fails every comparison, is rejected along with
  // negative widths.
  if (!(options.line_width >= 0.0f) || !std::isfinite(options.line_width))
    return vara::fail("line width must be zero or more, not {}", options.line_width);
  detail::GeometryBuilder out;
  // Zero width is valid and yields empty geometry. Returning here also keeps the Stroker from
  // dividing the tolerance by a zero half width.
  if (options.line_width == 0.0f) return std::move(out).finish();
  Stroker stroker(options, out);
  for (const Polyline& line : flatten(path, options.tolerance)) stroker.polyline(line);
  return std::move(out).finish();
}

}  // namespace tessellator
