/*
 * Derives a tile's texture kind and pixel width from its key, and hashes keys for lookup. The kind
 * depends on which alternative the key holds and, for glyphs, on two flags. The hash mixes the
 * fields of that same alternative.
 */
#include "dore/atlas/platform_atlas.h"

namespace dore {

AtlasTextureKind atlas_texture_kind(const AtlasKey& key) {
  if (const auto* glyph = std::get_if<GlyphRasterKey>(&key)) {
    // Tested first, so a glyph with both flags set is Polychrome, not Subpixel.
    if (glyph->is_emoji) return AtlasTextureKind::Polychrome;
    if (glyph->subpixel_rendering) return AtlasTextureKind::Subpixel;
    return AtlasTextureKind::Monochrome;
  }
  if (std::holds_alternative<SvgTileKey>(key)) return AtlasTextureKind::Monochrome;
  return AtlasTextureKind::Polychrome;
}

std::size_t atlas_bytes_per_pixel(AtlasTextureKind kind) { return kind == AtlasTextureKind::Monochrome ? 1 : 4; }

std::size_t AtlasKeyHash::operator()(const AtlasKey& key) const noexcept {
  // Starting from the alternative's index gives image and SVG keys different seeds, so that
  // similar field values tend to hash apart.
  std::size_t h = key.index() * 0x9e3779b97f4a7c15ull;
  auto mix = [&h](std::size_t value) { h ^= value + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  if (const auto* glyph = std::get_if<GlyphRasterKey>(&key)) {
    mix(std::hash<GlyphRasterKey>{}(*glyph));
  } else if (const auto* svg = std::get_if<SvgTileKey>(&key)) {
    mix(std::hash<SharedString>{}(svg->path));
    mix(static_cast<std::uint32_t>(svg->size.width));
    mix(static_cast<std::uint32_t>(svg->size.height));
  } else {
    const auto& image = std::get<ImageTileKey>(key);
    mix(image.image_id);
    mix(image.frame_index);
  }
  return h;
}

}  // namespace dore
