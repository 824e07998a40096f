// TextSystem: the application-wide font caches over the platform text system. Fonts resolve to
// face ids once per distinct descriptor (failures are cached as well, so a missing family is
// asked of the platform once); a font that does not resolve falls back through an ordered list
// of fonts that always ends with a generic family. It is also every window's glyph raster
// source: raster bounds are asked of the platform once per glyph key (failures are not kept, so
// a later paint asks again); rasterising and rendering modes go straight to the platform.
//
// Shared by every window; the caches are behind reader-writer locks and never trimmed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "dore/text/font.h"
#include "dore/text/platform_text_system.h"
#include "dore/window/glyph_raster_source.h"
#include "vara/error/error.h"

namespace dore {

// The family every platform text system can resolve: the last fallback of every lookup.
inline constexpr std::string_view kGenericFontFamily = "sans-serif";

// Raster bounds by glyph key in one array, probed linearly from the key's hash: a paint looks up
// every glyph it draws, and the entries stay together wherever the heap around them lies.
class RasterBoundsTable {
 public:
  const Bounds<PhysicalPixels>* find(const GlyphRasterKey& key) const;
  // `key` must not be in the table yet.
  void insert(const GlyphRasterKey& key, Bounds<PhysicalPixels> bounds);

 private:
  struct Slot {
    GlyphRasterKey key;
    Bounds<PhysicalPixels> bounds;
    bool used = false;
  };
  std::size_t home(const GlyphRasterKey& key) const;
  void place(const GlyphRasterKey& key, Bounds<PhysicalPixels> bounds);

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t count_ = 0;
};

class TextSystem final : public GlyphRasterSource {
 public:
  explicit TextSystem(std::shared_ptr<PlatformTextSystem> platform);

  // Replaces the fallback fonts; the generic family is kept last.
  void set_fallback_fonts(std::vector<Font> fonts);
  const std::vector<Font>& fallback_fonts() const { return fallback_fonts_; }

  // The font's face, else the first fallback that resolves. Stops the program only when the
  // platform resolves not even the generic family.
  FontId resolve_font_id(const Font& font);
  // The platform's answer for exactly this font, through the cache.
  vara::Result<FontId> font_id(const Font& font);
  FontMetrics font_metrics(FontId font_id);

  const std::shared_ptr<PlatformTextSystem>& platform() const { return platform_; }

  // ---- GlyphRasterSource ----
  vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey& key) override;
  TextRenderingMode rendering_mode(std::uint64_t font_id, float font_size) override;
  vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey& key,
                                            const Bounds<PhysicalPixels>& raster_bounds) override;

 private:
  std::shared_ptr<PlatformTextSystem> platform_;
  std::shared_mutex font_ids_lock_;
  std::unordered_map<Font, vara::Result<FontId>> font_ids_;
  std::shared_mutex metrics_lock_;
  std::unordered_map<FontId, FontMetrics> metrics_;
  std::shared_mutex raster_bounds_lock_;
  RasterBoundsTable raster_bounds_;
  std::vector<Font> fallback_fonts_;
};

}  // namespace dore
