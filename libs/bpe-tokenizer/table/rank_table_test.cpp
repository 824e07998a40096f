/*
 * Tests the writer and the reader of rank tables against each other. A good table must come back
 * sorted, the writer must refuse bad tokens, and the reader must refuse bytes that were cut,
 * lengthened or patched. Three of the four tests start from the same three-token table. A table
 * that was read only views its string, so the string has to outlive it.
 */
#include "bpe-tokenizer/table/rank_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bpe-tokenizer/test_support/small_table.h"

namespace bpe_tokenizer {
namespace {

using test::as_bytes;

std::string three_tokens() {
  // Byte order is "a", "ab", "b" while the ranks run the other way, so mixing up the two orders
  // shows.
  auto table = write_rank_table("\\w+", {{"<|end|>", 9}}, {{"b", 0}, {"ab", 1}, {"a", 2}});
  // Not ASSERT_TRUE: GoogleTest's fatal assertions return without a value, which a function
  // returning a string cannot do.
  EXPECT_TRUE(table) << table.error().chain();
  return table.value_or("");
}

TEST(RankTable, ReadsBackWhatWasWrittenInByteOrder) {
  std::string bytes = three_tokens();
  auto table = read_rank_table(as_bytes(bytes));
  ASSERT_TRUE(table) << table.error().chain();
  EXPECT_EQ(table->pattern(), "\\w+");
  ASSERT_EQ(table->special_tokens().size(), 1u);
  EXPECT_EQ(table->special_tokens()[0].text, "<|end|>");
  EXPECT_EQ(table->special_tokens()[0].rank, 9u);
  ASSERT_EQ(table->token_count(), 3u);
  EXPECT_EQ(table->token(0), "a");
  EXPECT_EQ(table->rank(0), 2u);
  EXPECT_EQ(table->token(1), "ab");
  EXPECT_EQ(table->rank(1), 1u);
  EXPECT_EQ(table->token(2), "b");
  EXPECT_EQ(table->rank(2), 0u);
}

TEST(RankTable, WritingRefusesRepeatedBytesRanksAndEmptyTokens) {
  struct Case {
    std::vector<OwnedSpecialToken> specials;
    std::vector<OwnedToken> tokens;
    std::string error;
  };
  // Each case breaks one rule. In the third, the clash is between a special token and an ordinary
  // one, as both draw on one set of ranks.
  for (const auto& c : std::vector<Case>{
           {{}, {{"a", 0}, {"b", 1}, {"a", 2}}, "ranks 0 and 2 have the same bytes"},
           {{}, {{"a", 0}, {"b", 0}}, "rank 0 is given twice"},
           {{{"<|x|>", 1}}, {{"a", 0}, {"b", 1}}, "rank 1 is given twice"},
           {{}, {{"a", 0}, {"", 1}}, "a token of rank 1 is empty"},
           {{{"", 5}}, {{"a", 0}}, "a special token of rank 5 is empty"},
       }) {
    auto table = write_rank_table("x", c.specials, c.tokens);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.error().message(), c.error);
  }
}

TEST(RankTable, ReadingRefusesEveryCutAndAnyTrailingByte) {
  std::string bytes = three_tokens();
  // Stops one byte short of the full size, since the whole table is valid.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(read_rank_table(as_bytes(bytes).first(size))) << "cut at " << size;
  }
  // The temporary string lives to the end of the full expression, so the span holds during the
  // read.
  EXPECT_FALSE(read_rank_table(as_bytes(bytes + '\0')));
}

TEST(RankTable, ReadingRefusesDamagedContents) {
  std::string good = three_tokens();
  // The token bytes "aabb" end the table; the offsets (0, 1, 3, 4) and ranks stand before them.
  std::size_t blob = good.size() - 4;
  // Steps back over three ranks and four offsets of 4 bytes each, 28 bytes in all.
  std::size_t offsets = blob - 4 * 3 - 4 * 4;
  auto patched = [&](std::size_t at, std::string_view with) {
    std::string bytes = good;
    bytes.replace(at, with.size(), with);
    return bytes;
  };
  auto u32 = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
  struct Case {
    std::string bytes;
    std::string error;
  };
  // Each patch keeps the table's length, so the size checks cannot be what fails. "baab" splits at
  // 0, 1, 3, 4 into "b", "aa", "b", where token 1 sorts before token 0. Setting the second offset
  // to 3 gives 0, 3, 3, 4, which leaves token 1 empty.
  for (const auto& c : std::vector<Case>{
           {patched(0, "BPERANK2"), "not a rank table"},
           {patched(blob, "baab"), "token 1 of the rank table is out of order"},
           {patched(offsets, u32(1)), "the rank table's offsets do not span its bytes"},
           {patched(offsets + 4, u32(3)), "token 1 of the rank table is empty or out of place"},
       }) {
    auto table = read_rank_table(as_bytes(c.bytes));
    ASSERT_FALSE(table) << c.error;
    EXPECT_EQ(table.error().message(), c.error);
  }
}

}  // namespace
}  // namespace bpe_tokenizer
