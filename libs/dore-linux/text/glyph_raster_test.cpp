/*
 * Checks the text system's glyph rasters against FreeType's own bitmaps and against each other. A
 * test resolves a font id, builds a raster key, measures it with glyph_raster_bounds and hands
 * those bounds to rasterize_glyph with the same key. The bounds belong to the key as it stood when
 * measured, so a changed shift or colour field means measuring again before rastering. A plain
 * raster holds one byte a pixel; subpixel and colour rasters hold four.
 */
#include <gtest/gtest.h>

#include "dore-linux/text/text_test_support.h"

namespace dore_linux::test {
namespace {

// The mean x of the coverage, in pixels from the bitmap's left edge.
double coverage_centroid(const std::vector<std::uint8_t>& bytes, int width, int height, int channels) {
  // Only the first of a pixel's channels is read, and x + 0.5 is the pixel's centre: two pixels of
  // coverage 0 and 255 give 1.5. A bitmap without coverage gives 0 rather than a division by zero.
  double sum = 0, weighted = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double value = bytes[(static_cast<std::size_t>(y) * width + x) * channels];
      sum += value;
      weighted += value * (x + 0.5);
    }
  }
  return sum > 0 ? weighted / sum : 0;
}

TEST(GlyphRaster, BoundsAndCoverageAreFreeTypesBitmap) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey key = glyph_key(*system, id, U'g', 24);
  key.scale_factor = 2;  // 48 device pixels
  auto bounds = system->glyph_raster_bounds(key);
  ASSERT_TRUE(bounds) << bounds.error().chain();
  auto raster = system->rasterize_glyph(key, *bounds);
  ASSERT_TRUE(raster) << raster.error().chain();

  FT_Face face = system->face(id)->ft_face();
  std::lock_guard lock(system->face(id)->raster_lock());
  // The load below replaces what the face's one glyph slot holds, and the system uses the same
  // face, so its record of the slot is cleared first, under the raster lock.
  system->face(id)->slot_content().reset();
  // Sizes are in 64ths of a point, and at 72 dpi a point is a pixel: 48 * 64 = 3072 asks for 48
  // pixels. The width 0 means the same as the height.
  FT_Set_Char_Size(face, 0, 48 * 64, 72, 72);
  FT_Set_Transform(face, nullptr, nullptr);
  ASSERT_EQ(FT_Load_Glyph(face, key.glyph_id, FT_LOAD_TARGET_LIGHT), 0);
  ASSERT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT), 0);
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  EXPECT_EQ(bounds->origin.x.value, face->glyph->bitmap_left);
  EXPECT_EQ(bounds->origin.y.value, -face->glyph->bitmap_top) << "y grows down from the baseline";
  ASSERT_EQ(bounds->size.width.value, static_cast<int>(bitmap.width));
  ASSERT_EQ(bounds->size.height.value, static_cast<int>(bitmap.rows));
  ASSERT_EQ(raster->bytes.size(), static_cast<std::size_t>(bitmap.width) * bitmap.rows);
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    for (unsigned x = 0; x < bitmap.width; ++x) {
      // The raster's rows are packed, while FreeType's are pitch bytes apart and may be padded: at
      // width 5 and pitch 8, pixel (1, 2) is byte 11 here and byte 17 there.
      ASSERT_EQ(raster->bytes[y * bitmap.width + x], bitmap.buffer[y * bitmap.pitch + x]) << x << "," << y;
    }
  }
}

TEST(GlyphRaster, AGlyphMeasuredBeforeAnotherStillRastersAsItself) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey g = glyph_key(*system, id, U'g', 24);
  dore::GlyphRasterKey w = glyph_key(*system, id, U'W', 30);
  dore::GlyphRasterKey shifted = g;
  shifted.subpixel_variant_x = 3;
  // Measures and rasters with nothing in between, as the reference for the interleaved calls. It
  // uses EXPECT because the ASSERT macros return without a value, which a lambda returning bytes
  // can't do.
  auto alone = [&](const dore::GlyphRasterKey& key) {
    auto bounds = system->glyph_raster_bounds(key);
    EXPECT_TRUE(bounds);
    auto raster = system->rasterize_glyph(key, *bounds);
    EXPECT_TRUE(raster);
    return raster->bytes;
  };
  // Measured, then another measured (and rastered) in between: each still comes out as itself.
  auto g_bounds = system->glyph_raster_bounds(g);
  auto w_bounds = system->glyph_raster_bounds(w);
  auto shifted_bounds = system->glyph_raster_bounds(shifted);
  ASSERT_TRUE(g_bounds && w_bounds && shifted_bounds);
  auto shifted_raster = system->rasterize_glyph(shifted, *shifted_bounds);
  auto g_raster = system->rasterize_glyph(g, *g_bounds);
  auto w_raster = system->rasterize_glyph(w, *w_bounds);
  ASSERT_TRUE(shifted_raster && g_raster && w_raster);
  EXPECT_EQ(g_raster->bytes, alone(g));
  EXPECT_EQ(w_raster->bytes, alone(w));
  EXPECT_EQ(shifted_raster->bytes, alone(shifted));
  // Without this, a raster that ignored the variant would still satisfy the comparisons above.
  EXPECT_NE(shifted_raster->bytes, g_raster->bytes);
  // Rastered twice in a row, a glyph is loaded again for the second.
  EXPECT_EQ(system->rasterize_glyph(g, *g_bounds)->bytes, g_raster->bytes);
}

TEST(GlyphRaster, ASubpixelVariantShiftsTheCoverageByQuarterPixels) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey key = glyph_key(*system, id, U'l', 40);
  double centroids[2];
  for (std::uint8_t variant : {0, 2}) {
    key.subpixel_variant_x = variant;
    auto bounds = system->glyph_raster_bounds(key);
    ASSERT_TRUE(bounds);
    auto raster = system->rasterize_glyph(key, *bounds);
    ASSERT_TRUE(raster);
    // A shift can move the bitmap's left edge as well as the coverage inside it, so the origin is
    // added to compare both variants on one axis. Variants 0 and 2 land in slots 0 and 1.
    centroids[variant / 2] =
        bounds->origin.x.value + coverage_centroid(raster->bytes, raster->size.width, raster->size.height, 1);
  }
  EXPECT_NEAR(centroids[1] - centroids[0], 0.5, 0.1);
}

TEST(GlyphRaster, SubpixelGlyphsHaveThreeCoveragesAPixelAndAnEmptyFourth) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey key = glyph_key(*system, id, U'o', 20);
  auto gray_bounds = system->glyph_raster_bounds(key);
  key.subpixel_rendering = true;
  auto bounds = system->glyph_raster_bounds(key);
  ASSERT_TRUE(bounds && gray_bounds);
  auto raster = system->rasterize_glyph(key, *bounds);
  ASSERT_TRUE(raster) << raster.error().chain();
  ASSERT_EQ(raster->bytes.size(), static_cast<std::size_t>(bounds->size.width.value) * bounds->size.height.value * 4);
  bool fringe = false;
  for (std::size_t i = 0; i < raster->bytes.size(); i += 4) {
    EXPECT_EQ(raster->bytes[i + 3], 0);
    if (raster->bytes[i] != raster->bytes[i + 2]) fringe = true;
  }
  EXPECT_TRUE(fringe) << "red and blue coverage differ at the edges";
  // Counted in subpixels, the width would be about three times the gray one; the slack of 2 leaves
  // room for filtering that spreads coverage sideways.
  EXPECT_NEAR(bounds->size.width.value, gray_bounds->size.width.value, 2) << "widths are pixels, not subpixels";
}

TEST(GlyphRaster, EmojiComeInStraightAlphaColourAtTheRequestedSize) {
  auto system = plex_text_system();
  dore::FontId plex = font_id_of(*system, font_named("IBM Plex Sans"));
  auto runs = glyph_runs(layout(*system, "\U0001F600", plex, 20));
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].glyphs[0].is_emoji);
  dore::GlyphRasterKey key;
  // The font comes from the run, not from plex: a fallback face may draw the emoji, and a glyph id
  // means something only in its own face.
  key.font_id = runs[0].font_id.value;
  key.glyph_id = runs[0].glyphs[0].id.value;
  key.font_size = 20;
  key.scale_factor = 1;
  key.is_emoji = true;
  auto bounds = system->glyph_raster_bounds(key);
  ASSERT_TRUE(bounds) << bounds.error().chain();
  EXPECT_NEAR(bounds->size.width.value, 24, 5) << "the strike is scaled to about the font size";
  auto raster = system->rasterize_glyph(key, *bounds);
  ASSERT_TRUE(raster) << raster.error().chain();
  ASSERT_EQ(raster->bytes.size(), static_cast<std::size_t>(bounds->size.width.value) * bounds->size.height.value * 4);
  // Bytes run blue, green, red, alpha, so yellow is high in bytes 1 and 2 and low in byte 0.
  int opaque_coloured = 0;
  for (std::size_t i = 0; i < raster->bytes.size(); i += 4) {
    const std::uint8_t* p = &raster->bytes[i];
    // Straight alpha: a yellow face is yellow whatever its coverage.
    if (p[3] > 200 && p[2] > 200 && p[1] > 120 && p[0] < 100) ++opaque_coloured;
  }
  EXPECT_GT(opaque_coloured, 20);
}

TEST(GlyphRaster, AColourRequestForAPlainGlyphGivesBlackCoverage) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey key = glyph_key(*system, id, U'M', 18);
  auto plain = system->rasterize_glyph(key, *system->glyph_raster_bounds(key));
  key.is_emoji = true;
  auto bounds = system->glyph_raster_bounds(key);
  ASSERT_TRUE(bounds && plain);
  auto raster = system->rasterize_glyph(key, *bounds);
  ASSERT_TRUE(raster);
  ASSERT_EQ(raster->bytes.size(), plain->bytes.size() * 4);
  for (std::size_t i = 0; i < plain->bytes.size(); ++i) {
    EXPECT_EQ(raster->bytes[i * 4], 0);
    EXPECT_EQ(raster->bytes[i * 4 + 3], plain->bytes[i]);
  }
}

TEST(GlyphRaster, EmptyBoundsFailAndASpaceHasNone) {
  auto system = plex_text_system();
  dore::FontId id = font_id_of(*system, font_named("IBM Plex Sans"));
  dore::GlyphRasterKey key = glyph_key(*system, id, U' ', 16);
  auto bounds = system->glyph_raster_bounds(key);
  // Measuring a glyph without ink succeeds with an empty box, and only rastering it fails, so a
  // caller has to look at the size before it asks for pixels.
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->size.width.value, 0);
  auto raster = system->rasterize_glyph(key, *bounds);
  ASSERT_FALSE(raster);
  EXPECT_EQ(raster.error().message(), "glyph bounds are empty");
}

}  // namespace
}  // namespace dore_linux::test
