/*
 * Checks byte_pair_merge against hand-worked cases and against a slow, literal version of the same
 * rule run on random pieces. Each test builds a small vocabulary from a list of merged strings,
 * merges a piece and compares the resulting parts as text, so a failure shows where the piece was
 * cut. The last test covers the working memory that one call leaves to the next on the same
 * thread.
 */
#include "bpe-tokenizer/merge/byte_pair_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "bpe-tokenizer/test_support/small_table.h"

namespace bpe_tokenizer {
namespace {

// The vocabulary reads its tokens in place from `bytes`, so the two live and die together;
// `vocabulary`, declared last, is destroyed first.
struct Built {
  std::string bytes;
  std::optional<Vocabulary> vocabulary;
};

// Ranks follow the order of `merged`, so its first string is the first to be joined. The result is
// held by pointer because moving a Built could move the string's characters away from under the
// vocabulary.
std::unique_ptr<Built> vocabulary_of(const std::vector<std::string>& merged) {
  auto built = std::make_unique<Built>();
  built->bytes = test::small_table("x", merged);
  auto table = read_rank_table(test::as_bytes(built->bytes));
  EXPECT_TRUE(table);
  auto vocabulary = Vocabulary::build(*table);
  EXPECT_TRUE(vocabulary) << vocabulary.error().chain();
  built->vocabulary.emplace(std::move(*vocabulary));
  return built;
}

std::vector<std::string> merged_parts(const Vocabulary& vocabulary, std::string_view piece) {
  std::vector<Rank> ranks;
  byte_pair_merge(vocabulary, piece, ranks);
  std::vector<std::string> parts;
  for (Rank rank : ranks) parts.emplace_back(vocabulary.bytes_of(rank).value_or("?"));
  return parts;
}

// The rule stated directly: scan all neighbouring pairs, join the lowest-ranked (the first of
// equals), repeat until no pair is a token.
std::vector<std::string> merged_by_scanning(const Vocabulary& vocabulary, std::string_view piece) {
  std::vector<std::string> parts;
  for (char c : piece) parts.emplace_back(1, c);
  while (parts.size() > 1) {
    std::optional<std::size_t> best;
    Rank best_rank = 0;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      auto rank = vocabulary.rank_of(parts[i] + parts[i + 1]);
      // The strict comparison keeps the first of equal ranks: in "aaa" the pairs at 0 and 1 are
      // both "aa", and the one at 0 stays best.
      if (rank && (!best || *rank < best_rank)) {
        best = i;
        best_rank = *rank;
      }
    }
    if (!best) break;
    parts[*best] += parts[*best + 1];
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(*best) + 1);
  }
  return parts;
}

TEST(BytePairMerge, JoinsTheLowestRankedPairFirstAndTheLeftmostOfEquals) {
  struct Case {
    std::vector<std::string> merged;  // ranked in this order
    std::string piece;
    std::vector<std::string> parts;
  };
  // In the seven-letter case "aa" joins at 0, 2 and 4 and leaves one "a"; then the first two "aa"
  // join into "aaaa", and no remaining pair is a token.
  for (const auto& c : std::vector<Case>{
           {{"ab", "bc"}, "abc", {"ab", "c"}},
           {{"bc", "ab"}, "abc", {"a", "bc"}},
           {{"aa"}, "aaa", {"aa", "a"}},
           {{"aa", "aaaa"}, "aaaaaaa", {"aaaa", "aa", "a"}},
           // "bc" joins first, so "ab" never forms, and "abcd" lies beyond the pairs that do.
           {{"bc", "ab", "abcd"}, "abcd", {"a", "bc", "d"}},
           {{"cd", "bcd", "abcd"}, "abcd", {"abcd"}},
           {{}, "xyz", {"x", "y", "z"}},
           {{}, "q", {"q"}},
           {{}, "", {}},
       }) {
    auto built = vocabulary_of(c.merged);
    EXPECT_EQ(merged_parts(*built->vocabulary, c.piece), c.parts) << c.piece;
  }
}

TEST(BytePairMerge, AgreesWithScanningOnRandomPieces) {
  auto built = vocabulary_of({"ab",   "ba",  "aa",   "bc",  "ca",   "aab", "abab", "cc",  "abc", "bca",
                              "aaaa", "cab", "bcab", "ccc", "abca", "aaa", "bb",   "bbb", "ac",  "abcabc"});
  // The fixed seed repeats the same pieces from run to run. With three letters and up to 48 of
  // them, overlapping candidates and equal ranks are frequent, which is where stale heap entries
  // matter.
  std::mt19937 random(33);
  for (int round = 0; round < 3000; ++round) {
    std::string piece(std::uniform_int_distribution<std::size_t>(1, 48)(random), 'a');
    for (char& c : piece) c = "abc"[std::uniform_int_distribution<int>(0, 2)(random)];
    ASSERT_EQ(merged_parts(*built->vocabulary, piece), merged_by_scanning(*built->vocabulary, piece)) << piece;
  }
}

// The long piece has 200,000 bytes, above the 65,536 positions that are kept, so its buffers are
// released and the short piece must size and fill them again.
TEST(BytePairMerge, AShortPieceAfterALongOneStartsAfresh) {
  auto built = vocabulary_of({"ab"});
  std::string long_piece;
  for (int i = 0; i < 100000; ++i) long_piece += "ab";
  EXPECT_EQ(merged_parts(*built->vocabulary, long_piece).size(), 100000u);
  EXPECT_EQ(merged_parts(*built->vocabulary, "aab"), (std::vector<std::string>{"a", "ab"}));
}

}  // namespace
}  // namespace bpe_tokenizer
