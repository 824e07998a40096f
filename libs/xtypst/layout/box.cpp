/*
 * Turns glyphs and rules into frame items and shifts finished boxes, keeping the items' y-down
 * coordinates in step with heights that count upwards. Placing a child or adding a rule just
 * appends items: the parent's width, height and depth stay as they were, so the caller sets them.
 * Raising and centring change items and extents together.
 */
#include "xtypst/layout/box.h"

#include <algorithm>

namespace xtypst {

void place(MathBox& into, MathBox&& child, float x, float y) {
  // Grown by the vector's own doubling: reserving just enough at each call would copy a long
  // row's items again for every atom placed in it.
  for (FrameItem& item : child.items) {
    item.x += x;
    item.y += y;
    into.items.push_back(std::move(item));
  }
}

MathBox glyph_box(const Face& face, FaceId id, std::uint32_t glyph, float size, dore::Rgba color) {
  float scale = size / face.units_per_em();
  GlyphExtents ink = face.extents(glyph);
  MathBox box;
  box.width = face.advance(glyph) * scale;
  // Ink wholly below the baseline gives height 0, and ink wholly above it gives depth 0, never a
  // negative extent.
  box.height = std::max(ink.y_max, 0.0f) * scale;
  box.depth = std::max(-ink.y_min, 0.0f) * scale;
  if (id == FaceId::Math) {
    box.italic = face.italic_correction(glyph) * scale;
    box.glyph = glyph;
    box.glyph_scale = scale;
    box.accent_x = face.top_accent_attachment(glyph) * scale;
  }
  TextItem text;
  text.face = id;
  text.size = size;
  text.fill = Paint::solid(color);
  // The item's advance is in ems, unlike the box's width in pixels.
  text.glyphs.push_back(Glyph{glyph, face.advance(glyph) / face.units_per_em(), 0, 0, 0});
  box.items.push_back(FrameItem{0, 0, std::move(text)});
  return box;
}

void add_rule(MathBox& into, float x, float y_center, float length, float thickness, dore::Rgba color) {
  if (length <= 0 || thickness <= 0) return;
  ShapeItem shape;
  shape.geometry = LineGeometry{length, 0};
  shape.stroke = Stroke{Paint::solid(color), thickness};
  into.items.push_back(FrameItem{x, y_center, std::move(shape)});
}

void add_vertical_rule(MathBox& into, float x_center, float y_top, float length, float thickness, dore::Rgba color) {
  if (length <= 0 || thickness <= 0) return;
  ShapeItem shape;
  shape.geometry = LineGeometry{0, length};
  shape.stroke = Stroke{Paint::solid(color), thickness};
  into.items.push_back(FrameItem{x_center, y_top, std::move(shape)});
}

void raise(MathBox& box, float shift) {
  if (shift == 0) return;
  for (FrameItem& item : box.items) item.y -= shift;
  box.height += shift;
  box.depth -= shift;
}

void center_on_axis(MathBox& box, const LayoutContext& context, Style style) {
  float axis = context.length(style, context.constants().axis_height);
  // With height 10, depth 2 and the axis at 3, the middle lies at 4, so the box moves by -1 to
  // height 9 and depth 3.
  raise(box, axis - (box.height - box.depth) / 2);
}

}  // namespace xtypst
