/*
 * Flattens a frame into plain lists for tests: it walks the leaves from the page origin, keeps
 * text runs and straight lines, and drops other items. The lists keep the order in which
 * for_each_leaf visits the leaves, so find_glyph, which searches the glyph list, returns the
 * earliest match.
 */
#include "xtypst/test_support/placed_items.h"

#include <gtest/gtest.h>

namespace xtypst::test {

std::vector<PlacedGlyph> placed_glyphs(const Frame& frame) {
  std::vector<PlacedGlyph> glyphs;
  for_each_leaf(frame, 0, 0, [&](float x, float y, const FrameItem& item) {
    const auto* text = std::get_if<TextItem>(&item.content);
    if (!text) return;
    float pen_x = x, pen_y = y;
    for (const Glyph& glyph : text->glyphs) {
      // Offsets shift this glyph alone and advances move the pen. Both are fractions of the size:
      // at size 10 an x_advance of 0.5 moves the pen 5 pixels.
      glyphs.push_back({text->face, glyph.id, pen_x + glyph.x_offset * text->size, pen_y - glyph.y_offset * text->size,
                        text->size, text->fill});
      pen_x += glyph.x_advance * text->size;
      pen_y += glyph.y_advance * text->size;
    }
  });
  return glyphs;
}

std::vector<PlacedLine> placed_lines(const Frame& frame) {
  std::vector<PlacedLine> lines;
  for_each_leaf(frame, 0, 0, [&](float x, float y, const FrameItem& item) {
    const auto* shape = std::get_if<ShapeItem>(&item.content);
    if (!shape) return;
    const auto* line = std::get_if<LineGeometry>(&shape->geometry);
    if (!line) return;
    // A line without a stroke is still listed, with thickness 0.
    lines.push_back({x, y, line->dx, line->dy, shape->stroke ? shape->stroke->thickness : 0});
  });
  return lines;
}

PlacedGlyph find_glyph(const Frame& frame, std::uint32_t id) {
  for (const PlacedGlyph& glyph : placed_glyphs(frame)) {
    if (glyph.id == id) return glyph;
  }
  ADD_FAILURE() << "no glyph " << id << " on the page";
  return {};
}

}  // namespace xtypst::test
