/*
 * Checks label normalisation and the scan for link definitions.
 */
#include "headless/components/rich_text/xmarkdown/link_labels.h"

#include <gtest/gtest.h>

namespace headless::rich_text {
namespace {

TEST(LinkLabels, NormalisingDropsOuterWhiteSpaceJoinsInnerRunsAndLowersLetters) {
  EXPECT_EQ(normalized_label("  Foo \t\n  BAR  "), "foo bar");
  EXPECT_EQ(normalized_label("Ünï"), "Ünï");
  EXPECT_EQ(normalized_label(""), "");
}

TEST(LinkLabels, DefinitionsAreLinesOpeningWithALabelAndAColon) {
  // A label may follow a quote marker or a lone "\r"; text before it, a missing colon or an inner
  // "[" rules it out.
  std::unordered_set<std::string> labels =
      definition_labels("text [a]: not at a line start\n[One]: /1\n  > [Two  Words]: /2\r[3] no colon\n[x[y]: /4\n");
  EXPECT_EQ(labels, (std::unordered_set<std::string>{"one", "two words"}));
}

}  // namespace
}  // namespace headless::rich_text
