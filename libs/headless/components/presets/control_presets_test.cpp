/*
 * Checks the control presets by calling them on empty refinements and comparing the fields they
 * set. Two fixed tables play the theme's spacing and text sizes, and prefixes of them show at
 * which length a lookup starts to fail. Only the single-child test needs a window, since it works
 * on elements.
 */
#include "headless/components/presets/control_presets.h"

#include <gtest/gtest.h>

#include <array>

#include "dore/div/div.h"
#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace headless::presets {
namespace {

using dore::Length;
using dore::px;
using dore::RelativeLength;

// Neighbouring entries differ, so a lookup that is off by one gives a wrong number in the tests
// below. Entry 6, the highest a select row of size 2 reads, is 40.
constexpr std::array<dore::Pixels, 9> kSpacing{px(4), px(8), px(12), px(16), px(24), px(32), px(40), px(48), px(64)};
// Entry 3 is 18 and entry 4 is 20, which is how the jump made for step 3 shows.
constexpr std::array<dore::Pixels, 5> kSizes{px(12), px(14), px(16), px(18), px(20)};

TEST(ControlPresets, ButtonTextSizeSkipsEntryThreeAndRefusesAShortTable) {
  for (auto [step, expected] : std::vector<std::pair<std::uint8_t, float>>{{0, 12}, {1, 14}, {2, 16}, {3, 20}}) {
    auto style = button_text_size({}, step, kSizes);
    ASSERT_TRUE(style) << int(step);
    EXPECT_EQ(style->text.font_size, dore::FixedLength::pixels(expected)) << int(step);
  }
  // Four entries are exactly one too few for step 3, while three are enough for step 2 further
  // down.
  auto short_table = button_text_size({}, 3, std::span(kSizes).first(4));
  ASSERT_FALSE(short_table);
  EXPECT_EQ(short_table.error().message(), "the text size table has 4 entries, entry 4 was asked for");
  EXPECT_TRUE(button_text_size({}, 2, std::span(kSizes).first(3)));
}

TEST(ControlPresets, TextSizeAndLineHeightReadTheNextLineHeight) {
  // Step 1 reads entry 1 of the sizes, 14, and entry 2 of the line heights, 12. Reading entry 1 of
  // both would give a line height of 8.
  auto style = text_size_and_line_height({}, 1, kSizes, kSpacing);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->text.font_size, dore::FixedLength::pixels(14));
  EXPECT_EQ(style->text.line_height, RelativeLength::pixels(12));
  // The size lookup succeeds, as entry 4 exists; it is the line height, entry 5 of five, that
  // fails the call.
  EXPECT_FALSE(text_size_and_line_height({}, 4, kSizes, std::span(kSpacing).first(5)));
}

TEST(ControlPresets, SliderParts) {
  // 4 + 6 + 6 = 16, against the 4 + 6 = 10 of the track below.
  dore::StyleRefinement thumb = slider_thumb({}, px(4), px(6));
  EXPECT_EQ(thumb.size.width, Length::pixels(16));
  EXPECT_EQ(thumb.size.height, Length::pixels(16));
  EXPECT_EQ(thumb.corner_radii.bottom_left, dore::FixedLength::pixels(9999));

  dore::StyleRefinement across = slider_track({}, true, px(4), px(6));
  EXPECT_EQ(across.size.width, Length::fraction_of(1));
  EXPECT_EQ(across.size.height, Length::pixels(10));
  EXPECT_EQ(across.flex_shrink, 0.0f);
  dore::StyleRefinement up = slider_track({}, false, px(4), px(6));
  EXPECT_EQ(up.size.width, Length::pixels(10));
  EXPECT_EQ(up.justify_content, dore::AlignContent::Center);

  dore::StyleRefinement range = slider_range({}, false, false, 0.25f);
  EXPECT_EQ(range.position, dore::Position::Absolute);
  EXPECT_EQ(range.inset.bottom, Length::pixels(0));
  // A top inset as well would pin both ends and compete with the height.
  EXPECT_FALSE(range.inset.top.has_value());
  EXPECT_EQ(range.size.height, Length::fraction_of(0.25f));

  dore::StyleRefinement container = slider_track_container({}, true, px(20));
  EXPECT_EQ(container.min_size.height, Length::pixels(20));
  EXPECT_EQ(container.max_size.height, Length::pixels(20));
}

TEST(ControlPresets, SelectItemRowsAndIndicators) {
  // The row height is entry size + 4 and the padding entry size + 3, so each padding equals the
  // height of the size before it: 24 is the height for size 0 and the padding for size 1.
  for (auto [size, height, padding] :
       std::vector<std::tuple<std::uint8_t, float, float>>{{0, 24, 16}, {1, 32, 24}, {2, 40, 32}}) {
    auto row = select_item_row({}, size, kSpacing);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->size.height, Length::pixels(height)) << int(size);
    EXPECT_EQ(row->padding.right, RelativeLength::pixels(padding)) << int(size);
  }
  // Variant 2 stands for the variants other than 0, which share entry 4.
  auto box = select_item_indicator_box({}, 2, kSpacing);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size.width, Length::pixels(24));
  EXPECT_EQ(box->size.height, Length::pixels(24));
  EXPECT_EQ(select_item_indicator_box({}, 0, kSpacing)->size.width, Length::pixels(16));
  // Size 2 asks for entry 6 first, beyond a table of five.
  EXPECT_FALSE(select_item_row({}, 2, std::span(kSpacing).first(5)));
}

TEST(ControlPresets, TextAreaFillByVariant) {
  struct Case {
    std::uint8_t variant;
    float vertical, horizontal;
  };
  // Variants 0 and 1 give the same paddings: 4, and 4 × 1.5 = 6. In variant 2 that 6 becomes the
  // vertical padding and s1 the horizontal one.
  for (const Case& c : std::vector<Case>{{0, 4, 6}, {1, 4, 6}, {2, 6, 8}, {3, 8, 12}}) {
    dore::StyleRefinement fill = text_area_fill({}, c.variant, px(4), px(8), px(12));
    EXPECT_EQ(fill.padding.top, RelativeLength::pixels(c.vertical)) << int(c.variant);
    EXPECT_EQ(fill.padding.left, RelativeLength::pixels(c.horizontal)) << int(c.variant);
    EXPECT_EQ(fill.size.width, Length::fraction_of(1));
  }
}

TEST(ControlPresets, TheSingleChildTestLooksAtTheFlagThenTheOnlyChildsType) {
  // The expectations sit in the build function and run when the fixture calls it; the lists are
  // made afresh on each call.
  dore::test::WindowFixture fx([](dore::Window&, dore::App&) {
    std::vector<dore::AnyElement> one;
    one.push_back(dore::into_any_element(dore::Empty{}));
    std::vector<dore::AnyElement> div_child;
    div_child.push_back(dore::into_any_element(dore::div()));
    std::vector<dore::AnyElement> none;
    EXPECT_TRUE(button_single_child<dore::Empty>(false, one));
    EXPECT_FALSE(button_single_child<dore::Empty>(false, div_child));
    EXPECT_FALSE(button_single_child<dore::Empty>(false, none));
    // The flag decides before the children are looked at, so even an empty list passes.
    EXPECT_TRUE(button_single_child<dore::Empty>(true, none));
    return dore::into_any_element(dore::div());
  });
}

TEST(ControlPresets, BoxesAndCorners) {
  dore::StyleRefinement tooltip = tooltip_box({});
  EXPECT_EQ(tooltip.background, dore::Background{dore::Hsla::white()});
  EXPECT_EQ(tooltip.padding.left, RelativeLength::rems(0.5f));
  EXPECT_EQ(tooltip.padding.top, RelativeLength::rems(0.125f));
  EXPECT_EQ(tooltip.text.font_size, dore::FixedLength::rems(0.875f));
  // One side is enough here, as the preset assigns a single margin to all four.
  EXPECT_EQ(tooltip_inner_box({}).margin.left, Length::rems(0.75f));
  EXPECT_EQ(fully_rounded({}).corner_radii.top_right, dore::FixedLength::pixels(9999));
  dore::StyleRefinement base = button_base({});
  EXPECT_EQ(base.display, dore::Display::Flex);
  EXPECT_EQ(base.justify_content, dore::AlignContent::Center);
}

}  // namespace
}  // namespace headless::presets
