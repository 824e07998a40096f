/*
 * Checks how refinements combine, when they count as empty, how line heights round and how
 * refinements print. The cases work on plain values, with no window or text system.
 */
#include "dore/text_style/text_style.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

// Hue runs from 0 to 1, so 0 is red and 2/3, or 240 degrees, is blue.
const Hsla kRed{0, 1, 0.5f, 1};
const Hsla kBlue{2.0f / 3, 1, 0.5f, 1};

// Sets a single field, then compares others with TextStyle's defaults to show that refining left
// them alone.
TEST(TextStyleRefine, SetFieldsOverwriteAndUnsetFieldsKeep) {
  TextStyleRefinement bold;
  bold.font_weight = FontWeight::bold();
  TextStyle style = TextStyle{}.refined(bold);
  EXPECT_EQ(style.font_weight, FontWeight::bold());
  EXPECT_EQ(style.font_family, ".SystemUIFont");
  EXPECT_EQ(style.font_size, FixedLength::rems(1));
  EXPECT_EQ(style.line_height, RelativeLength::fraction_of(1.618034f));
  EXPECT_EQ(style.color, Hsla::black());
}

TEST(TextStyleRefine, StackedRefinementsLetTheInnermostWin) {
  TextStyleRefinement outer;
  outer.color = kRed;
  outer.font_size = FixedLength::pixels(20);
  TextStyleRefinement inner;
  inner.color = kBlue;
  TextStyle style;
  // The order decides the result: outer writes red and 20 px, then inner replaces only the colour.
  // Reversed, the style would end up red.
  for (const auto* refinement : {&outer, &inner}) style.refine(*refinement);
  EXPECT_EQ(style.color, kBlue);
  EXPECT_EQ(style.font_size, FixedLength::pixels(20));
}

TEST(TextStyleRefine, RefinementIntoRefinementKeepsUnsetTargetFields) {
  TextStyleRefinement target;
  target.font_family = SharedString::from_static("Plex Sans");
  target.line_clamp = 3;
  TextStyleRefinement source;
  // Both sides set line_clamp, so 1 must replace 3, while white_space is set only in the source
  // and must be carried over.
  source.line_clamp = 1;
  source.white_space = WhiteSpace::Nowrap;
  target.refine(source);
  EXPECT_EQ(target.font_family, SharedString::from_static("Plex Sans"));
  EXPECT_EQ(target.line_clamp, 1u);
  EXPECT_EQ(target.white_space, WhiteSpace::Nowrap);
  // Unset on both sides, so it must stay unset rather than pick up TextStyle's default of Left.
  EXPECT_FALSE(target.text_align.has_value());
}

TEST(TextStyleRefine, FeatureListsAreSharedNotCopied) {
  FontFeatures features({{SharedString::from_static("calt"), 0}});
  TextStyleRefinement refinement;
  refinement.font_features = features;
  TextStyle style = TextStyle{}.refined(refinement);
  // Tests sharing rather than equality, because == would also hold for a copied list.
  EXPECT_TRUE(style.font_features.shares_with(features));
  // Two defaults built separately still point at the one static empty list.
  EXPECT_TRUE(TextStyle{}.font_features.shares_with(FontFeatures{}));
}

TEST(TextStyleRefinement, EmptyOnlyWithNoFieldSet) {
  EXPECT_TRUE(TextStyleRefinement{}.is_empty());
  TextStyleRefinement wrap;
  // One set field is enough, even the last one that is_empty() looks at.
  wrap.overflow_wrap = OverflowWrap::WrapAnywhere;
  EXPECT_FALSE(wrap.is_empty());
}

TEST(TextStyleLineHeight, RoundsToWholePixels) {
  struct Case {
    FixedLength font_size;
    RelativeLength line_height;
    float expected;
  };
  // The rows cover both kinds of font size and all three kinds of line height. In the last two the
  // font size has no effect: 1.5 rems is 1.5 * 16 = 24, and 17.4 px rounds down to 17.
  const Case cases[] = {
      {FixedLength::pixels(16), RelativeLength::fraction_of(1.618034f), 26},  // 25.9
      {FixedLength::rems(1), RelativeLength::fraction_of(1.618034f), 26},     // rem size 16
      {FixedLength::pixels(10), RelativeLength::fraction_of(1.25f), 13},      // 12.5 rounds away from zero
      {FixedLength::pixels(10), RelativeLength::rems(1.5f), 24},
      {FixedLength::pixels(10), RelativeLength::pixels(17.4f), 17},
  };
  for (const auto& c : cases) {
    TextStyle style;
    style.font_size = c.font_size;
    style.line_height = c.line_height;
    // The message names the font size and line height, so a failure shows which row it came from.
    EXPECT_EQ(style.line_height_in_pixels(px(16)), px(c.expected)) << fmt::format("{} {}", c.font_size, c.line_height);
  }
}

TEST(TextStyleRefinementDebug, ListsOnlySetFields) {
  TextStyleRefinement refinement;
  // The closing ".." is printed even when no field is set.
  EXPECT_EQ(fmt::format("{}", refinement), "TextStyleRefinement { .. }");
  refinement.font_weight = FontWeight{700};
  refinement.text_align = TextAlign::Center;
  EXPECT_EQ(fmt::format("{}", refinement),
            "TextStyleRefinement { font_weight: FontWeight(700), text_align: Center, .. }");
}

}  // namespace
}  // namespace dore
