/*
 * Draws 100 UUIDs, matches each against the version 4 text form and uses a set to show that no two
 * are equal.
 */
#include "vara/uuid/uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace vara {
namespace {

TEST(Uuid, RandomVersion4InLowerCaseTextForm) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    auto uuid = new_uuid_v4();
    EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace vara
