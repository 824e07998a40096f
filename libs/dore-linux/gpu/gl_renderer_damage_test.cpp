// A frame that changes part of the last one draws only that part again, over what the
// framebuffer kept, and ends up as the whole frame drawn anew would.
#include "dore-linux/gpu/gl_renderer.h"
#include "dore-linux/gpu/pixel_test.h"

namespace dore_linux::test {
namespace {

// Two squares side by side on a 40 x 20 window; the right one in `right`.
dore::Scene squares(dore::Hsla right) {
  dore::Scene scene;
  scene.insert_primitive(
      dore::quad_primitive(dore::paint_quad_at(rect(2, 2, 10, 10), hsla(1, 0, 0)), window_context(40, 20)));
  scene.insert_primitive(dore::quad_primitive(dore::paint_quad_at(rect(20, 2, 10, 10), right), window_context(40, 20)));
  return scene;
}

bool same_pixels(const RgbaImage& a, const RgbaImage& b) { return a.width == b.width && a.pixels == b.pixels; }

TEST(RendererDamage, OnlyTheChangedSquareIsDrawnAgain) {
  auto renderer = offscreen_renderer(40, 20);
  ASSERT_TRUE(renderer);
  const auto& gl = dynamic_cast<const GlRenderer&>(*renderer);
  draw_and_read(*renderer, squares(hsla(0, 0, 0)));
  EXPECT_FALSE(gl.last_redrawn()) << "the first frame is drawn whole";

  RgbaImage blue = draw_and_read(*renderer, squares(hsla(0, 0, 1)));
  ASSERT_TRUE(gl.last_redrawn());
  EXPECT_EQ(*gl.last_redrawn(), (Scissor{19, 1, 12, 12})) << "the square and a pixel around it";
  EXPECT_TRUE(same_pixels(blue, render(squares(hsla(0, 0, 1)), 40, 20)));

  RgbaImage again = draw_and_read(*renderer, squares(hsla(0, 0, 1)));
  ASSERT_TRUE(gl.last_redrawn());
  EXPECT_EQ(gl.last_redrawn()->width, 0) << "nothing changed, nothing is drawn";
  EXPECT_TRUE(same_pixels(again, blue));

  ASSERT_TRUE(renderer->resize({{40}, {20}}));
  ASSERT_TRUE(renderer->resize({{48}, {20}}));
  draw_and_read(*renderer, squares(hsla(0, 0, 1)));
  EXPECT_FALSE(gl.last_redrawn()) << "a resized framebuffer holds no frame";
}

}  // namespace
}  // namespace dore_linux::test
