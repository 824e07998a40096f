/*
 * Tests the vocabulary on tables that go through the real writer and reader first. One test looks
 * up thousands of tokens in both directions; the other feeds `build` tables that read without
 * error but break a rule only the vocabulary checks.
 */
#include "bpe-tokenizer/vocabulary/vocabulary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bpe-tokenizer/test_support/small_table.h"

namespace bpe_tokenizer {
namespace {

using test::as_bytes;

TEST(Vocabulary, FindsRanksAndBytesBothWays) {
  std::vector<std::string> merged;
  for (int i = 0; i < 5000; ++i) merged.push_back("t" + std::to_string(i));
  std::string bytes = test::small_table("x", merged);
  auto table = read_rank_table(as_bytes(bytes));
  ASSERT_TRUE(table);
  auto vocabulary = Vocabulary::build(*table);
  ASSERT_TRUE(vocabulary) << vocabulary.error().chain();
  // 256 single bytes and 5000 merged tokens: "t0" has rank 256 and "t4999" rank 5255, so 5256 is
  // the first rank not held.
  EXPECT_EQ(vocabulary->size(), 5256u);
  for (int i = 0; i < 5000; ++i) {
    std::string token = "t" + std::to_string(i);
    ASSERT_EQ(vocabulary->rank_of(token), Rank(256 + i)) << token;
    ASSERT_EQ(vocabulary->bytes_of(Rank(256 + i)), token);
  }
  // The explicit length keeps the zero byte in the view. This token has rank 0 and offset 0, yet
  // its slot is not taken for an empty one, because the size 1 is packed in too.
  EXPECT_EQ(vocabulary->rank_of(std::string_view("\0", 1)), 0u);
  EXPECT_EQ(vocabulary->byte_rank(0xff), 255u);
  // None is longer than the longest token (5 bytes), so these misses are decided by the hash slots
  // and not by the length check.
  for (std::string_view absent : {"t5000", "t00", "x0", "t1 "}) EXPECT_EQ(vocabulary->rank_of(absent), std::nullopt);
  EXPECT_EQ(vocabulary->bytes_of(5256), std::nullopt);
}

std::string written(const std::vector<OwnedToken>& tokens) {
  auto table = write_rank_table("x", {}, tokens);
  EXPECT_TRUE(table) << table.error().chain();
  return table.value_or("");
}

TEST(Vocabulary, RefusesAMissingByteARepeatedRankAndAHugeRank) {
  auto without_a = test::bytes_and({});
  // `bytes_and` puts each byte at the index of its value, so this drops exactly 0x41. The gap left
  // in the ranks is allowed.
  without_a.erase(without_a.begin() + 'A');
  auto huge = test::bytes_and({"ab"});
  // One above the highest rank that fits a slot's 24 bits.
  huge.back().rank = 1u << 24;
  auto too_long = test::bytes_and({std::string(256, 'z')});
  // The writer refuses repeated ranks, so a damaged table brings one: "ab", which sorts right
  // after "a" as token 0x62, is given the rank of "\x07".
  std::string repeated = written(test::bytes_and({"ab"}));
  // Back from the end over the token bytes (256 single ones and the two of "ab"), then over 257
  // ranks of 4 bytes.
  std::size_t ranks = repeated.size() - (256 + 2) - 4 * 257;
  Rank seven = 7;
  std::memcpy(repeated.data() + ranks + 4 * 0x62, &seven, 4);

  struct Case {
    std::string table;
    std::string error;
  };
  for (const auto& c : std::vector<Case>{{written(without_a), "the vocabulary lacks the byte 0x41"},
                                         {repeated, "rank 7 is given twice"},
                                         {written(huge), "rank 16777216 is out of range"},
                                         {written(too_long), "the token of rank 256 is longer than 255 bytes"}}) {
    auto table = read_rank_table(as_bytes(c.table));
    // Reading has to succeed, or the case would not reach the check in `build`.
    ASSERT_TRUE(table) << table.error().chain();
    auto vocabulary = Vocabulary::build(*table);
    ASSERT_FALSE(vocabulary) << c.error;
    EXPECT_EQ(vocabulary.error().message(), c.error);
  }
}

}  // namespace
}  // namespace bpe_tokenizer
