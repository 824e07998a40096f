/*
 * Checks which texts parse as a version, that they print back unchanged, and that the ordering
 * holds across a ladder of versions.
 */
#include "xupdate/update_state/update_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace xupdate {
namespace {

TEST(SemanticVersion, ParsesExactlyTheVersionForm) {
  auto version = SemanticVersion::parse("0.13.0");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->minor, 13u);
  EXPECT_EQ(version->text(), "0.13.0");
  EXPECT_EQ(SemanticVersion::parse("1.2.3-rc.1+build.5")->text(), "1.2.3-rc.1+build.5");
  // Covers too few and too many numbers, a leading zero, a non-digit, an empty pre-release, an
  // empty identifier inside one, and a prefix.
  for (std::string_view bad : {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-a..b", "v1.2.3"}) {
    EXPECT_FALSE(SemanticVersion::parse(bad)) << bad;
  }
}

// Each version ranks below the next; the pre-release and build rows are the ones that the
// numbers alone would call equal.
TEST(SemanticVersion, PrecedenceRanksEachVersionBelowTheNext) {
  // "01x" is not all digits, so it ranks above 10 and, compared as text, below "alpha".
  const std::vector<std::string_view> ascending = {
      "0.13.0",        "0.13.0+0",      "0.13.0+00",      "0.13.0+1",   "0.13.0+1.0",   "0.13.0+01",      "0.13.0+a",
      "0.14.0-1",      "0.14.0-2",      "0.14.0-10",      "0.14.0-01x", "0.14.0-alpha", "0.14.0-alpha.1", "0.14.0-beta",
      "0.14.0-beta.1", "0.14.0-beta.2", "0.14.0-beta.11", "0.14.0",     "0.14.0+2",     "0.14.0+10",      "0.14.0+x",
      "0.14.1",        "0.15.0",        "1.0.0",          "10.0.0"};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    auto a = SemanticVersion::parse(ascending[i]);
    ASSERT_TRUE(a) << ascending[i];
    EXPECT_TRUE((*a <=> *a) == 0) << ascending[i];
    // Comparing with every later entry, not just the neighbour, also checks that the order is
    // transitive; the swapped comparison checks that both directions agree.
    for (std::size_t j = i + 1; j < ascending.size(); ++j) {
      auto b = SemanticVersion::parse(ascending[j]);
      EXPECT_TRUE(*a < *b) << ascending[i] << " < " << ascending[j];
      EXPECT_TRUE(*b > *a) << ascending[j] << " > " << ascending[i];
    }
  }
}

}  // namespace
}  // namespace xupdate
