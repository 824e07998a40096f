// Glyphs from the real text system and images, drawn as sprites from the renderer's atlas.
#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/text/text_test_support.h"
#include "dore/path/path_builder.h"

namespace dore_linux::test {
namespace {

constexpr Color8 kWhite{255, 255, 255, 255};

struct PlacedGlyph {
  dore::DeviceBounds bounds;
  dore::AtlasTile tile;
  // The rasteriser's own bytes, kept so that tests can predict the drawn pixels: one byte per
  // pixel for monochrome glyphs, four for subpixel ones.
  std::vector<std::uint8_t> coverage;
};

// What the window does to paint a glyph: raster bounds, a tile built on first use, a sprite
// placed at the glyph's device origin.
PlacedGlyph place_glyph(OffscreenRenderer& renderer, LinuxTextSystem& text, dore::GlyphRasterKey key,
                        dore::Point<dore::Pixels> origin) {
  dore::GlyphPlacement placement = dore::glyph_placement(origin, key.scale_factor);
  // The fractional position is part of the key, so it has to be set before the raster bounds are
  // requested and the tile is looked up.
  key.subpixel_variant_x = placement.subpixel_variant;
  auto raster_bounds = text.glyph_raster_bounds(key);
  EXPECT_TRUE(raster_bounds);
  std::vector<std::uint8_t> pixels;
  // Runs only when the atlas has no tile for the key. The bytes are moved into a vector outside
  // the lambda because they are needed after it returns, as the coverage handed back to the test.
  // With a tile already present, coverage would be empty, so each test places its glyph in a new
  // renderer.
  auto build = [&]() -> dore::AtlasBuildResult {
    dore::GlyphRaster glyph = TRY(text.rasterize_glyph(key, *raster_bounds));
    pixels = std::move(glyph.bytes);
    return dore::AtlasUpload{glyph.size, pixels};
  };
  auto tile = renderer.sprite_atlas()->get_or_insert_with(key, build);
  // The two checks are separate: the lookup must not have failed, and it must have yielded a tile.
  EXPECT_TRUE(tile && *tile);
  return {dore::glyph_sprite_bounds(placement, *raster_bounds), **tile, pixels};
}

TEST(RendererSprites, AMonochromeGlyphKeepsFullAndEmptyCoverage) {
  auto text = plex_text_system();
  dore::FontId plex = font_id_of(*text, font_named("IBM Plex Sans", 700));
  auto renderer = offscreen_renderer(48, 48);
  PlacedGlyph glyph = place_glyph(*renderer, *text, glyph_key(*text, plex, U'H', 32), {dore::px(8), dore::px(40)});
  dore::Scene scene;
  dore::PaintContext context = window_context(48, 48);
  scene.insert_primitive(
      dore::MonochromeSprite{0, 0, glyph.bounds, context.device_mask(), hsla(0, 0, 0), glyph.tile, {}});
  auto image = draw_and_read(*renderer, std::move(scene));

  // Outside the glyph's box the paper must stay exactly white, so ink straying past the sprite's
  // edges is caught.
  ExpectedImage expected(48, 48, kWhite, 0);
  // The glyph sits on whole device pixels, its fraction having gone into the subpixel variant, so
  // coverage can be compared with the image one pixel to one.
  const int left = static_cast<int>(glyph.bounds.origin.x.value);
  const int top = static_cast<int>(glyph.bounds.origin.y.value);
  const int width = static_cast<int>(glyph.bounds.size.width.value);
  int full = 0;
  for (int y = 0; y < static_cast<int>(glyph.bounds.size.height.value); ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t coverage = glyph.coverage[static_cast<std::size_t>(y) * width + x];
      if (coverage == 255) ++full;
      // Partial coverage lands anywhere between ink and paper.
      expected.set(left + x, top + y, coverage == 255 ? Color8{0, 0, 0, 255} : kWhite,
                   coverage == 255 || coverage == 0 ? 1 : 255);
    }
  }
  // Partly covered pixels accept any value, so without enough solid ones the comparison would
  // prove little.
  EXPECT_GT(full, 50);
  EXPECT_TRUE(images_match(image, expected, "monochrome_glyph"));
}

TEST(RendererSprites, ASubpixelGlyphBlendsEachChannelByItsOwnCoverage) {
  auto text = plex_text_system();
  dore::FontId plex = font_id_of(*text, font_named("IBM Plex Sans"));
  auto renderer = offscreen_renderer(40, 40);
  dore::GlyphRasterKey key = glyph_key(*text, plex, U'o', 30);
  // This flag changes the raster to four bytes per pixel and sends the tile to the subpixel atlas
  // texture, as the check on the tile's kind confirms.
  key.subpixel_rendering = true;
  PlacedGlyph glyph = place_glyph(*renderer, *text, key, {dore::px(6), dore::px(32)});
  EXPECT_EQ(glyph.tile.texture_id.kind, static_cast<std::uint32_t>(dore::AtlasTextureKind::Subpixel));
  dore::Scene scene;
  scene.insert_primitive(
      dore::SubpixelSprite{0, 0, glyph.bounds, window_context(40, 40).device_mask(), hsla(0, 0, 0), glyph.tile, {}});
  auto image = draw_and_read(*renderer, std::move(scene));
  const int left = static_cast<int>(glyph.bounds.origin.x.value);
  const int top = static_cast<int>(glyph.bounds.origin.y.value);
  const int width = static_cast<int>(glyph.bounds.size.width.value);
  int fringes = 0;
  for (int y = 0; y < static_cast<int>(glyph.bounds.size.height.value); ++y) {
    for (int x = 0; x < width; ++x) {
      // Four bytes per pixel, row by row; the first three are the coverage of red, green and blue,
      // and the fourth is not examined.
      const std::uint8_t* c = &glyph.coverage[(static_cast<std::size_t>(y) * width + x) * 4];
      Color8 p = pixel_at(image, left + x, top + y);
      for (int channel = 0; channel < 3; ++channel) {
        std::uint8_t value = channel == 0 ? p.r : channel == 1 ? p.g : p.b;
        // Black ink on white turns full coverage of a channel into 0 and none into 255. Values
        // between depend on the blending and are not checked.
        if (c[channel] == 255) {
          EXPECT_LE(value, 1);
        } else if (c[channel] == 0) {
          EXPECT_GE(value, 254);
        }
      }
      // A single coverage for the whole pixel would leave black text on white with equal red and
      // blue everywhere, so a clear difference shows that the channels were blended separately.
      if (std::abs(p.r - p.b) > 40) ++fringes;
    }
  }
  EXPECT_GT(fringes, 0);
}

TEST(RendererSprites, APathAfterSubpixelTextKeepsItsAlphaFrameAfterFrame) {
  auto text = plex_text_system();
  dore::FontId plex = font_id_of(*text, font_named("IBM Plex Sans"));
  auto renderer = offscreen_renderer(40, 40);
  dore::GlyphRasterKey key = glyph_key(*text, plex, U'o', 20);
  key.subpixel_rendering = true;
  PlacedGlyph glyph = place_glyph(*renderer, *text, key, {dore::px(2), dore::px(20)});
  dore::PathBuilder disc;
  // The outline is a rectangle from (8, 28) to (36, 38). It starts 8 px below the glyph's baseline
  // at y = 20, so the pixel sampled at (20, 33) shows the path over bare white.
  disc.move_to({dore::px(8), dore::px(28)});
  disc.line_to({dore::px(36), dore::px(28)});
  disc.line_to({dore::px(36), dore::px(38)});
  disc.line_to({dore::px(8), dore::px(38)});
  disc.close();
  auto path = disc.build();
  ASSERT_TRUE(path) << path.error().chain();
  // The same frame four times over: half black over white stays half grey every time.
  for (int frame = 0; frame < 4; ++frame) {
    // The renderer and the tile are shared by all four frames, so blend state left behind by one
    // frame would show in a later one. Only the scene is rebuilt, since drawing consumes it.
    dore::Scene scene;
    scene.insert_primitive(
        dore::SubpixelSprite{0, 0, glyph.bounds, window_context(40, 40).device_mask(), hsla(0, 0, 0), glyph.tile, {}});
    scene.insert_primitive(
        dore::path_primitive(*path, dore::QuadBackground::solid(hsla(0, 0, 0, 0.5f)), window_context(40, 40)));
    auto image = draw_and_read(*renderer, std::move(scene));
    EXPECT_NEAR(pixel_at(image, 20, 33).r, 128, 3) << "frame " << frame;
  }
}

TEST(RendererSprites, AnEmojiIsDrawnInItsOwnColours) {
  auto text = plex_text_system();
  dore::FontId plex = font_id_of(*text, font_named("IBM Plex Sans"));
  auto run = glyph_runs(layout(*text, "\U0001F600", plex, 28))[0];
  dore::GlyphRasterKey key;
  // The font comes from the shaped run and not from plex, because the text system may take the
  // emoji from a fallback font. The glyph id is only meaningful together with that font.
  key.font_id = run.font_id.value;
  key.glyph_id = run.glyphs[0].id.value;
  key.font_size = 28;
  key.scale_factor = 1;
  key.is_emoji = true;
  auto renderer = offscreen_renderer(48, 48);
  PlacedGlyph glyph = place_glyph(*renderer, *text, key, {dore::px(8), dore::px(36)});
  dore::PolychromeSprite sprite;
  sprite.bounds = glyph.bounds;
  sprite.content_mask = window_context(48, 48).device_mask();
  sprite.tile = glyph.tile;
  dore::Scene scene;
  scene.insert_primitive(sprite);
  auto image = draw_and_read(*renderer, std::move(scene));
  int yellow = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      Color8 p = pixel_at(image, x, y);
      // Strong red and green with little blue. An emoji drawn as a black mask, or with red and
      // blue swapped, would have next to no such pixels.
      if (p.r > 220 && p.g > 150 && p.b < 90) ++yellow;
    }
  }
  EXPECT_GT(yellow, 100);
}

// A sprite of a solid image of the colour, drawn over the whole window.
RgbaImage draw_image(std::array<std::uint8_t, 4> bgra, int size, std::function<void(dore::PolychromeSprite&)> style) {
  // A new renderer on each call starts with an empty atlas, which lets every call use the same
  // image key. With a shared one, a later call would get the earlier tile back whatever colour it
  // passed.
  auto renderer = offscreen_renderer(size, size);
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), bgra.begin(), bgra.end());
  auto build = [&]() -> dore::AtlasBuildResult { return dore::AtlasUpload{{size, size}, pixels}; };
  auto tile = renderer->sprite_atlas()->get_or_insert_with(dore::ImageTileKey{42, 0}, build);
  EXPECT_TRUE(tile && *tile);
  dore::PolychromeSprite sprite;
  sprite.bounds = rect(0, 0, static_cast<float>(size), static_cast<float>(size)).scale(1);
  sprite.content_mask = window_context(size, size).device_mask();
  sprite.tile = **tile;
  // Runs after the defaults are filled in and before the sprite enters the scene, so the caller
  // can override any field.
  style(sprite);
  dore::Scene scene;
  scene.insert_primitive(sprite);
  return draw_and_read(*renderer, std::move(scene));
}

TEST(RendererSprites, AnImageSpriteTakesGrayscaleOpacityAndRoundedCorners) {
  const std::array<std::uint8_t, 4> red{0, 0, 255, 255};  // B, G, R, A
  auto plain = draw_image(red, 16, [](auto&) {});
  EXPECT_TRUE(images_match(plain, ExpectedImage(16, 16, {255, 0, 0, 255}, 1), "image_sprite"));

  auto gray = draw_image(red, 16, [](auto& sprite) { sprite.grayscale = 1; });
  // Red's share of luminance is 0.2126, and 0.2126 * 255 = 54.
  EXPECT_TRUE(images_match(gray, ExpectedImage(16, 16, {54, 54, 54, 255}, 1), "grayscale_sprite"));

  auto faded = draw_image(red, 16, [](auto& sprite) { sprite.opacity = 0.5f; });
  // Half of the white window shows through: green and blue become 0.5 * 0 + 0.5 * 255 = 128, while
  // red is 255 either way.
  EXPECT_TRUE(images_match(faded, ExpectedImage(16, 16, {255, 128, 128, 255}, 2), "faded_sprite"));

  auto round = draw_image(
      red, 16, [](auto& sprite) { sprite.corner_radii = dore::Corners<dore::DeviceUnits>::all(dore::DeviceUnits{8}); });
  // Radius 8 turns the 16 px image into a circle. The centre of the corner pixel is 10.6 px from
  // the middle, well outside it.
  EXPECT_EQ(pixel_at(round, 0, 0), kWhite);
  EXPECT_EQ(pixel_at(round, 15, 15), kWhite);
  EXPECT_EQ(pixel_at(round, 8, 8), (Color8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace dore_linux::test
