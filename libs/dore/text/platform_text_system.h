// PlatformTextSystem: what the framework's text code asks of the operating system's text stack:
// fonts by descriptor, face metrics and glyph queries, and the shaping of one line of font runs.
// The desktop implementation sits in the platform library; tests use a fake with fixed advances.
//
// Implementations may be called from any thread. `layout_line` never fails: a text it cannot
// shape gives an empty line. Every `FontId` passed in is one that `font_id` or `layout_line`
// returned.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/text/font.h"
#include "dore/text/line.h"
#include "dore/text/line_run.h"
#include "vara/error/error.h"

namespace dore {

class PlatformTextSystem {
 public:
  virtual ~PlatformTextSystem() = default;

  // Adds font files (their bytes; the implementation copies what it keeps) to the fonts that
  // `font_id` searches first.
  virtual vara::Result<void> add_fonts(std::span<const std::span<const std::uint8_t>> fonts) = 0;
  virtual std::vector<std::string> all_font_names() = 0;
  // The face matching the descriptor, or an error naming it.
  virtual vara::Result<FontId> font_id(const Font& font) = 0;
  virtual FontMetrics font_metrics(FontId font_id) = 0;
  // In design units.
  virtual vara::Result<Bounds<float>> typographic_bounds(FontId font_id, GlyphId glyph_id) = 0;
  virtual vara::Result<Size<float>> advance(FontId font_id, GlyphId glyph_id) = 0;
  // Glyph 0 for a character the face does not map; none when the query itself failed.
  virtual std::optional<GlyphId> glyph_for_char(FontId font_id, char32_t c) = 0;
  // Shapes `text` (no line feeds) with runs covering it. Every glyph run of the result carries
  // the first run's font size and line height and the line's ascent and descent.
  virtual Line layout_line(std::string_view text, std::span<const LineLayoutRun> runs) = 0;
};

}  // namespace dore
