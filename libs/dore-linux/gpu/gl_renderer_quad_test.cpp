#include "dore-linux/gpu/pixel_test.h"

namespace dore_linux::test {
namespace {

TEST(RendererQuads, AnOpaqueWindowIsWhiteATransparentOneClear) {
  dore::Scene scene;
  auto opaque = render(scene, 8, 8, false);
  EXPECT_TRUE(images_match(opaque, ExpectedImage(8, 8, {255, 255, 255, 255}, 0), "clear_opaque"));
  dore::Scene empty;
  auto transparent = render(empty, 8, 8, true);
  EXPECT_TRUE(images_match(transparent, ExpectedImage(8, 8, {0, 0, 0, 0}, 0), "clear_transparent"));
}

TEST(RendererQuads, ASolidQuadFillsItsBounds) {
  dore::Scene scene;
  scene.insert_primitive(
      dore::quad_primitive(dore::paint_quad_at(rect(4, 2, 10, 6), hsla(1, 0, 0)), window_context(20, 12)));
  auto image = render(scene, 20, 12);
  ExpectedImage expected(20, 12, {255, 255, 255, 255}, 1);
  expected.paint([](float x, float y) { return x > 4 && x < 14 && y > 2 && y < 8 ? 1 : -1; }, {255, 0, 0, 255}, 1);
  EXPECT_TRUE(images_match(image, expected, "solid_quad"));
}

}  // namespace
}  // namespace dore_linux::test
