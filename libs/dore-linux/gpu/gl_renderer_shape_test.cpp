// Shadows, paths and underlines.
#include <cmath>

#include "dore-linux/gpu/pixel_test.h"
#include "dore/path/path_builder.h"

namespace dore_linux::test {
namespace {

constexpr Color8 kWhite{255, 255, 255, 255};
constexpr Color8 kBlack{0, 0, 0, 255};

// The element is always the square from 10 to 30, with no corner radii. Only its shadow goes into
// the scene, never the element, so pixels beneath the element can be inspected.
dore::Scene shadow_scene(dore::BoxShadow shadow, int size) {
  dore::Scene scene;
  auto shadows =
      dore::shadow_primitives(rect(10, 10, 20, 20), {}, std::span(&shadow, 1), 0, window_context(size, size));
  for (auto& record : shadows) scene.insert_primitive(record);
  return scene;
}

TEST(RendererShadows, ASharpOuterShadowIsNotDrawnUnderItsElement) {
  dore::BoxShadow shadow{dore::px(0), hsla(0, 0, 0), false, {dore::px(4), dore::px(4)}, dore::px(0)};
  ExpectedImage expected(40, 40, kWhite, 1);
  // The offset of 4 moves the box to 14..34. Painting the element's own square white afterwards
  // leaves an L of shadow along the right and bottom.
  expected.paint([](float x, float y) { return box_side(x, y, 14, 14, 34, 34); }, kBlack, 1);
  expected.paint([](float x, float y) { return box_side(x, y, 10, 10, 30, 30); }, kWhite, 1);
  EXPECT_TRUE(images_match(render(shadow_scene(shadow, 40), 40, 40), expected, "sharp_shadow"));
}

TEST(RendererShadows, ABlurredOuterShadowFadesOutsideItsBox) {
  dore::BoxShadow shadow{dore::px(6), hsla(0, 0, 0), false, {dore::px(0), dore::px(0)}, dore::px(0)};
  auto image = render(shadow_scene(shadow, 64), 64, 64);
  // Along a row through the middle, right of the element: darkest at the element's edge,
  // lighter further out, untouched beyond three blur radii.
  int previous = 0;
  // Column 30 is the first outside the element, and the walk ends past 30 + 3 * 6 = 48, where the
  // shadow has run out. Starting previous at 0 lets the first column pass at any value.
  for (int x = 30; x < 50; ++x) {
    int value = pixel_at(image, x, 20).r;
    EXPECT_GE(value, previous) << x;
    previous = value;
  }
  // A blur leaves about half the shadow at a straight edge, so the first column is expected
  // somewhat above 128, not near black.
  EXPECT_LT(pixel_at(image, 30, 20).r, 160);
  EXPECT_EQ(pixel_at(image, 52, 20).r, 255);
  EXPECT_EQ(pixel_at(image, 20, 20), kWhite) << "nothing under the element";
}

TEST(RendererShadows, AnInsetShadowDrawsInsideTheElementOutsideItsBox) {
  dore::BoxShadow shadow{dore::px(0), hsla(0, 0, 0), true, {dore::px(4), dore::px(4)}, dore::px(0)};
  ExpectedImage expected(40, 40, kWhite, 1);
  // Here the element is black and the shifted box white, the reverse of the outer shadow. What
  // stays black is a 4 px strip along the top and left.
  expected.paint([](float x, float y) { return box_side(x, y, 10, 10, 30, 30); }, kBlack, 1);
  expected.paint([](float x, float y) { return box_side(x, y, 14, 14, 34, 34); }, kWhite, 1);
  EXPECT_TRUE(images_match(render(shadow_scene(shadow, 40), 40, 40), expected, "inset_shadow"));
}

// Turns a finished outline into a primitive in device units. Filled shapes and strokes both pass
// through here; which one results was settled when the builder was created.
dore::Path<dore::DeviceUnits> built(const dore::PathBuilder& builder, dore::Hsla color, int size) {
  auto path = builder.build();
  EXPECT_TRUE(path) << (path ? "" : path.error().chain());
  return dore::path_primitive(*path, dore::QuadBackground::solid(color), window_context(size, size));
}

TEST(RendererPaths, AFilledPathCoversItsInside) {
  dore::PathBuilder builder;
  builder.move_to({dore::px(4), dore::px(4)});
  builder.line_to({dore::px(28), dore::px(4)});
  builder.line_to({dore::px(4), dore::px(28)});
  builder.close();
  dore::Scene scene;
  scene.insert_primitive(built(builder, hsla(0, 0, 1), 32));
  ExpectedImage expected(32, 32, kWhite, 1);
  expected.paint(
      [](float x, float y) {
        // The distance to the nearest of the three sides, positive inside. The slanted side is x +
        // y = 32, and dividing by the square root of 2 makes its term a perpendicular distance:
        // (10, 10) gives min(6, 6, 8.5) = 6.
        float distance = std::min({x - 4, y - 4, (32 - x - y) / std::sqrt(2.0f)});
        return distance > 0.75f ? 1 : (distance < -0.75f ? -1 : 0);
      },
      {0, 0, 255, 255}, 1);
  EXPECT_TRUE(images_match(render(std::move(scene), 32, 32), expected, "filled_path"));
}

TEST(RendererPaths, ASemiTransparentStrokeStaysEvenWhereItsTrianglesOverlap) {
  // A zigzag with sharp mitred joins: its segments' triangles overlap at every corner.
  dore::PathBuilder builder = dore::PathBuilder::stroke(dore::px(8));
  builder.move_to({dore::px(8), dore::px(56)});
  builder.line_to({dore::px(20), dore::px(10)});
  builder.line_to({dore::px(32), dore::px(56)});
  builder.line_to({dore::px(44), dore::px(10)});
  builder.line_to({dore::px(56), dore::px(56)});
  dore::Scene scene;
  scene.insert_primitive(built(builder, hsla(1, 0, 0, 0.5f), 64));
  auto image = render(std::move(scene), 64, 64);
  int stroked = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      Color8 p = pixel_at(image, x, y);
      // Half red over white is (255, 128, 128); blended twice it would be (255, 64, 64).
      ASSERT_GE(p.g, 124) << "overlap blended twice at " << x << "," << y;
      // Nothing is below 124 at this point, so this counts pixels that took the full half coat
      // once; partly covered edge pixels are lighter.
      if (p.g <= 130) ++stroked;
    }
  }
  // A blank image would pass every check in the loop, so a fair amount of ink is required. Four
  // segments about 47.5 px long and 8 px wide cover some 1500 px before overlaps, well above this
  // floor.
  EXPECT_GT(stroked, 400);
}

TEST(RendererPaths, OverlappingPathsOfOneLayerBlendOnceEach) {
  dore::Scene scene;
  // The layer spans the whole window and has to be popped before the scene is rendered. Both paths
  // are inserted between the two calls and so belong to the same layer.
  scene.push_layer({{dore::DeviceUnits{0}, dore::DeviceUnits{0}}, {dore::DeviceUnits{32}, dore::DeviceUnits{16}}});
  // Red covers x 2 to 18 and blue 10 to 26, so they share 10 to 18. Red is inserted first and must
  // end up underneath.
  for (auto [x, color] : {std::pair{2.0f, hsla(1, 0, 0, 0.5f)}, std::pair{10.0f, hsla(0, 0, 1, 0.5f)}}) {
    dore::PathBuilder builder;
    builder.move_to({dore::px(x), dore::px(2)});
    builder.line_to({dore::px(x + 16), dore::px(2)});
    builder.line_to({dore::px(x + 16), dore::px(14)});
    builder.line_to({dore::px(x), dore::px(14)});
    builder.close();
    scene.insert_primitive(built(builder, color, 32));
  }
  scene.pop_layer();
  auto image = render(std::move(scene), 32, 16);
  // Blue at half over red at half over white.
  Color8 both = pixel_at(image, 14, 8);
  // Red over white is (255, 128, 128), and blue at half over that gives (128, 64, 191). With the
  // order swapped, red and blue would trade values, so these checks hold the order as well as the
  // blending.
  EXPECT_NEAR(both.r, 128, 3);
  EXPECT_NEAR(both.g, 64, 3);
  EXPECT_NEAR(both.b, 191, 3);
  Color8 red_only = pixel_at(image, 5, 8);
  EXPECT_NEAR(red_only.g, 128, 3);
}

TEST(RendererUnderlines, AStraightUnderlineFillsItsRowsAndAWavyOneWaves) {
  dore::Scene scene;
  scene.insert_primitive(dore::underline_primitive({dore::px(2), dore::px(4)}, dore::px(28), dore::px(2), hsla(0, 0, 0),
                                                   false, window_context(32, 32)));
  ExpectedImage expected(32, 32, kWhite, 1);
  expected.paint([](float x, float y) { return x > 2 && x < 30 && y > 4 && y < 6 ? 1 : -1; }, kBlack, 1);
  EXPECT_TRUE(images_match(render(std::move(scene), 32, 32), expected, "straight_underline"));

  dore::Scene wavy;
  wavy.insert_primitive(dore::underline_primitive({dore::px(0), dore::px(10)}, dore::px(64), dore::px(2), hsla(0, 0, 0),
                                                  true, window_context(64, 32)));
  auto image = render(std::move(wavy), 64, 32);
  // The centre of the ink in each column swings up and down by about 0.8 of the thickness.
  float low = 1e9f, high = -1e9f;
  for (int x = 0; x < 64; ++x) {
    float ink = 0, weighted = 0;
    for (int y = 0; y < 32; ++y) {
      // Darkness serves as weight, so weighted / ink is the mean height of the ink: equal ink in
      // rows 10 and 11 gives 11.0.
      float value = 255.0f - pixel_at(image, x, y).r;
      ink += value;
      weighted += value * (y + 0.5f);
    }
    // Each column needs some ink, both because the line may not break and because the next lines
    // divide by it.
    ASSERT_GT(ink, 0) << x;
    low = std::min(low, weighted / ink);
    high = std::max(high, weighted / ink);
  }
  // Half the swing is the amplitude, 0.8 * 2 px = 1.6. A straight line would give 0 and fail.
  EXPECT_NEAR((high - low) / 2, 1.6f, 0.5f);
}

}  // namespace
}  // namespace dore_linux::test
