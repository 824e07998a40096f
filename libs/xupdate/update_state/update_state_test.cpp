#include "xupdate/update_state/update_state.h"

#include <gtest/gtest.h>

namespace xupdate {
namespace {

TEST(SemanticVersion, ParsesExactlyTheVersionForm) {
  auto version = SemanticVersion::parse("0.13.0");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->minor, 13u);
  EXPECT_EQ(version->text(), "0.13.0");
  EXPECT_EQ(SemanticVersion::parse("1.2.3-rc.1+build.5")->text(), "1.2.3-rc.1+build.5");
  for (std::string_view bad : {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3-a..b", "v1.2.3"}) {
    EXPECT_FALSE(SemanticVersion::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace xupdate
