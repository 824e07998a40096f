/*
 * Pins down the arithmetic and text forms of the length types: interpolation, addition, resolution
 * to pixels, conversion to a layout engine's value, and formatting. The tests share no state and
 * build their lengths from literals. Expected numbers follow by hand from the rem size, parent
 * size or scale factor passed in; interpolation takes no rem size and counts 16 pixels per rem.
 */
#include "dore/geometry/length.h"

#include <gtest/gtest.h>

#include <limits>

#include "dore/geometry/geometry.h"

namespace dore {
namespace {

// Mirrors the layout engine's value constructors.
struct EngineValue {
  // The factories fill the struct by position, so kind must stay the first field.
  enum class Kind { Length, Percent, Auto } kind;
  float value;
  static EngineValue length(float v) { return {Kind::Length, v}; }
  static EngineValue percent(float v) { return {Kind::Percent, v}; }
  static EngineValue auto_() { return {Kind::Auto, 0}; }
};

TEST(Length, LerpConvertsToTheEndsUnitAtSixteenPixelsPerRem) {
  struct Case {
    Length from, to;
    float t;
    Length expected;
  };
  for (const Case& c : {
           // Between pixels and rems the start is converted first: 1rem is 16px, and halfway to
           // 32px is 24px; 32px is 2rem, and halfway to 1rem is 1.5rem. With a fraction or auto at
           // either end nothing is blended and the start comes back unchanged.
           Case{Length::rems(1), Length::pixels(32), 0.5f, Length::pixels(24)},
           Case{Length::pixels(32), Length::rems(1), 0.5f, Length::rems(1.5f)},
           Case{Length::rems(2), Length::pixels(48), 0.5f, Length::pixels(40)},
           Case{Length::pixels(16), Length::rems(2), 0.5f, Length::rems(1.5f)},
           Case{Length::pixels(10), Length::pixels(20), 0.25f, Length::pixels(12.5f)},
           Case{Length::fraction_of(0.5f), Length::pixels(100), 0.7f, Length::fraction_of(0.5f)},
           Case{Length::fraction_of(0.5f), Length::pixels(10), 0.5f, Length::fraction_of(0.5f)},
           Case{Length::pixels(10), Length::fraction_of(1), 0.5f, Length::pixels(10)},
           Case{Length::auto_(), Length::pixels(10), 0.5f, Length::auto_()},
           Case{Length::pixels(10), Length::auto_(), 0.5f, Length::pixels(10)},
       }) {
    EXPECT_EQ(lerp_length(c.from, c.to, c.t), c.expected) << fmt::format("{} -> {} at {}", c.from, c.to, c.t);
  }
  // A missing start stays missing, while a missing end leaves the start as it is.
  EXPECT_EQ(lerp_length(std::optional<Length>{}, std::optional<Length>{Length::pixels(3)}, 0.5f), std::nullopt);
  EXPECT_EQ(lerp_length(std::optional<Length>{Length::pixels(3)}, std::optional<Length>{}, 0.5f), Length::pixels(3));
  Edges<FixedLength> from = Edges<FixedLength>::all(FixedLength::pixels(0));
  Edges<FixedLength> to = Edges<FixedLength>::all(FixedLength::pixels(8));
  EXPECT_EQ(lerp_length(from, to, 0.5f), Edges<FixedLength>::all(FixedLength::pixels(4)));
}

TEST(Length, SumNeedsMatchingUnits) {
  EXPECT_EQ(add_lengths(FixedLength::pixels(2), FixedLength::pixels(3)), FixedLength::pixels(5));
  EXPECT_EQ(add_lengths(FixedLength::rems(2), FixedLength::rems(3)), FixedLength::rems(5));
  // No rem size is passed to convert with, so mixed units give nothing instead of a sum.
  EXPECT_EQ(add_lengths(FixedLength::rems(2), FixedLength::pixels(3)), std::nullopt);
  EXPECT_EQ(add_lengths(std::nullopt, FixedLength::pixels(3)), std::nullopt);
}

TEST(Length, ResolvesToPixelsAgainstRemAndParent) {
  Pixels rem = px(20);
  Edges<FixedLength> padding{FixedLength::pixels(1), FixedLength::rems(0.5f), FixedLength::rems(2),
                             FixedLength::pixels(4)};
  EXPECT_EQ(padding.to_pixels(rem), (Edges<Pixels>{px(1), px(10), px(40), px(4)}));
  EXPECT_EQ(Corners<FixedLength>::all(FixedLength::rems(0.5f)).to_pixels(rem), Corners<Pixels>::all(px(10)));

  Edges<RelativeLength> margin{RelativeLength::fraction_of(0.5f), RelativeLength::fraction_of(0.25f),
                               RelativeLength::rems(1), RelativeLength::pixels(3)};
  Size<FixedLength> parent{FixedLength::pixels(400), FixedLength::rems(10)};  // 400 x 200
  // A fraction takes the parent's extent on its edge's own axis: the first edge is 0.5 of the
  // height 200, the second 0.25 of the width 400, both 100.
  EXPECT_EQ(margin.to_pixels_relative(parent, rem), (Edges<Pixels>{px(100), px(100), px(20), px(3)}));
}

TEST(Length, LayoutFormInDevicePixels) {
  // Rems go through the rem size and then the scale factor: 2 x 16 x 1.5 = 48.
  EngineValue rem_value = Length::rems(2).to_layout<EngineValue>(px(16), 1.5f);
  EXPECT_EQ(rem_value.kind, EngineValue::Kind::Length);
  EXPECT_EQ(rem_value.value, 48);
  EngineValue pixel_value = Length::pixels(10).to_layout<EngineValue>(px(16), 2);
  EXPECT_EQ(pixel_value.value, 20);
  // A fraction stays relative, so the scale factor of 2 leaves it at 0.3.
  EngineValue fraction = Length::fraction_of(0.3f).to_layout<EngineValue>(px(16), 2);
  EXPECT_EQ(fraction.kind, EngineValue::Kind::Percent);
  EXPECT_FLOAT_EQ(fraction.value, 0.3f);
  EXPECT_EQ(Length::auto_().to_layout<EngineValue>(px(16), 2).kind, EngineValue::Kind::Auto);
}

TEST(Length, DebugForms) {
  EXPECT_EQ(fmt::format("{}", FixedLength::pixels(3)), "3px");
  EXPECT_EQ(fmt::format("{}", FixedLength::rems(1.5f)), "1.5rem");
  // Percentages are cut toward zero, not rounded, so -99.9 prints as -99. NaN prints as 0, and a
  // value too large for 32 bits stops at the maximum.
  EXPECT_EQ(fmt::format("{}", RelativeLength::fraction_of(0.505f)), "50%");
  EXPECT_EQ(fmt::format("{}", RelativeLength::fraction_of(-0.999f)), "-99%");
  EXPECT_EQ(fmt::format("{}", RelativeLength::fraction_of(std::numeric_limits<float>::quiet_NaN())), "0%");
  EXPECT_EQ(fmt::format("{}", RelativeLength::fraction_of(1e30f)), "2147483647%");
  EXPECT_EQ(fmt::format("{}", Length::auto_()), "auto");
  EXPECT_EQ(fmt::format("{}", Size<Pixels>{px(1), px(2)}), "Size { 1 px \u00d7 2 px }");
  EdgesRefinement<FixedLength> refinement;
  refinement.top = FixedLength::pixels(2);
  refinement.left = FixedLength::rems(1);
  // Unset fields are left out of the text.
  EXPECT_EQ(fmt::format("{}", refinement), "EdgesRefinement { top: 2px, left: 1rem }");
  EXPECT_EQ(fmt::format("{}", SizeRefinement<Pixels>{}), "SizeRefinement {}");
}

}  // namespace
}  // namespace dore
