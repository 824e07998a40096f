#include "bpe-tokenizer/encoder/encoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "bpe-tokenizer/test_support/small_table.h"

namespace bpe_tokenizer {
namespace {

using test::as_bytes;
using ::testing::ElementsAre;

// Words and single other characters; "ab" is 256, "abc" 257, "<a>" 300 and "<a>>" 301.
std::string words_table() { return test::small_table("[a-z]+|[^a-z]", {"ab", "abc"}, {{"<a>", 300}, {"<a>>", 301}}); }

TEST(Encoder, EncodesWholeTokensMergedPiecesAndSpecialTokens) {
  std::string table = words_table();
  auto encoder = Encoder::build(as_bytes(table));
  ASSERT_TRUE(encoder) << encoder.error().chain();
  EXPECT_THAT(encoder->encode("abc"), ElementsAre(257));
  EXPECT_THAT(encoder->encode("abcab a"), ElementsAre(257, 256, ' ', 'a'));
  // The piece "abab" merges; a special token cuts the text before it is split, so "ab" and "c"
  // on either side of one never join.
  EXPECT_THAT(encoder->encode("abab<a>c"), ElementsAre(256, 256, 300, 'c'));
  EXPECT_THAT(encoder->encode("ab<a>c"), ElementsAre(256, 300, 'c'));
  // The earliest special token wins, and of two starting at one place the longer.
  EXPECT_THAT(encoder->encode("<<a>x<a>>y<a"), ElementsAre('<', 300, 'x', 301, 'y', '<', 'a'));
  EXPECT_EQ(encoder->decode(std::vector<Rank>{256, 301, 'x'}), "ab<a>>x");
  EXPECT_EQ(encoder->decode(std::vector<Rank>{256, 299}), std::nullopt);
}

TEST(Encoder, RefusesSpecialTokensThatCollideAndAPatternThatDoesNotCompile) {
  // The writer refuses a special token with an ordinary token's rank, so a damaged table brings
  // one: the rank of "<a>", which follows the header and the one-byte pattern, becomes 256.
  std::string taken = test::small_table("x", {"ab"}, {{"<a>", 300}});
  Rank ab = 256;
  std::memcpy(taken.data() + 8 + 16 + 1, &ab, 4);
  struct Case {
    std::string table;
    std::string error;
  };
  for (const auto& c :
       std::vector<Case>{{taken, "rank 256 is given twice"},
                         {test::small_table("x", {}, {{"<a>", 300}, {"<a>", 301}}), "special token <a> is given twice"},
                         {test::small_table("(", {}), "the pre-tokenisation pattern does not compile at offset 1"}}) {
    auto encoder = Encoder::build(as_bytes(c.table));
    ASSERT_FALSE(encoder) << c.error;
    EXPECT_THAT(encoder.error().message(), ::testing::StartsWith(c.error));
  }
}

}  // namespace
}  // namespace bpe_tokenizer
