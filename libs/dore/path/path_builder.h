// PathBuilder: a vector shape described in logical pixels (lines, quadratic and cubic Bézier
// curves, elliptical arcs, open and closed sub-paths), filled or stroked (optionally dashed,
// optionally transformed), built into a scene `Path` of triangles by the tessellator.
//
// A segment on a builder with no sub-path only begins one at its end point; a segment after a
// close starts a new sub-path at the closed one's first point. Building never changes the
// builder; tessellator errors come back unchanged. An empty dash array means no dashes.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/geometry/units.h"
#include "dore/scene/primitives.h"
#include "tessellator/fill/fill.h"
#include "tessellator/path/path.h"
#include "tessellator/stroke/stroke.h"
#include "vara/error/error.h"

namespace dore {

using PathStyle = std::variant<tessellator::FillOptions, tessellator::StrokeOptions>;

class PathBuilder {
 public:
  // Fill with tolerance 0.1.
  PathBuilder();
  // Stroke of the width, miter limit 4, tolerance 0.1.
  static PathBuilder stroke(Pixels line_width);
  static PathBuilder fill() { return PathBuilder(); }

  PathBuilder& style(PathStyle style) {
    style_ = style;
    return *this;
  }
  PathBuilder& dash_array(std::vector<float> lengths) {
    dash_array_ = std::move(lengths);
    return *this;
  }
  PathBuilder& transform(const PaintTransform& transform) {
    transform_ = transform;
    return *this;
  }

  void move_to(Point<Pixels> point);
  void line_to(Point<Pixels> point);
  // Quadratic Bézier to `to`.
  void curve_to(Point<Pixels> to, Point<Pixels> control);
  void cubic_bezier_to(Point<Pixels> to, Point<Pixels> control_a, Point<Pixels> control_b);
  // An SVG elliptical arc to `to`, drawn as quadratic Béziers of at most 45 degrees each; a
  // radius of at most 1e-4, or an end at the current point, draws a straight line.
  void arc_to(Point<Pixels> radii, Radians x_axis_rotation, bool large_arc, bool sweep, Point<Pixels> to);
  void close();

  vara::Result<Path<Pixels>> build() const;

  const PathStyle& path_style() const { return style_; }
  Point<Pixels> current_point() const { return current_; }

 private:
  enum class SubPath : std::uint8_t { None, Open, Closed };
  // Before a segment: begins the path at `to` (returns false: nothing to draw) or re-opens
  // after a close.
  bool begin_segment(Point<Pixels> to);

  tessellator::Path raw_;
  Point<Pixels> first_{};
  Point<Pixels> current_{};
  SubPath sub_path_ = SubPath::None;
  PathStyle style_;
  std::optional<std::vector<float>> dash_array_;
  std::optional<PaintTransform> transform_;
};

}  // namespace dore
