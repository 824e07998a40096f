#include "vara/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vara {
namespace {

// Every case is checked alone and inside a long text, which takes the vectorised path: both
// must give the same answer.
TEST(IsValidUtf8, ShortAndLongTextsFollowTheSameRules) {
  const std::pair<std::string, bool> cases[] = {
      {"plain ascii", true},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
      {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
      {"\xc0\xaf", false},          // overlong "/"
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xc3", false},              // cut short
      {"\x80", false},              // lone continuation
      {"\xff", false},
  };
  const std::string padding(100, 'x');
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(is_valid_utf8(text), valid) << text;
    EXPECT_EQ(is_valid_utf8(padding + text + padding), valid) << text;
    EXPECT_EQ(is_valid_utf8(padding + text), valid) << text;
  }
}

}  // namespace
}  // namespace vara
