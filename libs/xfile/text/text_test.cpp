/*
 * Runs the text check for the start of a file over a table of heads, each with its cut flag and
 * the expected answer. The cases pair cut characters that could still be completed with bytes that
 * no continuation can make valid.
 */
#include "xfile/text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace xfile {
namespace {

struct Head {
  const char* name;
  std::string bytes;
  bool is_cut;
  bool is_text;
};

TEST(TextFileHead, AHeadIsTextWithoutNulBytesAndWithAtMostACutLastCharacter) {
  // Most cut cases are 1024 bytes long, such as 1023 letters and one lead byte. "\xE0" passes
  // because E0 A0 80 is a character; "\xC0" fails because C0 80 is overlong, and "\xED\xA0"
  // because it could only become a surrogate.
  std::string a1023(1023, 'a');
  std::vector<Head> table = {
      {"empty", "", false, true},
      {"short text", "Grüße, 你好\n", false, true},
      {"two-byte character cut by the read", a1023 + "\xC3", true, true},
      {"three-byte character cut by the read", std::string(1022, 'a') + "\xE4\xBD", true, true},
      {"four-byte character cut by the read", std::string(1021, 'a') + "\xF0\x9F\x98", true, true},
      {"cut E0 that can still be a character", a1023 + "\xE0", true, true},
      {"the file itself ends inside a character", "abc\xC3", false, false},
      {"cut bytes that begin no character", a1023 + "\xC0", true, false},
      {"cut surrogate", std::string(1022, 'a') + "\xED\xA0", true, false},
      {"stray continuation byte at the cut", a1023 + "\x80", true, false},
      {"invalid byte before the cut", std::string("\xFF") + std::string(1022, 'a') + "\xC3", true, false},
      {"UTF-16", std::string("\xFF\xFEh\0i\0", 6), false, false},
      {"padded with NUL bytes", std::string("text\0\0\0\0", 8), false, false},
  };
  for (const auto& head : table) EXPECT_EQ(is_text_file_head(head.bytes, head.is_cut), head.is_text) << head.name;
}

}  // namespace
}  // namespace xfile
