// The send button in a window of the test platform: the pointer moved onto it and away as a
// user does, the arrow's transform read from each frame's scene as the test clock advances.
#include "vantrel-ui/components/button/send_button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dore/image/asset_source.h"
#include "headless/test_support/overlay_window.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace vantrel_ui::button {
namespace {

struct Arrow {
  float height_factor = 0;
  // How far the transform moves the icon's bottom edge: 0 when it stretches about its bottom.
  float bottom_shift = 0;
};

// The arrow is the only glyph-like sprite the window draws.
std::optional<Arrow> arrow(const dore::Scene& scene) {
  if (scene.monochrome_sprites().size() != 1) return std::nullopt;
  const dore::MonochromeSprite& sprite = scene.monochrome_sprites().front();
  const dore::PaintTransform& t = sprite.transformation;
  const float bottom = sprite.bounds.origin.y.value + sprite.bounds.size.height.value;
  return Arrow{t.d, t.d * bottom + t.ty - bottom};
}

TEST(SendButton, TheArrowStretchesOnASpringFromItsBottomWhileHoveredAndSpringsBack) {
  headless::test::OverlayWindow w([](dore::Window&, dore::App&) {
    return dore::into_any_element(dore::div().p(20).child(SendButton(Button::create())));
  });
  w.app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(tabler_icons::tabler_icon_assets()));
  w.redraw();
  ASSERT_TRUE(arrow(w.scene()));
  EXPECT_FLOAT_EQ(arrow(w.scene())->height_factor, 1.0f);

  // Frames 16 ms apart until the spring rests: the factors it went through and where it ended.
  auto run = [&](float& lowest, float& highest) {
    lowest = 10, highest = 0;
    for (int frame = 0; frame < 200; ++frame) {
      w.advance(std::chrono::milliseconds(16));
      std::optional<Arrow> now = arrow(w.scene());
      if (!now) {
        ADD_FAILURE() << "no arrow at frame " << frame;
        return;
      }
      EXPECT_NEAR(now->bottom_shift, 0, 0.01f) << "frame " << frame;
      lowest = std::min(lowest, now->height_factor);
      highest = std::max(highest, now->height_factor);
    }
  };
  float lowest = 0, highest = 0;
  w.move(30, 30);
  run(lowest, highest);
  EXPECT_GT(highest, kSendIconStretch + 0.01f) << "a spring of damping 10 overshoots";
  EXPECT_FLOAT_EQ(arrow(w.scene())->height_factor, kSendIconStretch);

  w.move(300, 250);
  run(lowest, highest);
  EXPECT_LT(lowest, 0.99f) << "and springs back past its rest";
  EXPECT_FLOAT_EQ(arrow(w.scene())->height_factor, 1.0f);
}

}  // namespace
}  // namespace vantrel_ui::button
