/*
 * Pins the encoder, the decoder and the endpoint join to literal inputs and results, including
 * malformed escapes and repeated slashes.
 */
#include "ai/xurl/percent_encoding.h"

#include <gtest/gtest.h>

namespace ai::xurl {
namespace {

TEST(PercentEncoding, KeepsUnreservedAndEncodesEveryOtherByte) {
  EXPECT_EQ(percent_encode("a b&c"), "a%20b%26c");
  EXPECT_EQ(percent_encode("Aa0-._~"), "Aa0-._~");
  EXPECT_EQ(percent_encode("anthropic.claude-sonnet-4-5-20250929-v1:0"), "anthropic.claude-sonnet-4-5-20250929-v1%3A0");
  // "é" is two bytes in UTF-8, C3 and A9, and each gets its own escape.
  EXPECT_EQ(percent_encode("é/?"), "%C3%A9%2F%3F");
}

TEST(PercentEncoding, DecodesHexPairsAndLeavesStrayPercentSigns) {
  EXPECT_EQ(percent_decode("https%3A%2F%2Fa.test%2Fx%3Fq%3D1"), "https://a.test/x?q=1");
  EXPECT_EQ(percent_decode("100%"), "100%");
  // "%zz" fails on its digits and "%4" on its length; both are copied as they stand.
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%c3%a9"), "é");
  // A lone FF byte is not valid UTF-8, yet it is still decoded.
  EXPECT_EQ(percent_decode("%FF"), "\xFF");
}

TEST(JoinEndpoint, PutsExactlyOneSlashBetweenBaseAndPath) {
  struct Case {
    std::string_view base, path, joined;
  };
  // The rows cover a slash on the path only, on both sides, on neither, two on the base, and a
  // query that must survive.
  for (const auto& [base, path, joined] : {
           Case{"https://api.test", "/v1/responses", "https://api.test/v1/responses"},
           Case{"https://api.test/", "/v1/responses", "https://api.test/v1/responses"},
           Case{"http://127.0.0.1:11434", "api/chat", "http://127.0.0.1:11434/api/chat"},
           Case{"http://127.0.0.1:11434//", "api/chat", "http://127.0.0.1:11434/api/chat"},
           Case{"https://g.test/v1beta", "/models/m:streamGenerateContent?alt=sse",
                "https://g.test/v1beta/models/m:streamGenerateContent?alt=sse"},
       }) {
    EXPECT_EQ(join_endpoint(base, path), joined) << base << " + " << path;
  }
}

}  // namespace
}  // namespace ai::xurl
