// WindowTextPainter: the line-box painter's drawing target over a window's paint operations, so
// that text lands in the window's next frame under its scale factor, content mask, opacity and
// transformation.
#pragma once

#include "dore/text/line_box_painter.h"
#include "dore/window/window.h"

namespace dore {

class WindowTextPainter final : public TextPaintTarget {
 public:
  explicit WindowTextPainter(Window& window) : window_(window) {}

  ContentMask<Pixels> content_mask() const override { return window_.content_mask(); }
  void push_layer(const Bounds<Pixels>& bounds) override;
  void pop_layer() override;
  vara::Result<void> paint_glyph(Point<Pixels> origin, FontId font_id, GlyphId glyph_id, Pixels font_size,
                                 Hsla color) override;
  vara::Result<void> paint_emoji(Point<Pixels> origin, FontId font_id, GlyphId glyph_id, Pixels font_size) override;
  void paint_quad(const Bounds<Pixels>& bounds, Hsla color) override;
  void paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color, bool wavy) override;
  WindowTextContext& text_context() override { return window_.text_context(); }

 private:
  Window& window_;
};

}  // namespace dore
