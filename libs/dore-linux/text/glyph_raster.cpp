// Glyph bitmaps for the atlas: grayscale or subpixel coverage from FreeType's outlines, and
// colour glyphs from the font's colour layers or bitmap strikes, scaled to the requested size.
#include <ft2build.h>
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>

#include "dore-linux/text/linux_text_system.h"

namespace dore_linux {

namespace {

// Where a glyph's bitmap lies relative to its origin, y down, in device pixels.
struct PixelBox {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

struct Prepared {
  FT_Int32 load_flags = 0;
  FT_Render_Mode render_mode = FT_RENDER_MODE_NORMAL;
  // Bitmap strikes come at a fixed size: device pixels per strike pixel.
  float strike_scale = 1;
  // The outline was thickened after loading, so FreeType's box of it is too small.
  bool emboldened = false;
};

// Sizes the face for the key (or picks its nearest bitmap strike) and sets the subpixel shift,
// with the slant of a synthesised oblique.
vara::Result<Prepared> prepare(FT_Face face, const dore::GlyphRasterKey& key, bool colour, bool oblique) {
  const float pixels = key.font_size * key.scale_factor;
  if (!(pixels > 0) || !std::isfinite(pixels)) return vara::fail("glyph size {} is not drawable", pixels);
  Prepared prepared;
  if (FT_IS_SCALABLE(face)) {
    if (FT_Error error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72)) {
      return vara::fail("Sizing font face: FreeType error {}", error);
    }
  } else if (face->num_fixed_sizes > 0) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      FT_Pos best_ppem = face->available_sizes[best].y_ppem;
      FT_Pos ppem = face->available_sizes[i].y_ppem;
      bool best_fits = best_ppem >= pixels * 64;
      bool fits = ppem >= pixels * 64;
      if ((fits && (!best_fits || ppem < best_ppem)) || (!fits && !best_fits && ppem > best_ppem)) best = i;
    }
    if (FT_Error error = FT_Select_Size(face, best))
      return vara::fail("Selecting a bitmap strike: FreeType error {}", error);
    prepared.strike_scale = pixels * 64 / static_cast<float>(face->available_sizes[best].y_ppem);
  } else {
    return vara::fail("font face has neither outlines nor bitmaps");
  }
  // Quarter pixels across; whole pixels down (FreeType's y grows upward).
  FT_Vector delta{key.subpixel_variant_x * 16, -static_cast<FT_Pos>(key.subpixel_variant_y) * 64};
  FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(Synthesis::kObliqueShear * 0x10000)), 0, 0x10000};
  FT_Set_Transform(face, oblique && !colour ? &shear : nullptr, &delta);
  if (colour) {
    prepared.load_flags = FT_LOAD_COLOR | FT_LOAD_TARGET_LIGHT;
  } else if (key.subpixel_rendering) {
    prepared.load_flags = FT_LOAD_TARGET_LCD;
    prepared.render_mode = FT_RENDER_MODE_LCD;
  } else {
    prepared.load_flags = FT_LOAD_TARGET_LIGHT;
  }
  return prepared;
}

// Thickens the loaded outline by what emboldening adds: its left and bottom edges stay, the
// right and top ones move out.
void embolden(FT_Face face) {
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  const FT_Pos em = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale);
  const auto strength = static_cast<FT_Pos>(std::lround(static_cast<float>(em) * Synthesis::kEmboldenPerEm));
  FT_Outline_EmboldenXY(&slot->outline, strength, strength);
}

// Loads the key's glyph into the face's slot, sized and shifted for it, unless the slot holds it
// already (measured just before).
vara::Result<Prepared> load(const FontFace& font, const dore::GlyphRasterKey& key, bool colour,
                            const Synthesis& synthesis) {
  std::optional<FontFace::SlotContent>& held = font.slot_content();
  if (held && held->colour == colour && held->key == key) {
    Prepared prepared;
    prepared.render_mode = held->render_mode;
    prepared.strike_scale = held->strike_scale;
    prepared.emboldened = held->emboldened;
    return prepared;
  }
  held.reset();
  FT_Face face = font.ft_face();
  Prepared prepared = TRY(prepare(face, key, colour, synthesis.oblique));
  if (FT_Error error = FT_Load_Glyph(face, key.glyph_id, prepared.load_flags)) {
    return vara::fail("Loading glyph {}: FreeType error {}", key.glyph_id, error);
  }
  if (synthesis.bold && !colour) {
    embolden(face);
    prepared.emboldened = face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }
  held = FontFace::SlotContent{key, colour, prepared.render_mode, prepared.strike_scale, prepared.emboldened};
  return prepared;
}

// The box of an emboldened outline: its control box in whole pixels, with a pixel to spare on
// every side for the filter of subpixel rendering (the raster is copied by its own offsets).
PixelBox emboldened_box(FT_GlyphSlot slot) {
  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  const auto left = static_cast<std::int32_t>(std::floor(box.xMin / 64.0)) - 1;
  const auto right = static_cast<std::int32_t>(std::ceil(box.xMax / 64.0)) + 1;
  const auto bottom = static_cast<std::int32_t>(std::floor(box.yMin / 64.0)) - 1;
  const auto top = static_cast<std::int32_t>(std::ceil(box.yMax / 64.0)) + 1;
  if (right - left <= 2 || top - bottom <= 2) return {};
  return {left, -top, right - left, top - bottom};
}

// The box of the loaded glyph (FreeType sets it on load, before rendering).
PixelBox loaded_box(FT_GlyphSlot slot, const Prepared& prepared) {
  if (prepared.emboldened) return emboldened_box(slot);
  const FT_Bitmap& bitmap = slot->bitmap;
  std::int32_t width = static_cast<std::int32_t>(bitmap.width);
  if (prepared.render_mode == FT_RENDER_MODE_LCD && slot->format != FT_GLYPH_FORMAT_BITMAP) width /= 3;
  PixelBox box{slot->bitmap_left, -slot->bitmap_top, width, static_cast<std::int32_t>(bitmap.rows)};
  if (prepared.strike_scale != 1 && slot->format == FT_GLYPH_FORMAT_BITMAP) {
    const float s = prepared.strike_scale;
    auto x0 = static_cast<std::int32_t>(std::floor(box.x * s));
    auto y0 = static_cast<std::int32_t>(std::floor(box.y * s));
    auto x1 = static_cast<std::int32_t>(std::ceil((box.x + box.width) * s));
    auto y1 = static_cast<std::int32_t>(std::ceil((box.y + box.height) * s));
    box = {x0, y0, x1 - x0, y1 - y0};
  }
  if (box.width <= 0 || box.height <= 0) return {};
  return box;
}

// One coverage byte (or a B, G, R, A pixel) of a rendered bitmap.
std::uint8_t coverage_at(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
  const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    case FT_PIXEL_MODE_BGRA: return row[x * 4 + 3];
    default: return row[x];
  }
}

// Straight alpha from FreeType's premultiplied colour.
void unpremultiply(std::vector<std::uint8_t>& bgra) {
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
    unsigned a = bgra[i + 3];
    if (a == 0) continue;
    for (int c = 0; c < 3; ++c) {
      float value = static_cast<float>(bgra[i + c]) * (255.0f / static_cast<float>(a));
      bgra[i + c] = static_cast<std::uint8_t>(std::min(value, 255.0f));
    }
  }
}

// The premultiplied BGRA bitmap, resampled by area onto the box at `scale` device pixels per
// bitmap pixel (bitmap pixel (i, j) covers [left + i, left + i + 1) x [top + j, ...) before scaling).
std::vector<std::uint8_t> resample(const FT_Bitmap& bitmap, float left, float top, float scale,
                                   const dore::Bounds<dore::PhysicalPixels>& box) {
  const std::int32_t width = box.size.width.value;
  const std::int32_t height = box.size.height.value;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
  for (std::int32_t dy = 0; dy < height; ++dy) {
    const float y0 = (box.origin.y.value + dy) / scale - top;
    const float y1 = (box.origin.y.value + dy + 1) / scale - top;
    for (std::int32_t dx = 0; dx < width; ++dx) {
      const float x0 = (box.origin.x.value + dx) / scale - left;
      const float x1 = (box.origin.x.value + dx + 1) / scale - left;
      float sum[4] = {0, 0, 0, 0};
      float area = 0;
      for (int j = std::max(0, static_cast<int>(std::floor(y0))); j < std::min<int>(bitmap.rows, std::ceil(y1)); ++j) {
        float cover_y = std::min<float>(j + 1, y1) - std::max<float>(j, y0);
        for (int i = std::max(0, static_cast<int>(std::floor(x0))); i < std::min<int>(bitmap.width, std::ceil(x1));
             ++i) {
          float cover = cover_y * (std::min<float>(i + 1, x1) - std::max<float>(i, x0));
          const unsigned char* p = bitmap.buffer + static_cast<std::ptrdiff_t>(j) * bitmap.pitch + i * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c] * cover;
        }
      }
      area = (x1 - x0) * (y1 - y0);
      std::uint8_t* o = out.data() + (static_cast<std::size_t>(dy) * width + dx) * 4;
      for (int c = 0; c < 4; ++c) o[c] = static_cast<std::uint8_t>(std::clamp(sum[c] / area + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

// Copies the rendered bitmap into a buffer of the box, `channels` bytes a pixel.
std::vector<std::uint8_t> copy_coverage(FT_GlyphSlot slot, const dore::Bounds<dore::PhysicalPixels>& box, bool lcd) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const std::int32_t width = box.size.width.value;
  const std::int32_t height = box.size.height.value;
  const std::size_t channels = lcd ? 4 : 1;
  const std::int32_t dx = slot->bitmap_left - box.origin.x.value;
  const std::int32_t dy = -slot->bitmap_top - box.origin.y.value;
  const unsigned pixels_across = lcd ? bitmap.width / 3 : bitmap.width;
  std::vector<std::uint8_t> out;
  if (!lcd && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && dx == 0 && dy == 0 &&
      pixels_across == static_cast<unsigned>(width) && bitmap.rows == static_cast<unsigned>(height)) {
    // The box is the bitmap's own, as measured: its rows as they are (in one piece when they
    // follow one another without padding).
    if (bitmap.pitch == width) {
      out.assign(bitmap.buffer, bitmap.buffer + static_cast<std::size_t>(width) * height);
      return out;
    }
    out.reserve(static_cast<std::size_t>(width) * height);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      out.insert(out.end(), row, row + pixels_across);
    }
    return out;
  }
  out.resize(static_cast<std::size_t>(width) * height * channels);
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    std::int32_t ty = static_cast<std::int32_t>(y) + dy;
    if (ty < 0 || ty >= height) continue;
    for (unsigned x = 0; x < pixels_across; ++x) {
      std::int32_t tx = static_cast<std::int32_t>(x) + dx;
      if (tx < 0 || tx >= width) continue;
      std::uint8_t* o = out.data() + (static_cast<std::size_t>(ty) * width + tx) * channels;
      if (lcd) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        o[0] = row[x * 3];
        o[1] = row[x * 3 + 1];
        o[2] = row[x * 3 + 2];
      } else {
        o[0] = coverage_at(bitmap, x, y);
      }
    }
  }
  return out;
}

// Loads the glyph for the key and renders an outline into the face's slot.
vara::Result<Prepared> render(const FontFace& font, const dore::GlyphRasterKey& key, bool colour,
                              const Synthesis& synthesis) {
  Prepared prepared = TRY(load(font, key, colour, synthesis));
  FT_GlyphSlot slot = font.ft_face()->glyph;
  // Rendered, the slot holds a bitmap in place of the outline.
  font.slot_content().reset();
  if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
    if (FT_Error error = FT_Render_Glyph(slot, colour ? FT_RENDER_MODE_NORMAL : prepared.render_mode)) {
      return vara::fail("Rendering glyph {}: FreeType error {}", key.glyph_id, error);
    }
    prepared.strike_scale = 1;
  }
  return prepared;
}

vara::Result<std::vector<std::uint8_t>> rasterize_colour(const FontFace& font, const dore::GlyphRasterKey& key,
                                                         const dore::Bounds<dore::PhysicalPixels>& box) {
  Prepared prepared = TRY(render(font, key, true, Synthesis{}));
  FT_GlyphSlot slot = font.ft_face()->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return vara::fail("glyph {} has no colour image", key.glyph_id);
  std::vector<std::uint8_t> pixels = resample(slot->bitmap, static_cast<float>(slot->bitmap_left),
                                              static_cast<float>(-slot->bitmap_top), prepared.strike_scale, box);
  unpremultiply(pixels);
  return pixels;
}

vara::Result<std::vector<std::uint8_t>> rasterize_coverage(const FontFace& font, const dore::GlyphRasterKey& key,
                                                           const dore::Bounds<dore::PhysicalPixels>& box,
                                                           const Synthesis& synthesis) {
  Prepared prepared = TRY(render(font, key, false, synthesis));
  FT_GlyphSlot slot = font.ft_face()->glyph;
  bool lcd = prepared.render_mode == FT_RENDER_MODE_LCD && slot->bitmap.pixel_mode == FT_PIXEL_MODE_LCD;
  return copy_coverage(slot, box, lcd);
}

}  // namespace

vara::Result<dore::Bounds<dore::PhysicalPixels>> LinuxTextSystem::glyph_raster_bounds(const dore::GlyphRasterKey& key) {
  auto [face, synthesis] = face_and_synthesis(dore::FontId{key.font_id});
  std::lock_guard raster(face->raster_lock());
  Prepared prepared = TRY(load(*face, key, key.is_emoji, synthesis));
  PixelBox box = loaded_box(face->ft_face()->glyph, prepared);
  return dore::Bounds<dore::PhysicalPixels>{{{box.x}, {box.y}}, {{box.width}, {box.height}}};
}

vara::Result<dore::GlyphRaster> LinuxTextSystem::rasterize_glyph(
    const dore::GlyphRasterKey& key, const dore::Bounds<dore::PhysicalPixels>& raster_bounds) {
  if (raster_bounds.size.width.value <= 0 || raster_bounds.size.height.value <= 0) {
    return vara::fail("glyph bounds are empty");
  }
  auto [face, synthesis] = face_and_synthesis(dore::FontId{key.font_id});
  std::lock_guard raster(face->raster_lock());
  dore::GlyphRaster result;
  result.size = {raster_bounds.size.width.value, raster_bounds.size.height.value};
  if (key.is_emoji) {
    if (auto colour = rasterize_colour(*face, key, raster_bounds)) {
      result.bytes = std::move(*colour);
      return result;
    }
    // No colour image: black coverage in four-byte pixels.
    dore::GlyphRasterKey plain = key;
    plain.subpixel_rendering = false;
    // Measured as a colour glyph, so drawn without synthesis.
    auto coverage = TRY(rasterize_coverage(*face, plain, raster_bounds, Synthesis{}));
    result.bytes.assign(coverage.size() * 4, 0);
    for (std::size_t i = 0; i < coverage.size(); ++i) result.bytes[i * 4 + 3] = coverage[i];
    return result;
  }
  result.bytes = TRY(rasterize_coverage(*face, key, raster_bounds, synthesis));
  return result;
}

}  // namespace dore_linux
