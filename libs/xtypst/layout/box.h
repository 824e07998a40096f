// MathBox: a laid-out piece of a formula, TeX's box: a width, a height above and a depth below
// its baseline, and the frame items drawn in it, placed from its baseline origin (y down). A box
// of a single math glyph remembers the glyph for script kerning and accent attachment.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "xtypst/frame/frame.h"
#include "xtypst/layout/context.h"

namespace xtypst {

struct MathBox {
  float width = 0, height = 0, depth = 0;
  float italic = 0;  // the italic correction
  // The single math glyph the box holds, its scale (pixels per font unit) and its accent point.
  std::optional<std::uint32_t> glyph;
  float glyph_scale = 0;
  std::optional<float> accent_x;
  std::vector<FrameItem> items;
};

// Moves the child's items into `into` with the child's baseline origin at (x, y) (y down).
void place(MathBox& into, MathBox&& child, float x, float y);

// A box of one glyph of `face` at `size` pixels per em, its ink giving height and depth.
MathBox glyph_box(const Face& face, FaceId id, std::uint32_t glyph, float size, dore::Rgba color);

// A horizontal rule from (x, y_center) to the right, drawn as a stroked line.
void add_rule(MathBox& into, float x, float y_center, float length, float thickness, dore::Rgba color);
// A vertical rule from (x_center, y_top) down.
void add_vertical_rule(MathBox& into, float x_center, float y_top, float length, float thickness, dore::Rgba color);

// The box moved up by `shift` (down when negative), its height and depth following.
void raise(MathBox& box, float shift);

// The box shifted vertically so that it is centred on the math axis of the style.
void center_on_axis(MathBox& box, const LayoutContext& context, Style style);

}  // namespace xtypst
