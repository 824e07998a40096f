#include "dore/scene/scene_damage.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

DeviceBounds rect(float x, float y, float w, float h) { return {{{x}, {y}}, {{w}, {h}}}; }
const DeviceMask kWindow = DeviceMask::whole_window({{1000}, {1000}});

Quad quad(DeviceBounds bounds, Hsla color = {0, 0, 0, 1}) {
  Quad q;
  q.bounds = bounds;
  q.content_mask = kWindow;
  q.fill = QuadBackground::solid(color);
  return q;
}
MonochromeSprite glyph(float x, std::uint32_t tile) {
  MonochromeSprite s;
  s.bounds = rect(x, 100, 8, 14);
  s.content_mask = kWindow;
  s.tile.texture_id = {1, 0};
  s.tile.tile_id = tile;
  return s;
}

// A line of text in a field, with the caret after it when `caret` is set, painted in the order
// a text input paints: background, caret, glyphs, then a button further down.
Scene field(bool caret, Hsla button = {0.5f, 1, 0.5f, 1}) {
  Scene scene;
  scene.insert_primitive(quad(rect(0, 90, 400, 34), {0, 0, 0.95f, 1}));
  if (caret) scene.insert_primitive(quad(rect(86, 98, 2, 18)));
  for (std::uint32_t i = 0; i < 10; ++i) scene.insert_primitive(glyph(8.0f * static_cast<float>(i), i));
  scene.insert_primitive(quad(rect(10, 300, 80, 30), button));
  scene.finish();
  return scene;
}

SceneDamage damage(const Scene& before, const Scene& after) {
  return SceneFingerprint::of(after).damage_since(SceneFingerprint::of(before));
}

TEST(SceneDamage, ABlinkDamagesOnlyTheCaret) {
  for (bool shown : {false, true}) {
    SceneDamage blink = damage(field(!shown), field(shown));
    EXPECT_FALSE(blink.whole);
    ASSERT_TRUE(blink.bounds) << "shown " << shown;
    EXPECT_EQ(*blink.bounds, rect(86, 98, 2, 18)) << "shown " << shown;
  }
}

TEST(SceneDamage, AnUnchangedSceneDamagesNothing) {
  SceneDamage none = damage(field(true), field(true));
  EXPECT_FALSE(none.whole);
  EXPECT_FALSE(none.bounds);
}

TEST(SceneDamage, ChangesAddUpIntoOneRectangle) {
  // The caret goes and the button changes colour: both rectangles, and what lies between.
  SceneDamage both = damage(field(true), field(false, {0.1f, 1, 0.5f, 1}));
  ASSERT_TRUE(both.bounds);
  EXPECT_EQ(*both.bounds, rect(10, 98, 80, 232));
}

TEST(SceneDamage, GlassAndTransformedPrimitivesMakeTheFrameWhole) {
  Scene glass = field(true);
  Glass pane;
  pane.bounds = rect(0, 0, 10, 10);
  pane.content_mask = kWindow;
  glass.insert_primitive(pane);
  glass.finish();
  EXPECT_TRUE(damage(field(true), glass).whole);
  EXPECT_TRUE(damage(glass, field(true)).whole);

  Scene turned = field(true);
  Quad rotated = quad(rect(500, 500, 10, 10));
  rotated.transformation = PaintTransform{0, 1, -1, 0, 0, 0};
  turned.insert_primitive(rotated);
  turned.finish();
  EXPECT_TRUE(damage(field(true), turned).whole);
}

// A panel's shadow appearing: the redrawn region reaches as far as the shadow fades, three blur
// radii round its offset box, where an inset shadow stays inside its element.
TEST(SceneDamage, AShadowDamagesAsFarAsItsBlurReaches) {
  struct Case {
    bool inset;
    float blur;
    DeviceBounds reach;
  } cases[] = {
      {false, 60, rect(300 - 180, 312 - 180, 200 + 360, 100 + 360)},  // the box is 12 below the panel
      {false, 0, rect(300, 300, 200, 112)},                           // a sharp one: its box and the panel
      {true, 60, rect(300, 300, 200, 100)},
  };
  for (const Case& c : cases) {
    Shadow shadow;
    shadow.inset = c.inset ? 1 : 0;
    shadow.blur_radius = c.blur;
    shadow.element_bounds = rect(300, 300, 200, 100);
    shadow.bounds = rect(300, 312, 200, 100);
    shadow.content_mask = kWindow;
    Scene with = field(true);
    with.insert_primitive(shadow);
    with.finish();
    SceneDamage opened = damage(field(true), with);
    ASSERT_TRUE(opened.bounds) << "inset " << c.inset << ", blur " << c.blur;
    EXPECT_EQ(*opened.bounds, c.reach) << "inset " << c.inset << ", blur " << c.blur;
  }
}

}  // namespace
}  // namespace dore
