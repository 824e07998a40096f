#include "headless/components/rich_text/xrenderer/copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/components/rich_text/test_support/rich_text_window.h"
#include "vara/text/utf8.h"

namespace headless::rich_text {
namespace {

using test::RichTextWindow;

// How a case selects: a double or triple click at x on the first line, or a drag.
struct Select {
  float x = 0, y = 10;
  std::size_t clicks = 0;  // 0: drag from (x, y) to (to_x, to_y)
  float to_x = 0, to_y = 10;
};

struct CopyCase {
  const char* name;
  const char* markdown;
  Select select;
  const char* markdown_copy;
  const char* rich_text_copy;
};

class RichTextCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(RichTextCopy, CopiesTheMarkdownAndTheVisibleRuns) {
  const CopyCase& c = GetParam();
  RichTextWindow w(c.markdown);
  if (c.select.clicks) {
    w.click(c.select.x, c.select.y, c.select.clicks);
  } else {
    w.drag(c.select.x, c.select.y, c.select.to_x, c.select.to_y);
  }
  EXPECT_EQ(w.copy(), c.markdown_copy);
  EXPECT_EQ(w.copy_rich_text(), c.rich_text_copy);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, RichTextCopy,
    testing::Values(
        // A bold word selected exactly copies with its asterisks.
        CopyCase{"BoldWord", "x **bold** y", {.x = 35, .clicks = 2}, "**bold**", "bold"},
        CopyCase{"PartOfARun", "alpha beta gamma", {.x = 15, .to_x = 35}, "lp", "lp"},
        CopyCase{"AcrossInlineMarkup", "x **bold** y", {.x = 5, .to_x = 85}, "x **bold** y", "x \nbold\n y"},
        // The whole line of a paragraph that ends with a line feed copies without it.
        CopyCase{"WholeParagraph", "one two\n\nnext", {.x = 15, .clicks = 3}, "one two", "one two"},
        // The last block of a text without a final line feed copies to its last byte.
        CopyCase{"WholeLastBlock", "**bold**", {.x = 15, .clicks = 2}, "**bold**", "bold"},
        CopyCase{"WholeHeading", "## Title\n\nbody", {.x = 15, .clicks = 3}, "## Title", "Title"},
        CopyCase{"TwoParagraphs", "one\n\ntwo", {.x = 0, .to_x = 35, .to_y = 30}, "one\n\ntwo", "one\ntwo"},
        CopyCase{"EntityAsShown", "AT&amp;T rocks", {.x = 5, .clicks = 2}, "AT&amp;T", "AT\n&\nT"},
        CopyCase{"TableCell", "| a | bb |\n|---|---|\n| ccc | d |\n", {.x = 5, .y = 30, .clicks = 3}, "ccc", "ccc"},
        // Code copies as shown: its lines without the quote markers, joined without extra breaks.
        CopyCase{"CodeInAQuote", "> ```\n> ab\n> cd\n> ```\n", {.x = 0, .to_x = 20, .to_y = 30}, "ab\n> cd", "ab\ncd"},
        CopyCase{"PartOfCode", "```\nlet a = 1;\n```\n", {.x = 40, .to_x = 70}, "a =", "a ="}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(RichTextCopy, ACaretCopiesNothingAndKeepsTheClipboard) {
  RichTextWindow w("alpha beta");
  w.click(25, 10);
  ASSERT_TRUE(w.selection());
  w.set_clipboard("kept");
  EXPECT_EQ(w.copy(), "kept");
  EXPECT_EQ(w.copy_rich_text(), "kept");
}

TEST(RichTextCopy, WithoutASelectionNothingIsCopied) {
  RichTextWindow w("alpha beta");
  w.click(25, 10);
  w.click(550, 350);  // clears the selection and moves the focus away
  ASSERT_EQ(w.selection(), std::nullopt);
  w.set_clipboard("kept");
  EXPECT_EQ(w.copy(), "kept");
}

TEST(RichTextCopy, SelectionsOfEveryOffsetCopyInsideTheSource) {
  // Every drag over a text with multi-byte characters, an entity, code and a quote copies bytes of
  // the source (or of what is shown) on character boundaries.
  const std::string markdown = "é **ü** &amp; `c` x\n\n> ```\n> añb\n> ```\n";
  RichTextWindow w(markdown);
  for (float from : {0.0f, 15.0f, 45.0f, 95.0f}) {
    for (float to : {25.0f, 65.0f, 105.0f, 200.0f}) {
      for (float to_y : {10.0f, 30.0f}) {
        w.drag(from, 10, to, to_y);
        std::string copied = w.copy();
        EXPECT_TRUE(markdown.find(copied) != std::string::npos) << copied;
        EXPECT_TRUE(vara::is_valid_utf8(w.copy_rich_text()));
      }
    }
  }
}

}  // namespace
}  // namespace headless::rich_text
