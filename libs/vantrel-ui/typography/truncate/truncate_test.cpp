/*
 * Runs truncate on an empty style and on one filled with conflicting values, and expects the same
 * single-line result from both.
 */
#include "vantrel-ui/typography/truncate/truncate.h"

#include <gtest/gtest.h>

namespace vantrel_ui {
namespace {

TEST(Truncate, OneLineCutWithAnEllipsisWhateverTheInputHad) {
  dore::StyleRefinement plain;
  dore::StyleRefinement busy;
  // This and the next three settings contradict what truncate sets, which shows that it overwrites
  // values and does not merely fill in unset ones.
  busy.justify_content = dore::AlignContent::Center;
  busy.overflow.y = dore::Overflow::Scroll;
  busy.text.white_space = dore::WhiteSpace::Normal;
  busy.text.text_overflow = dore::TextOverflow::truncate_start(dore::SharedString("..."));
  busy.text.color = dore::Hsla{0.5f, 1, 0.5f, 1};
  busy.size.width = dore::Length::pixels(120);

  for (const dore::StyleRefinement& input : {plain, busy}) {
    dore::StyleRefinement out = truncate(input);
    EXPECT_EQ(out.justify_content, dore::AlignContent::Start);
    EXPECT_EQ(out.text.white_space, dore::WhiteSpace::Nowrap);
    EXPECT_EQ(out.overflow.x, dore::Overflow::Hidden);
    EXPECT_EQ(out.overflow.y, dore::Overflow::Hidden);
    // These are the UTF-8 bytes of U+2026, the character truncate.cpp writes as an escape.
    EXPECT_EQ(out.text.text_overflow, dore::TextOverflow::truncate(dore::SharedString("\xe2\x80\xa6")));
    // The rest passes through.
    EXPECT_EQ(out.text.color, input.text.color);
    EXPECT_EQ(out.size.width, input.size.width);
  }
}

}  // namespace
}  // namespace vantrel_ui
