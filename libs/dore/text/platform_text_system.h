// PlatformTextSystem: what the framework's text code asks of the operating system's text stack:
// fonts by descriptor, face metrics and glyph queries, the shaping of one line of font runs, and
// the rasterising of single glyphs for the atlas. The desktop implementation sits in the platform
// library; tests use a fake with fixed advances.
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
#include "dore/image/asset_source.h"
#include "dore/text/font.h"
#include "dore/text/line.h"
#include "dore/text/line_run.h"
#include "dore/window/glyph_raster_source.h"
#include "vara/error/error.h"

namespace dore {

class PlatformTextSystem {
 public:
  virtual ~PlatformTextSystem() = default;

  // Adds font files to the fonts that `font_id` searches first. Each is borrowed static bytes,
  // which are used in place for the life of the process, or an owned buffer that the text system
  // keeps alive.
  virtual vara::Result<void> add_fonts(std::span<const AssetBytes> fonts) = 0;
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

  // The device-pixel box the glyph's coverage occupies relative to its device origin; all zero
  // for a glyph that draws nothing.
  virtual vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey& key) = 0;
  // The glyph's pixels for `raster_bounds` (what `glyph_raster_bounds` gave for the same key):
  // one coverage byte per pixel, or four per pixel for subpixel glyphs (red, green, blue
  // coverage, then 0) and colour glyphs (B, G, R, A, straight alpha). Fails with "glyph bounds are
  // empty" for a zero width or height.
  virtual vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey& key,
                                                    const Bounds<PhysicalPixels>& raster_bounds) = 0;
  // Whether glyphs of this font at this size are drawn with subpixel antialiasing.
  virtual TextRenderingMode rendering_mode(FontId font_id, float font_size) = 0;
};

}  // namespace dore
