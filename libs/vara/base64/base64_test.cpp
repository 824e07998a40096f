#include "vara/base64/base64.h"

#include <gtest/gtest.h>

namespace vara {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardAlphabetCanonically) {
  struct Case {
    std::string_view bytes, standard, url;
  };
  for (const auto& [bytes, standard, url] : {Case{"", "", ""}, Case{"f", "Zg==", "Zg"}, Case{"fo", "Zm8=", "Zm8"},
                                             Case{"foo", "Zm9v", "Zm9v"}, Case{"\xfb\xff", "+/8=", "-_8"}}) {
    EXPECT_EQ(encode_base64(bytes), standard);
    EXPECT_EQ(encode_base64_url(bytes), url);
    EXPECT_EQ(decode_base64(standard), std::string(bytes));
  }
  // Padding is required, the bits below the last byte must be zero, and only the alphabet counts.
  for (std::string_view bad : {"Zg", "Zh==", "Zg=", "Zm9v\n", "-_8="})
    EXPECT_EQ(decode_base64(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vara
