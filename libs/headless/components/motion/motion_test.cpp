#include "headless/components/motion/motion.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::motion {
namespace {

using dore::px;

// A 20 x 20 icon whose style asks for a height factor of 1.25 while `hovered`, and which moves to
// x = 100 once `moved`.
struct IconWindow {
  IconWindow()
      : window(
            [this](dore::Window&, dore::App&) {
              if (!renderer) return dore::into_any_element(dore::div());
              dore::Div icon = dore::div().size(20, 20).bg(dore::Hsla{0, 1, 0.5f, 1});
              if (hovered) icon.style().scale = dore::Size<float>{1.0f, 1.25f};
              dore::Div row = dore::div().flex().size(200, 50);
              if (moved) row = std::move(row).child(dore::div().size(100, 20));
              return dore::into_any_element(std::move(row).child(
                  motionable(std::move(icon)).transition(Spring{}).renderer(renderer->downgrade())));
            },
            {px(300), px(100)}) {
    renderer = window.app->new_entity<MotionRenderer>(MotionRenderer{});
    window.redraw();
    window.redraw();
  }
  const MotionTransform& values() { return window.app->read(*window.app->read(*renderer).motion_transform); }
  // The height factor the last frame painted the icon with.
  float painted_height_factor() const {
    for (const dore::Quad& quad : window.scene().quads()) {
      if (quad.fill.color == dore::Hsla{0, 1, 0.5f, 1}) return quad.transformation.d;
    }
    return 0;
  }

  bool hovered = false;
  bool moved = false;
  std::optional<dore::Entity<MotionRenderer>> renderer;
  test::OverlayWindow window;
};

TEST(Motion, AHoveredIconSpringsToItsScaleAndBack) {
  IconWindow icon;
  ASSERT_TRUE(icon.window.app->read(*icon.renderer).motion_transform.has_value());
  EXPECT_TRUE(icon.values().is_completed());
  icon.hovered = true;
  icon.window.redraw();
  EXPECT_FALSE(icon.values().is_completed());
  for (int i = 0; i < 300 && !icon.values().is_completed(); ++i) icon.window.advance(std::chrono::milliseconds(16));
  EXPECT_TRUE(icon.values().is_completed());
  EXPECT_EQ(icon.values().compute_scale(), (std::pair<float, float>{1.0f, 1.25f}));
  // The frames the icon asked for end with one painted at rest on the target.
  for (int i = 0; i < 3; ++i) icon.window.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(icon.painted_height_factor(), 1.25f);
  icon.hovered = false;
  icon.window.redraw();
  icon.window.advance(std::chrono::milliseconds(16));
  EXPECT_GT(icon.values().scale_height.value, 1.0f);
  for (int i = 0; i < 300 && !icon.values().is_completed(); ++i) icon.window.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(icon.values().compute_scale(), (std::pair<float, float>{1.0f, 1.0f}));
}

TEST(Motion, AMovedElementIsPaintedWhereItWasAndGlidesToItsNewPlace) {
  IconWindow icon;
  icon.moved = true;
  icon.window.redraw();
  icon.window.advance(std::chrono::milliseconds(16));
  // Laid out at 100 while its value is still near 0: painted back by almost the whole distance.
  auto [x, y] = icon.values().compute_translate();
  EXPECT_LT(x, -80.0f);
  EXPECT_EQ(y, 0.0f);
  for (int i = 0; i < 300 && !icon.values().is_completed(); ++i) icon.window.advance(std::chrono::milliseconds(16));
  EXPECT_EQ(icon.values().compute_translate(), (std::pair<float, float>{0.0f, 0.0f}));
}

}  // namespace
}  // namespace headless::motion
