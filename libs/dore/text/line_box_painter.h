// Painting one line box, visual line by visual line: glyphs in their style runs' colours,
// colour glyphs as colour sprites, backgrounds, underlines and strikethroughs per style run,
// horizontal alignment, culling against the content mask, and truncation with an ellipsis.
//
// The painter draws through `TextPaintTarget`, which the window implements over its paint
// operations (device scaling, opacity, atlas and scene work happen there).
#pragma once

#include <cstddef>
#include <optional>

#include "dore/color/color.h"
#include "dore/geometry/content_mask.h"
#include "dore/geometry/geometry.h"
#include "dore/shared_string/shared_string.h"
#include "dore/text/text_shaper.h"
#include "dore/text/window_text_context.h"
#include "vara/error/error.h"

namespace dore {

class TextPaintTarget {
 public:
  virtual ~TextPaintTarget() = default;

  virtual ContentMask<Pixels> content_mask() const = 0;
  // A layer clipped to `bounds` (logical pixels) around everything painted until `pop_layer`.
  virtual void push_layer(const Bounds<Pixels>& bounds) = 0;
  virtual void pop_layer() = 0;
  virtual vara::Result<void> paint_glyph(Point<Pixels> origin, FontId font_id, GlyphId glyph_id, Pixels font_size,
                                         Hsla color) = 0;
  virtual vara::Result<void> paint_emoji(Point<Pixels> origin, FontId font_id, GlyphId glyph_id, Pixels font_size) = 0;
  virtual void paint_quad(const Bounds<Pixels>& bounds, Hsla color) = 0;
  // Also strikethroughs (never wavy).
  virtual void paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color, bool wavy) = 0;
  virtual WindowTextContext& text_context() = 0;
};

struct VisualLineRange {
  std::size_t start = 0;
  std::size_t end = 0;  // exclusive
};

// Paints `box` with its top left at `origin`. Returns the first glyph painting error; painting
// stops there.
vara::Result<void> paint_line_box(const LineBox& box, Point<Pixels> origin, TextAlign align,
                                  const std::optional<SharedString>& ellipsis, Pixels available_width,
                                  std::optional<VisualLineRange> visual_lines, TextPaintTarget& target);

}  // namespace dore
