/*
 * Draws quads offscreen and checks the pixels read back against colours worked out on the CPU. A
 * QuadRequest becomes a quad primitive in a scene, usually through scene_of, and render turns that
 * scene into an image. The result is compared with an ExpectedImage, which starts from one colour
 * and tolerance and is then overpainted shape by shape, or is sampled at a few telling pixels.
 * Shape functions answer 1 inside, -1 outside and 0 where antialiasing leaves the value open.
 * Scenes are moved into render, so every draw needs a new one.
 */
#include <cmath>

#include "dore-linux/gpu/pixel_test.h"

namespace dore_linux::test {
namespace {

constexpr Color8 kWhite{255, 255, 255, 255};
constexpr Color8 kRed{255, 0, 0, 255};
constexpr Color8 kBlack{0, 0, 0, 255};

// Distance to a rounded rectangle with one radius, negative inside.
float rounded_distance(float x, float y, float left, float top, float width, float height, float radius) {
  // qx and qy measure how far the point lies beyond the centre of the nearest corner circle. For
  // the box at (4, 4) of 32 x 24 with radius 8, the point (4.5, 4.5) gives 7.5 for both, so the
  // distance is 10.6 - 8 = 2.6, outside. The middle (20, 16) gives -8 and -4, so the result is -4
  // - 8 = -12, its distance to the top edge.
  float qx = std::fabs(x - (left + width / 2)) - width / 2 + radius;
  float qy = std::fabs(y - (top + height / 2)) - height / 2 + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Inside (1) or outside (-1) by more than the antialiased edge, else 0.
int side(float distance) { return distance < -0.75f ? 1 : (distance > 0.75f ? -1 : 0); }

// width and height have to be those later passed to render, because the window context is built
// from them.
dore::Scene scene_of(const dore::QuadRequest& request, int width, int height) {
  dore::Scene scene;
  scene.insert_primitive(dore::quad_primitive(request, window_context(width, height)));
  return scene;
}

TEST(RendererQuads, AnOpaqueWindowIsWhiteATransparentOneClear) {
  dore::Scene scene;
  // An empty scene leaves only the clear colour, so the tolerance is 0. The last argument asks for
  // a transparent window; tests that leave it out expect white behind their quads.
  EXPECT_TRUE(images_match(render(std::move(scene), 8, 8, false), ExpectedImage(8, 8, kWhite, 0), "clear_opaque"));
  dore::Scene empty;
  EXPECT_TRUE(
      images_match(render(std::move(empty), 8, 8, true), ExpectedImage(8, 8, {0, 0, 0, 0}, 0), "clear_transparent"));
}

TEST(RendererQuads, ASolidQuadFillsItsBoundsAndRoundedCornersCutItsCorners) {
  auto square = scene_of(dore::paint_quad_at(rect(4, 2, 10, 6), hsla(1, 0, 0)), 20, 12);
  ExpectedImage expected(20, 12, kWhite, 1);
  // The edges lie on whole pixels, so no pixel is partly covered and the function never answers 0.
  // Pixel centres 4.5 to 13.5 pass, which are the ten columns 4 to 13.
  expected.paint([](float x, float y) { return x > 4 && x < 14 && y > 2 && y < 8 ? 1 : -1; }, kRed, 1);
  EXPECT_TRUE(images_match(render(std::move(square), 20, 12), expected, "solid_quad"));

  dore::QuadRequest rounded = dore::paint_quad_at(rect(4, 4, 32, 24), hsla(1, 0, 0));
  rounded.corner_radii = dore::Corners<dore::Pixels>::all(dore::px(8));
  auto scene = scene_of(rounded, 40, 32);
  ExpectedImage round_expected(40, 32, kWhite, 2);
  round_expected.paint([](float x, float y) { return side(rounded_distance(x, y, 4, 4, 32, 24, 8)); }, kRed, 2);
  EXPECT_TRUE(images_match(render(std::move(scene), 40, 32), round_expected, "rounded_quad"));
}

TEST(RendererQuads, ASolidBorderRingsTheFill) {
  dore::QuadRequest request = dore::paint_quad_at(rect(2, 2, 20, 12), hsla(1, 0, 0));
  request.border_widths = dore::Edges<dore::Pixels>::all(dore::px(2));
  request.border_color = hsla(0, 0, 0);
  auto scene = scene_of(request, 24, 16);
  ExpectedImage expected(24, 16, kWhite, 1);
  // The border lies within the bounds, so 2 px on each side shrink 2..22 to a fill of 4..20. Black
  // is painted over the whole box first and red over its middle; the other order would hide the
  // fill.
  expected.paint([](float x, float y) { return x > 2 && x < 22 && y > 2 && y < 14 ? 1 : -1; }, kBlack, 1);
  expected.paint([](float x, float y) { return x > 4 && x < 20 && y > 4 && y < 12 ? 1 : -1; }, kRed, 1);
  EXPECT_TRUE(images_match(render(std::move(scene), 24, 16), expected, "solid_border"));
}

TEST(RendererQuads, ASquareDashedBorderHasWholeDashesAtBothEnds) {
  // 1 px wide on 32 px: eleven dashes of 2 px with 1 px gaps along the top edge.
  dore::QuadRequest request = dore::paint_quad_at(rect(0, 0, 32, 9), dore::Hsla::transparent_black());
  request.border_widths = dore::Edges<dore::Pixels>::all(dore::px(1));
  request.border_color = hsla(0, 0, 0);
  request.border_style = dore::BorderStyle::Dashed;
  auto image = render(scene_of(request, 32, 9), 32, 9);
  // A tolerance of 255 accepts any colour, so only the pixels set below are really checked; the
  // side and bottom edges are left open.
  ExpectedImage expected(32, 9, kWhite, 255);
  // Dash and gap repeat every 3 px: columns 2, 5 and so on up to 29 are gaps, and the eleventh
  // dash ends the row at 30 and 31.
  for (int x = 0; x < 32; ++x) expected.set(x, 0, x % 3 == 2 ? kWhite : kBlack, 2);
  // The fill is transparent, so the middle row must be untouched paper; the range stays clear of
  // the side borders at columns 0 and 31.
  for (int x = 2; x < 30; ++x) expected.set(x, 4, kWhite, 0);
  EXPECT_TRUE(images_match(image, expected, "dashed_border"));
}

dore::Background gradient(float angle, dore::ColorSpace space, dore::Hsla from, dore::Hsla to) {
  dore::LinearGradient linear{angle, space, {}};
  linear.color_stops.push({0, from});
  linear.color_stops.push({1, to});
  return linear;
}

TEST(RendererQuads, ALinearGradientAtNinetyDegreesRunsLeftToRight) {
  dore::QuadRequest request;
  request.bounds = rect(0, 0, 64, 8);
  request.background = dore::QuadBackground::from(gradient(90, dore::ColorSpace::Srgb, hsla(1, 0, 0), hsla(0, 0, 1)));
  auto image = render(scene_of(request, 64, 8), 64, 8);
  ExpectedImage expected(64, 8, kWhite, 2);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The gradient is evaluated at pixel centres, so neither end colour is reached exactly:
      // column 0 has t = 0.0078 and expects (253, 0, 2).
      float t = (x + 0.5f) / 64;
      expected.set(x, y,
                   {static_cast<std::uint8_t>(std::lround(255 * (1 - t))), 0,
                    static_cast<std::uint8_t>(std::lround(255 * t)), 255},
                   2);
    }
  }
  EXPECT_TRUE(images_match(image, expected, "linear_gradient"));

  // At 180 degrees it runs top to bottom.
  request.bounds = rect(0, 0, 8, 64);
  request.background = dore::QuadBackground::from(gradient(180, dore::ColorSpace::Srgb, hsla(1, 0, 0), hsla(0, 0, 1)));
  auto vertical = render(scene_of(request, 8, 64), 8, 64);
  // Row 2 has t = 2.5 / 64, or blue 10, and row 61 has t = 61.5 / 64, or blue 245.
  EXPECT_LT(pixel_at(vertical, 4, 2).b, 20);
  EXPECT_GT(pixel_at(vertical, 4, 61).b, 235);
}

TEST(RendererQuads, OklabGradientsMixInLinearLight) {
  // Black to white: the perceptual middle is about 39 % of the encoded range, not the
  // arithmetic half and not near black.
  dore::QuadRequest request;
  request.bounds = rect(0, 0, 64, 4);
  request.background = dore::QuadBackground::from(gradient(90, dore::ColorSpace::Oklab, hsla(0, 0, 0), hsla(1, 1, 1)));
  auto image = render(scene_of(request, 64, 4), 64, 4);
  Color8 middle = pixel_at(image, 32, 2);
  // t = 32.5 / 64 gives L ~ 0.508: linear 0.131, encoded 0.397.
  EXPECT_NEAR(middle.r, 101, 4);
  // Both stops are neutral, so the mix must not pick up a tint. A plain sRGB mix would be grey
  // too, but near 129 and outside the range above.
  EXPECT_EQ(middle.r, middle.g);
  EXPECT_LT(pixel_at(image, 0, 2).r, 8);
  EXPECT_GT(pixel_at(image, 63, 2).r, 248);
}

TEST(RendererQuads, AnEllipticalRadialGradientReachesItsLastStopAtTheEdges) {
  dore::RadialGradient radial{dore::ColorSpace::Srgb, {}, dore::GradientShape::Eclipse};
  radial.color_stops.push({0, hsla(0, 0, 0)});
  radial.color_stops.push({1, hsla(1, 1, 1)});
  dore::QuadRequest request;
  request.bounds = rect(0, 0, 200, 100);
  request.background = dore::QuadBackground::from(radial);
  auto image = render(scene_of(request, 200, 100), 200, 100);
  EXPECT_LT(pixel_at(image, 100, 50).r, 4);
  // t = 1 at (100, 0) and (0, 50) from the centre: the same value at both ends of the axes.
  EXPECT_NEAR(pixel_at(image, 199, 50).r, pixel_at(image, 100, 99).r, 3);
  EXPECT_GT(pixel_at(image, 199, 50).r, 245);
  // The centre of pixel 150 is 50.5 px along a half-axis of 100 px, so t = 0.505 and the grey is
  // about 129.
  EXPECT_NEAR(pixel_at(image, 150, 50).r, 128, 4);
}

TEST(RendererQuads, ACheckerboardDrawsTheOddCells) {
  dore::QuadRequest request;
  request.bounds = rect(0, 0, 40, 20);
  request.background = dore::QuadBackground::from(dore::CheckerboardPattern{hsla(0, 0, 0), 10});
  auto image = render(scene_of(request, 40, 20), 40, 20);
  ExpectedImage expected(40, 20, kWhite, 1);
  // Cell (0, 0) has the even sum 0 and shows the window through; cell (1, 0), from x = 10 to 20,
  // is the first drawn.
  expected.paint([](float x, float y) { return (int(x / 10) + int(y / 10)) % 2 == 1 ? 1 : -1; }, kBlack, 1);
  EXPECT_TRUE(images_match(image, expected, "checkerboard"));
}

TEST(RendererQuads, ARoundedContentMaskClipsTheQuad) {
  dore::PaintContext context = window_context(32, 32);
  context.content_mask.corner_radii = dore::Corners<dore::Pixels>::all(dore::px(16));
  // The quad has square corners, so the rounding can only come from the mask. Radius 16 on a 32 px
  // box makes a circle, and the corner pixel at (0.5, 0.5) lies 21.9 - 16 = 5.9 px outside it.
  context.content_mask.sdf_bounds = rect(0, 0, 32, 32);
  dore::Scene scene;
  scene.insert_primitive(dore::quad_primitive(dore::paint_quad_at(rect(0, 0, 32, 32), hsla(1, 0, 0)), context));
  ExpectedImage expected(32, 32, kWhite, 2);
  expected.paint([](float x, float y) { return side(rounded_distance(x, y, 0, 0, 32, 32, 16)); }, kRed, 2);
  EXPECT_TRUE(images_match(render(std::move(scene), 32, 32), expected, "rounded_mask"));
}

}  // namespace
}  // namespace dore_linux::test
