// Math in a message, typeset by the math element in the rich text's math slots: inline math takes
// its typeset width in the line and display math its height among the blocks, and the text around
// either still maps, selects and copies as written.
#include <gtest/gtest.h>

#include <cmath>

#include "headless/components/rich_text/test_support/rich_text_window.h"
#include "xtypst/typst_element/typst_element.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace headless::rich_text {
namespace {

using test::DivBlock;

DivBlock typeset(SharedString math, dore::App&) {
  return DivBlock{dore::div().child(xtypst::TypstElement(std::move(math)))};
}

class RichTextMath : public testing::Test {
 protected:
  RichTextMath()
      : window_("", {.builders = [](RichTextBuilders<DivBlock>& b) {
                  b.inline_math = typeset;
                  b.display_math = typeset;
                }}) {
    xtypst::init(window_.app());
  }

  // The size the math element takes for `latex` at the window's 10-pixel text, in whole pixels.
  dore::Size<dore::Pixels> math_size(std::string_view latex) {
    dore::Size<dore::Pixels> size =
        xtypst::layout_math_element(xtypst::typst_manager(window_.app()), latex, 10, dore::Rgba{0, 0, 0, 1}).size;
    return {dore::px(std::ceil(size.width.value)), dore::px(std::ceil(size.height.value))};
  }

  test::RichTextWindow window_;
};

TEST_F(RichTextMath, InlineMathTakesItsWidthInTheLine) {
  float width = math_size("x^2 + y^2").width.value;
  ASSERT_GT(width, 20.0f);
  window_.set_markdown("a $x^2 + y^2$ b");
  // "a " then the formula, then " b": the b is drawn past the formula's width.
  window_.click(35 + width, 10, 2);
  EXPECT_EQ(window_.copy(), "b");
  ASSERT_TRUE(window_.selection_start());
  EXPECT_EQ(window_.selection_start()->x.value, 30 + width);
  window_.click(5, 10, 3);
  EXPECT_EQ(window_.copy(), "a $x^2 + y^2$ b");
  EXPECT_EQ(window_.copy_rich_text(), "a \n b");
}

TEST_F(RichTextMath, DisplayMathStandsAsABlockAboveTheNextParagraph) {
  float height = math_size("\\frac{\\frac{a}{b}}{\\frac{c}{d}}").height.value;
  ASSERT_GT(height, 10.0f);
  // Without the formula "next" would be drawn from y 0 to 20.
  window_.set_markdown("$$\\frac{\\frac{a}{b}}{\\frac{c}{d}}$$\n\nnext");
  window_.click(5, height + 10, 2);
  EXPECT_EQ(window_.copy(), "next");
  ASSERT_EQ(window_.selection_lines().size(), 1u);
  EXPECT_EQ(window_.selection_lines()[0].origin.y.value, height);
}

}  // namespace
}  // namespace headless::rich_text
