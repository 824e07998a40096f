/*
 * Checks the line-break search against a table of texts and start offsets, including starts on a
 * break, at the end and past it.
 */
#include "headless/components/rich_text/xmarkdown/markdown_events.h"

#include <gtest/gtest.h>

namespace headless::rich_text {
namespace {

TEST(FindLineBreak, FindsTheFirstFeedOrReturnFromItsStart) {
  constexpr std::size_t npos = std::string_view::npos;
  struct Case {
    std::string_view text;
    std::size_t from;
    std::size_t found;
  };
  // From 2, "a\nb\rc" skips the feed at 1 and gives 3; a start past the end must give npos.
  for (Case c : {Case{"", 0, npos}, Case{"abc", 0, npos}, Case{"a\nb", 0, 1}, Case{"a\r\nb", 0, 1},
                 Case{"ab\rc\n", 0, 2}, Case{"a\nb\rc", 2, 3}, Case{"a\n", 1, 1}, Case{"a\n", 2, npos},
                 Case{"a\n", 9, npos}, Case{"\n\r", 1, 1}}) {
    EXPECT_EQ(find_line_break(c.text, c.from), c.found) << testing::PrintToString(std::string(c.text)) << " from "
                                                         << c.from;
  }
}

}  // namespace
}  // namespace headless::rich_text
