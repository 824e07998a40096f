// GlyphRasterSource: what glyph painting asks of the text system. The window's glyph paint
// operations look up a glyph's raster bounds (the text system caches them by key), ask which
// rendering mode a font uses when the window sets none, and rasterise a glyph into the atlas on
// the first use of its key. The application's text system implements it; tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dore/atlas/platform_atlas.h"
#include "dore/geometry/geometry.h"
#include "dore/scene/paint.h"
#include "vara/error/error.h"

namespace dore {

enum class TextRenderingMode : std::uint8_t { Grayscale, Subpixel };

// A rasterised glyph: one alpha byte per pixel, four (B, G, R, A) for colour and subpixel glyphs.
struct GlyphRaster {
  Size<std::int32_t> size{};
  std::vector<std::uint8_t> bytes;
};

class GlyphRasterSource {
 public:
  virtual ~GlyphRasterSource() = default;

  // In whole device pixels, relative to the glyph's device origin.
  virtual vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey& key) = 0;
  // The mode the platform picks for glyphs of this font at this size.
  virtual TextRenderingMode rendering_mode(std::uint64_t font_id, float font_size) = 0;
  // The glyph's pixels for its atlas tile.
  virtual vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey& key,
                                                    const Bounds<PhysicalPixels>& raster_bounds) = 0;
};

}  // namespace dore
