/*
 * Passes drawing calls on to one window, held by reference. Layers go straight to the next frame's
 * scene, while the rest goes through the window's own paint methods.
 */
#include "dore/span/window_text_painter.h"

namespace dore {

void WindowTextPainter::push_layer(const Bounds<Pixels>& bounds) {
  // The scene is called directly here, so the bounds are scaled first: at a factor of 2, a width
  // of 10 becomes 20.
  window_.next_frame().scene.push_layer(bounds.scale(window_.scale_factor()));
}

void WindowTextPainter::pop_layer() { window_.next_frame().scene.pop_layer(); }

vara::Result<void> WindowTextPainter::paint_glyph(Point<Pixels> origin, FontId font_id, GlyphId glyph_id,
                                                  Pixels font_size, Hsla color) {
  // A failure goes back to the caller as the returned result.
  return window_.paint_glyph(origin, font_id.value, glyph_id.value, font_size, color);
}

vara::Result<void> WindowTextPainter::paint_emoji(Point<Pixels> origin, FontId font_id, GlyphId glyph_id,
                                                  Pixels font_size) {
  return window_.paint_emoji(origin, font_id.value, glyph_id.value, font_size);
}

void WindowTextPainter::paint_quad(const Bounds<Pixels>& bounds, Hsla color) {
  window_.paint_quad(paint_quad_at(bounds, color));
}

void WindowTextPainter::paint_underline(Point<Pixels> origin, Pixels width, Pixels thickness, Hsla color, bool wavy) {
  window_.paint_underline(origin, width, thickness, color, wavy);
}

}  // namespace dore
