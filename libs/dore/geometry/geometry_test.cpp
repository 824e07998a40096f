/*
 * Pins the rules of the geometry values that are easy to break: the ordering of -0 and NaN,
 * negative intersections, half-open containment, rounding to device pixels, and which rounded
 * shape a clip mask keeps. Paint transforms and natural sizes are covered as well. Each test
 * builds its own values and shares no state with the others, so they can run in any order.
 */
#include "dore/geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "dore/geometry/content_mask.h"
#include "dore/geometry/natural_size.h"
#include "dore/geometry/paint_transform.h"

namespace dore {
namespace {

// Takes a size, not a far corner: rect(5, 5, 10, 10) ends at (15, 15).
Bounds<Pixels> rect(float x, float y, float width, float height) { return {{px(x), px(y)}, {px(width), px(height)}}; }

TEST(Units, TotalOrderPlacesNegativeZeroAndNaN) {
  EXPECT_LT(px(-0.0f), px(0.0f));
  // The sign bit tells -0 from 0 where a float comparison sees equal values. Both call orders are
  // tried because the result must not depend on which side comes first.
  EXPECT_TRUE(std::signbit(px(-0.0f).min(px(0.0f)).value));
  EXPECT_TRUE(std::signbit(px(0.0f).min(px(-0.0f)).value));
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_GT(px(nan), px(std::numeric_limits<float>::infinity()));
  EXPECT_LT(px(-nan), px(-std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(std::isnan(px(3).max(px(nan)).value));  // a positive NaN sorts above everything
  EXPECT_EQ(fmt::format("{}", px(2.5f)), "2.5 px");
  EXPECT_EQ(fmt::format("{}", PhysicalPixels{7}), "7 px (device)");
  EXPECT_EQ(fmt::format("{}", rems(1.5f)), "1.5rem");
}

TEST(Bounds, IntersectionOfDisjointRectanglesIsNegativeAndEmpty) {
  Bounds<Pixels> a = rect(0, 0, 10, 10);
  Bounds<Pixels> far = rect(20, 5, 10, 10);
  Bounds<Pixels> overlap = a.intersect(far);
  EXPECT_EQ(overlap.size.width, px(-10));
  // The vertical spans 0 to 10 and 5 to 15 do overlap, by 5, so one negative side has to be enough
  // to make the result empty.
  EXPECT_EQ(overlap.size.height, px(5));
  EXPECT_TRUE(overlap.is_empty());
  EXPECT_EQ(a.intersect(rect(5, 5, 10, 10)), rect(5, 5, 5, 5));
  EXPECT_EQ(a.union_with(far), rect(0, 0, 30, 15));
  EXPECT_FALSE(a.intersects(rect(10, 0, 5, 5)));
  EXPECT_TRUE(a.intersects(rect(9, 9, 5, 5)));
}

TEST(Size, EmptinessUnderTheTotalOrder) {
  struct Case {
    float width, height;
    bool empty;
  };
  float nan = std::numeric_limits<float>::quiet_NaN();
  // The total order sorts NaN by its sign: +NaN lies above zero, so that side counts as filled,
  // while -NaN lies below it and makes the size empty.
  for (Case c : {Case{0, 5, true}, Case{-0.0f, 5, true}, Case{1, 1, false}, Case{5, -1, true}, Case{nan, 1, false},
                 Case{-nan, 1, true}}) {
    EXPECT_EQ((Size<Pixels>{px(c.width), px(c.height)}.is_empty()), c.empty) << c.width << " x " << c.height;
  }
}

TEST(Bounds, ContainsOriginButNotFarCorner) {
  Bounds<Pixels> box = rect(2, 3, 10, 20);
  EXPECT_TRUE(box.contains(box.origin));
  EXPECT_FALSE(box.contains(box.bottom_right()));
  // x 12 is the right edge (2 + 10); one far edge is enough to put a point outside, though y 5 is
  // well within.
  EXPECT_FALSE(box.contains({px(12), px(5)}));
  EXPECT_TRUE(box.contains({px(11.99f), px(22.99f)}));
  EXPECT_EQ(box.corner(Corner::TopRight), (Point<Pixels>{px(12), px(3)}));
  EXPECT_EQ(box.corner(Corner::BottomLeft), (Point<Pixels>{px(2), px(23)}));
  EXPECT_EQ(box.center(), (Point<Pixels>{px(7), px(13)}));
}

TEST(Bounds, ToDevicePixelsRoundsHalvesAwayAndSaturates) {
  struct Case {
    float value, scale;
    std::int32_t expected;
  };
  for (Case c :
       {Case{0.5f, 1, 1}, Case{-0.5f, 1, -1}, Case{10.5f, 1, 11}, Case{1.25f, 2, 3}, Case{2.5e9f, 1, INT32_MAX},
        Case{3e9f, 1, INT32_MAX}, Case{-3e9f, 1, INT32_MIN}, Case{std::numeric_limits<float>::quiet_NaN(), 1, 0}}) {
    // The value serves as origin and as width, so one case checks both roundings; 1.25 at scale 2
    // is 2.5 and goes to 3.
    Bounds<PhysicalPixels> device = rect(c.value, 0, c.value, 1).to_device_pixels(c.scale);
    EXPECT_EQ(device.origin.x.value, c.expected) << c.value;
    EXPECT_EQ(device.size.width.value, c.expected) << c.value;
  }
  Bounds<DeviceUnits> scaled = rect(1, 2, 3, 4).scale(1.5f);
  EXPECT_EQ(scaled.origin.y.value, 3.0f);
  EXPECT_EQ(scaled.size.height.value, 6.0f);
}

TEST(Corners, ClampMaxAndGrow) {
  Corners<Pixels> radii = Corners<Pixels>::all(px(30));
  EXPECT_EQ(radii.clamp_radii(px(40), px(100)), Corners<Pixels>::all(px(20)));
  Corners<Pixels> mixed{px(1), px(9), px(4), px(-0.0f)};
  EXPECT_EQ(mixed.max(), px(9));
  EXPECT_EQ(mixed.grow(px(1)).top_right, px(10));
}

TEST(PaintTransform, ComposeRotateAndTranslate) {
  PaintTransform rotation = PaintTransform::identity().rotate(Radians{std::numbers::pi_v<float> / 2});
  Point<DeviceUnits> turned = rotation.apply(Point<DeviceUnits>{{1}, {0}});
  EXPECT_NEAR(turned.x.value, 0, 1e-6);
  EXPECT_NEAR(turned.y.value, 1, 1e-6);

  // The new matrix applies first: scale, then translate.
  PaintTransform moved = PaintTransform::identity().translate(10, 0).scale(2, 2);
  // (1, 1) doubles to (2, 2), then moves by 10 to (12, 2); the other order would give (22, 2).
  Point<DeviceUnits> p = moved.apply(Point<DeviceUnits>{{1}, {1}});
  EXPECT_EQ(p.x.value, 12);
  EXPECT_EQ(p.y.value, 2);
  EXPECT_EQ(PaintTransform::compose(moved, PaintTransform::identity()), moved);
  EXPECT_TRUE(PaintTransform::identity().is_identity());
  EXPECT_FALSE(moved.is_identity());
}

TEST(ContentMask, RoundedMaskKeepsItsShapeWhenIntersected) {
  ContentMask<Pixels> window = ContentMask<Pixels>::whole_window({px(800), px(600)});
  ContentMask<Pixels> rounded{rect(700, 500, 200, 200), rect(700, 500, 200, 200), Corners<Pixels>::all(px(8)), 0};
  ContentMask<Pixels> clipped = rounded.intersect(window);
  EXPECT_EQ(clipped.bounds, rect(700, 500, 100, 100));
  // The window cuts the mask at 800 and 600, but the rounding rectangle stays 200 wide; shrinking
  // it would round new corners at the cut.
  EXPECT_EQ(clipped.sdf_bounds, rect(700, 500, 200, 200));
  EXPECT_EQ(clipped.corner_radii, Corners<Pixels>::all(px(8)));
  // The same from the other side: the current mask is the rounded one.
  EXPECT_EQ(window.intersect(rounded).sdf_bounds, rect(700, 500, 200, 200));

  ContentMask<Pixels> plain{rect(0, 0, 100, 100), rect(0, 0, 100, 100), {}, 0};
  EXPECT_EQ(plain.intersect(window).sdf_bounds, rect(0, 0, 100, 100));

  ContentMask<Pixels> rounder{rect(0, 0, 50, 50), rect(0, 0, 50, 50), Corners<Pixels>::all(px(12)), 2};
  // The two rectangles are disjoint, yet the shape is still chosen by radius alone: 12 beats 8, so
  // the rectangle of the `current` mask wins.
  ContentMask<Pixels> both = rounded.intersect(rounder);
  EXPECT_EQ(both.sdf_bounds, rounder.sdf_bounds);
  EXPECT_EQ(both.corner_superellipse, 2);
  ContentMask<DeviceUnits> device = rounded.scale(2);
  EXPECT_EQ(device.corner_radii.top_left.value, 16);
}

struct Space {
  std::optional<float> definite;
  std::optional<float> as_definite() const { return definite; }
};

TEST(NaturalSize, KnownThenDefiniteThenNatural) {
  Size<float> natural{200, 50};
  Size<Space> definite{{150.0f}, {30.0f}};
  Size<Space> min_content{};
  EXPECT_EQ(measure_natural_size({}, definite, natural), (Size<float>{150, 30}));
  EXPECT_EQ(measure_natural_size({}, min_content, natural), (Size<float>{200, 50}));
  // The two axes differ: the width takes the known 80, while the height of 10 does not show in the
  // result, which has the natural 50 here and the definite 30 in the next case.
  EXPECT_EQ(measure_natural_size({80.0f, 10.0f}, min_content, natural), (Size<float>{80, 50}));
  EXPECT_EQ(measure_natural_size({80.0f, 10.0f}, definite, natural), (Size<float>{80, 30}));
  // A definite height of 500 does not stretch the natural 50.
  EXPECT_EQ(measure_natural_size({}, Size<Space>{{}, {500.0f}}, natural), (Size<float>{200, 50}));
}

}  // namespace
}  // namespace dore
