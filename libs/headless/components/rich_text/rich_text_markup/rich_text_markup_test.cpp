#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

#include <gtest/gtest.h>

#include <type_traits>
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

// A boxed kind reads as its value through item_if and visit_unboxed, and a copy of an item
// holding one is a copy of the value, not a second hold on it.
TEST(Boxed, ReadsAndCopiesAsItsValue) {
  ImageTag image;
  image.url = SharedString("a.png");
  Tag tag{std::move(image)};
  ASSERT_NE(item_if<ImageTag>(tag.tag), nullptr);
  EXPECT_EQ(item_if<ImageTag>(tag.tag)->url.view(), "a.png");
  EXPECT_EQ(item_if<VideoTag>(tag.tag), nullptr);
  EXPECT_EQ(item_if<ParagraphTag>(tag.tag), nullptr);
  EXPECT_EQ(visit_unboxed([](const auto& t) { return std::is_same_v<std::decay_t<decltype(t)>, ImageTag>; }, tag.tag),
            true);

  Tag copy = tag;
  item_if<ImageTag>(copy.tag)->url = SharedString("b.png");
  EXPECT_EQ(item_if<ImageTag>(tag.tag)->url.view(), "a.png");
  EXPECT_NE(copy, tag);
  item_if<ImageTag>(copy.tag)->url = SharedString("a.png");
  EXPECT_EQ(copy, tag);

  LinkSpan link;
  link.url = SharedString("https://x.com");
  Span span{std::move(link)};
  EXPECT_EQ(item_if<LinkSpan>(span.span)->url.view(), "https://x.com");
  EXPECT_EQ(item_if<CodeSpan>(span.span), nullptr);
}

}  // namespace
}  // namespace headless::rich_text
