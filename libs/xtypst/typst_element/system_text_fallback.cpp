/*
 * Resolves the element's font once, then has the platform lay out each string as a single run and
 * copies the resulting glyph runs into a FallbackText.
 */
#include "xtypst/typst_element/system_text_fallback.h"

#include <algorithm>

namespace xtypst {

// text_system_ must stay declared before font_: the parameter has been moved from by the time the
// font is resolved through the member.
SystemTextFallback::SystemTextFallback(std::shared_ptr<dore::TextSystem> text_system, const dore::Font& font)
    : text_system_(std::move(text_system)), font_(text_system_->resolve_font_id(font)) {}

FallbackText SystemTextFallback::shape(std::string_view utf8, float size) const {
  dore::LineLayoutRun run{utf8.size(), font_, dore::px(size), dore::px(size)};
  dore::Line line = text_system_->platform()->layout_line(utf8, std::span(&run, 1));
  FallbackText text;
  for (const dore::LineItem& item : line.items) {
    const auto* glyphs = std::get_if<dore::GlyphRun>(&item);
    if (!glyphs) continue;
    // One string can come back as several glyph runs, so the tallest ascent and deepest descent
    // count.
    text.ascent = std::max(text.ascent, glyphs->ascent.value);
    text.descent = std::max(text.descent, glyphs->descent.value);
    for (const dore::Glyph& glyph : glyphs->glyphs) {
      // Each glyph carries its own run's font id, because a glyph id means nothing without its
      // font.
      text.glyphs.push_back(FallbackGlyph{glyphs->font_id.value, glyph.id.value, glyph.is_emoji, glyph.advance.value,
                                          glyph.offset_x.value, -glyph.position.y.value});
    }
  }
  return text;
}

}  // namespace xtypst
