/*
 * Checks the planning functions on hand-built styles without drawing anything. Each test starts
 * from a default `Style`, sets the fields it needs and looks at the returned plan or
 * transformation. Transformations are judged by where they send device-space points, within a
 * small tolerance; the plan tests use values that come out exact and compare them for equality.
 */
#include "dore/style/style_paint.h"

#include <gtest/gtest.h>

#include <numbers>

namespace dore {
namespace {

// Takes a corner and a size, not two corners: rect(7, 7, 46, 26) ends at (53, 33).
Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }
const Hsla kInk{0, 0, 0, 1};

// The tolerance is needed because a quarter turn in float doesn't give an exact zero cosine.
void expect_point_near(Point<DeviceUnits> actual, float x, float y) {
  EXPECT_NEAR(actual.x.value, x, 1e-3);
  EXPECT_NEAR(actual.y.value, y, 1e-3);
}

TEST(StyleTransformation, RotatesAroundTheCentreUnlessAnOriginIsGiven) {
  Style style;
  style.rotation = Radians{std::numbers::pi_v<float> / 2};
  auto transform = style_transformation(style, rect(0, 0, 100, 50), px(16), 1);
  ASSERT_TRUE(transform.has_value());
  expect_point_near(transform->apply(Point<DeviceUnits>{{50}, {25}}), 50, 25);
  // From the centre (50, 25) this corner lies at (-50, -25). The quarter turn takes that to (25,
  // -50), and adding the centre back gives (75, -25).
  expect_point_near(transform->apply(Point<DeviceUnits>{{0}, {0}}), 75, -25);

  style.transform_origin = Point<RelativeLength>{RelativeLength::fraction_of(0), RelativeLength::pixels(3)};
  transform = style_transformation(style, rect(0, 0, 100, 50), px(16), 2);  // x: the left edge, y: the centre
  ASSERT_TRUE(transform.has_value());
  // The origin is (0, 25) in pixels, so (0, 50) at scale factor 2. As the pivot of the rotation it
  // must not move.
  expect_point_near(transform->apply(Point<DeviceUnits>{{0}, {50}}), 0, 50);
}

TEST(StyleTransformation, TranslateAndScaleInDeviceSpaceAndIdentityIsNone) {
  Style style;
  EXPECT_FALSE(style_transformation(style, rect(0, 0, 10, 10), px(16), 1).has_value());
  // A scale that is set gets past the early return for untransformed styles, so this reaches the
  // identity check at the end.
  style.scale = Size<float>{1, 1};
  EXPECT_FALSE(style_transformation(style, rect(0, 0, 10, 10), px(16), 1).has_value());

  style.scale = Size<float>{2, 2};
  style.translate = Point<Pixels>{px(5), px(0)};
  auto transform = style_transformation(style, rect(0, 0, 10, 10), px(16), 2);
  ASSERT_TRUE(transform.has_value());
  // The centre (10, 10) in device space stays put, then moves by 10 device pixels.
  expect_point_near(transform->apply(Point<DeviceUnits>{{10}, {10}}), 20, 10);
  // The corner lies at (-10, -10) from the centre and doubles to (-20, -20). Adding the centre and
  // the shift of 5 pixels times 2, together (20, 10), gives (0, -10).
  expect_point_near(transform->apply(Point<DeviceUnits>{{0}, {0}}), 0, -10);
}

TEST(StylePaint, RadiiAreResolvedAndClampedToHalfTheShorterSide) {
  Style style;
  // One rem at 10 pixels gives 10, and 40 is cut to 15, half the height of 30. The last two are
  // within the limit and pass unchanged.
  style.corner_radii = {FixedLength::rems(1), FixedLength::pixels(40), FixedLength::pixels(2), FixedLength::pixels(0)};
  auto plan = plan_style_paint(style, rect(0, 0, 100, 30), px(10), 1);
  EXPECT_EQ(plan.corner_radii, (Corners<Pixels>{px(10), px(15), px(2), px(0)}));
  EXPECT_EQ(plan.corner_superellipse, 0);
}

TEST(StylePaint, TransparentSolidBackgroundsPaintNothingButBordersStillDo) {
  Style style;
  style.background = Background{Hsla{0, 0, 1, 0}};
  style.border_color = kInk;
  // Just one side has a width, which shows that a single side is enough for a border.
  style.border_widths.bottom = FixedLength::pixels(1);
  auto plan = plan_style_paint(style, rect(0, 0, 50, 50), px(16), 1);
  EXPECT_FALSE(plan.background.has_value());
  ASSERT_TRUE(plan.border.has_value());
  EXPECT_EQ(plan.border->border_widths, (Edges<Pixels>{px(0), px(0), px(1), px(0)}));
  EXPECT_EQ(plan.border->background.color.a, 0);
  EXPECT_EQ(plan.border->border_color, kInk);

  style.background = Background{LinearGradient{}};  // gradients always paint
  EXPECT_TRUE(plan_style_paint(style, rect(0, 0, 50, 50), px(16), 1).background.has_value());
}

TEST(StylePaint, NoBorderWithoutColourOrWidthAndNoOutlineOfWidthZero) {
  Style style;
  // First a border with width but no visible colour, then below a visible colour without width;
  // either one alone must suppress it.
  style.border_color = Hsla{0, 0, 0, 0};
  style.border_widths = Edges<FixedLength>::all(FixedLength::pixels(3));
  style.outline_color = kInk;
  // The width is set, so the outline gets past the test for presence and is dropped by the
  // comparison with zero pixels.
  style.outline_width = FixedLength::pixels(0);
  auto plan = plan_style_paint(style, rect(0, 0, 50, 50), px(16), 1);
  EXPECT_FALSE(plan.border.has_value());
  EXPECT_FALSE(plan.outline.has_value());

  style.border_color = kInk;
  style.border_widths = Edges<FixedLength>::all(FixedLength::pixels(0));
  EXPECT_FALSE(plan_style_paint(style, rect(0, 0, 50, 50), px(16), 1).border.has_value());
}

TEST(StylePaint, OutlinesGrowByBorderAndOutlineWidthAndTheOffset) {
  Style style;
  style.border_widths = Edges<FixedLength>::all(FixedLength::pixels(1));
  style.border_color = kInk;
  style.outline_color = Hsla{0.5f, 1, 0.5f, 1};
  style.outline_width = FixedLength::pixels(2);
  style.corner_radii = Corners<FixedLength>::all(FixedLength::pixels(4));
  auto plan = plan_style_paint(style, rect(10, 10, 40, 20), px(16), 1);
  ASSERT_TRUE(plan.outline.has_value());
  // Border 1 plus outline 2 moves each side out by 3: the origin goes from 10 to 7, the size from
  // 40 by 20 to 46 by 26, and the radius from 4 to 7.
  EXPECT_EQ(plan.outline->bounds, rect(7, 7, 46, 26));
  EXPECT_EQ(plan.outline->corner_radii, Corners<Pixels>::all(px(7)));
  EXPECT_EQ(plan.outline->border_widths, Edges<Pixels>::all(px(2)));
  EXPECT_EQ(plan.outline->border_color, *style.outline_color);

  style.outline_offset = FixedLength::pixels(1);
  plan = plan_style_paint(style, rect(10, 10, 40, 20), px(16), 1);
  // The offset adds 1 to each side, 4 in all, so the size gains 8 each way and the radius becomes
  // 8.
  EXPECT_EQ(plan.outline->bounds, rect(6, 6, 48, 28));
  EXPECT_EQ(plan.outline->corner_radii, Corners<Pixels>::all(px(8)));
}

TEST(StylePaint, GlassTakesTheStyleOrItsDefaults) {
  Style style;
  EXPECT_FALSE(plan_style_paint(style, rect(0, 0, 10, 10), px(16), 1).glass.has_value());
  // Only the type is set, so the tint and zoom checked below are the planner's fallbacks, while
  // the liquid style is passed on unset.
  style.glass_type = GlassType::Frosted;
  auto plan = plan_style_paint(style, rect(0, 0, 10, 10), px(16), 1);
  ASSERT_TRUE(plan.glass.has_value());
  EXPECT_EQ(plan.glass->glass_type, GlassType::Frosted);
  EXPECT_EQ(plan.glass->tint, Hsla::transparent_black());
  EXPECT_EQ(plan.glass->background_zoom, 1.0f);
  EXPECT_FALSE(plan.glass->liquid_style.has_value());
}

}  // namespace
}  // namespace dore
