#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

#include <gtest/gtest.h>

#include <utility>

namespace headless::rich_text {
namespace {

dore::StyleRefinement wide() {
  dore::StyleRefinement style;
  style.size.width = dore::Length::pixels(120);
  return style;
}

// A tag's style behaves as a value: copies are independent, equality compares the styles, and a
// box that holds none (new or moved from) reads as the empty refinement.
TEST(TagStyle, BehavesAsTheStyleItHolds) {
  ImageTag image;
  EXPECT_TRUE(image.style->is_empty());
  EXPECT_EQ(image.style, TagStyle(dore::StyleRefinement{}));

  image.style = wide();
  ImageTag copy = image;
  copy.style->size.width = dore::Length::pixels(40);
  EXPECT_EQ(image.style->size.width, dore::Length::pixels(120));
  EXPECT_EQ(copy.style->size.width, dore::Length::pixels(40));
  EXPECT_NE(copy, image);
  copy.style->size.width = dore::Length::pixels(120);
  EXPECT_EQ(copy, image);

  TagStyle assigned;
  assigned = image.style;
  EXPECT_EQ(*assigned, wide());
  TagStyle moved = std::move(assigned);
  EXPECT_EQ(*moved, wide());
  EXPECT_TRUE(assigned->is_empty());  // a moved-from box reads as the empty refinement

  const DivTag div{{}, wide(), std::nullopt};
  EXPECT_EQ(div.style->size.width, dore::Length::pixels(120));
}

// The markup list's items stay small: the styles of the few HTML tags live outside them.
TEST(TagStyle, KeepsMarkupItemsNarrowerThanAStyle) { EXPECT_LT(sizeof(RichTextMarkup), sizeof(dore::StyleRefinement)); }

}  // namespace
}  // namespace headless::rich_text
