// Text painted into real frames of the test platform: lines shaped by the App's text system,
// painted through the window's paint operations, rasterised by the same text system into the
// window's atlas.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dore/span/window_text_painter.h"
#include "dore/test_support/probe_element.h"
#include "dore/text/line_box_painter.h"
#include "dore/text/text_shaper.h"

namespace dore {
namespace {

using test::FakeTextSystem;
using test::sized;
using test::WindowFixture;

Pixels px(float value) { return Pixels{value}; }

// Shapes `text` in the generic family (10 px, line height 20) and paints it at `origin`.
struct TextLine {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  std::shared_ptr<std::string> text;
  std::shared_ptr<Point<Pixels>> origin;
  std::shared_ptr<std::vector<std::string>> errors;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    return {window.request_layout(sized(400, 100), {}), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window& window,
             App&) {
    WindowTextContext& context = window.text_context();
    Font font;
    font.family = SharedString::from_static(kGenericFontFamily);
    LineRun run;
    run.len = text->size();
    run.font_id = context.text_system->resolve_font_id(font);
    run.font_size = px(10);
    run.line_height = px(20);
    run.color = Hsla::black();
    std::vector<LineRun> runs{run};
    std::vector<LineBox> boxes =
        shape_text(context, SharedString(*text), runs, std::nullopt, px(20), std::nullopt, std::nullopt, std::nullopt);
    WindowTextPainter painter(window);
    for (const LineBox& box : boxes) {
      auto painted = paint_line_box(box, *origin, TextAlign::Left, std::nullopt, px(400), std::nullopt, painter);
      if (!painted) errors->push_back(painted.error().message());
    }
  }
};

struct TextFrames {
  explicit TextFrames(std::string first, float scale_factor)
      : text(std::make_shared<std::string>(std::move(first))),
        fx(
            [text = text, origin = origin, errors = errors](Window&, App&) {
              return into_any_element(TextLine{text, origin, errors});
            },
            {px(800), px(600)}, scale_factor) {}

  const Scene& draw() {
    fx.window->refresh();
    fx.frame();
    EXPECT_TRUE(errors->empty()) << errors->front();
    static const Scene kNone;
    const std::optional<Scene>& scene = fx.platform_window->last_scene();
    if (!scene) {
      ADD_FAILURE() << "no scene was handed to the platform window";
      return kNone;
    }
    return *scene;
  }
  FakeTextSystem& fonts() { return fx.platform->fake_text_system(); }
  test::TestAtlas& atlas() { return fx.platform_window->atlas(); }

  std::shared_ptr<std::string> text;
  std::shared_ptr<Point<Pixels>> origin = std::make_shared<Point<Pixels>>(Point<Pixels>{px(5.3f), px(7)});
  std::shared_ptr<std::vector<std::string>> errors = std::make_shared<std::vector<std::string>>();
  WindowFixture fx;
};

DeviceBounds device(float x, float y, float w, float h) {
  return {{DeviceUnits{x}, DeviceUnits{y}}, {DeviceUnits{w}, DeviceUnits{h}}};
}

template <typename Sprite>
std::vector<DeviceBounds> sprite_bounds(const std::vector<Sprite>& sprites) {
  std::vector<DeviceBounds> bounds;
  for (const Sprite& sprite : sprites) bounds.push_back(sprite.bounds);
  std::sort(bounds.begin(), bounds.end(),
            [](const DeviceBounds& a, const DeviceBounds& b) { return a.origin.x.value < b.origin.x.value; });
  return bounds;
}

TEST(TextPaint, AShapedLineEndsAsMonochromeSpritesAtDevicePositionsEachKeyRasterisedOnce) {
  // Scale 2: the glyphs start at device x 10.6, 30.6 and 50.6, quarter-rounded to .5 (variant 2);
  // the baseline is at 2 x (7 + 5 + 8). Each glyph box is 20 device pixels wide, one more for the
  // half-pixel shift, and runs from 16 above the baseline to 4 below it.
  TextFrames frames("aba", 2.0f);
  for (int frame = 0; frame < 2; ++frame) {
    const Scene& scene = frames.draw();
    EXPECT_TRUE(scene.polychrome_sprites().empty());
    EXPECT_TRUE(scene.subpixel_sprites().empty());
    EXPECT_EQ(sprite_bounds(scene.monochrome_sprites()),
              (std::vector<DeviceBounds>{device(10, 24, 21, 20), device(30, 24, 21, 20), device(50, 24, 21, 20)}));
    for (const MonochromeSprite& sprite : scene.monochrome_sprites()) EXPECT_EQ(sprite.color, Hsla::black());
  }
  // Two keys ('a' and 'b' at the same variant): two rasterisations and two raster-bounds queries
  // over six painted glyphs.
  EXPECT_EQ(frames.fonts().rasterize_glyph_calls(), 2u);
  EXPECT_EQ(frames.fonts().glyph_raster_bounds_calls(), 2u);
  EXPECT_EQ(frames.atlas().builds(), 2);
  std::vector<test::TestAtlas::Entry> tiles = frames.atlas().entries();
  ASSERT_EQ(tiles.size(), 2u);
  for (const auto& tile : tiles) {
    const auto& key = std::get<GlyphRasterKey>(tile.key);
    EXPECT_EQ(key.subpixel_variant_x, 2);
    EXPECT_EQ(key.scale_factor, 2.0f);
    EXPECT_FALSE(key.is_emoji);
    EXPECT_EQ(tile.tile.texture_id.kind, static_cast<std::uint32_t>(AtlasTextureKind::Monochrome));
    EXPECT_EQ(tile.bytes, std::vector<std::uint8_t>(21 * 20, 0xFF));
  }
}

TEST(TextPaint, AnotherQuarterPixelPositionIsAnotherKey) {
  // At scale 1, x 5.3 and 15.3 both round to quarter 1: one raster for two sprites. Moved to 5.6
  // and 15.6 they sit on quarter 2 and need a raster of their own.
  TextFrames frames("aa", 1.0f);
  const Scene& first = frames.draw();
  EXPECT_EQ(sprite_bounds(first.monochrome_sprites()),
            (std::vector<DeviceBounds>{device(5, 12, 11, 10), device(15, 12, 11, 10)}));
  EXPECT_EQ(frames.fonts().rasterize_glyph_calls(), 1u);

  *frames.origin = {px(5.6f), px(7)};
  const Scene& moved = frames.draw();
  EXPECT_EQ(sprite_bounds(moved.monochrome_sprites()),
            (std::vector<DeviceBounds>{device(5, 12, 11, 10), device(15, 12, 11, 10)}));
  EXPECT_EQ(frames.fonts().rasterize_glyph_calls(), 2u);
  std::vector<std::uint8_t> variants;
  for (const auto& tile : frames.atlas().entries())
    variants.push_back(std::get<GlyphRasterKey>(tile.key).subpixel_variant_x);
  EXPECT_EQ(variants, (std::vector<std::uint8_t>{1, 2}));
}

TEST(TextPaint, ColourGlyphsArePolychromeSpritesAndZeroWidthMarksPaintNothing) {
  // "e" + combining acute (no advance, no raster) + a colour glyph at x 15.3 (scale 1).
  TextFrames frames("e\xCC\x81\xF0\x9F\x98\x80", 1.0f);
  const Scene& scene = frames.draw();
  EXPECT_EQ(sprite_bounds(scene.monochrome_sprites()), (std::vector<DeviceBounds>{device(5, 12, 11, 10)}));
  ASSERT_EQ(scene.polychrome_sprites().size(), 1u);
  // Colour glyphs are not shifted by quarters: the origin is floored.
  EXPECT_EQ(scene.polychrome_sprites()[0].bounds, device(15, 12, 10, 10));
  EXPECT_EQ(frames.fonts().rasterize_glyph_calls(), 2u);

  std::vector<test::TestAtlas::Entry> tiles = frames.atlas().entries();
  auto colour = std::find_if(tiles.begin(), tiles.end(), [](const test::TestAtlas::Entry& entry) {
    return std::get<GlyphRasterKey>(entry.key).is_emoji;
  });
  ASSERT_NE(colour, tiles.end());
  EXPECT_EQ(colour->tile.texture_id.kind, static_cast<std::uint32_t>(AtlasTextureKind::Polychrome));
  ASSERT_EQ(colour->bytes.size(), 10u * 10u * 4u);
  EXPECT_TRUE(std::equal(colour->bytes.begin(), colour->bytes.begin() + 4, FakeTextSystem::kColourGlyphPixel));
}

TEST(TextPaint, SubpixelGlyphsWhenTheWindowAndThePlatformAllowThem) {
  TextFrames frames("a", 1.0f);
  frames.fx.platform_window->set_subpixel_rendering_supported(true);
  frames.fx.window->set_text_rendering_mode(TextRenderingMode::Subpixel);
  const Scene& scene = frames.draw();
  EXPECT_TRUE(scene.monochrome_sprites().empty());
  ASSERT_EQ(scene.subpixel_sprites().size(), 1u);
  EXPECT_EQ(scene.subpixel_sprites()[0].bounds, device(5, 12, 11, 10));
  // The window's first frame, drawn when it opened, still painted monochrome.
  std::vector<test::TestAtlas::Entry> tiles = frames.atlas().entries();
  ASSERT_EQ(tiles.size(), 2u);
  const test::TestAtlas::Entry& tile = tiles[1];
  EXPECT_TRUE(std::get<GlyphRasterKey>(tile.key).subpixel_rendering);
  EXPECT_EQ(tile.tile.texture_id.kind, static_cast<std::uint32_t>(AtlasTextureKind::Subpixel));
  EXPECT_EQ(scene.subpixel_sprites()[0].tile.tile_id, tile.tile.tile_id);
  ASSERT_EQ(tile.bytes.size(), 11u * 10u * 4u);
  for (std::size_t i = 3; i < tile.bytes.size(); i += 4) ASSERT_EQ(tile.bytes[i], 0) << "pixel " << i / 4;
}

}  // namespace
}  // namespace dore
