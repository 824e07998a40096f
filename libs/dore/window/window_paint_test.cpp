/*
 * Paints known shapes, text and pictures through a real Window and checks the scene that the test
 * platform window receives. A test passes a paint function to the fixture's draw, which stores it
 * where the root element will find it, forces a redraw and returns the presented scene. Fake
 * glyphs with fixed raster bounds and a test atlas that counts builds make sprite positions and
 * caching predictable. Two tests build a window directly, because they need a nested layout or a
 * cached child view. Expected values are in device pixels, inputs in logical ones.
 */
#include <cmath>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::ProbeView;
using test::sized;
using test::TestAtlas;
using test::WindowFixture;

using PaintFn = std::function<void(Bounds<Pixels>, Window&)>;

// An element that runs a test's paint function with its bounds.
struct Painter {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  Style style;
  // Held by shared pointer, so a test can swap the function between frames while the view goes on
  // building Painters from the same holder.
  std::shared_ptr<PaintFn> on_paint;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    // A leaf node: the style alone decides the size, as there are no children to measure.
    return {window.request_layout(style, {}), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, PrepaintState&,
             Window& window, App&) {
    // The holder starts out empty, so a frame drawn before a test has set its function paints
    // nothing.
    if (*on_paint) (*on_paint)(bounds, window);
  }
};

// Raster bounds of 6 x 9 pixels above the baseline for every glyph but 0, which has none.
struct FakeGlyphs final : GlyphRasterSource {
  // The two counters let tests tell measuring a glyph from rasterising it; a cached glyph may
  // still be measured.
  int bounds_calls = 0;
  int rasterize_calls = 0;
  TextRenderingMode mode = TextRenderingMode::Grayscale;
  bool fail_rasterize = false;

  vara::Result<Bounds<PhysicalPixels>> glyph_raster_bounds(const GlyphRasterKey& key) override {
    ++bounds_calls;
    // Zero width and height take the painter's early return for glyphs without ink.
    if (key.glyph_id == 0) return Bounds<PhysicalPixels>{};
    return Bounds<PhysicalPixels>{{{1}, {-8}}, {{6}, {9}}};
  }
  TextRenderingMode rendering_mode(std::uint64_t, float) override { return mode; }
  vara::Result<GlyphRaster> rasterize_glyph(const GlyphRasterKey& key, const Bounds<PhysicalPixels>& raster) override {
    // Counted before the failure check, so a failed attempt shows up as well.
    ++rasterize_calls;
    if (fail_rasterize) return vara::fail("no outline for glyph {}", key.glyph_id);
    // Colour emoji and subpixel glyphs use four bytes per pixel, plain coverage masks one. A
    // grayscale glyph of 6 x 9 is thus 54 bytes, each holding the low byte of the glyph id so that
    // tests can recognise it in the atlas.
    std::size_t bpp = key.is_emoji || key.subpixel_rendering ? 4 : 1;
    std::size_t count = std::size_t(raster.size.width.value) * std::size_t(raster.size.height.value) * bpp;
    return GlyphRaster{{raster.size.width.value, raster.size.height.value},
                       std::vector<std::uint8_t>(count, static_cast<std::uint8_t>(key.glyph_id))};
  }
};

// A window whose root paints with `paint` (replaceable between frames) at a scale factor.
struct PaintFixture {
  explicit PaintFixture(float scale_factor = 1.0f)
      : fx(
            [paint = paint](Window&, App&) {
              return into_any_element(Painter{sized(200, 100), paint});
            },
            {Pixels{800}, Pixels{600}}, scale_factor) {
    // Set after the window exists. Any frame drawn before this had an empty paint function and so
    // needed no glyphs.
    fx.window->set_glyph_raster_source(glyphs);
  }
  // Draws one frame that paints with `f` and returns the scene the platform window received.
  const Scene& draw(PaintFn f) {
    *paint = std::move(f);
    // Swapping the paint function tells the window nothing, so it has to be marked for redrawing
    // before the frame runs.
    fx.window->refresh();
    fx.frame();
    const std::optional<Scene>& scene = fx.platform_window->last_scene();
    // Static, so that the reference returned after a failure stays valid once this function has
    // ended.
    static const Scene kNone;
    if (!scene) {
      ADD_FAILURE() << "no scene was handed to the platform window";
      return kNone;
    }
    return *scene;
  }
  TestAtlas& atlas() { return fx.platform_window->atlas(); }

  // Must be declared before fx: members are initialised in this order, and the constructor copies
  // this pointer into the root view's builder while it initialises fx.
  std::shared_ptr<PaintFn> paint = std::make_shared<PaintFn>();
  std::shared_ptr<FakeGlyphs> glyphs = std::make_shared<FakeGlyphs>();
  WindowFixture fx;
};

// Logical pixels, as paint calls take them; the device helper below builds the rectangles expected
// in the scene.
Bounds<Pixels> rect(float x, float y, float w, float h) { return {{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}}; }
DeviceBounds device(float x, float y, float w, float h) {
  return {{DeviceUnits{x}, DeviceUnits{y}}, {DeviceUnits{w}, DeviceUnits{h}}};
}
// Fully saturated at half lightness; only the alpha varies, as that is what the opacity checks
// read.
Hsla red(float a = 1) { return {0, 1, 0.5f, a}; }

TEST(PaintQuad, ScaledToDevicePixelsAndFadedByTheElementOpacity) {
  PaintFixture px(2.0f);
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    // The fill's alpha of 0.8 under an opacity of 0.5 must come out as 0.4, and the opaque border
    // as 0.5.
    QuadRequest quad = paint_quad_at(rect(10, 20, 30, 40), red(0.8f));
    quad.border_color = red();
    quad.border_widths = Edges<Pixels>::all(Pixels{1});
    quad.corner_radii = Corners<Pixels>::all(Pixels{4});
    quad.corner_superellipse = 2.5f;
    window.with_element_opacity(0.5f, [&] { window.paint_quad(quad); });
  });
  ASSERT_EQ(scene.quads().size(), 1u);
  const Quad& quad = scene.quads()[0];
  EXPECT_EQ(quad.order, 1u);
  // Position, size, radii and border widths all double at scale 2. The superellipse exponent
  // checked below is a shape parameter and keeps its value.
  EXPECT_EQ(quad.bounds, device(20, 40, 60, 80));
  EXPECT_EQ(quad.corner_radii.top_left, DeviceUnits{8});
  EXPECT_EQ(quad.border_widths.left, DeviceUnits{2});
  EXPECT_FLOAT_EQ(quad.fill.color.a, 0.4f);
  EXPECT_FLOAT_EQ(quad.border_color.a, 0.5f);
  EXPECT_EQ(quad.corner_superellipse, 2.5f);
  // The whole window, in device pixels.
  EXPECT_EQ(quad.content_mask.bounds, device(0, 0, 1600, 1200));
}

TEST(PaintQuad, ContentMasksClipAndFullyClippedPrimitivesAreDropped) {
  PaintFixture px(2.0f);
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    ContentMask<Pixels> mask{rect(0, 0, 50, 50), rect(0, 0, 50, 50), {}, 0};
    window.with_content_mask(mask, [&] {
      // Spans 40 to 60 across a mask that ends at 50, so it is kept and clipped. The next quad
      // starts at x 60 and the underline lies at y 70, both fully outside.
      window.paint_quad(paint_quad_at(rect(40, 40, 20, 20), red()));
      window.paint_quad(paint_quad_at(rect(60, 0, 10, 10), red()));
      window.paint_underline({Pixels{0}, Pixels{70}}, Pixels{30}, Pixels{1}, red(), false);
    });
  });
  ASSERT_EQ(scene.quads().size(), 1u);
  // The kept quad carries the mask of 50 x 50 logical pixels, doubled to device pixels.
  EXPECT_EQ(scene.quads()[0].content_mask.bounds, device(0, 0, 100, 100));
  EXPECT_TRUE(scene.underlines().empty());
  // Dropped primitives must leave no paint operation behind either, as operations are what a
  // reused view replays.
  EXPECT_EQ(scene.paint_operations().size(), 1u);
}

TEST(PaintSurface, APictureIsPaintedInDevicePixelsWithItsMatrixUnlessMaskedAway) {
  PaintFixture px(2.0f);
  // The texture's own size of 16 x 8 plays no part in the expected bounds, which come from the
  // paint call alone.
  auto texture = *px.fx.platform_window->create_surface_texture({16, 8});
  const Scene& scene = px.draw([&](Bounds<Pixels>, Window& window) {
    window.paint_surface(rect(10, 20, 32, 16), *texture, true);
    ContentMask<Pixels> mask{rect(0, 0, 50, 50), rect(0, 0, 50, 50), {}, 0};
    window.with_content_mask(mask, [&] {
      // Overlaps the mask by 10 pixels and is kept; the one after it starts at x 60, past the
      // mask's edge, and is dropped. With the unmasked picture that makes two surfaces.
      window.paint_surface(rect(40, 0, 20, 20), *texture, false);
      window.paint_surface(rect(60, 0, 10, 10), *texture, false);
    });
  });
  ASSERT_EQ(scene.surfaces().size(), 2u);
  EXPECT_EQ(scene.surfaces()[0].bounds, device(20, 40, 64, 32));
  // 1 is the value stored for an HD picture, 0 for the others.
  EXPECT_EQ(scene.surfaces()[0].yuv_color_matrix_type, 1u);
  EXPECT_EQ(scene.surfaces()[0].luma, texture->luma_view());
  EXPECT_EQ(scene.surfaces()[1].yuv_color_matrix_type, 0u);
  EXPECT_EQ(scene.surfaces()[1].content_mask.bounds, device(0, 0, 100, 100));
}

TEST(PaintQuad, OffsetsAndTransformationsApply) {
  // Passed through to the quad exactly as built, which is why the quad's bounds below stay where
  // layout put them.
  PaintTransform shift = PaintTransform::identity().translate(5, 7);
  Bounds<Pixels> painted_at;
  WindowFixture nested(
      [&](Window&, App&) {
        auto paint = std::make_shared<PaintFn>([&](Bounds<Pixels> bounds, Window& window) {
          painted_at = bounds;
          window.with_transformation(shift, [&] {
            window.paint_quad(paint_quad_at(bounds, red()));
            window.paint_underline(bounds.origin, Pixels{10}, Pixels{2}, red(), true);
          });
        });
        Style column = sized(300, 300);
        column.display = Display::Flex;
        // The padding places the 20 x 10 child at (12, 12), so the test also proves that paint
        // receives bounds offset by layout.
        column.padding = Edges<RelativeLength>::all(RelativeLength::pixels(12));
        std::vector<AnyElement> children;
        // Captures the paint function built in this same render, so each render of the root makes
        // a new one.
        children.push_back(into_any_element(Painter{sized(20, 10), paint}));
        return into_any_element(test::Probe("root", std::make_shared<test::ProbeLog>(), column, std::move(children)));
      },
      {Pixels{800}, Pixels{600}}, 1.0f);
  nested.frame();  // presents the frame drawn at opening
  ASSERT_TRUE(nested.platform_window->last_scene());
  const Scene& scene = *nested.platform_window->last_scene();
  EXPECT_EQ(painted_at, rect(12, 12, 20, 10));
  ASSERT_EQ(scene.quads().size(), 1u);
  // The shift of (5, 7) is not added to the bounds; it travels in the quad's transformation and is
  // applied when the scene is drawn.
  EXPECT_EQ(scene.quads()[0].bounds, device(12, 12, 20, 10));
  EXPECT_EQ(scene.quads()[0].transformation, shift);
  ASSERT_EQ(scene.underlines().size(), 1u);
  // Wavy: three times the thickness; underlines carry no transformation.
  EXPECT_EQ(scene.underlines()[0].bounds, device(12, 12, 10, 6));
}

TEST(PaintShadows, TheListIsPaintedFromItsLastShadowAndInsetSpreadShrinks) {
  PaintFixture px;
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    // The outer shadow has offset (1, 1) and no spread; the inset one has spread 4 and no offset.
    // Each effect can therefore be read off on its own.
    BoxShadow a{Pixels{2}, red(), false, {Pixels{1}, Pixels{1}}, Pixels{0}};
    BoxShadow b{Pixels{3}, red(0.5f), true, {}, Pixels{4}};
    std::vector<BoxShadow> shadows{a, b};
    window.paint_shadows(rect(10, 10, 40, 40), Corners<Pixels>::all(Pixels{6}), shadows, 0);
  });
  ASSERT_EQ(scene.shadows().size(), 2u);
  // The inset shadow is last in the list and must be painted first, beneath the other.
  const Shadow& first = scene.shadows()[0];
  EXPECT_EQ(first.inset, 1u);
  // Inset spread moves each side inwards: 10 + 4 = 14 for the origin, 40 - 2 * 4 = 32 for the size
  // and 6 - 4 = 2 for the corner radius.
  EXPECT_EQ(first.bounds, device(14, 14, 32, 32));
  EXPECT_EQ(first.corner_radii.top_left, DeviceUnits{2});
  // The offset moves the outer shadow from 10 to 11; without spread its size stays 40. The blur
  // radius is not part of the bounds.
  EXPECT_EQ(scene.shadows()[1].bounds, device(11, 11, 40, 40));
  EXPECT_LT(first.order, scene.shadows()[1].order);
}

TEST(PaintStyle, PaintsGlassBackgroundShadowsBorderChildrenOutlineInOrder) {
  PaintFixture px;
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    Style style;
    style.glass_type = GlassType::Frosted;
    style.background = Background(red());
    style.box_shadow = {BoxShadow{Pixels{2}, red(), false, {}, Pixels{0}}};
    style.border_color = red();
    style.border_widths = Edges<FixedLength>::all(FixedLength::pixels(1));
    style.outline_color = red();
    style.outline_width = FixedLength::pixels(2);
    // Text colour has no primitive of its own here; it is read back inside the children callback.
    style.text.color = red(0.25f);
    // Cuts through the styled box, which spans 10 to 50, so that the children's mask differs
    // visibly from the window's.
    ContentMask<Pixels> clip{rect(0, 0, 30, 30), rect(0, 0, 30, 30), {}, 0};
    window.paint_style(style, rect(10, 10, 40, 40), clip, [&] {
      // Text style and clip must both be in force while the children paint.
      EXPECT_EQ(window.text_style().color, red(0.25f));
      EXPECT_EQ(window.content_mask().bounds, rect(0, 0, 30, 30));
      window.paint_quad(paint_quad_at(rect(12, 12, 4, 4), red()));
    });
    // The clip has to be gone again once paint_style returns, or later siblings would be clipped
    // too.
    EXPECT_EQ(window.content_mask().bounds, rect(0, 0, 800, 600));
  });
  ASSERT_EQ(scene.glass().size(), 1u);
  ASSERT_EQ(scene.shadows().size(), 1u);
  ASSERT_EQ(scene.quads().size(), 4u);  // background, border, child, outline
  // The parts overlap, so the rising order numbers show the stacking: glass 1, background 2,
  // shadow 3, border 4.
  EXPECT_EQ(scene.glass()[0].order, 1u);
  EXPECT_EQ(scene.quads()[0].order, 2u);
  EXPECT_EQ(scene.shadows()[0].order, 3u);
  EXPECT_EQ(scene.quads()[1].order, 4u);
  // Index 2 is the child's quad, the one painted inside the callback and so under the clip.
  EXPECT_EQ(scene.quads()[2].content_mask.bounds, device(0, 0, 30, 30));
  // Outline: 1 px border + 2 px outline on every side.
  EXPECT_EQ(scene.quads()[3].bounds, device(7, 7, 46, 46));
}

TEST(PaintStyle, ARotationTurnsAroundTheCentreOnTopOfTheTransformationStack) {
  PaintFixture px(2.0f);
  // Given in device units: the shift stays 100 at scale 2, as the centre's move from 20 to 120
  // shows.
  PaintTransform outer = PaintTransform::identity().translate(100, 0);
  const Scene& scene = px.draw([&](Bounds<Pixels>, Window& window) {
    Style style;
    style.background = Background(red());
    // A quarter turn, which takes an offset (x, y) from the centre to (-y, x).
    style.rotation = Radians{std::numbers::pi_v<float> / 2};
    window.with_transformation(outer, [&] { window.paint_style(style, rect(0, 0, 20, 10), std::nullopt, [] {}); });
  });
  ASSERT_EQ(scene.quads().size(), 1u);
  PaintTransform t = scene.quads()[0].transformation;
  // The device-space centre (20, 10) stays put, then the outer shift applies.
  Point<DeviceUnits> centre = t.apply(Point<DeviceUnits>{DeviceUnits{20}, DeviceUnits{10}});
  EXPECT_NEAR(centre.x.value, 120, 1e-4);
  EXPECT_NEAR(centre.y.value, 10, 1e-4);
  // The corner lies at (-20, -10) from the centre, which turns into (10, -20). Adding the centre
  // gives (30, -10), and the outer shift (130, -10). Applying the shift before the rotation would
  // give another point.
  Point<DeviceUnits> corner = t.apply(Point<DeviceUnits>{DeviceUnits{0}, DeviceUnits{0}});
  EXPECT_NEAR(corner.x.value, 130, 1e-4);
  EXPECT_NEAR(corner.y.value, -10, 1e-4);
}

TEST(PaintLayer, PrimitivesOfALayerShareOneOrderUnlessItIsClippedAway) {
  PaintFixture px;
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    // The layer takes one order for its whole area, and both quads inside it use that order.
    window.paint_layer(rect(0, 0, 100, 100), [&] {
      window.paint_quad(paint_quad_at(rect(0, 0, 10, 10), red()));
      window.paint_quad(paint_quad_at(rect(50, 50, 10, 10), red()));
    });
    // Starts at x 900 in a window 800 wide, so this layer is fully clipped. Its quads lie inside
    // the window and are still painted, but each gets an order of its own, 2 and 3.
    window.paint_layer(rect(900, 0, 10, 10), [&] {
      window.paint_quad(paint_quad_at(rect(0, 0, 10, 10), red()));
      window.paint_quad(paint_quad_at(rect(20, 0, 10, 10), red()));
    });
  });
  ASSERT_EQ(scene.quads().size(), 4u);
  EXPECT_EQ(scene.quads()[0].order, 1u);
  EXPECT_EQ(scene.quads()[1].order, 1u);
  EXPECT_EQ(scene.quads()[2].order, 2u);
  EXPECT_EQ(scene.quads()[3].order, 3u);
}

TEST(PaintGlyph, QuarterPixelPlacementAndOneRasterisationPerKey) {
  PaintFixture px;
  auto glyphs = [](Bounds<Pixels>, Window& window) {
    // ASSERT_TRUE returns from the enclosing function on failure, which works in these lambdas
    // because they return void.
    ASSERT_TRUE(window.paint_glyph({Pixels{10.3f}, Pixels{20.4f}}, 7, 65, Pixels{14}, red(0.5f)));
    // 30.3 also snaps to a quarter, 30.25, so it has variant 1 like the first glyph and shares its
    // key. The whole-pixel part of the position is not in the key.
    ASSERT_TRUE(window.paint_glyph({Pixels{30.3f}, Pixels{20}}, 7, 65, Pixels{14}, red()));
  };
  const Scene& first = px.draw(glyphs);
  ASSERT_EQ(first.monochrome_sprites().size(), 2u);
  const MonochromeSprite& sprite = first.monochrome_sprites()[0];
  // x 10.3 -> 10.25: base 10, variant 1; y 20.4 -> 20; moved by the raster origin (1, -8).
  EXPECT_EQ(sprite.bounds, device(11, 12, 6, 9));
  // The colour's alpha is on the sprite, so two glyphs of different opacity can share one tile.
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  // Must match field by field what the painter builds: font 7, glyph 65, size 14, scale 1, variant
  // 1, neither emoji nor subpixel.
  GlyphRasterKey key{7, 65, 14, 1, 1, 0, false, false};
  std::optional<AtlasTile> tile = px.atlas().tile(key);
  ASSERT_TRUE(tile);
  EXPECT_EQ(sprite.tile.tile_id, tile->tile_id);
  EXPECT_EQ(tile->texture_id.kind, static_cast<std::uint32_t>(AtlasTextureKind::Monochrome));
  // 6 x 9 pixels at one byte each make 54 bytes, all equal to the glyph id 65.
  EXPECT_EQ(px.atlas().pixels(*tile), std::vector<std::uint8_t>(54, 65));
  EXPECT_EQ(px.atlas().builds(), 1);  // both glyphs share the key

  const Scene& second = px.draw(glyphs);
  ASSERT_EQ(second.monochrome_sprites().size(), 2u);
  EXPECT_EQ(second.monochrome_sprites()[1].tile.tile_id, tile->tile_id);
  // The atlas outlives the frame, so painting the same glyphs again builds nothing.
  EXPECT_EQ(px.atlas().builds(), 1);
  EXPECT_EQ(px.glyphs->rasterize_calls, 1);

  // Another quarter is another key.
  px.draw([](Bounds<Pixels>, Window& window) {
    // 10.5 is the second quarter, so the variant is 2 and a second tile is needed, although font,
    // glyph and size are unchanged.
    ASSERT_TRUE(window.paint_glyph({Pixels{10.5f}, Pixels{20}}, 7, 65, Pixels{14}, red()));
  });
  EXPECT_TRUE(px.atlas().tile(GlyphRasterKey{7, 65, 14, 1, 2, 0, false, false}));
  EXPECT_EQ(px.atlas().builds(), 2);
}

TEST(PaintGlyph, EmptyRastersPaintNothingAndErrorsComeBack) {
  PaintFixture px;
  px.glyphs->fail_rasterize = true;
  std::vector<std::string> errors;
  const Scene& scene = px.draw([&](Bounds<Pixels>, Window& window) {
    // Glyph 0 has an empty raster. That counts as success, even while rasterising is set to fail,
    // because the painter returns before it gets that far.
    EXPECT_TRUE(window.paint_glyph({Pixels{1}, Pixels{1}}, 7, 0, Pixels{14}, red()));
    auto failed = window.paint_glyph({Pixels{1}, Pixels{1}}, 7, 66, Pixels{14}, red());
    // Collected here and checked after the frame, which shows that the error reaches the caller
    // and does not stop the frame.
    if (!failed) errors.push_back(failed.error().message());
  });
  EXPECT_THAT(errors, ::testing::ElementsAre("no outline for glyph 66"));
  EXPECT_TRUE(scene.monochrome_sprites().empty());
  // Neither the empty glyph nor the failed one may leave an entry in the atlas.
  EXPECT_TRUE(px.atlas().entries().empty());
  EXPECT_EQ(px.glyphs->rasterize_calls, 1);  // the empty glyph is never rasterised
}

TEST(PaintGlyph, SubpixelOnlyOnAnOpaqueWindowThatSupportsIt) {
  struct Case {
    bool opaque, supported;
    TextRenderingMode text_system;
    // Empty means that the window leaves the choice to the text system.
    std::optional<TextRenderingMode> window;
    bool subpixel;
  };
  // The first three rows show that the window's mode overrides the text system's in both
  // directions. The last two remove one of the required conditions each, and then no mode brings
  // subpixel rendering back.
  const Case cases[] = {
      {true, true, TextRenderingMode::Subpixel, std::nullopt, true},
      {true, true, TextRenderingMode::Grayscale, TextRenderingMode::Subpixel, true},
      {true, true, TextRenderingMode::Subpixel, TextRenderingMode::Grayscale, false},
      {false, true, TextRenderingMode::Subpixel, std::nullopt, false},
      {true, false, TextRenderingMode::Subpixel, TextRenderingMode::Subpixel, false},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that the atlas starts empty and the single entry checked
    // below belongs to this case.
    PaintFixture px;
    // Set before drawing, because the painter asks the platform window for both properties with
    // each glyph.
    px.fx.platform_window->set_background_opaque(c.opaque);
    px.fx.platform_window->set_subpixel_rendering_supported(c.supported);
    px.glyphs->mode = c.text_system;
    px.fx.window->set_text_rendering_mode(c.window);
    const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
      ASSERT_TRUE(window.paint_glyph({Pixels{4}, Pixels{10}}, 3, 70, Pixels{12}, red()));
    });
    // The glyph has to land in exactly one of the two sprite lists, and its tile in an atlas
    // texture of the matching kind.
    EXPECT_EQ(scene.subpixel_sprites().size(), c.subpixel ? 1u : 0u);
    EXPECT_EQ(scene.monochrome_sprites().size(), c.subpixel ? 0u : 1u);
    ASSERT_EQ(px.atlas().entries().size(), 1u);
    EXPECT_EQ(px.atlas().entries()[0].tile.texture_id.kind,
              static_cast<std::uint32_t>(c.subpixel ? AtlasTextureKind::Subpixel : AtlasTextureKind::Monochrome));
  }
}

TEST(PaintEmoji, AColourGlyphIsAPolychromeSpriteAtTheFlooredDevicePosition) {
  PaintFixture px(1.5f);
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    // A colour glyph has no text colour to fade, so the element opacity must appear in the
    // sprite's own opacity field.
    window.with_element_opacity(0.5f, [&] {
      ASSERT_TRUE(window.paint_emoji({Pixels{10.5f}, Pixels{20}}, 9, 0x1F600, Pixels{16}));
    });
  });
  ASSERT_EQ(scene.polychrome_sprites().size(), 1u);
  const PolychromeSprite& sprite = scene.polychrome_sprites()[0];
  // floor(15.75) + 1, floor(30) - 8.
  EXPECT_EQ(sprite.bounds, device(16, 22, 6, 9));
  EXPECT_FLOAT_EQ(sprite.opacity, 0.5f);
  EXPECT_EQ(sprite.grayscale, 0u);
  // The fractional position of 15.75 leaves the variant at 0, unlike a text glyph's; the seventh
  // field marks the key as emoji.
  ASSERT_TRUE(px.atlas().tile(GlyphRasterKey{9, 0x1F600, 16, 1.5f, 0, 0, true, false}));
  EXPECT_EQ(sprite.tile.texture_id.kind, static_cast<std::uint32_t>(AtlasTextureKind::Polychrome));
}

TEST(PaintSvg, ATileOfTwiceTheDeviceSizeDrawnAtHalfItsPixelsOncePerKey) {
  PaintFixture px(1.5f);
  std::vector<Size<std::int32_t>> requested;
  // Lives outside the render callback, so the bytes are still there when the atlas reads the
  // upload after the callback returns.
  std::vector<std::uint8_t> mask;
  auto icon = [&](Bounds<Pixels>, Window& window) {
    auto render = [&](Size<std::int32_t> size) -> AtlasBuildResult {
      // Every call is recorded, so the list shows both the size asked for and how often the image
      // was rendered.
      requested.push_back(size);
      mask.assign(std::size_t(size.width) * std::size_t(size.height), 0xff);
      return AtlasUpload{size, mask};
    };
    ASSERT_TRUE(window.paint_svg(rect(10, 10, 16, 16), SharedString::from_static("icons/check.svg"),
                                 window.transformation(), red(), render));
  };
  const Scene& first = px.draw(icon);
  ASSERT_EQ(first.monochrome_sprites().size(), 1u);
  // 10 * 1.5 = 15 for the origin and 16 * 1.5 = 24 for the size, although the tile holds 48 x 48
  // pixels.
  EXPECT_EQ(first.monochrome_sprites()[0].bounds, device(15, 15, 24, 24));
  px.draw(icon);
  // One request after two frames: the second frame found the tile by path and size.
  EXPECT_EQ(requested, (std::vector<Size<std::int32_t>>{{48, 48}}));
  EXPECT_TRUE(px.atlas().tile(SvgTileKey{SharedString::from_static("icons/check.svg"), {48, 48}}));

  const Scene& nothing = px.draw([](Bounds<Pixels>, Window& window) {
    // An empty optional means there is nothing to draw, which differs from an error: paint_svg
    // succeeds and adds no sprite.
    auto render = [](Size<std::int32_t>) -> AtlasBuildResult { return std::optional<AtlasUpload>(); };
    ASSERT_TRUE(window.paint_svg(rect(0, 0, 8, 8), SharedString::from_static("other.svg"), {}, red(), render));
  });
  EXPECT_TRUE(nothing.monochrome_sprites().empty());
}

TEST(FrameHandOver, ThePlatformWindowGetsEachDrawnFrameSceneFinished) {
  PaintFixture px;
  // Read first and compared as a difference, since frames may have been presented before the test
  // draws its own.
  int presents = px.fx.platform_window->presents();
  // Tile 1 for glyph 80, then tile 2 for glyph 81.
  px.draw([](Bounds<Pixels>, Window& window) {
    ASSERT_TRUE(window.paint_glyph({Pixels{0}, Pixels{10}}, 1, 80, Pixels{12}, red()));
  });
  const Scene& scene = px.draw([](Bounds<Pixels>, Window& window) {
    // The layer gives both glyphs the same order, which leaves the tile id to decide how they are
    // sorted.
    window.paint_layer(rect(0, 0, 100, 100), [&] {
      ASSERT_TRUE(window.paint_glyph({Pixels{0}, Pixels{10}}, 1, 81, Pixels{12}, red()));
      // Painted second, but glyph 80 got its tile in the earlier frame and so has the lower tile
      // id.
      ASSERT_TRUE(window.paint_glyph({Pixels{8}, Pixels{10}}, 1, 80, Pixels{12}, red()));
    });
  });
  // Each draw must present exactly one frame.
  EXPECT_EQ(px.fx.platform_window->presents(), presents + 2);
  ASSERT_EQ(scene.monochrome_sprites().size(), 2u);
  // Sorted before the hand-over: one order, so by tile.
  EXPECT_LT(scene.monochrome_sprites()[0].tile.tile_id, scene.monochrome_sprites()[1].tile.tile_id);
  // The first sprite is now glyph 80: x 8 plus the raster origin of 1 gives 9. In paint order it
  // would have been glyph 81 at x 1.
  EXPECT_EQ(scene.monochrome_sprites()[0].bounds.origin.x, DeviceUnits{9});
  // Same order and same kind of sprite, so the two can be drawn together in one batch.
  EXPECT_EQ(scene.batches().size(), 1u);
}

TEST(FrameHandOver, AReusedViewCopiesItsSceneRange) {
  // The layer makes the child's range more than a lone quad: it must be copied with its begin and
  // end operations around the quad.
  auto child_paint = std::make_shared<PaintFn>([](Bounds<Pixels> bounds, Window& window) {
    window.paint_layer(bounds, [&] { window.paint_quad(paint_quad_at(bounds, red())); });
  });
  auto root_paint = std::make_shared<PaintFn>(
      [](Bounds<Pixels> bounds, Window& window) { window.paint_quad(paint_quad_at(bounds, red(0.5f))); });
  std::optional<Entity<ProbeView>> child;
  WindowFixture fx([&](Window&, App& app) {
    // The root builder runs on every render, but the child must remain the same entity; a new one
    // each time would have nothing from the last frame to reuse.
    if (!child) {
      child = app.new_entity<ProbeView>(ProbeView{[&](Window&, App&) {
        return into_any_element(Painter{sized(30, 20), child_paint});
      }});
    }
    // Gives the cached view the 30 x 20 size of its content.
    auto style = std::make_shared<StyleRefinement>();
    style->size.width = Length::pixels(30);
    style->size.height = Length::pixels(20);
    Style column = sized(400, 300);
    column.display = Display::Flex;
    std::vector<AnyElement> children;
    children.push_back(into_any_element(Painter{sized(50, 50), root_paint}));
    children.push_back(AnyView::from(*child).cached(style).into_any_element());
    return into_any_element(test::Probe("root", std::make_shared<test::ProbeLog>(), column, std::move(children)));
  });
  fx.frame();
  ASSERT_TRUE(fx.platform_window->last_scene());
  // A copy, so the scene of the next frame can be compared with this one.
  const Scene first = *fx.platform_window->last_scene();
  // Notifies the root alone. It renders a second time, while the child, which was not notified,
  // stays at one render and its painting is taken from the previous frame.
  fx.app->notify(fx.root->entity_id());
  fx.frame();
  EXPECT_EQ(fx.app->read(*child).renders, 1);
  EXPECT_EQ(fx.renders(), 2);
  const Scene& second = *fx.platform_window->last_scene();
  ASSERT_EQ(second.quads().size(), 2u);
  // The child follows the 50 pixel wide Painter in the flex row, hence x 50. The copied quad must
  // keep that position.
  EXPECT_EQ(second.quads()[1].bounds, device(50, 0, 30, 20));
  EXPECT_EQ(second.paint_operations().size(), first.paint_operations().size());
  EXPECT_EQ(second.paint_operations().size(), 4u);  // quad, layer begin, quad, layer end
  // The handle is declared before the fixture and would otherwise outlive it, so it is released
  // while the app still exists.
  child.reset();
}

}  // namespace
}  // namespace dore
