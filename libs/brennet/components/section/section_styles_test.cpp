/*
 * Checks the section styles together with two neighbours, the inline code and link styles and the
 * button with an icon child. No window is needed: the functions are called with the light Theme or
 * a bare record, and the fields they return are compared.
 */
#include "brennet/components/section/section_styles.h"

#include <gtest/gtest.h>

#include "brennet/components/icon/icon.h"
#include "brennet/components/typography/inline_styles.h"
#include "brennet/test_support/brennet_theme.h"
#include "dore/color/color.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::section {
namespace {

using headless::test::alpha;
using headless::test::solid;
using typography::CodeVariant;
using typography::InlineLook;

const theme::Theme& light() { return test::light_theme(); }
// An unset length becomes -1, which equals no expected padding, so a missing value fails the
// comparison instead of being dereferenced.
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }

TEST(BrennetSmallStyles, LabelTitleAndDrawerTitleRow) {
  dore::StyleRefinement label = form_label_style({}, light());
  EXPECT_EQ(rel(label.padding.bottom), 8);
  EXPECT_EQ(label.text.font_size, dore::FixedLength::pixels(16));
  EXPECT_EQ(label.text.line_height, dore::RelativeLength::pixels(24));
  EXPECT_EQ(label.text.font_weight, dore::FontWeight{500});

  dore::Div title = dialog_top_section(dore::div(), light());
  EXPECT_EQ(title.style().margin.bottom, dore::Length::pixels(12));
  EXPECT_EQ(title.style().text.font_size, dore::FixedLength::pixels(20));
  EXPECT_EQ(title.style().text.font_weight, dore::FontWeight{700});
  EXPECT_EQ(title.style().text.color, solid("Slate", 12));

  // Indexed by drawer size: 0 and 1 share 16, 2 and 3 share 24, and 4 has 32. The line height
  // stays 28 for all five, since the title text does not depend on the size.
  const float padding[] = {16, 16, 24, 24, 32};
  for (std::uint8_t size = 0; size < 5; ++size) {
    dore::StyleRefinement row = drawer_top_section_style({}, size, light());
    EXPECT_EQ(rel(row.padding.left), padding[size]) << "size " << int(size);
    EXPECT_EQ(row.justify_content, dore::AlignContent::SpaceBetween);
    EXPECT_EQ(row.text.line_height, dore::RelativeLength::pixels(28));
  }
  EXPECT_EQ(cursor_pointer({}).mouse_cursor, dore::CursorStyle::PointingHand);
}

TEST(BrennetSmallStyles, InlineCodeByVariantAndLinks) {
  InlineLook tomato{theme::ColorVariant::Primary, theme::AccentColor::Tomato};
  struct Case {
    CodeVariant variant;
    // An empty optional is an expectation too: the style must leave that field unset, as Ghost
    // does with both.
    std::optional<dore::Hsla> text, background;
  } cases[] = {
      {CodeVariant::Solid, dore::Hsla::white(), alpha("Tomato", 9)},
      {CodeVariant::Soft, alpha("Tomato", 11), alpha("Tomato", 3)},
      {CodeVariant::Outline, alpha("Tomato", 11), std::nullopt},
      {CodeVariant::Ghost, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    dore::TextStyleRefinement s = typography::code_style(c.variant, tomato, light());
    EXPECT_EQ(s.color, c.text) << int(c.variant);
    EXPECT_EQ(s.background_color, c.background) << int(c.variant);
    EXPECT_FALSE(s.font_size);
  }
  // With no accent named, the colour role decides, and Primary is the Indigo scale here.
  dore::TextStyleRefinement link = typography::link_style({theme::ColorVariant::Primary, std::nullopt}, light());
  EXPECT_EQ(link.color, alpha("Indigo", 11));
  ASSERT_TRUE(link.underline);
  EXPECT_EQ(link.underline->thickness, dore::Pixels{1});
  EXPECT_EQ(link.underline->color, dore::hsla_blend(alpha("Indigo", 5), alpha("Slate", 6)));
  EXPECT_FALSE(link.background_color);
}

TEST(BrennetSmallStyles, AnIconChildGoesLast) {
  headless::button::Button record(dore::ElementId::integer(1));
  record.children.push_back(dore::into_any_element(dore::SharedString("Play")));
  headless::button::Button b = icon::button_with_icon_child(std::move(record), "Play");
  // The count is asserted before the child at index 1 is read. "Play" was there first, so the Svg
  // has to follow it.
  ASSERT_EQ(b.children.size(), 2u);
  EXPECT_NE(b.children[1].downcast<dore::Svg>(), nullptr);
}

}  // namespace
}  // namespace brennet::section
