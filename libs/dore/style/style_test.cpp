/*
 * Pins down how a partial set of style values is laid over a full style or over another partial
 * set, and how two partial sets blend. The tests build values field by field, combine them, then
 * compare single fields or whole objects, so they lean on the equality operators of the style
 * types. What an unset field does is the recurring question: it leaves the value beneath alone
 * when refining, while blending has rules of its own. The last test turns to plain colour
 * arithmetic. Only constant colours and a stateless helper are shared, so the tests can run in any
 * order.
 */
#include "dore/style/style.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

// Hue is a fraction of a full turn, not degrees: 1/3 is green (120 of 360) and 2/3 is blue (240 of
// 360).
const Hsla kRed{0, 1, 0.5f, 1};
const Hsla kBlue{2.0f / 3, 1, 0.5f, 1};
const Hsla kGreen{1.0f / 3, 1, 0.5f, 1};

// Only the blur varies, so two shadows built here differ exactly when their arguments do.
BoxShadow shadow(float blur) { return BoxShadow{px(blur), kRed, false, {px(0), px(2)}, px(0)}; }

TEST(StyleRefine, AnAllUnsetRefinementChangesNothing) {
  Style style;
  // These values differ from a plain block style with no padding or shadow, so a refinement that
  // wrote defaults over unset fields would show up.
  style.display = Display::Flex;
  style.padding.left = RelativeLength::pixels(3);
  style.box_shadow = {shadow(1)};
  EXPECT_EQ(style.refined(StyleRefinement{}), style);

  StyleRefinement refinement;
  refinement.opacity = 0.5f;
  StyleRefinement copy = refinement;
  copy.refine(StyleRefinement{});
  EXPECT_EQ(copy, refinement);
}

TEST(StyleRefine, CompositeFieldsRefinePartByPart) {
  Style style;
  style.padding = Edges<RelativeLength>::all(RelativeLength::pixels(5));
  style.corner_radii = Corners<FixedLength>::all(FixedLength::pixels(4));
  style.size = {Length::pixels(100), Length::pixels(50)};
  style.overflow = {Overflow::Hidden, Overflow::Hidden};

  // One part of each composite is set. Replacing a composite whole would lose the 5 pixel padding
  // on the other three sides.
  StyleRefinement refinement;
  refinement.padding.left = RelativeLength::pixels(9);
  refinement.corner_radii.bottom_left = FixedLength::rems(1);
  // Auto is a value like any other, not a way of saying unset, so it must displace the 50 pixels.
  refinement.size.height = Length::auto_();
  refinement.overflow.y = Overflow::Scroll;
  style.refine(refinement);

  EXPECT_EQ(style.padding.left, RelativeLength::pixels(9));
  EXPECT_EQ(style.padding.top, RelativeLength::pixels(5));
  EXPECT_EQ(style.padding.right, RelativeLength::pixels(5));
  EXPECT_EQ(style.padding.bottom, RelativeLength::pixels(5));
  EXPECT_EQ(style.corner_radii.bottom_left, FixedLength::rems(1));
  EXPECT_EQ(style.corner_radii.bottom_right, FixedLength::pixels(4));
  EXPECT_EQ(style.size.width, Length::pixels(100));
  EXPECT_EQ(style.size.height, Length::auto_());
  EXPECT_EQ(style.overflow.x, Overflow::Hidden);
  EXPECT_EQ(style.overflow.y, Overflow::Scroll);
}

TEST(StyleRefine, LaterRefinementsWinForTheFieldsTheySet) {
  StyleRefinement base;
  base.background = Background{kRed};
  base.border_color = kBlue;
  base.text.font_family = SharedString::from_static("Plex Sans");
  base.text.font_size = FixedLength::pixels(14);
  StyleRefinement hover;
  hover.background = Background{kGreen};
  hover.text.color = kGreen;

  // The background goes from red to green because both layers set it. The blue border survives
  // because the hover layer is silent about it, and the text style merges field by field rather
  // than as a block.
  Style style = Style{}.refined(base).refined(hover);
  EXPECT_EQ(style.background, Background{kGreen});
  EXPECT_EQ(style.border_color, kBlue);
  EXPECT_EQ(style.text.color, kGreen);
  EXPECT_EQ(style.text.font_family, SharedString::from_static("Plex Sans"));
  EXPECT_EQ(style.text.font_size, FixedLength::pixels(14));
}

TEST(StyleRefine, ShadowListsReplaceWholeAndAnEmptySetListClears) {
  Style style;
  style.box_shadow = {shadow(1), shadow(2)};

  StyleRefinement unset;
  EXPECT_EQ(style.refined(unset).box_shadow.size(), 2u);

  StyleRefinement one;
  one.box_shadow = std::vector<BoxShadow>{shadow(7)};
  EXPECT_EQ(style.refined(one).box_shadow, std::vector<BoxShadow>{shadow(7)});

  // A list that is set but empty differs from an unset one: the first clears both shadows, the
  // second keeps them.
  StyleRefinement empty;
  empty.box_shadow = std::vector<BoxShadow>{};
  EXPECT_TRUE(style.refined(empty).box_shadow.empty());
}

TEST(StyleRefine, OptionalStyleFieldsCanBeSetButNotUnset) {
  Style style;
  StyleRefinement set;
  set.aspect_ratio = 1.5f;
  set.outline_width = FixedLength::pixels(2);
  style.refine(set);
  // An unset field means "no opinion", never "clear", so the second pass leaves 1.5 and the 2
  // pixel outline in place.
  style.refine(StyleRefinement{});
  EXPECT_EQ(style.aspect_ratio, 1.5f);
  EXPECT_EQ(style.outline_width, FixedLength::pixels(2));
}

TEST(StyleRefinement, RefinedLaysTheBaseUnderneath) {
  StyleRefinement existing;
  existing.display = Display::Grid;
  StyleRefinement base;
  base.display = Display::Flex;
  base.flex_direction = FlexDirection::Column;
  // The argument is the lower layer here, the reverse of Style::refine: Grid beats the base's
  // Flex, and Column only fills a gap. The call changes `existing` itself.
  existing.refined(std::move(base));
  EXPECT_EQ(existing.display, Display::Grid);
  EXPECT_EQ(existing.flex_direction, FlexDirection::Column);
}

TEST(StyleRefinement, ComposeAppliesLastFirstSoTheFirstFunctionHasTheFinalSay) {
  EXPECT_FALSE(compose_style_refinements(std::nullopt).has_value());

  std::vector<StyleFunction> functions;
  functions.push_back([](StyleRefinement r) {
    r.display = Display::Flex;
    return r;
  });
  functions.push_back([](StyleRefinement r) {
    r.display = Display::Grid;
    r.flex_grow = 1.0f;
    return r;
  });
  // Traced from the back: the second function sets Grid and a growth of 1, then the first
  // overwrites Grid with Flex and leaves the growth alone.
  auto composed = compose_style_refinements(functions);
  ASSERT_TRUE(composed.has_value());
  EXPECT_EQ(composed->display, Display::Flex);
  EXPECT_EQ(composed->flex_grow, 1.0f);
}

TEST(StyleRefinement, OptionalFormsOfRefine) {
  StyleRefinement target;
  target.refine(std::optional<StyleRefinement>{});
  EXPECT_TRUE(target.is_empty());

  std::optional<StyleFunction> function = [](StyleRefinement r) {
    EXPECT_TRUE(r.is_empty());
    r.opacity = 0.25f;
    return r;
  };
  target.refine_with_function(function);
  EXPECT_EQ(target.opacity, 0.25f);
  // With no function given the call is a no-op, so the earlier 0.25 stays.
  target.refine_with_function(std::nullopt);
  EXPECT_EQ(target.opacity, 0.25f);
}

TEST(StyleRefinement, NonEmptyDropsEmptyRefinements) {
  EXPECT_FALSE(StyleRefinement::non_empty({}).has_value());
  StyleRefinement text_only;
  text_only.text.line_clamp = 2;
  EXPECT_TRUE(StyleRefinement::non_empty(text_only).has_value());
  // Emptiness is judged down to single nested parts: one margin side is enough, even when its
  // value is auto.
  StyleRefinement one_side;
  one_side.margin.bottom = Length::auto_();
  EXPECT_TRUE(StyleRefinement::non_empty(one_side).has_value());
}

TEST(StyleInterpolation, SolidBackgroundsInterpolateOthersKeepTheFirst) {
  LinearGradient gradient;
  gradient.color_stops.push({0, kRed});
  gradient.color_stops.push({1, kBlue});

  StyleRefinement red;
  red.background = Background{kRed};
  StyleRefinement to_gradient;
  to_gradient.background = Background{gradient};
  // A solid colour and a gradient have no midpoint, so the first side is kept unchanged.
  EXPECT_EQ(interpolate_style_refinement(red, to_gradient, 0.5f).background, Background{kRed});

  StyleRefinement white;
  white.background = Background{Hsla::white()};
  StyleRefinement black;
  black.background = Background{Hsla::black()};
  auto mid = interpolate_style_refinement(white, black, 0.5f).background;
  // Stops the test before the optional is dereferenced or std::get throws on another alternative.
  ASSERT_TRUE(mid && std::holds_alternative<Hsla>(*mid));
  EXPECT_NEAR(std::get<Hsla>(*mid).l, 0.5f, 1e-5);

  // The first side decides whether there is a result: unset there gives unset, while a value
  // missing only on the second side leaves the first side's value.
  EXPECT_FALSE(interpolate_style_refinement(StyleRefinement{}, black, 0.5f).background.has_value());
  EXPECT_EQ(interpolate_style_refinement(white, StyleRefinement{}, 0.5f).background, white.background);
}

TEST(StyleInterpolation, LengthsColoursAndUntouchedFields) {
  StyleRefinement a;
  a.margin.top = Length::pixels(10);
  a.size.width = Length::pixels(0);
  a.padding.left = RelativeLength::pixels(4);
  a.corner_radii.top_left = FixedLength::pixels(2);
  a.text.color = Hsla::white();
  a.text.font_size = FixedLength::pixels(12);
  a.display = Display::Flex;
  StyleRefinement b;
  b.margin.top = Length::auto_();
  b.size.width = Length::pixels(100);
  b.padding.left = RelativeLength::pixels(8);
  b.corner_radii.top_left = FixedLength::pixels(6);
  b.text.color = Hsla::black();

  StyleRefinement mid = interpolate_style_refinement(a, b, 0.5f);
  // Auto has no number to blend towards, so the 10 pixels stay. The pairs with two pixel values
  // meet halfway: 0 and 100 give 50, 4 and 8 give 6, 2 and 6 give 4.
  EXPECT_EQ(mid.margin.top, Length::pixels(10));
  EXPECT_EQ(mid.size.width, Length::pixels(50));
  EXPECT_EQ(mid.padding.left, RelativeLength::pixels(6));
  EXPECT_EQ(mid.corner_radii.top_left, FixedLength::pixels(4));
  ASSERT_TRUE(mid.text.color.has_value());
  EXPECT_NEAR(mid.text.color->l, 0.5f, 1e-5);
  EXPECT_EQ(mid.text.font_size, FixedLength::pixels(12));
  // Display is not carried over although `a` sets it, unlike the font size, which is also set on
  // one side only.
  EXPECT_FALSE(mid.display.has_value());
}

TEST(StyleRefinementDebug, ListsSetFieldsInOrderAndMarksUnsetOnes) {
  StyleRefinement refinement;
  // Assigned in the opposite order to the expected text, which shows that the output does not
  // follow assignment order.
  refinement.flex_grow = 1.0f;
  refinement.display = Display::Flex;
  EXPECT_EQ(fmt::format("{}", refinement), "StyleRefinement { display: Flex, flex_grow: 1, .. }");
}

TEST(Color, AlphaAdjustmentAndMix) {
  const Hsla translucent{0, 0, 0, 0.8f};
  const Hsla half{0, 0, 0, 0.5f};
  // Opacity multiplies the present alpha: 0.8 * 0.5 = 0.4. The adjustment below is signed instead:
  // 0.5 raises a half to 0.75, and -2 stops at 0 rather than going negative.
  EXPECT_FLOAT_EQ(translucent.with_opacity(0.5f).a, 0.4f);
  EXPECT_FLOAT_EQ(half.adjust_alpha(0.5f).a, 0.75f);
  EXPECT_FLOAT_EQ(half.adjust_alpha(-2).a, 0.0f);
  // Half-transparent black over white gives a lightness of 1 * 0.5 + 0 * 0.5 = 0.5, and the opaque
  // base keeps the result opaque.
  Hsla blended = hsla_blend(Hsla::white(), Hsla{0, 0, 0, 0.5f});
  EXPECT_NEAR(blended.l, 0.5f, 1e-5);
  EXPECT_EQ(blended.a, 1.0f);
  Rgba blue = hsla_to_rgba(Hsla{1.0f, 1, 0.5f, 1});  // sector 6 is sector 0
  EXPECT_EQ(blue, (Rgba{1, 0, 0, 1}));
  Hsla round_trip = rgba_to_hsla({0, 0, 1, 1});
  EXPECT_NEAR(round_trip.h, 4.0f / 6, 1e-6);
  EXPECT_EQ(round_trip.s, 1.0f);
  EXPECT_EQ(round_trip.l, 0.5f);
}

}  // namespace
}  // namespace dore
