/*
 * Converts a font's outline into a filled path in pixels and shifts finished paths. Face::outline
 * drives the sink, which maps each point and passes it to the framework's path builder. The path
 * is built only after the whole outline has been received.
 */
#include "xtypst/xwindow/glyph_path.h"

#include "dore/path/path_builder.h"

namespace xtypst {

namespace {

class GlyphPathBuilder final : public OutlineSink {
 public:
  GlyphPathBuilder(float scale, dore::Point<dore::Pixels> origin) : scale_(scale), origin_(origin) {}

  void move_to(float x, float y) override {
    ++commands_;
    builder_.move_to(at(x, y));
  }
  void line_to(float x, float y) override {
    ++commands_;
    builder_.line_to(at(x, y));
  }
  void quad_to(float cx, float cy, float x, float y) override {
    ++commands_;
    // The path builder takes the end point first and the control point after it, the reverse of
    // the sink's order.
    builder_.curve_to(at(x, y), at(cx, cy));
  }
  void cubic_to(float ax, float ay, float bx, float by, float x, float y) override {
    ++commands_;
    builder_.cubic_bezier_to(at(x, y), at(ax, ay), at(bx, by));
  }
  // Closing is not counted, so an outline with nothing but a close is still blank.
  void close() override { builder_.close(); }

  bool empty() const { return commands_ == 0; }
  vara::Result<dore::Path<dore::Pixels>> build() const { return builder_.build(); }

 private:
  dore::Point<dore::Pixels> at(float x, float y) const {
    // At size 20 with 1000 units per em the scale is 0.02, so (500, 700) from origin (30, 60)
    // lands at (40, 46).
    return {dore::px(x * scale_ + origin_.x.value), dore::px(origin_.y.value - y * scale_)};
  }

  float scale_;
  dore::Point<dore::Pixels> origin_;
  dore::PathBuilder builder_ = dore::PathBuilder::fill();
  int commands_ = 0;
};

}  // namespace

vara::Result<std::optional<dore::Path<dore::Pixels>>> build_glyph_path(const Face& face, std::uint32_t glyph,
                                                                       float size, dore::Point<dore::Pixels> origin) {
  GlyphPathBuilder builder(size / face.units_per_em(), origin);
  face.outline(glyph, builder);
  if (builder.empty()) return std::optional<dore::Path<dore::Pixels>>();
  return std::optional<dore::Path<dore::Pixels>>(TRY(builder.build()));
}

dore::Path<dore::Pixels> translated(const dore::Path<dore::Pixels>& path, dore::Point<dore::Pixels> offset) {
  // Working on a copy keeps the source, which may be a cached path, where it was.
  dore::Path<dore::Pixels> moved = path;
  for (auto& vertex : moved.vertices) {
    vertex.xy_position.x += offset.x;
    vertex.xy_position.y += offset.y;
  }
  // The bounds move with the vertices but keep their size.
  moved.bounds.origin.x += offset.x;
  moved.bounds.origin.y += offset.y;
  moved.start.x += offset.x;
  moved.start.y += offset.y;
  moved.current.x += offset.x;
  moved.current.y += offset.y;
  return moved;
}

}  // namespace xtypst
