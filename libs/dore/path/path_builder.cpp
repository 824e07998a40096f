/*
 * Records drawing calls in a raw tessellator path and, on build, turns a copy of it into a list of
 * triangles. Segment calls first pass through begin_segment, which keeps the sub-path state and
 * the first and current points in step with the raw path; arcs are reduced to lines or quadratic
 * curves and take the same route. Building transforms first, then cuts dashes, then fills or
 * strokes, so dash lengths and line width are measured in transformed space and are not scaled by
 * the transform.
 */
#include "dore/path/path_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tessellator/measure/measure.h"
#include "vara/panic/panic.h"

namespace dore {

namespace {

tessellator::Point raw(Point<Pixels> p) { return {p.x.value, p.y.value}; }

// Appends every sub-path of `source` to `target`.
void append(tessellator::Path& target, const tessellator::Path& source) {
  auto points = source.points();
  // Points sit in one flat list, so `next` must advance by exactly what the verb consumes: one for
  // a move or line, two for a quadratic, three for a cubic, none for a close.
  std::size_t next = 0;
  for (tessellator::Verb verb : source.verbs()) {
    switch (verb) {
      case tessellator::Verb::MoveTo: target.move_to(points[next++]); break;
      case tessellator::Verb::LineTo: target.line_to(points[next++]); break;
      case tessellator::Verb::QuadTo:
        target.quad_to(points[next], points[next + 1]);
        next += 2;
        break;
      case tessellator::Verb::CubicTo:
        target.cubic_to(points[next], points[next + 1], points[next + 2]);
        next += 3;
        break;
      case tessellator::Verb::Close: target.close(); break;
    }
  }
}

// Walks along the path's length, cutting out even-numbered stretches and skipping odd ones: {4, 2}
// on a length of 10 gives 0 to 4 and 6 to 10. Parity follows the running index, not the array
// position, so a lone {3} still alternates 3 drawn and 3 skipped.
vara::Result<tessellator::Path> dashed(const tessellator::Path& path, const std::vector<float>& lengths,
                                       float tolerance) {
  tessellator::Path pieces;
  // Without a positive length the dashes could never advance.
  if (std::none_of(lengths.begin(), lengths.end(), [](float length) { return length > 0; })) return pieces;
  auto total = tessellator::path_length(path, tolerance);
  if (!total) return vara::fail(std::move(total.error()));
  float distance = 0;
  for (std::size_t index = 0; distance < *total; ++index) {
    float length = lengths[index % lengths.size()];
    float end = std::min(distance + length, *total);
    // A zero or negative entry draws nothing yet still takes its turn in the alternation.
    if (index % 2 == 0 && end > distance) {
      auto piece = tessellator::cut_path(path, distance, end, tolerance);
      if (!piece) return vara::fail(std::move(piece.error()));
      append(pieces, *piece);
    }
    distance += std::max(length, 0.0f);
  }
  return pieces;
}

}  // namespace

PathBuilder::PathBuilder() : style_(tessellator::FillOptions{0.1f}) {}

PathBuilder PathBuilder::stroke(Pixels line_width) {
  PathBuilder builder;
  tessellator::StrokeOptions options;
  options.line_width = line_width.value;
  options.miter_limit = 4.0f;
  options.tolerance = 0.1f;
  builder.style_ = options;
  return builder;
}

void PathBuilder::move_to(Point<Pixels> point) {
  raw_.move_to(raw(point));
  first_ = current_ = point;
  sub_path_ = SubPath::Open;
}

bool PathBuilder::begin_segment(Point<Pixels> to) {
  if (sub_path_ == SubPath::None) {
    move_to(to);
    return false;
  }
  // `first_` is kept, so closing the reopened sub-path returns to the same point again.
  if (sub_path_ == SubPath::Closed) {
    raw_.move_to(raw(first_));
    current_ = first_;
    sub_path_ = SubPath::Open;
  }
  return true;
}

void PathBuilder::line_to(Point<Pixels> point) {
  if (!begin_segment(point)) return;
  raw_.line_to(raw(point));
  current_ = point;
}

// The end point comes first here but last in the tessellator's call. With no sub-path yet, the
// control point is dropped and only `to` is recorded.
void PathBuilder::curve_to(Point<Pixels> to, Point<Pixels> control) {
  if (!begin_segment(to)) return;
  raw_.quad_to(raw(control), raw(to));
  current_ = to;
}

void PathBuilder::cubic_bezier_to(Point<Pixels> to, Point<Pixels> control_a, Point<Pixels> control_b) {
  if (!begin_segment(to)) return;
  raw_.cubic_to(raw(control_a), raw(control_b), raw(to));
  current_ = to;
}

// After a close, `current_` already equals `first_`, so the centre is computed from the right
// start even though the sub-path is reopened only by the first curve_to.
void PathBuilder::arc_to(Point<Pixels> radii, Radians x_axis_rotation, bool large_arc, bool sweep, Point<Pixels> to) {
  float rx = std::fabs(radii.x.value);
  float ry = std::fabs(radii.y.value);
  if (rx <= 1e-4f || ry <= 1e-4f || to == current_ || sub_path_ == SubPath::None) {
    line_to(to);
    return;
  }
  // Endpoint to centre parameterisation, after the SVG implementation notes.
  const double x0 = current_.x.value, y0 = current_.y.value;
  const double x1 = to.x.value, y1 = to.y.value;
  const double phi = x_axis_rotation.value;
  const double cos_phi = std::cos(phi), sin_phi = std::sin(phi);
  const double dx2 = (x0 - x1) / 2, dy2 = (y0 - y1) / 2;
  const double xp = cos_phi * dx2 + sin_phi * dy2;
  const double yp = -sin_phi * dx2 + cos_phi * dy2;
  double a = rx, b = ry;
  // Above 1 the radii cannot span the chord, so both grow by the same factor: radii of 1 from (0,
  // 0) to (20, 0) give lambda 100 and radii of 10.
  double lambda = (xp * xp) / (a * a) + (yp * yp) / (b * b);
  if (lambda > 1) {
    a *= std::sqrt(lambda);
    b *= std::sqrt(lambda);
  }
  double numerator = a * a * b * b - a * a * yp * yp - b * b * xp * xp;
  double denominator = a * a * yp * yp + b * b * xp * xp;
  // For scaled-up radii the numerator is zero up to rounding; the max keeps a slightly negative
  // value from making the root NaN.
  double coefficient = std::sqrt(std::max(0.0, numerator / denominator));
  if (large_arc == sweep) coefficient = -coefficient;
  const double cxp = coefficient * a * yp / b;
  const double cyp = -coefficient * b * xp / a;
  const double cx = cos_phi * cxp - sin_phi * cyp + (x0 + x1) / 2;
  const double cy = sin_phi * cxp + cos_phi * cyp + (y0 + y1) / 2;

  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double start = angle(1, 0, (xp - cxp) / a, (yp - cyp) / b);
  double delta = angle((xp - cxp) / a, (yp - cyp) / b, (-xp - cxp) / a, (-yp - cyp) / b);
  const double full = 2 * std::numbers::pi;
  // atan2 yields at most half a turn either way; a full turn corrects the direction, so -90
  // degrees with `sweep` set becomes 270.
  if (!sweep && delta > 0) delta -= full;
  if (sweep && delta < 0) delta += full;
  delta = std::clamp(delta, -full, full);

  // The small subtraction keeps rounding from adding a part: half a turn gives 4, not 5.
  const int parts = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 4) - 1e-9)));
  const double step = delta / parts;
  auto point_at = [&](double t) {
    return Point<Pixels>{px(static_cast<float>(cx + a * cos_phi * std::cos(t) - b * sin_phi * std::sin(t))),
                         px(static_cast<float>(cy + a * sin_phi * std::cos(t) + b * cos_phi * std::sin(t)))};
  };
  // Puts each control point where the tangents at the part's two ends meet: the derivative at its
  // start times the tangent of half the step.
  const double tangent_scale = std::tan(step / 2);
  for (int i = 0; i < parts; ++i) {
    double t = start + step * i;
    Point<Pixels> from = point_at(t);
    double dx = -a * cos_phi * std::sin(t) - b * sin_phi * std::cos(t);
    double dy = -a * sin_phi * std::sin(t) + b * cos_phi * std::cos(t);
    Point<Pixels> control{px(static_cast<float>(from.x.value + dx * tangent_scale)),
                          px(static_cast<float>(from.y.value + dy * tangent_scale))};
    // Ending on `to` itself keeps rounding errors out of `current_` and the next segment.
    Point<Pixels> end = i + 1 == parts ? to : point_at(t + step);
    curve_to(end, control);
  }
}

void PathBuilder::close() {
  if (sub_path_ != SubPath::Open) return;
  raw_.close();
  current_ = first_;
  sub_path_ = SubPath::Closed;
}

vara::Result<Path<Pixels>> PathBuilder::build() const {
  tessellator::Path path = raw_;
  if (transform_) {
    // Ours maps (x, y) to (a x + b y + tx, c x + d y + ty); the tessellator names the same
    // matrix column-wise.
    path.transform(transform_->a, transform_->c, transform_->b, transform_->d, transform_->tx, transform_->ty);
  }

  vara::Result<tessellator::Geometry> geometry = std::visit(
      [&](const auto& options) -> vara::Result<tessellator::Geometry> {
        using Options = std::decay_t<decltype(options)>;
        if constexpr (std::is_same_v<Options, tessellator::FillOptions>) {
          return tessellator::fill(path, options);
        } else {
          if (!dash_array_ || dash_array_->empty()) return tessellator::stroke(path, options);
          auto pieces = dashed(path, *dash_array_, options.tolerance);
          if (!pieces) return vara::fail(std::move(pieces.error()));
          return tessellator::stroke(*pieces, options);
        }
      },
      style_);
  if (!geometry) return vara::fail(std::move(geometry.error()));

  const auto& vertices = geometry->vertices;
  // Must come before point(0), which would panic on an empty list.
  if (vertices.empty()) return Path<Pixels>::at({});
  auto point = [&](std::uint32_t index) {
    if (index >= vertices.size()) VARA_PANIC("tessellator index {} outside {} vertices", index, vertices.size());
    return Point<Pixels>{px(vertices[index].x), px(vertices[index].y)};
  };
  Path<Pixels> result = Path<Pixels>::at(point(0));
  const auto& indices = geometry->indices;
  // Leaves out a trailing incomplete triangle: 8 indices would give 6 vertices.
  std::size_t complete = indices.size() - indices.size() % 3;
  result.vertices.reserve(complete);
  for (std::size_t i = 0; i < complete; ++i) result.push_triangle_vertex(point(indices[i]), {0, 1});
  return result;
}

}  // namespace dore
