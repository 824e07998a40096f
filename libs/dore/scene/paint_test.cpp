/*
 * Checks the numbers that the paint conversions and glyph helpers produce from hand-worked inputs.
 * The primitive tests build a request in logical pixels, pass it through a conversion under a
 * `context` of chosen scale and opacity, and compare the result with `device` rectangles. The
 * glyph tests need no context: they follow a position to its quarter-pixel placement and sprite
 * bounds, and look up raster keys in a hash set. No state is shared between tests.
 */
#include "dore/scene/paint.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace dore {
namespace {

// Takes origin and size, not two corners; `device` reads its four numbers the same way.
Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }
DeviceBounds device(float x, float y, float w, float h) { return {{{x}, {y}}, {{w}, {h}}}; }

// The mask covers a 500 by 500 logical window, so at scale 2 the expected device mask is 1000 by
// 1000. The identity transformation leaves a test free to set its own.
PaintContext context(float scale, float opacity) {
  return {scale, ContentMask<Pixels>::whole_window({px(500), px(500)}), opacity, PaintTransform::identity()};
}

// Opacity 0.5 turns the fill's alpha 0.8 into 0.4 and the border's 1 into 0.5. Lengths double with
// the scale, while the superellipse exponent and the transformation come through unchanged.
TEST(PaintQuad, ScalesGeometryAndFoldsOpacityIntoEveryColour) {
  QuadRequest request = paint_quad_at(rect(10, 20, 30, 40), Hsla{0, 1, 0.5f, 0.8f});
  request.border_color = Hsla{0, 0, 0, 1};
  request.border_widths = Edges<Pixels>::all(px(1));
  request.corner_radii = Corners<Pixels>::all(px(3));
  request.corner_superellipse = 2.5f;
  PaintContext ctx = context(2, 0.5f);
  ctx.transformation = PaintTransform::identity().translate(5, 0);

  Quad quad = quad_primitive(request, ctx);
  EXPECT_EQ(quad.bounds, device(20, 40, 60, 80));
  EXPECT_EQ(quad.corner_radii, DeviceCorners::all({6}));
  EXPECT_EQ(quad.border_widths, Edges<DeviceUnits>::all({2}));
  EXPECT_FLOAT_EQ(quad.fill.color.a, 0.4f);
  EXPECT_FLOAT_EQ(quad.border_color.a, 0.5f);
  EXPECT_EQ(quad.corner_superellipse, 2.5f);
  EXPECT_EQ(quad.content_mask.bounds, device(0, 0, 1000, 1000));
  EXPECT_EQ(quad.transformation, ctx.transformation);

  EXPECT_FLOAT_EQ(quad_primitive(request, context(1, 3)).fill.color.a, 0.8f);  // opacity clamps to 1
}

// The inset shadow is last in the list, so it comes out first. Its spread of 4 moves each edge
// inwards: origin 10 + 4 = 14, width 100 - 8 = 92, height 50 - 8 = 42, radius 8 - 4 = 4. The outer
// one has no spread and only moves by its offset, to (11, 12). The element's own bounds and radii
// travel beside the shadow's and stay unshrunk.
TEST(PaintShadows, PaintsTheListBackwardsAndSpreadsOrShrinks) {
  BoxShadow outer{px(4), Hsla{0, 0, 0, 1}, false, {px(1), px(2)}, px(0)};
  BoxShadow inset{px(2), Hsla{0, 0, 0, 0.5f}, true, {px(0), px(0)}, px(4)};
  std::vector<BoxShadow> list = {outer, inset};
  auto shadows = shadow_primitives(rect(10, 10, 100, 50), Corners<Pixels>::all(px(8)), list, 0, context(1, 1));
  ASSERT_EQ(shadows.size(), 2u);

  EXPECT_EQ(shadows[0].inset, 1u);
  EXPECT_EQ(shadows[0].bounds, device(14, 14, 92, 42));
  EXPECT_EQ(shadows[0].corner_radii, DeviceCorners::all({4}));
  EXPECT_EQ(shadows[0].element_bounds, device(10, 10, 100, 50));
  EXPECT_EQ(shadows[0].element_corner_radii, DeviceCorners::all({8}));

  EXPECT_EQ(shadows[1].inset, 0u);
  EXPECT_EQ(shadows[1].bounds, device(11, 12, 100, 50));
  EXPECT_EQ(shadows[1].corner_radii, DeviceCorners::all({8}));
  EXPECT_EQ(shadows[1].blur_radius, 4);
}

// Thickness follows the shorter side in device pixels: 50 logical at scale 2 gives 100, hence 20.
TEST(PaintGlass, DefaultsStandInForAnUnsetLiquidStyle) {
  GlassRequest request;
  request.bounds = rect(0, 0, 400, 50);
  Glass glass = glass_primitive(request, context(2, 1));
  EXPECT_EQ(glass.thickness_px, 20);  // 0.2 × 100 device pixels
  EXPECT_EQ(glass.blur_radius, 10);
  EXPECT_FLOAT_EQ(glass.refractive_index, 1.2f);
  EXPECT_FLOAT_EQ(glass.light_angle, 2.3561945f);
  EXPECT_EQ(glass.clip_bounds, glass.content_mask.bounds);
  EXPECT_EQ(glass.background_zoom, 1);

  // A fifth of 400 would be 80, so the cap of 25 applies. The multiplier comes after the cap: 25 ×
  // 2 = 50, where capping last would give 25.
  LiquidGlassStyle thick;
  thick.thickness_multiplier = 2;
  request.liquid_style = thick;
  request.bounds = rect(0, 0, 400, 400);
  EXPECT_EQ(glass_primitive(request, context(1, 1)).thickness_px, 50);  // capped at 25, doubled

  request.tint = Hsla{0.5f, 1, 0.5f, 0.8f};
  EXPECT_EQ(glass_primitive(request, context(1, 0.5f)).tint_color, (Hsla{0.5f, 1, 0.5f, 0.4f}));
}

// `push_triangle_vertex` leaves a vertex's mask empty, so the conversion has to write the mask
// into the vertices as well as the path before scaling; the second vertex is checked for that. The
// bounds grow from the start point to 3 by 3 logical, then 6 by 6 on the device.
TEST(PaintPath, TakesTheMaskAndOpacityThenScales) {
  auto path = Path<Pixels>::at({px(1), px(1)});
  path.push_triangle_vertex({px(1), px(1)}, {0, 1});
  path.push_triangle_vertex({px(4), px(1)}, {0, 1});
  path.push_triangle_vertex({px(1), px(4)}, {0, 1});
  auto out = path_primitive(path, QuadBackground::solid(Hsla{0, 0, 0, 1}), context(2, 0.25f));
  EXPECT_EQ(out.bounds, device(2, 2, 6, 6));
  EXPECT_EQ(out.content_mask.bounds, device(0, 0, 1000, 1000));
  EXPECT_EQ(out.vertices[1].content_mask.bounds, device(0, 0, 1000, 1000));
  EXPECT_FLOAT_EQ(out.color.color.a, 0.25f);
}

// Only the bounds grow for a wavy line: 3 × 1 × 2 = 6 device pixels high.
TEST(PaintUnderline, WavyLinesAreThreeThicknessesHigh) {
  auto straight = underline_primitive({px(5), px(10)}, px(20), px(1), Hsla{0, 0, 0, 1}, false, context(2, 1));
  EXPECT_EQ(straight.bounds, device(10, 20, 40, 2));
  EXPECT_EQ(straight.thickness, 2);
  auto wavy = underline_primitive({px(5), px(10)}, px(20), px(1), Hsla{0, 0, 0, 1}, true, context(2, 1));
  EXPECT_EQ(wavy.bounds, device(10, 20, 40, 6));
  EXPECT_EQ(wavy.wavy, 1u);
}

// The scaled x is rounded to the nearest quarter before it is split. 5.2 at scale 2 is 10.4, which
// rounds to 10.5: base 10, variant 2. The base must be floored, not truncated, or a negative x
// would need a negative variant: -0.2 rounds to -0.25, which is base -1 plus three quarters.
TEST(GlyphPlacement, QuarterPixelVariantsWithAFlooredBase) {
  struct Case {
    float x, y, scale;
    GlyphPlacement expected;
  };
  const Case cases[] = {
      {10.3f, 4.4f, 1, {10, 1, 4}}, {10.0f, 0, 1, {10, 0, 0}},
      {10.9f, 0, 1, {11, 0, 0}},                                       // rounds up to the next whole pixel
      {5.2f, 2.6f, 2, {10, 2, 5}},  {-10.3f, -4.4f, 1, {-11, 3, -4}},  // -10.25 lies a quarter past -11
      {-0.2f, 0, 1, {-1, 3, 0}},    {-0.1f, 0, 1, {0, 0, 0}},
      {-2.0f, 0, 1, {-2, 0, 0}},
  };
  for (const auto& c : cases) {
    GlyphPlacement placement = glyph_placement({px(c.x), px(c.y)}, c.scale);
    EXPECT_EQ(placement.x_base, c.expected.x_base) << c.x;
    EXPECT_EQ(placement.subpixel_variant, c.expected.subpixel_variant) << c.x;
    EXPECT_EQ(placement.y, c.expected.y) << c.y;
  }
  // The raster origin is added to the placement: -11 - 1 = -12 and 20 - 9 = 11. The variant does
  // not move the bounds.
  Bounds<PhysicalPixels> raster{{{-1}, {-9}}, {{7}, {10}}};
  EXPECT_EQ(glyph_sprite_bounds({-11, 3, 20}, raster), device(-12, 11, 7, 10));
}

TEST(GlyphRasterKey, EqualKeysHashAlikeAndEveryFieldCounts) {
  GlyphRasterKey key{1, 42, 14, 2, 1, 0, false, false};
  std::unordered_set<GlyphRasterKey> keys = {key};
  EXPECT_TRUE(keys.contains(key));
  GlyphRasterKey other_variant = key;
  other_variant.subpixel_variant_x = 2;
  GlyphRasterKey other_size = key;
  // Near 14 a float can tell this value apart, so the two sizes name different rasterisations. A
  // miss rests on equality as well as the hash, since colliding hashes still end in a comparison.
  other_size.font_size = 14.0001f;
  EXPECT_FALSE(keys.contains(other_variant));
  EXPECT_FALSE(keys.contains(other_size));
}

}  // namespace
}  // namespace dore
